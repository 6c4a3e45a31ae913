// The number list editor as the fill sees it (window_logic/number_list_fill.h): the panel's
// `Memo`, and the application's wait cursor while a long fill runs.
#pragma once

#include "window_logic/number_list_fill.h"

#include <QString>

#include <cstdint>

class NumberListMemo;

class MemoEditor : public NumberListEditor {
public:
    explicit MemoEditor(NumberListMemo& memo) : memo_(memo) {}

    void SetListText(std::string_view utf8) override;
    void FocusList() override;
    void SetBusy(bool busy) override;

private:
    NumberListMemo& memo_;
};

// A number box's text read as the fill reads it: the whole part of the number; a text that
// is not a number (empty, a lone sign) reads as 0; beyond 32 bits it is held at the limit.
std::int32_t NumberListValue(const QString& text);
