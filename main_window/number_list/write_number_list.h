// actWriteExecute's work: fill the number list editor from the panel's pattern and numbers.
#pragma once

#include <QString>

#include <chrono>
#include <cstdint>

class NumberListMemo;

// Clears `memo`; unless `step` is 0, builds the list (see number_list.h) and hands it to the
// editor in one piece, then gives it the focus. A failure (bad pattern, a bound passed,
// "Integer overflow") raises Exception and leaves the editor empty and the focus where it
// was. A fill that takes longer than `busyAfter` shows the busy cursor.
void WriteNumberList(NumberListMemo& memo, const QString& pattern, std::int32_t start,
                     std::int32_t step, std::int32_t stop,
                     std::chrono::milliseconds busyAfter = std::chrono::milliseconds(500));

// A number box's text read as the fill reads it: the whole part of the number; a text that
// is not a number (empty, a lone sign) reads as 0; beyond 32 bits it is held at the limit.
std::int32_t NumberListValue(const QString& text);
