/*
 * Builds the main window by hand at fixed pixel positions: five buttons, the speed and repeat
 * boxes, and a number list panel placed just below the folded window, plus the actions, the popup
 * menu and two file dialogs. Buttons, actions and menu items reach handler methods through
 * Command, and each handler forwards to logic_, which answers through the view methods such as
 * ShowPanel and BoxValue. Construction runs in a set order, and FormCreate comes last. The window
 * opens folded; expanding grows it by the panel's height, and folding moves the focus off controls
 * that drop out of sight.
 */
#include "main_window/bv_main.h"

#include "about/bv_about.h"
#include "main_window/file_dialog.h"
#include "main_window/look.h"
#include "main_window/number_list/memo_editor.h"
#include "main_window/number_list/number_list_memo.h"
#include "widgets/flat_button.h"
#include "widgets/number_box.h"
#include "window_logic/command.h"
#include "window_logic/number_boxes.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

namespace {

// The folded window's client size; the panel starts at y 97, exactly where this height ends, so it
// stays cut off until ShowPanel grows the window.
constexpr int ClientWidth = 139;
constexpr int FoldedClientHeight = 97;

QLabel* MakeLabel(const QString& caption, const QRect& place, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(place);
    return label;
}

NumberBox* MakeNumberBox(const NumberBoxRange& range, const QRect& place, QWidget* parent) {
    auto* box = new NumberBox(parent);
    box->SetLimits(range.minValue, range.maxValue);
    box->SetValue(range.startValue);
    box->setGeometry(place);
    return box;
}

FlatButton* MakeButton(const QString& caption, const QRect& place, QWidget* parent) {
    auto* button = new FlatButton(caption, parent);
    button->setGeometry(place);
    return button;
}

// Sets the object name and hands the widget back, so each control is made, named and stored in one
// expression; every name matches its field.
template <typename Widget> Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

// CustomizeWindowHint keeps only the title-bar parts listed, so the window has a title, a system
// menu and a close button but no minimize or maximize button; it stays above other windows and
// cannot be resized.
TbvMainForm::TbvMainForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      logic_(*this) {
    setObjectName(QStringLiteral("bvMainForm"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, WindowColour());
    // Black text; a disabled caption in the classic mid grey, which stays readable on the
    // light green where the style's pale grey would not.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::WindowText, Qt::black);
        colours.setColor(group, QPalette::ButtonText, Qt::black);
    }
    colours.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    colours.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    setPalette(colours);
    setAutoFillBackground(true);
    setFont(SansFont());
    setFixedSize(ClientWidth, FoldedClientHeight);

    // Order matters: CreateActions copies actWrite's caption onto B0 and connects BTNCalis, so the
    // controls come first; the menu reads the actions' texts, and the tab order and
    // ConnectCommands need every control.
    CreateControls();
    CreatePanel();
    CreateActions();
    CreatePopupMenu();
    CreateFileDialogs();
    SetTabOrder();
    ConnectCommands();

    // Centres the window on the primary screen's work area; with no primary screen it stays where
    // Qt puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Runs last, so every control, action and dialog the logic may reach through the view already
    // exists.
    FormCreate();
}

// The logic detaches the window from the recorder and the program as it goes.
TbvMainForm::~TbvMainForm() = default;

void TbvMainForm::CreateControls() {
    // An ampersand marks the Alt mnemonic letter; the wider play button has none and shows its F9
    // shortcut in the caption instead.
    BTNKayit = Named(MakeButton(QStringLiteral("&Kayıt ..."), {1, 2, 45, 22}, this), "BTNKayit");
    BTNDurdur = Named(MakeButton(QStringLiteral("D&urdur"), {47, 2, 45, 22}, this), "BTNDurdur");
    BTNKaydet = Named(MakeButton(QStringLiteral("Kay&det"), {93, 2, 45, 22}, this), "BTNKaydet");
    BTNCalis = Named(MakeButton(QStringLiteral("Çalıştır . . . (F9)  "), {1, 26, 80, 22}, this),
                     "BTNCalis");
    BTNYukle = Named(MakeButton(QStringLiteral("&Yükle"), {93, 26, 45, 22}, this), "BTNYukle");
    Label1 = Named(MakeLabel(QStringLiteral("Hız Çarpanı %"), {6, 55, 65, 21}, this), "Label1");
    SpinEdit1 = Named(MakeNumberBox(SpeedBoxRange, {79, 50, 60, 21}, this), "SpinEdit1");
    L1 = Named(MakeLabel(QStringLiteral("Yineleme :"), {6, 77, 49, 21}, this), "L1");
    SpinEdit = Named(MakeNumberBox(RepeatBoxRange, {79, 75, 60, 21}, this), "SpinEdit");
}

void TbvMainForm::CreatePanel() {
    pn = Named(new QFrame(this), "pn");
    pn->setFrameShape(QFrame::NoFrame);
    pn->setContentsMargins(3, 3, 3, 3);
    pn->setAutoFillBackground(true);
    // Placed at the folded height, so it shows only once the window is 97 + 105 = 202 high.
    pn->setGeometry(0, 97, 139, 105);

    edPattern = Named(new QLineEdit(QStringLiteral("%d"), pn), "edPattern");
    edPattern->setGeometry(3, 5, 72, 21);
    B0 = Named(MakeButton(QString(), {79, 5, 53, 20}, pn), "B0");
    spStop = Named(MakeNumberBox(NumberListBoxRange, {3, 28, 42, 21}, pn), "spStop");
    spStop->setToolTip(QStringLiteral("Bitiş Sayısı"));
    Memo = Named(new NumberListMemo(pn), "Memo");
    // The editor holds a reference to Memo; Memo, a Qt child, is deleted only by QWidget's
    // destructor, which runs after memoEditor_ is gone.
    memoEditor_ = std::make_unique<MemoEditor>(*Memo);
    const QRect inside = pn->contentsRect();
    // contentsRect is (3, 3, 133, 99) with bottom() 101, so the memo spans y 52 to 101, its full
    // 50 pixels ending at the lower margin.
    Memo->setGeometry(inside.left(), inside.bottom() + 1 - 50, inside.width(), 50);

    // These two belong to the window, not the panel, but sit over the panel's area.
    spIncrement = Named(MakeNumberBox(NumberListBoxRange, {49, 125, 42, 21}, this), "spIncrement");
    spIncrement->setToolTip(QStringLiteral("Artış Miktarı"));
    spStart = Named(MakeNumberBox(NumberListBoxRange, {94, 125, 42, 21}, this), "spStart");
    spStart->setToolTip(QStringLiteral("Başlangıç Sayısı"));
}

void TbvMainForm::CreateActions() {
    // Each action is added to the window, which makes its shortcut work while the window is
    // active; an action in no widget has no working shortcut.
    const auto makeAction = [this](const QString& caption, const char* name) {
        auto* action = Named(new QAction(caption, this), name);
        addAction(action);
        return action;
    };
    PlayMakro = makeAction(QStringLiteral("Çalıştır... F9"), "PlayMakro");
    PlayMakro->setShortcut(Qt::Key_F9);
    actWrite = makeAction(QStringLiteral("Tamam"), "actWrite");
    // Ctrl with either Enter key: the keypad's arrives as Key_Enter.
    actWrite->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    actAbout = makeAction(QStringLiteral("&Hakkında"), "actAbout");
    actExit = makeAction(QStringLiteral("Çı&kış"), "actExit");
    actExpand = makeAction(QStringLiteral("Genişlet/Daralt"), "actExpand");

    connect(PlayMakro, &QAction::triggered, this, Command(this, &TbvMainForm::PlayMakroExecute));
    connect(actWrite, &QAction::triggered, this, Command(this, &TbvMainForm::actWriteExecute));
    connect(actAbout, &QAction::triggered, this, Command(this, &TbvMainForm::actAboutExecute));
    connect(actExit, &QAction::triggered, this, Command(this, &TbvMainForm::actExitExecute));
    connect(actExpand, &QAction::triggered, this, Command(this, &TbvMainForm::actExpandExecute));

    // The play button runs the action but keeps its own caption, and its enabled state is
    // its own: F9 works whatever the button shows.
    connect(BTNCalis, &FlatButton::clicked, PlayMakro, &QAction::trigger);
    // B0 takes actWrite's caption once, here; its clicks trigger the action.
    B0->setText(actWrite->text());
    connect(B0, &FlatButton::clicked, actWrite, &QAction::trigger);
}

void TbvMainForm::ConnectCommands() {
    connect(BTNKayit, &FlatButton::clicked, this, Command(this, &TbvMainForm::e));
    connect(BTNDurdur, &FlatButton::clicked, this, Command(this, &TbvMainForm::BTNDurdurClick));
    connect(BTNKaydet, &FlatButton::clicked, this, Command(this, &TbvMainForm::BTNKaydetClick));
    connect(BTNYukle, &FlatButton::clicked, this, Command(this, &TbvMainForm::BTNYukleClick));
    connect(SpinEdit1, &NumberBox::Change, this, Command(this, &TbvMainForm::SpinEdit1Change));
}

void TbvMainForm::CreatePopupMenu() {
    PopupMenu = Named(new QMenu(this), "PopupMenu");
    // A menu is a window of its own, which takes the application's font, not the window's.
    PopupMenu->setFont(font());
    // Each item is a separate action that only triggers the real one, so the menu can show its own
    // caption (M00's differs from actExpand's) while the shortcuts stay on the window's actions.
    const auto addItem = [this](QAction* action, const QString& caption, const char* name) {
        QAction* item = Named(PopupMenu->addAction(caption), name);
        connect(item, &QAction::triggered, action, &QAction::trigger);
        return item;
    };
    M02 = addItem(actAbout, actAbout->text(), "M02");
    M00 = addItem(actExpand, QStringLiteral("Genişlet / Daralt"), "M00");
    M01 = addItem(actExit, actExit->text(), "M01");
    PopupMenu->setDefaultAction(M02);
    // Bold whatever the style does with a default item.
    QFont bold = M02->font();
    bold.setBold(true);
    M02->setFont(bold);
}

void TbvMainForm::CreateFileDialogs() {
    // The *.rec filter comes first in both lists, so it is the one each dialog starts with; the
    // other lets any file through with the pattern *.
    OpenDlg = Named(
        new FileDialog(this, QFileDialog::AcceptOpen,
                       {QStringLiteral("*.rec (*.rec)"), QStringLiteral("Tüm Belgeler (*.*) (*)")}),
        "OpenDlg");
    SaveDlg = Named(new FileDialog(this, QFileDialog::AcceptSave,
                                   {QStringLiteral("*.rec (*.rec)"), QStringLiteral("*.* (*)")}),
                    "SaveDlg");
}

// SpinEdit1 leads, so on folding it is the first control ShowPanel finds in sight.
std::array<QWidget*, 7> TbvMainForm::TabChain() const {
    return {SpinEdit1, SpinEdit, edPattern, Memo, spStop, spIncrement, spStart};
}

// Links each control to the next: six links for seven controls.
void TbvMainForm::SetTabOrder() {
    const auto chain = TabChain();
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

bool TbvMainForm::IsInClientArea(const QWidget* control) const {
    // Maps the control's top-left into window coordinates and checks its whole rectangle: folded,
    // the window is 0..138 by 0..96, so SpinEdit (y 75..95) fits while spStop, at window y 125,
    // does not.
    return rect().contains(QRect(control->mapTo(this, QPoint(0, 0)), control->size()));
}

void TbvMainForm::actExpandExecute() {
    logic_.ExpandOrFold();
}

void TbvMainForm::ShowPanel(bool shown) {
    // The new height is relative to the current one, so calls have to alternate: 97 + 105 = 202 to
    // show, 202 - 105 = 97 to fold.
    const int height = shown ? this->height() + pn->height() : this->height() - pn->height();
    setFixedSize(width(), height);
    // Folding leaves the panel's controls outside the window, but not out of the keyboard's
    // reach: the focus moves on to the first control still in sight.
    if (QWidget* focused = focusWidget(); focused && !IsInClientArea(focused)) {
        // If no control in the chain fits, the focus stays where it was.
        for (QWidget* control : TabChain()) {
            if (IsInClientArea(control)) {
                control->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
}

void TbvMainForm::actExitExecute() {
    close();
}

void TbvMainForm::actAboutExecute() {
    ShowAboutDialog(this);
}

void TbvMainForm::actWriteExecute() {
    logic_.WriteNumberList();
}

std::string TbvMainForm::PatternText() const {
    return edPattern->text().toStdString();
}

NumberListEditor& TbvMainForm::NumberList() {
    return *memoEditor_;
}

void TbvMainForm::FormMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int, int) {
    // The logic learns only whether it was the left button and whether Ctrl was held; the position
    // is not passed on.
    logic_.MouseDown(Button == Qt::LeftButton, Shift.testFlag(Qt::ControlModifier));
}

void TbvMainForm::mousePressEvent(QMouseEvent* event) {
    // Presses that a child ignores come up here as well: only those on the bare background
    // (disabled buttons let presses through to it) are the window's; labels and the panel
    // keep theirs.
    const QPoint at = event->position().toPoint();
    if (!childAt(at))
        FormMouseDown(event->button(), event->modifiers(), at.x(), at.y());
    event->accept();
}

void TbvMainForm::contextMenuEvent(QContextMenuEvent* event) {
    // popup() does not block; the menu opens at the screen point the request came from.
    PopupMenu->popup(event->globalPos());
    event->accept();
}
