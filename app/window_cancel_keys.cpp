#include "app/window_cancel_keys.h"

#include "journal/journal_emulation.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {
constexpr quint32 BreakKeysym = 0xFF6B; // XK_Break
} // namespace

WindowCancelKeys::WindowCancelKeys(JournalEmulation& journal) : journal_(journal) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool WindowCancelKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || journal_.ReadsUserKeys())
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (!(key->modifiers() & Qt::ControlModifier))
        return QObject::eventFilter(watched, event);
    // Ctrl+Pause types Break, which Qt does not name: its X key symbol tells.
    const bool isBreak = key->key() == Qt::Key_Pause || key->nativeVirtualKey() == BreakKeysym;
    if (key->key() != Qt::Key_Escape && !isBreak)
        return QObject::eventFilter(watched, event);
    journal_.CancelByUser(isBreak);
    return true;
}
