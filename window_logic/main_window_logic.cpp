// The window's recorder commands, its display of the recorder's state, the boxes, the panel
// and the number list.
#include "window_logic/main_window_logic.h"

#include "window_logic/command.h"
#include "window_logic/number_boxes.h"

#include <cstdint>

bool Expanded = false;

MainWindowLogic::MainWindowLogic(MainWindowView& view) : view_(view) {
    Expanded = false;
}

MainWindowLogic::~MainWindowLogic() {
    if (TheRecorder)
        TheRecorder->OnChange = nullptr;
    SetFailureRefresh(nullptr);
}

void MainWindowLogic::Start() {
    TheRecorder->OnChange = [this](TRecorderState NewState) { RecorderChange(NewState); };
    SetFailureRefresh([this] { RefreshAfterFailure(); });
    view_.SetBoxValue(WindowBox::Speed, SpeedBoxRange.Clamp(TheRecorder->Speed));
    RecorderChange(rsIdle);
}

void MainWindowLogic::AppMessage(UINT message) {
    // The user's Ctrl+Break: the cancel that follows returns to idle with nothing left to
    // repeat.
    if (message == WM_PLAYBACKBREAK)
        view_.SetBoxValue(WindowBox::Repeat, 1);
    if (message == WM_CANCELJOURNAL)
        TheRecorder->Stop();
}

void MainWindowLogic::Record() {
    TheRecorder->Stop();
    TheRecorder->Record(false);
}

void MainWindowLogic::Stop() {
    TheRecorder->Stop();
}

void MainWindowLogic::Play() {
    TheRecorder->Stop();
    TheRecorder->Play();
    view_.SetBoxValue(WindowBox::Repeat,
                      RepeatBoxRange.Clamp(std::int64_t{view_.BoxValue(WindowBox::Repeat)} - 1));
}

void MainWindowLogic::SpeedChanged() {
    TheRecorder->SetSpeed(view_.BoxValue(WindowBox::Speed));
}

void MainWindowLogic::RecorderChange(TRecorderState NewState) {
    switch (NewState) {
    case rsIdle:
        view_.SetCaption("B e k l i y o r . . .");
        if (view_.BoxValue(WindowBox::Repeat) > 1)
            Play();
        break;
    case rsRecording:
        view_.SetCaption("K a y d e d i y o r . . .");
        break;
    case rsPlaying:
        view_.SetCaption("Ç a l ı ş ı y o r . . .");
        break;
    }
    // From the state this call was made with, which a nested restart may already have left.
    const bool idle = NewState == rsIdle;
    ShowRecordingButtons(idle);
    view_.EnableButton(WindowButton::Record, idle);
    view_.EnableButton(WindowButton::Stop, NewState == rsRecording);
    view_.EnableButton(WindowButton::Load, idle);
}

void MainWindowLogic::ShowRecordingButtons(bool idle) {
    const std::size_t size = TheRecorder->Stream.Size();
    // Play needs one whole record, as the recorder does; a partial one can still be saved.
    view_.EnableButton(WindowButton::Play, idle && size >= RecordingStream::RecordSize);
    view_.EnableButton(WindowButton::Save, idle && size > 0);
}

void MainWindowLogic::RefreshAfterFailure() {
    // While something runs, the buttons are as its start set them (idle-looking during
    // repeated runs); once idle, the failure may have skipped the refresh (a restart that
    // failed) or changed the recording behind it (a load that failed half way).
    if (TheRecorder->State == rsIdle)
        ShowRecordingButtons(true);
}

void MainWindowLogic::WriteNumberList() {
    FillNumberList(view_.NumberList(), view_.PatternText(), view_.BoxValue(WindowBox::Start),
                   view_.BoxValue(WindowBox::Increment), view_.BoxValue(WindowBox::Stop));
}

void MainWindowLogic::ExpandOrFold() {
    Expanded = !Expanded;
    view_.ShowPanel(Expanded);
}

void MainWindowLogic::MouseDown(bool leftButton, bool ctrlHeld) {
    if (ctrlHeld && leftButton)
        ExpandOrFold();
}
