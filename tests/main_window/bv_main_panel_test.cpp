// The number list panel inside the window: the fill from its boxes with Ctrl+Enter or the
// button, and the editor handing out one line per cut.
#include "main_form_fixture.h"

#include "main_window/number_list/number_list_memo.h"
#include "widgets/number_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

#include <X11/keysym.h>

namespace {

class NumberListPanelTest : public MainFormTest {
public:
    // Every panel test starts unfolded, because the list controls sit in the expanded part, and
    // with the keyboard in edPattern.
    void SetUp() override {
        MainFormTest::SetUp();
        form->actExpandExecute();
        Find("edPattern")->setFocus();
    }
    NumberListMemo* Memo() const { return Find<NumberListMemo>("Memo"); }
    // The boxes take text rather than values, so an empty box or a lone sign reaches the fill
    // exactly as typed. Ctrl+Return then triggers the fill.
    void Fill(const char* pattern, const char* start, const char* step, const char* stop) {
        Find<QLineEdit>("edPattern")->setText(QString::fromUtf8(pattern));
        Find<NumberBox>("spStart")->setText(QString::fromLatin1(start));
        Find<NumberBox>("spIncrement")->setText(QString::fromLatin1(step));
        Find<NumberBox>("spStop")->setText(QString::fromLatin1(stop));
        input.KeyClick(XK_Return, Qt::ControlModifier);
        ASSERT_TRUE(input.Settle());
    }
};

TEST_F(NumberListPanelTest, CtrlEnterFillsTheEditorFromTheBoxes) {
    struct Case {
        const char* start;
        const char* step;
        const char* stop;
        const char* lines;
        bool focused;
    };
    // A start beyond the stop in the step's direction gives no lines (5, 1, 1), yet 1, 2, 0 still
    // gives the start alone. An empty start reads as 0. A zero step gives nothing and leaves focus
    // in edPattern; every other fill, even an empty one, moves focus to the memo.
    const Case cases[] = {
        {"1", "1", "5", "1\n2\n3\n4\n5", true},
        {"1", "2", "6", "1\n3\n5", true},
        {"10", "-3", "1", "10\n7\n4\n1", true},
        {"5", "1", "1", "", true},
        {"1", "2", "0", "1", true},
        {"1", "0", "9", "", false},
        {"1", "-", "9", "", false}, // a lone sign reads as 0
        {"", "1", "2", "0\n1\n2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.step + " " + c.stop);
        // "old" shows that each fill replaces the memo's text, even when it produces no lines.
        Memo()->setText("old");
        Find("edPattern")->setFocus();
        Fill("%d", c.start, c.step, c.stop);
        EXPECT_EQ(Memo()->text(), c.lines);
        EXPECT_EQ(Memo()->hasFocus(), c.focused);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(NumberListPanelTest, RefillsReplaceTheListAndReadThePatternAnew) {
    Fill("No %d", "1", "1", "3");
    Fill("No %d", "1", "1", "3");
    EXPECT_EQ(Memo()->text(), "No 1\nNo 2\nNo 3");
    // The pattern is read again at this fill: %.3d pads each number to three digits.
    Fill("Sıra %.3d;", "1", "1", "2");
    EXPECT_EQ(Memo()->text(), "Sıra 001;\nSıra 002;");
    // The button fills from the same boxes and pattern, so the text comes out unchanged.
    input.Click(Find("B0"), QPoint(10, 10));
    ASSERT_TRUE(input.Settle());
    EXPECT_EQ(Memo()->text(), "Sıra 001;\nSıra 002;");
}

TEST_F(NumberListPanelTest, ABadPatternIsShownAndLeavesTheEditorEmptyAndTheFocus) {
    Fill("%d", "1", "1", "3");
    // Focus is moved off the memo first to show that a failed fill leaves it where it is.
    Find("spStop")->setFocus();
    Fill("%s", "1", "1", "3");
    EXPECT_EQ(errors, std::vector<QString>{"Format '%s' invalid or incompatible with argument."});
    EXPECT_EQ(Memo()->text(), "");
    EXPECT_TRUE(Find("spStop")->hasFocus());
}

TEST_F(NumberListPanelTest, EachCutInTheEditorHandsOutOneLine) {
    Fill("%d", "1", "1", "4");
    ASSERT_TRUE(Memo()->hasFocus());
    QGuiApplication::clipboard()->setText("before");
    Memo()->setCursorPosition(1, 0);
    input.KeyClick(XK_x, Qt::ControlModifier);
    ASSERT_TRUE(input.Settle());
    EXPECT_EQ(Memo()->text(), "1\n3\n4");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    Memo()->setSelection(0, 0, 0, 1);
    input.KeyClick(XK_Delete, Qt::ShiftModifier);
    ASSERT_TRUE(input.Settle());
    EXPECT_EQ(Memo()->text(), "3\n4");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1");
}

TEST_F(NumberListPanelTest, TheEditorsMenuIsTurkishAndItsCutHandsOutALineToo) {
    Fill("%d", "1", "1", "3");
    QGuiApplication::clipboard()->setText("before");
    Memo()->setSelection(1, 0, 1, 1);
    const long selected = Memo()->positionFromLineIndex(1, 0);
    // The click point comes from Scintilla's own position-to-pixel messages, nudged a few pixels
    // into the selected character so the right click lands on the selection.
    const QPoint onSelection(
        int(Memo()->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, selected)) + 2,
        int(Memo()->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, selected)) + 3);
    input.Click(Memo()->viewport(), onSelection, Qt::RightButton);
    ASSERT_TRUE(input.Settle());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    QAction* cut = nullptr;
    for (QAction* entry : menu->actions()) {
        if (entry->isSeparator())
            continue;
        entries << entry->text();
        // The cut entry is matched by its caption, mnemonic marker included.
        if (entry->text() == "Ke&s")
            cut = entry;
    }
    EXPECT_EQ(entries, QStringList({"&Geri Al", "&Yinele", "Ke&s", "&Kopyala", "Ya&pıştır", "Sil",
                                    "Tümünü Seç"}));
    ASSERT_NE(cut, nullptr);
    input.Click(menu, menu->actionGeometry(cut).center());
    ASSERT_TRUE(input.Settle());
    EXPECT_EQ(Memo()->text(), "1\n3");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2");
}

TEST_F(NumberListPanelTest, FoldingTakesTheKeyboardOutOfTheHiddenControls) {
    struct Case {
        const char* focused;     // before folding
        const char* focusedThen; // after folding
    };
    // Folding hides the panel. A focused control inside it hands the keyboard to SpinEdit1, while
    // SpinEdit, outside the panel, keeps focus.
    const Case cases[] = {
        {"Memo", "SpinEdit1"},        {"edPattern", "SpinEdit1"}, {"spStop", "SpinEdit1"},
        {"spIncrement", "SpinEdit1"}, {"spStart", "SpinEdit1"},   {"SpinEdit", "SpinEdit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused);
        TearDown();
        SetUp();
        Fill("%d", "1", "1", "3");
        Find(c.focused)->setFocus();
        // A Ctrl+left click on the window background at (67, 88) folds the window.
        input.Click(form.get(), {67, 88}, Qt::LeftButton, Qt::ControlModifier);
        ASSERT_TRUE(input.Settle());
        ASSERT_FALSE(Expanded);
        EXPECT_TRUE(Find(c.focusedThen)->hasFocus());
        // Cuts while folded reach nothing hidden.
        input.KeyClick(XK_x, Qt::ControlModifier);
        input.KeyClick(XK_x, Qt::ControlModifier);
        ASSERT_TRUE(input.Settle());
        // Two cuts are sent, yet the memo and every hidden box keep the text the fill left.
        EXPECT_EQ(Memo()->text(), "1\n2\n3");
        EXPECT_EQ(Find<QLineEdit>("edPattern")->text(), "%d");
        EXPECT_EQ(Find<QLineEdit>("spStop")->text(), "3");
        EXPECT_EQ(Find<QLineEdit>("spIncrement")->text(), "1");
        EXPECT_EQ(Find<QLineEdit>("spStart")->text(), "1");
    }
}

} // namespace
