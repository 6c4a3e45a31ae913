// The window's recorder commands, which the logic runs, and its display of the recorder's
// state.
#include "main_window/app_message_event.h"
#include "main_window/bv_main.h"
#include "widgets/flat_button.h"
#include "widgets/number_box.h"
#include "window_logic/command.h"

#include <QApplication>

void TbvMainForm::FormCreate() {
    // The filter goes on the whole application before the logic starts, so every AppMessageEvent
    // reaches eventFilter, whichever object or loop delivers it.
    qApp->installEventFilter(this);
    logic_.Start();
}

bool TbvMainForm::eventFilter(QObject* watched, QEvent* event) {
    // The type check guards the cast; the message goes to the logic through RunCommand, and the
    // event is never consumed.
    if (event->type() == AppMessageEvent::EventType())
        RunCommand([this, event] { AppMessage(static_cast<const AppMessageEvent&>(*event)); });
    // Never handled here: the application goes on with every message as usual.
    return QWidget::eventFilter(watched, event);
}

void TbvMainForm::AppMessage(const AppMessageEvent& Msg) {
    logic_.AppMessage(Msg.Message());
}

void TbvMainForm::e() {
    logic_.Record();
}

void TbvMainForm::BTNDurdurClick() {
    logic_.Stop();
}

void TbvMainForm::PlayMakroExecute() {
    logic_.Play();
}

void TbvMainForm::SpinEdit1Change() {
    logic_.SpeedChanged();
}

void TbvMainForm::SetCaption(const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
}

// Load, and any value the switch does not list, gives BTNYukle, so the function always returns one
// of the five buttons.
FlatButton* TbvMainForm::Button(WindowButton button) const {
    switch (button) {
    case WindowButton::Record:
        return BTNKayit;
    case WindowButton::Stop:
        return BTNDurdur;
    case WindowButton::Save:
        return BTNKaydet;
    case WindowButton::Play:
        return BTNCalis;
    case WindowButton::Load:
        break;
    }
    return BTNYukle;
}

void TbvMainForm::EnableButton(WindowButton button, bool enabled) {
    Button(button)->setEnabled(enabled);
}

// Stop, and any value the switch does not list, gives spStop, so every WindowBox maps to a box.
NumberBox* TbvMainForm::Box(WindowBox box) const {
    switch (box) {
    case WindowBox::Speed:
        return SpinEdit1;
    case WindowBox::Repeat:
        return SpinEdit;
    case WindowBox::Start:
        return spStart;
    case WindowBox::Increment:
        return spIncrement;
    case WindowBox::Stop:
        break;
    }
    return spStop;
}

int TbvMainForm::BoxValue(WindowBox box) const {
    return Box(box)->Value();
}

void TbvMainForm::SetBoxValue(WindowBox box, int value) {
    Box(box)->SetValue(value);
}
