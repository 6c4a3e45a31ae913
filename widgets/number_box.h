// A box for one whole number: a line edit with up/down buttons. When its minimum and
// maximum differ it keeps its value between them whenever a value is set (by the program,
// the buttons or the arrow keys) and when another control takes the focus, but never
// while the user types. A box whose minimum and maximum are both 0 has no limits. When the
// keyboard arrives in it (Tab, or the window's first activation), its text is selected.
#pragma once

#include <QLineEdit>

class QToolButton;

class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr);

    void SetLimits(int minValue, int maxValue);
    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    bool HasLimits() const { return minValue_ != maxValue_; }

    // The number the text stands for; a text that is not a number reads as the minimum.
    int Value() const;
    // Shows `value`, kept within the limits; Change fires when the text changes.
    void SetValue(qint64 value);
    void StepBy(int steps);

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    // The text changed, whether typed or set.
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qint64 Clamp(qint64 value) const;

    int minValue_ = 0;
    int maxValue_ = 0;
    // The focus left for another window or a menu, and comes back as it left.
    bool focusAway_ = false;
    QToolButton* up_;
    QToolButton* down_;
};
