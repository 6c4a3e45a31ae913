#include "base/exception.h"
#include "main_window/number_list/memo_editor.h"
#include "main_window/number_list/number_list_memo.h"
#include "window_logic/busy_after.h"
#include "window_logic/number_list_fill.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using namespace std::chrono_literals;

namespace {

// The panel in small: a pattern box that holds the focus, and the editor.
class WriteNumberListTest : public testing::Test {
protected:
    WriteNumberListTest() {
        auto* layout = new QVBoxLayout(&panel);
        layout->addWidget(pattern);
        layout->addWidget(memo);
        panel.show();
        panel.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&panel));
        pattern->setFocus();
    }

    std::string Write(const QString& text, std::int32_t start, std::int32_t step,
                      std::int32_t stop) {
        try {
            Fill(text, start, step, stop);
        } catch (const Exception& e) {
            return e.what();
        }
        return "";
    }

    // The fill as the window runs it, into the real editor.
    void Fill(const QString& text, std::int32_t start, std::int32_t step, std::int32_t stop,
              std::chrono::milliseconds busyAfter = 500ms) {
        MemoEditor editor(*memo);
        FillNumberList(editor, text.toStdString(), start, step, stop, busyAfter);
    }

    QWidget panel;
    QLineEdit* pattern = new QLineEdit("%d", &panel);
    NumberListMemo* memo = new NumberListMemo(&panel);
};

TEST_F(WriteNumberListTest, ExamplesFillTheEditorAndFocusIt) {
    struct Case {
        std::int32_t start, step, stop;
        QString lines;
        bool focused;
    };
    const Case cases[] = {
        {1, 1, 5, "1\n2\n3\n4\n5", true},
        {1, 2, 6, "1\n3\n5", true},
        {10, -3, 1, "10\n7\n4\n1", true},
        {5, 1, 1, "", true},
        {1, 2, 0, "1", true},
        {1, 0, 9, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.step << " " << c.stop);
        memo->SetListText("old");
        pattern->setFocus();
        EXPECT_EQ(Write("%d", c.start, c.step, c.stop), "");
        EXPECT_EQ(memo->text(), c.lines);
        EXPECT_EQ(memo->hasFocus(), c.focused);
        EXPECT_FALSE(memo->isUndoAvailable());
    }
}

TEST_F(WriteNumberListTest, RefillReplacesTheList) {
    Write("%d", 1, 1, 3);
    Write("%d", 1, 1, 3);
    EXPECT_EQ(memo->text(), "1\n2\n3");
    Write("No: %.2d", 1, 1, 3);
    EXPECT_EQ(memo->text(), "No: 01\nNo: 02\nNo: 03");
}

TEST_F(WriteNumberListTest, FailureLeavesTheEditorEmptyAndTheFocusWhereItWas) {
    const struct {
        QString pattern;
        std::int32_t start, step, stop;
        std::string error;
    } cases[] = {
        {"%s", 1, 1, 5, "Format '%s' invalid or incompatible with argument"},
        {"%d %d", 1, 1, 5, "No argument for format '%d'"},
        {"%d", 0, -1, INT32_MIN, "Integer overflow"},
        {"%d", 1, 1, 10'000'001,
         "The number list would have 10000001 lines, more than the limit of 10000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        memo->SetListText("1\n2");
        pattern->setFocus();
        EXPECT_EQ(Write(c.pattern, c.start, c.step, c.stop), c.error);
        EXPECT_EQ(memo->text(), "");
        EXPECT_TRUE(pattern->hasFocus());
    }
}

TEST_F(WriteNumberListTest, BusyCursorOnlyForALongFill) {
    std::optional<Qt::CursorShape> duringFill;
    QObject::connect(memo, &QsciScintilla::textChanged, [&duringFill] {
        const QCursor* cursor = QApplication::overrideCursor();
        duringFill = cursor ? cursor->shape() : Qt::ArrowCursor;
    });
    Fill("%d", 1, 1, 3, 0ms); // "longer than no time at all"
    EXPECT_EQ(duringFill, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    Fill("%d", 1, 1, 3, 1h);
    EXPECT_EQ(duringFill, Qt::ArrowCursor);

    EXPECT_THROW(Fill("%s", 1, 1, 3, 0ms), Exception);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(BusyCursorAfter, ShowsOnceDueAndRestoresWhenDone) {
    NumberListMemo memo;
    MemoEditor editor(memo);
    const auto showOn = [&editor](bool busy) { editor.SetBusy(busy); };
    {
        BusyAfter busy(1h, showOn);
        busy.Poll();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    {
        BusyAfter busy(0ms, showOn);
        busy.Poll();
        busy.Poll();
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // set once, restored once
}

TEST(NumberListValue, WholePartOrZero) {
    const struct {
        QString text;
        std::int32_t value;
    } cases[] = {
        {"12", 12},
        {"-7", -7},
        {" 5 ", 5},
        {"3.9", 3},
        {"-3.9", -3},
        {"", 0},
        {"-", 0},
        {"+", 0},
        {"abc", 0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"1e12", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberListValue(c.text), c.value) << c.text.toStdString();
}

} // namespace
