// The window's file commands: load and save the recording, with the last file remembered
// in the settings file.
#include "bv_main.h"
#include "file_dialog.h"
#include "files/recording_file.h"
#include "ini/ini_file.h"
#include "ini/ini_file_name.h"

std::string IniFileName = ProgramIniFileName();

bool TbvMainForm::ExecuteFileDialog(TFileDialog* Dialog, const char* Key) {
    TIniFile ini(IniFileName);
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
    LoadRecording(OpenDlg->FileName);
}

void TbvMainForm::LoadRecording(const QString& FileName) {
    LoadRecordingFile(FileName, TheRecorder->Stream);
    RecorderChange(rsIdle);
}

void TbvMainForm::BTNKaydetClick() {
    if (!ExecuteFileDialog(SaveDlg, "1"))
        return;
    SaveRecordingFile(SaveDlg->FileName, TheRecorder->Stream);
}
