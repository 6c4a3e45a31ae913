// A flat, transparent push button that never takes the keyboard focus: the window's
// background shows through it, and it is raised only under the mouse. While disabled it
// lets mouse presses through to the window below, as a button without a window of its
// own does.
#pragma once

#include <QToolButton>

class FlatButton : public QToolButton {
    Q_OBJECT
public:
    explicit FlatButton(const QString& caption, QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;
};
