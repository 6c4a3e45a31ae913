/*
 * Tests NumberListMemo, a QScintilla editor for a list of numbers, by driving it with simulated
 * keys, mouse and context-menu events and with raw Scintilla messages. The fixture shows a 200x120
 * memo and waits until it is exposed. It also puts "keep" on the clipboard, so a test can tell
 * whether a cut copied anything. The tests cover cuts that also delete the caret's line, undo
 * grouping, appearance, trailing blanks, tab stops, column selection, the scroll-bar tooltip and
 * auto indent.
 */
#include "main_window/number_list/number_list_memo.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

class MemoTest : public testing::Test {
protected:
    MemoTest() {
        memo.resize(200, 120);
        memo.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&memo));
        QApplication::clipboard()->setText("keep");
    }

    void Fill(const char* text) { memo.SetListText(text); }
    QString Text() const { return memo.text(); }
    std::pair<int, int> Caret() const {
        int line = 0, index = 0;
        memo.getCursorPosition(&line, &index);
        return {line, index};
    }
    // Sends a Scintilla message directly, for state the QScintilla API does not expose, such as
    // virtual space or the scroll width.
    long Call(unsigned int message, unsigned long w = 0, long l = 0) {
        return memo.SendScintilla(message, w, l);
    }
    // A point inside the character at the line and index, in the viewport.
    QPoint PointAt(int line, int index) {
        // Turns the line and index into a document position and asks Scintilla for its pixel
        // coordinates. The point is then nudged 1 px right and 3 px down so it lands inside the
        // character cell rather than on its edge.
        const long pos = memo.positionFromLineIndex(line, index);
        return QPoint(int(Call(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, pos)) + 1,
                      int(Call(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, pos)) + 3);
    }
    void Type(const QString& keys) { QTest::keyClicks(&memo, keys); }

    NumberListMemo memo;
};

