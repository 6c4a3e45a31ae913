#include "win32_window/error_box.h"

#include "system/windows/wide_text.h"

#include <vector>

std::wstring ApplicationTitle(const std::wstring& executablePath) {
    const std::size_t nameFrom = executablePath.find_last_of(L"\\/");
    std::wstring title = executablePath.substr(nameFrom == std::wstring::npos ? 0 : nameFrom + 1);
    title = title.substr(0, title.find(L'.'));
    // The system's lower case, whatever the program's locale.
    if (title.size() > 1)
        CharLowerBuffW(title.data() + 1, DWORD(title.size() - 1));
    return title;
}

namespace {

void ShowBox(HWND owner, const std::string& text, UINT icon) {
    std::vector<wchar_t> path(32768, L'\0');
    GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
    // Over the window in front if it is the program's own (a dialog), so that the box never
    // hides behind the always-on-top window.
    const HWND active = GetActiveWindow();
    MessageBoxW(active ? active : owner, WideText(text).c_str(),
                ApplicationTitle(path.data()).c_str(), MB_OK | icon);
}

} // namespace

void ShowErrorBox(HWND owner, const std::string& text) {
    ShowBox(owner, text, MB_ICONERROR);
}

void ShowNoticeBox(HWND owner, const std::string& text) {
    ShowBox(owner, text, MB_ICONINFORMATION);
}
