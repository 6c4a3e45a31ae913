// The window's file commands, which the logic runs, and its two file dialogs.
#include "main_window/bv_main.h"
#include "main_window/file_dialog.h"

#include <QFile>

void TbvMainForm::BTNYukleClick() {
    logic_.Load();
}

void TbvMainForm::LoadRecording(const std::string& FileName) {
    logic_.LoadRecording(FileName);
}

void TbvMainForm::BTNKaydetClick() {
    logic_.Save();
}

// Open uses OpenDlg and any other value SaveDlg; the name travels as file-system bytes, decoded to
// QString and encoded back, and a cancel gives nullopt, leaving FileName at startName.
std::optional<std::string> TbvMainForm::AskFileName(WindowFileDialog dialog,
                                                    const std::string& startName) {
    FileDialog* shown = dialog == WindowFileDialog::Open ? OpenDlg : SaveDlg;
    shown->FileName = QFile::decodeName(QByteArray::fromStdString(startName));
    if (!shown->Execute())
        return std::nullopt;
    return QFile::encodeName(shown->FileName).toStdString();
}
