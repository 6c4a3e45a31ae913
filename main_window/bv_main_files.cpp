// The window's file commands: load and save the recording, with the last file remembered
// in the settings file.
#include "main_window/bv_main.h"
#include "main_window/file_dialog.h"
#include "storage/ini_file.h"
#include "storage/ini_file_name.h"
#include "storage/recording_file.h"

#include <QFile>

std::string IniFileName = ProgramIniFileName();

bool TbvMainForm::ExecuteFileDialog(FileDialog* Dialog, const char* Key) {
    IniFile ini(IniFileName);
    if (Dialog->FileName.isEmpty())
        Dialog->FileName = QString::fromStdString(ini.ReadString("LastFile", Key, ""));
    const bool chosen = Dialog->Execute();
    if (chosen)
        ini.WriteString("LastFile", Key, Dialog->FileName.toStdString());
    return chosen;
}

void TbvMainForm::BTNYukleClick() {
    if (!ExecuteFileDialog(OpenDlg, "1"))
        return;
    LoadRecording(QFile::encodeName(OpenDlg->FileName).toStdString());
}

void TbvMainForm::LoadRecording(const std::string& FileName) {
    LoadRecordingFile(FileName, TheRecorder->Stream);
    RecorderChange(rsIdle);
}

void TbvMainForm::BTNKaydetClick() {
    // Nothing to save, as the disabled button says: no file is replaced with nothing.
    if (TheRecorder->Stream.Size() == 0)
        return;
    if (!ExecuteFileDialog(SaveDlg, "1"))
        return;
    SaveRecordingFile(QFile::encodeName(SaveDlg->FileName).toStdString(), TheRecorder->Stream);
}
