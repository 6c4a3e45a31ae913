// The About dialog under Wine: modal over its owner, its texts and places, and closed by Esc
// and by a click on its button, as a user closes it.
#include "test_desktop.h"
#include "user_input.h"

#include "system/windows/wide_text.h"
#include "win32_widgets/about_dialog.h"
#include "window_logic/about_texts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

// What the dialog showed while it was open, seen from a thread of the test's own.
struct SeenDialog {
    // Filled on the user thread while ShowAboutDialog keeps the main thread in the dialog's modal
    // loop.
    HWND dialog = nullptr;
    std::wstring caption, notice, link, button;
    RECT client{}, noticePlace{}, linkPlace{}, buttonPlace{};
    bool ownerEnabled = true;
    HWND owner = nullptr;
};

HWND OpenAboutDialog() {
    // Polls every 10 ms, for up to 30 seconds, for a visible window of the system dialog class
    // with the About caption. It must also be the foreground window, because the keystrokes and
    // clicks that follow go there. Returns nullptr on timeout.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < giveUp) {
        HWND dialog = FindWindowW(L"#32770", WideText(AboutTexts::Caption).c_str());
        if (dialog && IsWindowVisible(dialog) && GetForegroundWindow() == dialog)
            return dialog;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return nullptr;
}

RECT PlaceInClient(HWND control, HWND dialog) {
    RECT place{};
    GetWindowRect(control, &place);
    // The RECT is read as two POINTs and mapped from screen coordinates to the dialog's client
    // coordinates, which the expected places below use.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

SeenDialog Look(HWND dialog) {
    SeenDialog seen;
    seen.dialog = dialog;
    seen.caption = WindowText(dialog);
    seen.notice = WindowText(GetDlgItem(dialog, AboutNoticeId));
    seen.link = WindowText(GetDlgItem(dialog, AboutLinkId));
    seen.button = WindowText(GetDlgItem(dialog, IDOK));
    GetClientRect(dialog, &seen.client);
    seen.noticePlace = PlaceInClient(GetDlgItem(dialog, AboutNoticeId), dialog);
    seen.linkPlace = PlaceInClient(GetDlgItem(dialog, AboutLinkId), dialog);
    seen.buttonPlace = PlaceInClient(GetDlgItem(dialog, IDOK), dialog);
    seen.owner = GetWindow(dialog, GW_OWNER);
    seen.ownerEnabled = IsWindowEnabled(seen.owner);
    return seen;
}

// The handle is unused: the key goes to the foreground window, which OpenAboutDialog made sure is
// the dialog.
void PressEsc(HWND) {
    UserInput::Key(VK_ESCAPE, MapVirtualKeyW(VK_ESCAPE, MAPVK_VK_TO_VSC), true);
    UserInput::Key(VK_ESCAPE, MapVirtualKeyW(VK_ESCAPE, MAPVK_VK_TO_VSC), false);
}

void ClickTheButton(HWND dialog) {
    RECT button{};
    GetWindowRect(GetDlgItem(dialog, IDOK), &button);
    // The button's centre in screen coordinates: left 100 and right 165 give 132.
    UserInput::MoveTo((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    UserInput::LeftButton(true);
    UserInput::LeftButton(false);
}

struct WayToClose {
    const char* name;
    void (*close)(HWND dialog);
};

TEST(AboutDialogTest, ShowsItsTextsInPlaceModallyAndClosesByEscAndByItsButton) {
    TestWindow owner;
    for (const WayToClose& way :
         {WayToClose{"Esc", PressEsc}, WayToClose{"button", ClickTheButton}}) {
        SCOPED_TRACE(way.name);
        SeenDialog seen;
        // Started before ShowAboutDialog, which returns only when the dialog closes; join then
        // waits for the look to be complete.
        std::thread user([&] {
            if (HWND dialog = OpenAboutDialog()) {
                seen = Look(dialog);
                way.close(dialog);
            }
        });
        ShowAboutDialog(owner.Handle());
        user.join();

        ASSERT_NE(seen.dialog, nullptr) << "the dialog did not come to the front";
        // Destroyed after the dialog returns and the owner enabled again, while seen.ownerEnabled,
        // read inside the loop, shows the owner was disabled meanwhile.
        EXPECT_FALSE(IsWindow(seen.dialog));
        EXPECT_TRUE(IsWindowEnabled(owner.Handle()));
        EXPECT_EQ(seen.owner, owner.Handle());
        EXPECT_FALSE(seen.ownerEnabled) << "the owner took input while the dialog was open";

        EXPECT_EQ(seen.caption, L"Hakkında");
        EXPECT_EQ(seen.notice, L"Belvo s1.1\r\n© Belvo yazarları\r\nHer hakkı saklıdır.");
        EXPECT_EQ(seen.link, WideText(AboutTexts::ShownAddress()));
        EXPECT_EQ(seen.button, L"&Tamam");

        // Client pixels: 131 x 91 inside an inner border of 4.
        EXPECT_EQ(seen.client.right, 139);
        EXPECT_EQ(seen.client.bottom, 99);
        // The notice spans 4 to 135, the whole 131-pixel width. Its top plus bottom within 1 of 47
        // puts it centred between 4 and 43.
        EXPECT_EQ(seen.noticePlace.left, 4);
        EXPECT_EQ(seen.noticePlace.right, 135);
        EXPECT_GE(seen.noticePlace.top, 4);
        EXPECT_LE(seen.noticePlace.bottom, 43);
        EXPECT_NEAR(seen.noticePlace.top + seen.noticePlace.bottom, 4 + 43, 1) << "centred";
        EXPECT_EQ(seen.linkPlace.left, 17);
        EXPECT_EQ(seen.linkPlace.top, 46);
        EXPECT_EQ(seen.linkPlace.right - seen.linkPlace.left, 106);
        EXPECT_EQ(seen.linkPlace.bottom - seen.linkPlace.top, 13);
        // Left 37 and width 65 end at 102, which leaves 37 pixels to the right edge at 139: the
        // button is centred.
        EXPECT_EQ(seen.buttonPlace.left, 37);
        EXPECT_EQ(seen.buttonPlace.top, 66);
        EXPECT_EQ(seen.buttonPlace.right - seen.buttonPlace.left, 65);
        EXPECT_EQ(seen.buttonPlace.bottom - seen.buttonPlace.top, 25);
    }
}

} // namespace
