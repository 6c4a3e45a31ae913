#include "main_window/number_list/write_number_list.h"

#include "main_window/number_list/busy_cursor.h"
#include "main_window/number_list/number_list.h"
#include "main_window/number_list/number_list_memo.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

void WriteNumberList(NumberListMemo& memo, const QString& pattern, std::int32_t start,
                     std::int32_t step, std::int32_t stop, std::chrono::milliseconds busyAfter) {
    memo.ClearList();
    if (step == 0)
        return;
    BusyCursorAfter busy(busyAfter);
    {
        const QByteArray utf8 = pattern.toUtf8();
        const std::string text = BuildNumberList(std::string_view(utf8.constData(), utf8.size()),
                                                 start, step, stop, [&busy] { busy.Poll(); });
        busy.Poll();
        memo.SetListText(text);
    }
    memo.setFocus();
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
