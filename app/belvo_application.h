// The application object of the window program. It is the one place where a failed command
// is shown to the user: the failure a command kept (see command.h) or an exception that left
// an event's handling ends up in a message box titled with the application title, once the
// event has been handled; so do the failures that the recorder reports from inside its
// journal callbacks, once the callback has returned. Before each, the window is brought up to
// date with what the failure left (see SetFailureRefresh).
#pragma once

#include <QApplication>

#include <functional>
#include <string>

class BelvoApplication : public QApplication {
    Q_OBJECT
public:
    // Shows one error: title and text, already worded.
    using ErrorBox = std::function<void(const QString& title, const QString& text)>;

    BelvoApplication(int& argc, char** argv);
    ~BelvoApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    QString Title() const { return title_; }
    // Replaces the message box, for tests; null brings the message box back.
    void SetErrorBox(ErrorBox box);
    // What the desktop has to add to a failure, if anything (why it refused a hook): added to
    // the failure's text.
    void SetErrorDetail(std::function<std::string()> detail) { errorDetail_ = std::move(detail); }
    void ShowError(const QString& message);

private:
    QString title_;
    ErrorBox errorBox_;
    std::function<std::string()> errorDetail_;
};

// Shutdown, while Qt still exists: the window no longer hears from the recorder, so no
// playback restarts, and whatever runs is stopped, so no hook stays installed.
void DetachAndStopRecorder();
