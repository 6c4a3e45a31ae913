#include "main_window/number_list/memo_editor.h"

#include "main_window/number_list/number_list_memo.h"

#include <QApplication>
#include <QCursor>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

void MemoEditor::SetListText(std::string_view utf8) {
    memo_.SetListText(utf8);
}

void MemoEditor::FocusList() {
    memo_.setFocus();
}

void MemoEditor::SetBusy(bool busy) {
    // The platform sends the new cursor to the display at once, so it shows although the
    // event loop is blocked until the work is done.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

std::int32_t NumberListValue(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale().toDouble(trimmed, &ok);
    if (!ok || std::isnan(value))
        return 0;
    constexpr double Low = std::numeric_limits<std::int32_t>::min();
    constexpr double High = std::numeric_limits<std::int32_t>::max();
    return std::int32_t(std::clamp(std::trunc(value), Low, High));
}
