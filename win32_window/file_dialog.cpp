#include "win32_window/file_dialog.h"

#include "system/windows/wide_text.h"

#include <commdlg.h>

#include <string_view>
#include <vector>

namespace {

// Pairs of label and pattern, each ended by a null, the list by another.
constexpr std::wstring_view OpenFilter = L"*.rec\0*.rec\0Tüm Belgeler (*.*)\0*.*\0";
constexpr std::wstring_view SaveFilter = L"*.rec\0*.rec\0*.*\0*.*\0";

} // namespace

std::optional<std::string> RunFileDialog(HWND owner, WindowFileDialog dialog,
                                         const std::string& startName) {
    // Room for any path the dialog may return.
    std::vector<wchar_t> name(32768, L'\0');
    const std::wstring start = WideText(startName);
    start.copy(name.data(), std::min(start.size(), name.size() - 1));
    const std::wstring_view filter = dialog == WindowFileDialog::Open ? OpenFilter : SaveFilter;
    const std::wstring filterText(filter);

    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filterText.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = name.data();
    request.nMaxFile = DWORD(name.size());
    // No default extension: a name typed without one is used as typed. The save dialog
    // replaces a file without asking, the open dialog takes a name that does not exist (the
    // load then says it cannot open it).
    request.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    const BOOL chosen =
        dialog == WindowFileDialog::Open ? GetOpenFileNameW(&request) : GetSaveFileNameW(&request);
    if (!chosen)
        return std::nullopt;
    return Utf8Text(name.data());
}
