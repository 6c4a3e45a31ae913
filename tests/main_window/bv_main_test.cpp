// The main window as laid out, folded and unfolded, its menu and its shortcuts.
#include "main_form_fixture.h"

#include "main_window/number_list/number_list_memo.h"
#include "widgets/flat_button.h"
#include "widgets/number_box.h"

#include <QAction>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <X11/keysym.h>

#include <functional>

namespace {

// Text shown by a button, label or line edit. Any other widget gives an empty string, which the
// table expects for the frame and the memo.
QString ControlText(const QWidget* widget) {
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    return {};
}

TEST_F(MainFormTest, ControlsSitWhereTheWindowDescriptionPutsThem) {
    struct Row {
        const char* name;
        const char* parent;
        QRect place;
        const char* caption;
        const char* kind;
    };
    // Places are relative to the parent. Panel children sit inside pn, while spIncrement and
    // spStart sit on the window at y 125, below the 97-pixel folded height.
    const Row rows[] = {
        {"BTNKayit", "bvMainForm", {1, 2, 45, 22}, "&Kayıt ...", "FlatButton"},
        {"BTNDurdur", "bvMainForm", {47, 2, 45, 22}, "D&urdur", "FlatButton"},
        {"BTNKaydet", "bvMainForm", {93, 2, 45, 22}, "Kay&det", "FlatButton"},
        {"BTNCalis", "bvMainForm", {1, 26, 80, 22}, "Çalıştır . . . (F9)  ", "FlatButton"},
        {"BTNYukle", "bvMainForm", {93, 26, 45, 22}, "&Yükle", "FlatButton"},
        {"Label1", "bvMainForm", {6, 55, 65, 21}, "Hız Çarpanı %", "QLabel"},
        {"SpinEdit1", "bvMainForm", {79, 50, 60, 21}, "100", "NumberBox"},
        {"L1", "bvMainForm", {6, 77, 49, 21}, "Yineleme :", "QLabel"},
        {"SpinEdit", "bvMainForm", {79, 75, 60, 21}, "1", "NumberBox"},
        {"pn", "bvMainForm", {0, 97, 139, 105}, "", "QFrame"},
        {"spIncrement", "bvMainForm", {49, 125, 42, 21}, "1", "NumberBox"},
        {"spStart", "bvMainForm", {94, 125, 42, 21}, "1", "NumberBox"},
        {"edPattern", "pn", {3, 5, 72, 21}, "%d", "QLineEdit"},
        {"B0", "pn", {79, 5, 53, 20}, "Tamam", "FlatButton"},
        {"spStop", "pn", {3, 28, 42, 21}, "1", "NumberBox"},
        {"Memo", "pn", {3, 52, 133, 50}, "", "NumberListMemo"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QWidget* widget = Find(row.name);
        // A missing control ends the test, since no further check can run on a null widget.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), row.parent);
        EXPECT_EQ(widget->geometry(), row.place);
        EXPECT_EQ(ControlText(widget), QString::fromUtf8(row.caption));
        EXPECT_TRUE(widget->inherits(row.kind));
    }
    struct Limits {
        const char* name;
        int min;
        int max;
    };
    // Minimum and maximum for each box; the three list boxes report 0 for both.
    for (const Limits& box :
         {Limits{"SpinEdit1", 1, 100}, Limits{"SpinEdit", 1, 250}, Limits{"spIncrement", 0, 0},
          Limits{"spStart", 0, 0}, Limits{"spStop", 0, 0}}) {
        SCOPED_TRACE(box.name);
        EXPECT_EQ(Find<NumberBox>(box.name)->MinValue(), box.min);
        EXPECT_EQ(Find<NumberBox>(box.name)->MaxValue(), box.max);
    }
}

TEST_F(MainFormTest, WindowIsSmallFixedAlwaysOnTopAndCentred) {
    // Folded size is 139 by 97. Equal minimum and maximum sizes keep it fixed.
    EXPECT_EQ(form->size(), QSize(139, 97));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(0xC0, 0xDC, 0xC0));
    EXPECT_EQ(form->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(form->palette().color(QPalette::Disabled, QPalette::ButtonText),
              QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(QFontInfo(form->font()).pixelSize(), 11);
    EXPECT_EQ(QFontInfo(Find("Label1")->font()).pixelSize(), 11);
    const QPoint screenCentre = form->screen()->availableGeometry().center();
    // The frame's centre must lie within 2 pixels, in Manhattan distance, of the centre of the
    // screen's available area.
    EXPECT_LE((form->frameGeometry().center() - screenCentre).manhattanLength(), 2);
}

TEST_F(MainFormTest, CaptionsFitTheirControls) {
    for (const char* name : {"BTNKayit", "BTNDurdur", "BTNKaydet", "BTNYukle", "Label1", "L1"}) {
        SCOPED_TRACE(name);
        const QWidget* widget = Find(name);
        // '&' is removed before measuring, since the mnemonic marker is not drawn.
        const QString shown = ControlText(widget).remove(u'&');
        EXPECT_LE(widget->fontMetrics().horizontalAdvance(shown), widget->width());
    }
    // The play caption's two trailing blanks may run over; its letters may not.
    const QWidget* play = Find("BTNCalis");
    EXPECT_LE(play->fontMetrics().horizontalAdvance(ControlText(play).trimmed()), play->width());
}

TEST_F(MainFormTest, TabGoesThroughTheBoxesTheEditAndTheEditorOnly) {
    QStringList order;
    QWidget* widget = Find("SpinEdit1");
    // Walks the focus chain once round from SpinEdit1, keeping only named widgets that take Tab
    // focus, so unnamed widgets in the chain drop out.
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->objectName().isEmpty())
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != Find("SpinEdit1"));
    EXPECT_EQ(order, QStringList({"SpinEdit1", "SpinEdit", "edPattern", "Memo", "spStop",
                                  "spIncrement", "spStart"}));

    // None of the buttons, labels or the panel may take focus.
    for (const char* name : {"BTNKayit", "BTNDurdur", "BTNKaydet", "BTNCalis", "BTNYukle", "B0",
                             "Label1", "L1", "pn"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Find(name)->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_TRUE(Find("SpinEdit1")->hasFocus());
    // From SpinEdit1, two Tabs pass SpinEdit and reach edPattern.
    input.KeyClick(XK_Tab);
    input.KeyClick(XK_Tab);
    ASSERT_TRUE(input.Settle());
    EXPECT_TRUE(Find("edPattern")->hasFocus());
}

TEST_F(MainFormTest, ABoxReachedByTheKeyboardHasItsTextSelectedSoTypingReplacesIt) {
    auto* speed = Find<NumberBox>("SpinEdit1");
    auto* repeat = Find<NumberBox>("SpinEdit");
    // At start.
    input.KeyClick(XK_7);
    ASSERT_TRUE(input.Settle());
    EXPECT_EQ(speed->text(), "7");
    // Tab and Shift+Tab.
    input.KeyClick(XK_Tab);
    input.KeyClick(XK_3);
    ASSERT_TRUE(input.Settle());
    EXPECT_EQ(repeat->text(), "3");
    input.KeyClick(XK_Tab, Qt::ShiftModifier);
    input.KeyClick(XK_5);
    ASSERT_TRUE(input.Settle());
    EXPECT_EQ(speed->text(), "5");
    // A click puts the caret where it lands, after the last digit here.
    input.Click(repeat, QPoint(40, 10));
    input.KeyClick(XK_2);
    ASSERT_TRUE(input.Settle());
    EXPECT_EQ(repeat->text(), "32");
    // Coming back from another window leaves the caret where it was.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_TRUE(input.WaitForKeyboardFocus(form.get()));
    input.KeyClick(XK_1);
    ASSERT_TRUE(input.Settle());
    EXPECT_EQ(repeat->text(), "321");
}

TEST_F(MainFormTest, OnlyTheNumberListBoxesShowHints) {
    // Only the three number-list boxes carry hints; every other control listed must have an empty
    // tooltip.
    const std::pair<const char*, const char*> hints[] = {
        {"spIncrement", "Artış Miktarı"},
        {"spStart", "Başlangıç Sayısı"},
        {"spStop", "Bitiş Sayısı"},
        {"SpinEdit1", ""},
        {"SpinEdit", ""},
        {"BTNCalis", ""},
        {"B0", ""},
        {"edPattern", ""},
    };
    for (const auto& [name, hint] : hints) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Find(name)->toolTip(), QString::fromUtf8(hint));
    }
}

TEST_F(MainFormTest, ActionsAndPopupMenuAsDescribed) {
    struct ActionRow {
        const char* name;
        const char* caption;
        QList<QKeySequence> shortcuts;
    };
    const ActionRow actions[] = {
        {"PlayMakro", "Çalıştır... F9", {QKeySequence(Qt::Key_F9)}},
        {"actWrite",
         "Tamam",
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}},
        {"actAbout", "&Hakkında", {}},
        {"actExit", "Çı&kış", {}},
        {"actExpand", "Genişlet/Daralt", {}},
    };
    for (const ActionRow& row : actions) {
        SCOPED_TRACE(row.name);
        auto* action = Find<QAction>(row.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(action->shortcuts(), row.shortcuts);
        // Every action uses the window-wide context and is attached to the form, so its shortcut
        // works from any child control.
        EXPECT_EQ(action->shortcutContext(), Qt::WindowShortcut);
        EXPECT_TRUE(form->actions().contains(action));
    }

    auto* menu = Find<QMenu>("PopupMenu");
    QStringList names;
    QStringList captions;
    for (const QAction* item : menu->actions()) {
        names << item->objectName();
        captions << item->text();
    }
    // The menu's order differs from the actions': M02 comes first and is the default.
    EXPECT_EQ(names, QStringList({"M02", "M00", "M01"}));
    EXPECT_EQ(captions, QStringList({"&Hakkında", "Genişlet / Daralt", "Çı&kış"}));
    EXPECT_EQ(menu->defaultAction(), Find<QAction>("M02"));
    // In the window's font; the default item in bold.
    const QFontInfo windowFont(form->font());
    for (const QAction* item : menu->actions()) {
        SCOPED_TRACE(item->objectName().toStdString());
        // resolve fills the entry's unset font attributes from the menu's font, giving the font
        // the entry is drawn in. Only the default entry is bold.
        const QFontInfo shown(item->font().resolve(menu->font()));
        EXPECT_EQ(shown.family(), windowFont.family());
        EXPECT_EQ(shown.pixelSize(), windowFont.pixelSize());
        EXPECT_EQ(shown.bold(), item == menu->defaultAction());
    }
}

TEST_F(MainFormTest, RightClickOnTheWindowOpensThePopupMenu) {
    auto* menu = Find<QMenu>("PopupMenu");
    for (const char* name : {"bvMainForm", "Label1", "BTNYukle"}) {
        SCOPED_TRACE(name);
        // The string comparison picks the window itself, since Find looks up child controls by
        // name.
        QWidget* target = name == QStringLiteral("bvMainForm") ? form.get() : Find(name);
        input.Click(target, QPoint(3, 5), Qt::RightButton);
        ASSERT_TRUE(input.Settle());
        EXPECT_TRUE(menu->isVisible());
        menu->close();
    }
}

TEST_F(MainFormTest, ExpandUnfoldsAndFoldsKeepingTheTopLeftCorner) {
    const QPoint topLeft = form->pos();
    // M00 is the menu entry that unfolds the window.
    Find<QAction>("M00")->trigger();
    EXPECT_TRUE(Expanded);
    EXPECT_EQ(form->size(), QSize(139, 202));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    // qWait(0) lets pending events run, so any move caused by the resize would show by now.
    QTest::qWait(0);
    EXPECT_EQ(form->pos(), topLeft);
    // After unfolding, each control is fully visible; once folded again, spIncrement shows
    // nothing.
    EXPECT_TRUE(Find("spIncrement")->visibleRegion().boundingRect() == QRect(0, 0, 42, 21));
    EXPECT_TRUE(Find("Memo")->visibleRegion().boundingRect() == QRect(0, 0, 133, 50));
    form->actExpandExecute();
    EXPECT_FALSE(Expanded);
    EXPECT_EQ(form->size(), QSize(139, 97));
    EXPECT_TRUE(Find("spIncrement")->visibleRegion().isEmpty());
}

TEST_F(MainFormTest, CtrlLeftClickFoldsOnlyOnTheBackgroundAndOnDisabledButtons) {
    struct Case {
        const char* name;
        const char* target; // null: the window itself
        QPoint at;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        std::function<void(TbvMainForm&)> arrange;
        bool toggles;
    };
    const auto none = [](TbvMainForm&) {};
    const auto unfolded = [](TbvMainForm& f) { f.actExpandExecute(); };
    const auto disable = [](const char* name) {
        return [name](TbvMainForm& f) {
            f.findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(false);
        };
    };
    const auto enable = [](const char* name) {
        return [name](TbvMainForm& f) {
            f.findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(true);
        };
    };
    // Only a Ctrl+left click on the background, folded or unfolded, or on a disabled button
    // toggles. Plain or Shift clicks, an enabled button, the labels, the boxes and the panel leave
    // the fold alone.
    const Case cases[] = {
        {"background", nullptr, {67, 88}, Qt::LeftButton, Qt::ControlModifier, none, true},
        {"background when unfolded",
         nullptr,
         {67, 88},
         Qt::LeftButton,
         Qt::ControlModifier,
         unfolded,
         true},
        {"background without Ctrl", nullptr, {67, 88}, Qt::LeftButton, {}, none, false},
        {"background with Shift",
         nullptr,
         {67, 88},
         Qt::LeftButton,
         Qt::ShiftModifier,
         none,
         false},
        {"disabled save button",
         "BTNKaydet",
         {20, 10},
         Qt::LeftButton,
         Qt::ControlModifier,
         disable("BTNKaydet"),
         true},
        {"disabled play button",
         "BTNCalis",
         {20, 10},
         Qt::LeftButton,
         Qt::ControlModifier,
         disable("BTNCalis"),
         true},
        {"enabled stop button",
         "BTNDurdur",
         {20, 10},
         Qt::LeftButton,
         Qt::ControlModifier,
         enable("BTNDurdur"),
         false},
        {"speed label", "Label1", {10, 5}, Qt::LeftButton, Qt::ControlModifier, none, false},
        {"repeat label", "L1", {10, 5}, Qt::LeftButton, Qt::ControlModifier, none, false},
        {"speed box", "SpinEdit1", {10, 10}, Qt::LeftButton, Qt::ControlModifier, none, false},
        {"panel", "pn", {77, 15}, Qt::LeftButton, Qt::ControlModifier, unfolded, false},
        {"pattern box",
         "edPattern",
         {10, 10},
         Qt::LeftButton,
         Qt::ControlModifier,
         unfolded,
         false},
        {"start box", "spStart", {10, 10}, Qt::LeftButton, Qt::ControlModifier, unfolded, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        // A fresh window for each case, so it starts folded unless the case unfolds it.
        SetUp();
        c.arrange(*form);
        const bool before = Expanded;
        QWidget* target = c.target ? Find(c.target) : form.get();
        input.Click(target, c.at, c.button, c.modifiers);
        ASSERT_TRUE(input.Settle());
        EXPECT_EQ(Expanded, c.toggles ? !before : before);
        // The height must match the fold state: 202 unfolded, 97 folded.
        EXPECT_EQ(form->height(), Expanded ? 202 : 97);
    }
}

TEST_F(MainFormTest, CtrlRightClickOpensTheMenuAndDoesNotFold) {
    input.Click(form.get(), {67, 88}, Qt::RightButton, Qt::ControlModifier);
    ASSERT_TRUE(input.Settle());
    EXPECT_FALSE(Expanded);
    EXPECT_TRUE(Find<QMenu>("PopupMenu")->isVisible());
    Find<QMenu>("PopupMenu")->close();
}

TEST_F(MainFormTest, ShortcutsWorkFromEveryControlWhateverTheButtonShows) {
    form->actExpandExecute();
    Load(1); // so that each F9 plays, rather than failing
    QSignalSpy plays(Find<QAction>("PlayMakro"), &QAction::triggered);
    QSignalSpy writes(Find<QAction>("actWrite"), &QAction::triggered);
    // With the play button disabled, F9 still triggers PlayMakro, so the shortcut is bound to the
    // action, not the button.
    Find("BTNCalis")->setEnabled(false);
    for (const char* name :
         {"SpinEdit1", "SpinEdit", "edPattern", "Memo", "spStop", "spIncrement", "spStart"}) {
        SCOPED_TRACE(name);
        plays.clear();
        writes.clear();
        Find(name)->setFocus();
        input.KeyClick(XK_F9);
        // Ctrl with Return and Ctrl with keypad Enter are both actWrite shortcuts, hence two
        // triggers per control.
        input.KeyClick(XK_Return, Qt::ControlModifier);
        input.KeyClick(XK_KP_Enter, Qt::ControlModifier);
        ASSERT_TRUE(input.Settle());
        EXPECT_EQ(plays.count(), 1);
        EXPECT_EQ(writes.count(), 2);
    }
}

TEST_F(MainFormTest, ShortcutsDoNothingWhileADialogIsOpen) {
    QSignalSpy plays(Find<QAction>("PlayMakro"), &QAction::triggered);
    QSignalSpy writes(Find<QAction>("actWrite"), &QAction::triggered);
    // The open dialog is its own window, so the form's window-context shortcuts do not reach it.
    QDialog dialog(form.get());
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ASSERT_TRUE(input.WaitForKeyboardFocus(&dialog));
    input.KeyClick(XK_F9);
    input.KeyClick(XK_Return, Qt::ControlModifier);
    ASSERT_TRUE(input.Settle());
    EXPECT_EQ(plays.count(), 0);
    EXPECT_EQ(writes.count(), 0);
    dialog.close();
}

TEST_F(MainFormTest, AboutEntryShowsTheModalDialogAndReleasesItAfterwards) {
    QSignalSpy plays(Find<QAction>("PlayMakro"), &QAction::triggered);
    QPointer<QWidget> shown;
    QString kind;
    bool modal = false;
    // Queued before the trigger, this runs inside the modal about dialog's loop. It records the
    // dialog, presses F9 there, which must trigger nothing, and closes it.
    QTimer::singleShot(0, form.get(), [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget(); }));
        shown = QApplication::activeModalWidget();
        kind = QString::fromLatin1(shown->metaObject()->className());
        modal = shown->isModal();
        ASSERT_TRUE(input.WaitForKeyboardFocus(shown));
        input.KeyClick(XK_F9);
        ASSERT_TRUE(input.Settle());
        shown->close();
    });
    Find<QAction>("M02")->trigger();
    EXPECT_EQ(kind, "TbvAboutForm");
    EXPECT_TRUE(modal);
    EXPECT_EQ(plays.count(), 0);
    // The QPointer turning null shows the dialog was deleted once closed.
    EXPECT_TRUE(shown.isNull());
}

TEST_F(MainFormTest, ExitClosesTheWindowWithoutAsking) {
    // M01 closes the window and leaves no confirmation dialog open.
    Find<QAction>("M01")->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
