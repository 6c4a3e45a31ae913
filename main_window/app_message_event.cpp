/*
 * Registers its event type once, then makes each posted application message arrive as an
 * AppMessageEvent on the application object, when one exists.
 */
#include "main_window/app_message_event.h"

#include <QCoreApplication>

QEvent::Type AppMessageEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void InstallAppMessageSink() {
    SetAppMessageSink([](UINT message) {
        if (QCoreApplication* app = QCoreApplication::instance())
            QCoreApplication::postEvent(app, new AppMessageEvent(message));
    });
}
