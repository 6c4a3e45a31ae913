// The number list's editor under Wine, driven with real input: each cut (Ctrl+X, Shift+Del,
// the context menu's) takes the selection and the caret's line, one Ctrl+Z brings both back,
// and a fill lands in it line for line.
#include "test_desktop.h"
#include "user_input.h"

#include "win32_widgets/number_list_edit.h"
#include "window_logic/number_list_fill.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

class NumberListEditTest : public testing::Test {
protected:
    // Each PressKey goes to the focused control, so each test starts with the list focused.
    NumberListEditTest() { edit_.FocusList(); }
    ~NumberListEditTest() override = default;

    HWND Edit() const { return edit_.Handle(); }
    std::wstring Text() const { return WindowText(Edit()); }
    void Select(DWORD start, DWORD end) { SendMessageW(Edit(), EM_SETSEL, start, end); }
    std::pair<DWORD, DWORD> Selection() const {
        // EM_GETSEL writes the start and end as character offsets, counting each \r\n as two.
        DWORD start = 0, end = 0;
        SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    // Members are built in this order and destroyed in reverse. edit_ needs the window's handle
    // and the font, and it is destroyed before the font is deleted.
    TestWindow window_;
    struct Font {
        HFONT handle = NumberListFont();
        ~Font() { DeleteObject(handle); }
    } font_;
    NumberListEdit edit_{window_.Handle(), 7, RECT{3, 52, 136, 102}, font_.handle};
};

struct CutKey {
    const char* name;
    WORD modifier;
    WORD key;
};
constexpr CutKey CtrlX{"Ctrl+X", VK_CONTROL, 'X'};
constexpr CutKey ShiftDel{"Shift+Del", VK_SHIFT, VK_DELETE};

struct CutCase {
    const char* what;
    const char* list;
    DWORD selectionStart, selectionEnd;
    const wchar_t* after;
    DWORD caretAfter;
    const wchar_t* clipboard; // nullptr: as it was
};

TEST_F(NumberListEditTest, EachCutTakesTheCaretsLineAndOneUndoRestoresBoth) {
    // In the fourth case, offsets 5 to 9 of "10\r\n20\r\n30\r\n40" select "0\r\n3", which goes to
    // the clipboard. Both lines it touches are removed, and the caret lands at 4, the start of
    // "40".
    const CutCase cases[] = {
        {"a number selected on the first line", "1\n2\n3", 0, 1, L"2\r\n3", 0, L"1"},
        {"nothing selected, the caret on the middle line", "1\n2\n3", 3, 3, L"1\r\n3", 3, nullptr},
        {"nothing selected, the caret at the end of the last line", "1\n2\n3", 7, 7, L"1\r\n2", 3,
         nullptr},
        {"a selection across two lines", "10\n20\n30\n40", 5, 9, L"10\r\n40", 4, L"0\r\n3"},
        {"part of the only line", "123", 1, 2, L"", 0, L"2"},
    };
    for (const CutKey& key : {CtrlX, ShiftDel}) {
        for (const CutCase& cut : cases) {
            SCOPED_TRACE(std::string(key.name) + ", " + cut.what);
            edit_.SetListText(cut.list);
            const std::wstring before = Text();
            // A known clipboard text shows whether the cut wrote to it; with nothing selected, the
            // text must stay.
            SetClipboardText(L"before");
            Select(cut.selectionStart, cut.selectionEnd);

            PressKey({key.modifier}, key.key);
            EXPECT_EQ(Text(), cut.after);
            EXPECT_EQ(Selection(), std::make_pair(cut.caretAfter, cut.caretAfter));
            EXPECT_EQ(ClipboardText(), cut.clipboard ? cut.clipboard : L"before");

            PressKey({VK_CONTROL}, 'Z');
            EXPECT_EQ(Text(), before);
            EXPECT_EQ(Selection(), std::make_pair(cut.selectionStart, cut.selectionEnd));
        }
    }
}

TEST_F(NumberListEditTest, CutsHandOutTheLinesOneByOneUntilOneEmptyLineIsLeft) {
    edit_.SetListText("1\n2\n3");
    SetClipboardText(L"before");
    // Three cuts take one line each. The fourth, on the single empty line, changes nothing. No cut
    // has a selection, so the clipboard is untouched.
    for (const wchar_t* left : {L"2\r\n3", L"3", L"", L""}) {
        PressKey({VK_CONTROL}, 'X');
        EXPECT_EQ(Text(), left);
    }
    EXPECT_EQ(ClipboardText(), L"before");
}

TEST_F(NumberListEditTest, TheContextMenusCutTakesTheLineToo) {
    edit_.SetListText("1\n2\n3");
    Select(0, 1);
    RECT place{};
    GetWindowRect(Edit(), &place);
    // The right click below opens the menu at the pointer, inside the edit.
    UserInput::MoveTo(place.left + 20, place.top + 10);
    // The menu runs its own loop: the user picks "Cut" by its access key from beside it.
    std::thread user([] {
        // Waits up to 30 seconds for a visible window of the system menu class before pressing T.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!IsWindowVisible(FindWindowW(L"#32768", nullptr)) &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        UserInput::Key('T', MapVirtualKeyW('T', MAPVK_VK_TO_VSC), true);
        UserInput::Key('T', MapVirtualKeyW('T', MAPVK_VK_TO_VSC), false);
    });
    UserInput::RightButton(true);
    UserInput::RightButton(false);
    // The menu's loop and the cut run on this thread, so it must keep handling messages until the
    // text changes.
    HandleMessagesUntil([&] { return Text() != L"1\r\n2\r\n3"; });
    user.join();
    EXPECT_EQ(Text(), L"2\r\n3");
    EXPECT_EQ(ClipboardText(), L"1");
}

TEST_F(NumberListEditTest, AfterTypingCtrlZUndoesTheTypingNotTheCutBeforeIt) {
    edit_.SetListText("1\n2\n3");
    PressKey({VK_SHIFT}, VK_DELETE);
    ASSERT_EQ(Text(), L"2\r\n3");
    // Without Shift the key types a lowercase a at the start, where the cut left the caret.
    PressKey({}, 'A');
    ASSERT_EQ(Text(), L"a2\r\n3");
    PressKey({VK_CONTROL}, 'Z');
    EXPECT_EQ(Text(), L"2\r\n3");
}

TEST_F(NumberListEditTest, AFillArrivesLineForLineWithTheCaretAtTheStartAndNothingToUndo) {
    // The focus is moved away first, so the last check shows that the fill gives it back to the
    // list.
    SetFocus(window_.Handle());
    // Numbers run from 1 in steps of 3 while they are at most 300000: the last is 299998, giving
    // 100000 lines. The loop below expects \r\n only between lines, not after the last.
    FillNumberList(edit_, "Satır %d ğüşıöç", 1, 3, 300000);
    const std::wstring text = Text();
    std::size_t at = 0;
    for (int number = 1; number <= 300000; number += 3) {
        const std::wstring line = L"Satır " + std::to_wstring(number) + L" ğüşıöç";
        ASSERT_EQ(text.compare(at, line.size(), line), 0) << "line of " << number;
        at += line.size();
        if (at < text.size()) {
            ASSERT_EQ(text.compare(at, 2, L"\r\n"), 0) << "after the line of " << number;
            at += 2;
        }
    }
    EXPECT_EQ(at, text.size());
    EXPECT_EQ(SendMessageW(Edit(), EM_GETLINECOUNT, 0, 0), 100000);
    EXPECT_EQ(Selection(), std::make_pair(DWORD{0}, DWORD{0}));
    EXPECT_FALSE(SendMessageW(Edit(), EM_CANUNDO, 0, 0));
    EXPECT_EQ(GetFocus(), Edit());
}

TEST_F(NumberListEditTest, TheBusyCursorShowsAtOnceAndTheCursorBeforeItComesBack) {
    const HCURSOR before = GetCursor();
    edit_.SetBusy(true);
    // Checked right after the call, with no messages handled, so the cursor must change at once.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
    edit_.SetBusy(false);
    EXPECT_EQ(GetCursor(), before);
}

TEST_F(NumberListEditTest, TheEmptyEditorIgnoresCtrlXAndCtrlZ) {
    SetClipboardText(L"before");
    // With the edit empty, Ctrl+X leaves the clipboard as it was and Ctrl+Z has nothing to undo.
    PressKey({VK_CONTROL}, 'X');
    PressKey({VK_CONTROL}, 'Z');
    EXPECT_EQ(Text(), L"");
    EXPECT_EQ(ClipboardText(), L"before");
}

} // namespace
