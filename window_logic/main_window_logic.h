// The main window's behaviour, free of any toolkit: what each recorder state shows (caption,
// buttons), the recorder commands and the repetition of playback, the speed and repeat boxes,
// the number list fill, folding the panel, and the file commands with the last-file memory.
// Whatever draws the window (MainWindowView) builds its controls, hands the user's actions to
// the commands below (each run through RunCommand, see command.h) and carries out the calls.
#pragma once

#include "engine/recorder.h"
#include "journal/journal.h"
#include "window_logic/main_window_view.h"

#include <string>

// Whether the number list panel is shown.
extern bool Expanded;
// The settings file, which remembers the last recording file: beside the program, named
// after it. Known before any window exists.
extern std::string IniFileName;

class MainWindowLogic {
public:
    // The window is always made folded. Nothing is asked of `view` before Start().
    explicit MainWindowLogic(MainWindowView& view);
    // The recorder and the program outlive the window: they no longer call it.
    ~MainWindowLogic();
    MainWindowLogic(const MainWindowLogic&) = delete;
    MainWindowLogic& operator=(const MainWindowLogic&) = delete;

    // FormCreate's part, once the controls exist: becomes the recorder's listener and the
    // refresh before a failure is shown, sets the speed box to the recorder's speed, and
    // shows the idle state.
    void Start();

    // The commands, by the window's handlers that run them.
    void Record();                 // e
    void Stop();                   // BTNDurdurClick
    void Play();                   // PlayMakroExecute
    void SpeedChanged();           // SpinEdit1Change
    void AppMessage(UINT message); // AppMessage: every message posted to the program
    void Load();                   // BTNYukleClick
    void Save();                   // BTNKaydetClick
    void WriteNumberList();        // actWriteExecute
    void ExpandOrFold();           // actExpandExecute
    // FormMouseDown: a press on the window's bare background (or on a disabled button).
    void MouseDown(bool leftButton, bool ctrlHeld);

    // Loads the file (its name as bytes) into the recording as Load does once its dialog is
    // done, and refreshes the window.
    void LoadRecording(const std::string& fileName);

    // The recorder's listener; also the window's refresh after start-up and a load.
    void RecorderChange(TRecorderState NewState);

private:
    // Runs the dialog starting from `fileName`, or from the remembered file when that is
    // empty; true when a file was chosen, which is then in `fileName` and remembered under
    // `key`.
    bool ExecuteFileDialog(WindowFileDialog dialog, const char* key, std::string& fileName);
    // Play and save, from what the recording holds; both disabled unless `idle`.
    void ShowRecordingButtons(bool idle);
    // Before a failure is shown: play and save follow the recording, which the failed
    // command may have left without the refresh above.
    void RefreshAfterFailure();

    MainWindowView& view_;
    // Each dialog keeps the file chosen last for the rest of the run.
    std::string openFileName_;
    std::string saveFileName_;
};
