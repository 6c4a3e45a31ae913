// Ctrl+Esc and Ctrl+Break pressed in Belvo's own windows, for a desktop whose journal cannot
// see the user's keys elsewhere (Wayland without access to the input devices): they cancel
// the journal's hooks as the system's chord does. Where the journal sees the keys itself,
// they are left to it, so that no chord counts twice.
#pragma once

#include <QObject>

class JournalEmulation;

class WindowCancelKeys : public QObject {
public:
    // Watches every key event of the application; `journal` must outlive this.
    explicit WindowCancelKeys(JournalEmulation& journal);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    JournalEmulation& journal_;
};
