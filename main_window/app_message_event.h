// A message that the system posts to the application (such as WM_CANCELJOURNAL), carried
// as an event of the Qt loop so that an application-wide event filter sees it in every
// loop, the nested ones of message boxes, dialogs and menus included.
#pragma once

#include "journal/journal.h"

#include <QEvent>

class AppMessageEvent : public QEvent {
public:
    explicit AppMessageEvent(UINT message) : QEvent(EventType()), message_(message) {}
    UINT Message() const { return message_; }
    static QEvent::Type EventType();

private:
    UINT message_;
};

// Makes PostAppMessage post an AppMessageEvent to the application object.
void InstallAppMessageSink();
