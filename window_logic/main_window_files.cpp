// The window's file commands: load and save the recording, with the last file remembered
// in the settings file.
#include "storage/ini_file.h"
#include "storage/ini_file_name.h"
#include "storage/recording_file.h"
#include "window_logic/main_window_logic.h"

#include <optional>

std::string IniFileName = ProgramIniFileName();

bool MainWindowLogic::ExecuteFileDialog(WindowFileDialog dialog, const char* key,
                                        std::string& fileName) {
    IniFile ini(IniFileName);
    if (fileName.empty())
        fileName = ini.ReadString("LastFile", key, "");
    const std::optional<std::string> chosen = view_.AskFileName(dialog, fileName);
    if (!chosen)
        return false;
    fileName = *chosen;
    ini.WriteString("LastFile", key, fileName);
    return true;
}

void MainWindowLogic::Load() {
    if (!ExecuteFileDialog(WindowFileDialog::Open, "1", openFileName_))
        return;
    LoadRecording(openFileName_);
}

void MainWindowLogic::LoadRecording(const std::string& fileName) {
    LoadRecordingFile(fileName, TheRecorder->Stream);
    RecorderChange(rsIdle);
}

void MainWindowLogic::Save() {
    // Nothing to save, as the disabled button says: no file is replaced with nothing.
    if (TheRecorder->Stream.Size() == 0)
        return;
    if (!ExecuteFileDialog(WindowFileDialog::Save, "1", saveFileName_))
        return;
    SaveRecordingFile(saveFileName_, TheRecorder->Stream);
}
