#include "widgets/number_box.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

constexpr int ButtonWidth = 13;

// Keeps out keystrokes and pastes that could never become a whole number; an empty text or
// a lone sign is let through, since the user may be on the way to a number.
class WholeNumberValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int&) const override {
        int digitsFrom = 0;
        if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-'))
            digitsFrom = 1;
        for (int i = digitsFrom; i < text.size(); ++i) {
            if (!text[i].isDigit() || text[i].unicode() > 0x7F)
                return Invalid;
        }
        if (digitsFrom == text.size())
            return Intermediate;
        bool ok = false;
        text.toInt(&ok);
        return ok ? Acceptable : Invalid;
    }
};

QToolButton* MakeStepButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setCursor(Qt::ArrowCursor);
    return button;
}

} // namespace

NumberBox::NumberBox(QWidget* parent)
    : QLineEdit(parent), up_(MakeStepButton(this, Qt::UpArrow)),
      down_(MakeStepButton(this, Qt::DownArrow)) {
    setValidator(new WholeNumberValidator(this));
    setTextMargins(0, 0, ButtonWidth, 0);
    setText(QStringLiteral("0"));
    connect(this, &QLineEdit::textChanged, this, &NumberBox::Change);
    connect(up_, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { StepBy(-1); });
}

void NumberBox::SetLimits(int minValue, int maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
}

int NumberBox::Value() const {
    bool ok = false;
    const int value = text().toInt(&ok);
    return ok ? value : minValue_;
}

qint64 NumberBox::Clamp(qint64 value) const {
    if (HasLimits())
        return std::clamp<qint64>(value, minValue_, maxValue_);
    return std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                              std::numeric_limits<int>::max());
}

void NumberBox::SetValue(qint64 value) {
    setText(QString::number(Clamp(value)));
}

void NumberBox::StepBy(int steps) {
    SetValue(qint64{Value()} + steps);
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        StepBy(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The keyboard arriving selects the whole number, so that typing replaces it: by Tab (the
    // line edit does that) and at start, when the window's first activation brings it. A
    // click, or coming back from another window or a menu, leaves the caret where it is.
    if (event->reason() == Qt::ActiveWindowFocusReason && !focusAway_)
        selectAll();
    focusAway_ = false;
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Only a move to another control counts as leaving the box: a menu popping up or the
    // window losing the activation leaves the typed text alone.
    focusAway_ =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (focusAway_)
        return;
    const int value = Value();
    if (Clamp(value) != value)
        SetValue(value);
}

void NumberBox::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int inner = height() - 2 * frame;
    const int upHeight = inner / 2;
    const int left = width() - frame - ButtonWidth;
    up_->setGeometry(left, frame, ButtonWidth, upHeight);
    down_->setGeometry(left, frame + upHeight, ButtonWidth, inner - upHeight);
}
