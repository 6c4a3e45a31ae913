// What the window's texts stand for: a number box's value, the message boxes' title.
#include "win32_window/error_box.h"
#include "win32_window/number_box.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct BoxTextCase {
    std::wstring text;
    int minValue;
    int value;
};

TEST(NumberBoxValue, TheNumberOrTheMinimumForATextThatIsNone) {
    const BoxTextCase cases[] = {
        {L"100", 1, 100},
        {L"+7", 1, 7},
        {L"-12", 0, -12},
        {L"0", 1, 0}, // not clamped while typed
        {L"500", 1, 500},
        {L"", 1, 1},
        {L"-", 1, 1},
        {L"+", 0, 0},
        {L"12a", 1, 1},
        {L" 5", 1, 1},
        {L"2147483647", 0, 2147483647},
        {L"-2147483648", 0, -2147483647 - 1},
        {L"2147483648", 1, 1},
        {L"99999999999", 1, 1},
    };
    for (const BoxTextCase& c : cases)
        EXPECT_EQ(NumberBoxValue(c.text, c.minValue), c.value)
            << std::string(c.text.begin(), c.text.end());
}

TEST(ApplicationTitle, TheProgramsNameUpToItsFirstDotInLowerCaseAfterItsFirstLetter) {
    EXPECT_EQ(ApplicationTitle(L"C:\\Program Files\\Belvo\\Belvo.exe"), L"Belvo");
    EXPECT_EQ(ApplicationTitle(L"C:\\x\\BELVO.EXE"), L"Belvo");
    EXPECT_EQ(ApplicationTitle(L"Z:/tmp/belvo.test.exe"), L"belvo");
    EXPECT_EQ(ApplicationTitle(L"C:\\x\\KAYITÇI.exe"), L"Kayitçi");
}

} // namespace
