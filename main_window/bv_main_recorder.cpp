// The window's recorder commands and its display of the recorder's state.
#include "main_window/app_message_event.h"
#include "main_window/bv_main.h"
#include "main_window/command.h"
#include "widgets/flat_button.h"
#include "widgets/number_box.h"

#include <QApplication>

void TbvMainForm::FormCreate() {
    qApp->installEventFilter(this);
    TheRecorder->OnChange = [this](TRecorderState NewState) { RecorderChange(NewState); };
    SetFailureRefresh([this] { RefreshAfterFailure(); });
    SpinEdit1->SetValue(TheRecorder->Speed);
    RecorderChange(rsIdle);
}

bool TbvMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == AppMessageEvent::EventType())
        RunCommand([this, event] { AppMessage(static_cast<const AppMessageEvent&>(*event)); });
    // Never handled here: the application goes on with every message as usual.
    return QWidget::eventFilter(watched, event);
}

void TbvMainForm::AppMessage(const AppMessageEvent& Msg) {
    // The user's Ctrl+Break: the cancel that follows returns to idle with nothing left to
    // repeat.
    if (Msg.Message() == WM_PLAYBACKBREAK)
        SpinEdit->SetValue(1);
    if (Msg.Message() == WM_CANCELJOURNAL)
        TheRecorder->Stop();
}

void TbvMainForm::e() {
    TheRecorder->Stop();
    TheRecorder->Record(false);
}

void TbvMainForm::BTNDurdurClick() {
    TheRecorder->Stop();
}

void TbvMainForm::PlayMakroExecute() {
    TheRecorder->Stop();
    TheRecorder->Play();
    SpinEdit->SetValue(qint64{SpinEdit->Value()} - 1);
}

void TbvMainForm::SpinEdit1Change() {
    TheRecorder->SetSpeed(SpinEdit1->Value());
}

void TbvMainForm::RecorderChange(TRecorderState NewState) {
    switch (NewState) {
    case rsIdle:
        setWindowTitle(QStringLiteral("B e k l i y o r . . ."));
        if (SpinEdit->Value() > 1)
            PlayMakroExecute();
        break;
    case rsRecording:
        setWindowTitle(QStringLiteral("K a y d e d i y o r . . ."));
        break;
    case rsPlaying:
        setWindowTitle(QStringLiteral("Ç a l ı ş ı y o r . . ."));
        break;
    }
    // From the state this call was made with, which a nested restart may already have left.
    const bool idle = NewState == rsIdle;
    ShowRecordingButtons(idle);
    BTNKayit->setEnabled(idle);
    BTNDurdur->setEnabled(NewState == rsRecording);
    BTNYukle->setEnabled(idle);
}

void TbvMainForm::ShowRecordingButtons(bool idle) {
    const std::size_t size = TheRecorder->Stream.Size();
    // Play needs one whole record, as the recorder does; a partial one can still be saved.
    BTNCalis->setEnabled(idle && size >= RecordingStream::RecordSize);
    BTNKaydet->setEnabled(idle && size > 0);
}

void TbvMainForm::RefreshAfterFailure() {
    // While something runs, the buttons are as its start set them (idle-looking during
    // repeated runs); once idle, the failure may have skipped the refresh (a restart that
    // failed) or changed the recording behind it (a load that failed half way).
    if (TheRecorder->State == rsIdle)
        ShowRecordingButtons(true);
}
