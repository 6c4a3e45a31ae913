#include "main_window/file_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>

#include <utility>

namespace {

std::optional<QString> RunModally(FileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

FileDialog::Runner& CurrentRunner() {
    static FileDialog::Runner runner = RunModally;
    return runner;
}

} // namespace

FileDialog::FileDialog(QWidget* parent, AcceptMode mode, const QStringList& filters)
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

bool FileDialog::Execute() {
    if (!FileName.isEmpty())
        selectFile(FileName);
    const std::optional<QString> chosen = CurrentRunner()(*this);
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}

FileDialog::Runner FileDialog::SetRunner(Runner runner) {
    return std::exchange(CurrentRunner(), runner ? std::move(runner) : Runner(RunModally));
}

void FileDialog::hideEvent(QHideEvent* event) {
    // The name completion list is a window of its own, not the dialog's child: when Enter
    // takes a typed name while the list shows, the dialog closes under it and Qt leaves the
    // list on the screen, holding the keyboard and the mouse.
    for (const QCompleter* completer : findChildren<QCompleter*>()) {
        if (completer->popup()->isVisible())
            completer->popup()->hide();
    }
    // The keyboard goes back to the window that opened the dialog; without a window manager
    // nobody else gives it back, and the window's shortcuts would go unheard.
    if (QWidget* opener = parentWidget())
        opener->window()->activateWindow();
    QFileDialog::hideEvent(event);
}
