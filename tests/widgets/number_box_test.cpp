// The number box as a user meets it: real widgets on the test's own X server.
#include "widgets/number_box.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Lets GoogleTest print a QString as quoted text in failure messages. It sits at global scope
// beside QString, so argument-dependent lookup finds it.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A window with the box under test and a second control to move the focus to.
class NumberBoxTest : public ::testing::Test {
public:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        box = new NumberBox(&window);
        other = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        box->setFixedSize(60, 21);
        window.show();
        window.activateWindow();
        // Key clicks reach only the focused widget of the active window, so each test waits here
        // until the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The user clicks into the box, selects everything and types `keys`.
    void Type(const QString& keys) {
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        // keyClicks with an empty string types nothing, so Delete is what erases the selected
        // text.
        if (keys.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, keys);
    }
    void LeaveBox() {
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_TRUE(other->hasFocus());
    }

    QWidget window;
    NumberBox* box = nullptr;
    QLineEdit* other = nullptr;
};

struct Limits {
    int min;
    int max;
};
constexpr Limits Speed{1, 100};
// Equal limits turn clamping off, as the {5, 5} case shows: 9 stays 9.
constexpr Limits Unlimited{0, 0};

TEST_F(NumberBoxTest, SetValueKeepsWithinLimitsOnlyWhenTheyDiffer) {
    struct Case {
        Limits limits;
        qint64 set;
        const char* shown;
    };
    // Values are still kept within int: 1 << 40 shows as 2147483647 even without limits.
    const Case cases[] = {
        {Speed, 50, "50"},
        {Speed, 500, "100"},
        {Speed, 0, "1"},
        {Speed, -7, "1"},
        {{1, 250}, 250, "250"},
        {Unlimited, -12345, "-12345"},
        {Unlimited, 2147483647, "2147483647"},
        {Unlimited, qint64{1} << 40, "2147483647"},
        {{5, 5}, 9, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        box->SetLimits(c.limits.min, c.limits.max);
        box->SetValue(c.set);
        EXPECT_EQ(box->text(), c.shown);
    }
}

TEST_F(NumberBoxTest, ChangeFiresOnlyWhenTheTextChanges) {
    box->SetLimits(Speed.min, Speed.max);
    box->SetValue(10);
    // The spy starts after the first SetValue(10). Repeating 10, and 100 after 500 was clamped to
    // 100, fire nothing.
    QSignalSpy changes(box, &NumberBox::Change);
    box->SetValue(10);
    box->SetValue(500);
    box->SetValue(100);
    EXPECT_EQ(changes.count(), 1);
    // Type selects all first, so "4" replaces "100" and "42" follows: two more changes.
    Type("42");
    EXPECT_EQ(changes.count(), 3); // "4", then "42"
}

TEST_F(NumberBoxTest, UpDownButtonsAndArrowKeysStepWithinLimits) {
    struct Case {
        const char* name;
        Limits limits;
        qint64 start;
        std::function<void(NumberBoxTest&)> step;
        const char* shown;
    };
    const auto up = [](NumberBoxTest& t) { QTest::mouseClick(t.box->UpButton(), Qt::LeftButton); };
    const auto down = [](NumberBoxTest& t) {
        QTest::mouseClick(t.box->DownButton(), Qt::LeftButton);
    };
    const auto upKey = [](NumberBoxTest& t) { QTest::keyClick(t.box, Qt::Key_Up); };
    const auto downKey = [](NumberBoxTest& t) { QTest::keyClick(t.box, Qt::Key_Down); };
    // Steps stop at the limits and, without limits, at the top of the int range.
    const Case cases[] = {
        {"up button", Speed, 10, up, "11"},
        {"down button", Speed, 10, down, "9"},
        {"up button at the maximum", Speed, 100, up, "100"},
        {"down button at the minimum", Speed, 1, down, "1"},
        {"down key without limits below zero", Unlimited, 0, downKey, "-1"},
        {"up key", {1, 250}, 3, upKey, "4"},
        {"up key at the top of the number range", Unlimited, 2147483647, upKey, "2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box->SetLimits(c.limits.min, c.limits.max);
        box->SetValue(c.start);
        // The arrow keys reach the box only while it has the focus.
        box->setFocus();
        c.step(*this);
        EXPECT_EQ(box->text(), c.shown);
    }
}

TEST_F(NumberBoxTest, TypedValuesStayWhileTypingAndAreClampedWhenTheFocusLeaves) {
    struct Case {
        Limits limits;
        const char* typed;
        int whileTyping;
        const char* afterLeaving;
        int valueAfterLeaving;
    };
    // Out-of-range numbers stay while typing and are clamped only on leaving. Text that is not yet
    // a number (empty, a lone sign) stays as typed and reads as the minimum: 1 with Speed and 0
    // without limits.
    const Case cases[] = {
        {Speed, "500", 500, "100", 100}, {Speed, "0", 0, "1", 1},
        {Speed, "-5", -5, "1", 1},       {Speed, "", 1, "", 1},
        {Speed, "-", 1, "-", 1},         {Speed, "+", 1, "+", 1},
        {Speed, "77", 77, "77", 77},     {Unlimited, "-900", -900, "-900", -900},
        {Unlimited, "", 0, "", 0},       {Unlimited, "-", 0, "-", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box->SetLimits(c.limits.min, c.limits.max);
        box->SetValue(10);
        Type(c.typed);
        EXPECT_EQ(box->text(), c.typed);
        EXPECT_EQ(box->Value(), c.whileTyping);
        LeaveBox();
        EXPECT_EQ(box->text(), c.afterLeaving);
        EXPECT_EQ(box->Value(), c.valueAfterLeaving);
    }
}

TEST_F(NumberBoxTest, KeystrokesThatCanNeverMakeANumberAreKeptOut) {
    box->SetLimits(Speed.min, Speed.max);
    box->SetValue(10);
    // The letter, dot and space are dropped, so "1x2.5 9" ends as "1259". Of eleven nines, only
    // nine are accepted.
    Type("1x2.5 9");
    EXPECT_EQ(box->text(), "1259");
    Type("99999999999");
    EXPECT_EQ(box->text(), "999999999");
}

TEST_F(NumberBoxTest, TextThatIsNotANumberReadsAsTheMinimum) {
    for (const char* text : {"abc", "", "-", "12x", "99999999999"}) {
        SCOPED_TRACE(text);
        box->SetLimits(1, 250);
        // setText skips the keystroke filter, so it can set text that no keystroke could make.
        box->setText(QString::fromUtf8(text));
        EXPECT_EQ(box->Value(), 1);
        // The text is unchanged and Value turns to 0, so Value reads the text against the limits
        // at the time of the call.
        box->SetLimits(0, 0);
        EXPECT_EQ(box->Value(), 0);
    }
}

TEST_F(NumberBoxTest, AMenuPoppingUpDoesNotCountAsLeavingTheBox) {
    box->SetLimits(Speed.min, Speed.max);
    Type("500");
    QMenu menu(&window);
    menu.addAction("entry");
    // The popup takes the focus from the window; the unclamped 500 shows that this does not count
    // as leaving the box.
    menu.popup(window.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    menu.close();
    EXPECT_EQ(box->text(), "500");
}

} // namespace
