// The number list's editor on Windows: "%d" from 1 by 1 through the fill into the edit
// control, then a cut of the first line and its undo, each timed on the wall clock (the user
// waits that long). Needs windows: run on a display (run.sh).
#include "win32_widgets/number_list_edit.h"
#include "window_logic/number_list_fill.h"

#include <chrono>
#include <cstdio>

namespace {

double SecondsOf(void (*work)(NumberListEdit&, int), NumberListEdit& edit, int lines) {
    const auto start = std::chrono::steady_clock::now();
    work(edit, lines);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Fill(NumberListEdit& edit, int lines) {
    FillNumberList(edit, "%d", 1, 1, lines);
    UpdateWindow(GetParent(edit.Handle()));
}

void CutFirstLine(NumberListEdit& edit, int) {
    SendMessageW(edit.Handle(), EM_SETSEL, 0, 0);
    SendMessageW(edit.Handle(), WM_CUT, 0, 0);
    UpdateWindow(GetParent(edit.Handle()));
}

void Undo(NumberListEdit& edit, int) {
    SendMessageW(edit.Handle(), WM_UNDO, 0, 0);
    UpdateWindow(GetParent(edit.Handle()));
}

} // namespace

int main() {
    HWND window =
        CreateWindowExW(0, L"STATIC", L"Belvo bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                        300, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    HFONT font = NumberListFont();
    {
        NumberListEdit edit(window, 1, RECT{3, 52, 136, 102}, font);
        std::printf("%10s %10s %10s %10s\n", "lines", "fill_s", "cut_s", "undo_s");
        for (const int lines : {10000, 100000, 1000000}) {
            const double fill = SecondsOf(Fill, edit, lines);
            const double cut = SecondsOf(CutFirstLine, edit, lines);
            const double undo = SecondsOf(Undo, edit, lines);
            std::printf("%10d %10.3f %10.3f %10.3f\n", lines, fill, cut, undo);
        }
    }
    DeleteObject(font);
    DestroyWindow(window);
}
