#include "app/recovered_recording.h"

#include "app/error_text.h"
#include "main_window/bv_main.h"
#include "window_logic/kept_recording.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include <optional>
#include <string>

void LoadInterruptedRecording(TbvMainForm& form) {
    const std::optional<std::string> recovered =
        LoadKeptRecording([&form](const std::string& kept) { form.LoadRecording(kept); });
    if (!recovered)
        return;
    auto* notice = new QMessageBox(
        QMessageBox::Information, ApplicationTitle(QApplication::applicationFilePath()),
        QString::fromUtf8(KeptRecordingNotice) + QFile::decodeName(recovered->c_str()),
        QMessageBox::Ok, &form);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setModal(false);
    notice->show();
}
