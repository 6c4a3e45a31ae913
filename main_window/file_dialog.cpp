#include "file_dialog.h"

#include <utility>

namespace {

std::optional<QString> RunModally(TFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

TFileDialog::Runner& CurrentRunner() {
    static TFileDialog::Runner runner = RunModally;
    return runner;
}

} // namespace

TFileDialog::TFileDialog(QWidget* parent, AcceptMode mode, const QStringList& filters)
    : QFileDialog(parent) {
    setOption(DontUseNativeDialog);
    setOption(HideNameFilterDetails);
    setAcceptMode(mode);
    if (mode == AcceptOpen) {
        // A typed name of a file that does not exist is taken too; opening it fails later.
        setFileMode(AnyFile);
    } else {
        setOption(DontConfirmOverwrite);
    }
    setNameFilters(filters);
}

bool TFileDialog::Execute() {
    if (!FileName.isEmpty())
        selectFile(FileName);
    const std::optional<QString> chosen = CurrentRunner()(*this);
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}

TFileDialog::Runner TFileDialog::SetRunner(Runner runner) {
    return std::exchange(CurrentRunner(), runner ? std::move(runner) : Runner(RunModally));
}
