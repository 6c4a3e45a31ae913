/*
 * The constructor sets auto-raise, no focus and text-only style; changeEvent toggles
 * WA_TransparentForMouseEvents from isEnabled before passing the event on.
 */
#include "widgets/flat_button.h"

#include <QEvent>

FlatButton::FlatButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
    setText(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void FlatButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
    QToolButton::changeEvent(event);
}