// Each cut, with or without a selection, also deletes the caret's line.
TEST_F(MemoTest, CutDeletesTheCaretLine) {
    struct Case {
        const char* what;
        const char* text;
        int fromLine, fromIndex, toLine, toIndex; // selection; from == to for none
        const char* expectedText;
        std::pair<int, int> expectedCaret;
        const char* expectedClipboard;
    };
    // Worked case: selecting from (1,0) to (2,1) in "1\n2\n3\n4" copies "2\n3" and removes both
    // lines, leaving "1\n4". Deleting the last line also removes the newline before it, which
    // moves the caret up to (1,0).
    const Case cases[] = {
        {"selected number on the first line", "10\n20\n30", 0, 0, 0, 2, "20\n30", {0, 0}, "10"},
        {"part of a number", "10\n20\n30", 1, 1, 1, 2, "10\n30", {1, 0}, "0"},
        {"selection made backwards", "10\n20\n30", 1, 2, 1, 0, "10\n30", {1, 0}, "20"},
        {"nothing selected", "10\n20\n30", 1, 1, 1, 1, "10\n30", {1, 0}, "keep"},
        {"last line goes entirely", "10\n20\n30", 2, 1, 2, 1, "10\n20", {1, 0}, "keep"},
        {"selected last line", "10\n20\n30", 2, 0, 2, 2, "10\n20", {1, 0}, "30"},
        {"selection over two lines", "1\n2\n3\n4", 1, 0, 2, 1, "1\n4", {1, 0}, "2\n3"},
        {"only line is emptied", "7", 0, 1, 0, 1, "", {0, 0}, "keep"},
        {"only line, selected", "17", 0, 1, 0, 2, "", {0, 0}, "7"},
        {"single empty line", "", 0, 0, 0, 0, "", {0, 0}, "keep"},
        {"empty last line", "1\n", 1, 0, 1, 0, "1", {0, 0}, "keep"},
        {"Turkish text", "ığ\nşç", 0, 0, 0, 1, "şç", {0, 0}, "ı"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(c.text);
        // The clipboard is reset for every case, so a cut that copies nothing leaves "keep".
        QApplication::clipboard()->setText("keep");
        memo.setSelection(c.fromLine, c.fromIndex, c.toLine, c.toIndex);
        QTest::keyClick(&memo, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(Text(), QString::fromUtf8(c.expectedText));
        EXPECT_EQ(Caret(), c.expectedCaret);
        EXPECT_FALSE(memo.hasSelectedText());
        EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(c.expectedClipboard));
    }
}

TEST_F(MemoTest, CaretPastTheLineEndCutsItsLine) {
    Fill("1\n2\n3");
    memo.setCursorPosition(0, 1);
    QTest::keyClick(&memo, Qt::Key_Right); // into the space past the end
    QTest::keyClick(&memo, Qt::Key_Right);
    QTest::keyClick(&memo, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Text(), "2\n3");
    EXPECT_EQ(Caret(), std::make_pair(0, 0));
}

TEST_F(MemoTest, EveryCutPathDeletesTheLine) {
    // Ctrl+X, Shift+Delete, the cut() slot and the context menu's Cut entry are tested in turn.
    // Each must delete the whole line, not only the selected character.
    const std::function<void()> paths[] = {
        [this] { QTest::keyClick(&memo, Qt::Key_X, Qt::ControlModifier); },
        [this] { QTest::keyClick(&memo, Qt::Key_Delete, Qt::ShiftModifier); },
        [this] { memo.cut(); },
        [this] {
            // The real context menu, as a right click on the selection opens it.
            const QPoint onSelection = PointAt(1, 0) + QPoint(2, 0);
            QContextMenuEvent event(QContextMenuEvent::Mouse, onSelection,
                                    memo.viewport()->mapToGlobal(onSelection));
            QApplication::sendEvent(memo.viewport(), &event);
            // The menu is taken as the active popup, and Cut is matched by its text once the
            // mnemonic '&' is removed.
            QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* cutEntry = nullptr;
            for (QAction* action : menu->actions())
                if (action->text().remove('&').startsWith("Cut"))
                    cutEntry = action;
            ASSERT_NE(cutEntry, nullptr);
            cutEntry->trigger();
            // Closing the menu keeps it from staying open as a popup into the next path.
            menu->close();
        },
    };
    int path = 0;
    for (const auto& cutPath : paths) {
        SCOPED_TRACE(path++);
        Fill("1\n22\n3");
        QApplication::clipboard()->setText("keep");
        // Only the first '2' of "22" is selected: the clipboard gets just "2", while the text
        // loses the whole line.
        memo.setSelection(1, 0, 1, 1);
        cutPath();
        EXPECT_EQ(Text(), "1\n3");
        EXPECT_EQ(Caret(), std::make_pair(1, 0));
        EXPECT_EQ(QApplication::clipboard()->text(), "2");
    }
}

TEST_F(MemoTest, CutsHandOutTheListOneLinePerCut) {
    Fill("1\n2\n3");
    // With nothing selected, each cut removes the top line. After "3" goes the editor is empty,
    // and a fourth cut leaves it empty. Nothing is ever selected, so the clipboard keeps "keep".
    const char* after[] = {"2\n3", "3", "", ""};
    for (const char* expected : after) {
        QTest::keyClick(&memo, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(Text(), expected);
        EXPECT_EQ(Caret(), std::make_pair(0, 0));
    }
    EXPECT_EQ(QApplication::clipboard()->text(), "keep");
}

TEST_F(MemoTest, CutAndLineDeletionUndoAsOneStep) {
    Fill("10\n20\n30");
    EXPECT_FALSE(memo.isUndoAvailable()); // the fill itself is not undoable
    memo.setSelection(1, 0, 1, 1);
    // The copy, the deletion and the line removal form a single undo step: one undo restores all
    // three lines and leaves nothing more to undo, and one redo repeats it all.
    QTest::keyClick(&memo, Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(Text(), "10\n30");
    memo.undo();
    EXPECT_EQ(Text(), "10\n20\n30");
    EXPECT_FALSE(memo.isUndoAvailable());
    memo.redo();
    EXPECT_EQ(Text(), "10\n30");
}

TEST_F(MemoTest, CutInTheEmptyEditorChangesNothing) {
    // A cut in the emptied editor must add no undo entry and must not set the modified flag.
    memo.ClearList();
    QTest::keyClick(&memo, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(memo.isUndoAvailable());
    EXPECT_FALSE(memo.isModified());
}

TEST_F(MemoTest, LooksAsTheListShould) {
    for (int margin = 0; margin < memo.margins(); ++margin)
        EXPECT_EQ(memo.marginWidth(margin), 0) << "margin " << margin;
    const QFontInfo font(memo.font());
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_TRUE(font.fixedPitch());
    // SCI_TEXTWIDTH with style 0 measures "X" in the fixed-pitch font. The scroll width is 1024
    // times that, so with an 8 px character the view scrolls to 8192 px.
    const long charWidth =
        memo.SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, std::uintptr_t(0), "X");
    EXPECT_EQ(Call(QsciScintillaBase::SCI_GETSCROLLWIDTH), 1024 * charWidth);
    EXPECT_TRUE(memo.autoIndent());
}

TEST_F(MemoTest, TypedBlanksAtTheLineEndAreNotKept) {
    memo.ClearList();
    // The two spaces go into virtual space: the text stays "ab" and the caret index stays 2, with
    // 2 virtual columns beyond it. Typing "c" then turns them into real spaces.
    Type("ab  ");
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(Caret(), std::make_pair(0, 2)); // the caret is past the end, at column 4
    EXPECT_EQ(Call(QsciScintillaBase::SCI_GETSELECTIONNCARETVIRTUALSPACE, 0), 2);
    Type("c");
    EXPECT_EQ(Text(), "ab  c");
    memo.setCursorPosition(0, 1);
    Type(" ");
    EXPECT_EQ(Text(), "a b  c"); // inside a line a blank is typed as usual
}

TEST_F(MemoTest, TabsBecomeSpacesAndFollowThePreviousLine) {
    Fill("ab   cd  ef\n");
    memo.setCursorPosition(1, 0);
    // The first tab goes to column 5, under "cd", and the second to column 9, under "ef". Past the
    // last word above, the tabs go to columns 16 and 24.
    QTest::keyClick(&memo, Qt::Key_Tab);
    Type("x");
    QTest::keyClick(&memo, Qt::Key_Tab);
    Type("y");
    QTest::keyClick(&memo, Qt::Key_Tab);
    Type("z");
    QTest::keyClick(&memo, Qt::Key_Tab);
    Type("w");
    // x and y under the words above; past them, the next tab stops (every 8 columns).
    EXPECT_EQ(Text(), "ab   cd  ef\n     x   y      z       w");
}

TEST_F(MemoTest, AltDragSelectsAColumn) {
    Fill("abcd\nefgh\nijkl");
    QTest::mousePress(memo.viewport(), Qt::LeftButton, Qt::AltModifier, PointAt(0, 1));
    // The move event is built by hand so that it carries the held left button and Alt while the
    // pointer is dragged to (2,3).
    QMouseEvent move(QEvent::MouseMove, PointAt(2, 3), memo.viewport()->mapToGlobal(PointAt(2, 3)),
                     Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(memo.viewport(), &move);
    QTest::mouseRelease(memo.viewport(), Qt::LeftButton, Qt::AltModifier, PointAt(2, 3));
    EXPECT_TRUE(Call(QsciScintillaBase::SCI_SELECTIONISRECTANGLE));
    memo.copy();
    // The rectangle spans columns 1 to 2 on all three lines, and each copied row ends with a
    // newline.
    EXPECT_EQ(QApplication::clipboard()->text(), "bc\nfg\njk\n");
}

TEST_F(MemoTest, DraggingTheScrollBarHintsTheTopLine) {
    std::string lines;
    for (int i = 1; i <= 200; ++i)
        lines += std::to_string(i) + "\n";
    Fill(lines.c_str());
    QScrollBar* bar = memo.verticalScrollBar();
    // The scroll range must reach past 40 for that slider position to be possible.
    ASSERT_GT(bar->maximum(), 40);
    bar->setSliderDown(true);
    bar->setSliderPosition(40);
    EXPECT_TRUE(QToolTip::isVisible());
    // Slider position 40 shows "41": the slider counts lines from zero, while the tip counts them
    // from one.
    EXPECT_EQ(QToolTip::text(), "41");
    bar->setSliderDown(false);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

TEST_F(MemoTest, AutomaticIndent) {
    memo.ClearList();
    Type("  a");
    QTest::keyClick(&memo, Qt::Key_Return);
    Type("b");
    // After Return, the new line starts with the two spaces that began "  a".
    EXPECT_EQ(Text(), "  a\n  b");
}

} // namespace
