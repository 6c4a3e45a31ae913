#include "backends/windows/elevated_window.h"

#include <windows.h>

#include <memory>
#include <type_traits>

namespace {

using HandleCloser = decltype(&::CloseHandle);
using Handle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// Whether the process's token says it runs elevated; nothing when the system would not say
// (a process of another user, or one that has ended).
std::optional<bool> IsElevated(HANDLE process) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token))
        return std::nullopt;
    const Handle tokenOwner(token, &::CloseHandle);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    if (!::GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size))
        return std::nullopt;
    return elevation.TokenIsElevated != 0;
}

std::string Utf8(const wchar_t* text, int length) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

} // namespace

bool SystemElevationProbe::SelfElevated() const {
    return IsElevated(::GetCurrentProcess()).value_or(false);
}

std::optional<ForegroundWindow> SystemElevationProbe::Foreground() const {
    const HWND window = ::GetForegroundWindow();
    if (!window)
        return std::nullopt;
    ForegroundWindow foreground;
    wchar_t title[256] = {};
    foreground.title = Utf8(title, ::GetWindowTextW(window, title, 256));
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    // Limited information is what a process that is not elevated may ask of one that is.
    const Handle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId),
                         &::CloseHandle);
    if (process)
        foreground.elevated = IsElevated(process.get());
    return foreground;
}
