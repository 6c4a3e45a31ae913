#include "app/recovered_recording.h"

#include "app/error_text.h"
#include "main_window/bv_main.h"
#include "storage/recovery_file.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include <optional>
#include <string>

void LoadInterruptedRecording(TbvMainForm& form) {
    const std::optional<std::string> kept = OldestRecoveryFile(InterruptedRecordingKind);
    if (!kept)
        return;
    form.LoadRecording(*kept);
    const std::string recovered =
        ChangeRecoveryFileKind(*kept, InterruptedRecordingKind, RecoveredRecordingKind);
    auto* notice = new QMessageBox(
        QMessageBox::Information, ApplicationTitle(QApplication::applicationFilePath()),
        QStringLiteral("Belvo'nun önceki çalışmasında yarıda kalan kayıt yüklendi. Kaydın bir "
                       "kopyası şu dosyada duruyor:\n") +
            QFile::decodeName(recovered.c_str()),
        QMessageBox::Ok, &form);
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setModal(false);
    notice->show();
}
