#include "app/belvo_application.h"

#include "app/error_text.h"
#include "app/turkish_texts.h"
#include "engine/recorder.h"
#include "main_window/app_message_event.h"
#include "window_logic/command.h"
#include "window_logic/error_text.h"

#include <QMessageBox>
#include <QWidget>

#include <exception>
#include <utility>

namespace {

// Over the active window, or over the main window when another program is active, so the
// box never hides behind an always-on-top window.
QWidget* ErrorBoxParent() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && !top->parentWidget())
            return top;
    }
    return nullptr;
}

void ShowMessageBox(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, ErrorBoxParent());
    box.exec();
}

} // namespace

BelvoApplication::BelvoApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(ApplicationTitle(applicationFilePath())),
      errorBox_(ShowMessageBox) {
    InstallTurkishTexts(*this);
    InstallAppMessageSink();
    // The report comes from inside a journal callback: show it after the callback is done.
    SetRecorderErrorReport([this](const std::string& message) {
        QMetaObject::invokeMethod(
            this, [this, text = QString::fromStdString(message)] { ShowError(text); },
            Qt::QueuedConnection);
    });
}

BelvoApplication::~BelvoApplication() {
    SetRecorderErrorReport(nullptr);
    SetAppMessageSink(nullptr);
}

bool BelvoApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        ShowError(QString::fromUtf8(failure.what()));
    }
    // A command that this event ran kept its failure rather than throw it through Qt.
    if (const std::exception_ptr kept = TakeCommandFailure()) {
        try {
            std::rethrow_exception(kept);
        } catch (const std::exception& failure) {
            ShowError(QString::fromUtf8(failure.what()));
        }
    }
    return handled;
}

void BelvoApplication::SetErrorBox(ErrorBox box) {
    errorBox_ = box ? std::move(box) : ErrorBox(ShowMessageBox);
}

void BelvoApplication::ShowError(const QString& message) {
    // The window behind the box shows what the failure left.
    RunFailureRefresh();
    std::string text = message.toStdString();
    if (const std::string detail = errorDetail_ ? errorDetail_() : std::string(); !detail.empty())
        text += ": " + detail;
    errorBox_(title_, QString::fromStdString(ErrorMessageText(std::move(text))));
}

void DetachAndStopRecorder() {
    if (!TheRecorder)
        return;
    TheRecorder->OnChange = nullptr;
    TheRecorder->Stop();
}
