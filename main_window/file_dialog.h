// A recording file dialog that, like the class library's, keeps the chosen file's name for
// the run and starts from it the next time. Qt's own dialog (not the desktop's), so that it
// behaves alike everywhere: no default extension, and its filters shown exactly as given.
#pragma once

#include <QFileDialog>

#include <functional>
#include <optional>

class FileDialog : public QFileDialog {
    Q_OBJECT
public:
    // Each filter is its label followed by the patterns in parentheses; only the label shows.
    FileDialog(QWidget* parent, AcceptMode mode, const QStringList& filters);

    // The file chosen last (or set before), empty at first.
    QString FileName;

    // Shows the dialog modally, starting at FileName; true when the user chose a file,
    // whose name is then in FileName.
    bool Execute();

    // How a dialog is shown: modally, giving the chosen file or nothing. Tests replace it;
    // null brings the real dialog back. Returns the one replaced.
    using Runner = std::function<std::optional<QString>(FileDialog&)>;
    static Runner SetRunner(Runner runner);

protected:
    void hideEvent(QHideEvent* event) override;
};
