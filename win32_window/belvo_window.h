// The program's only main window on Windows, drawn with the system's own controls: the
// recorder's flat buttons, the speed and repeat boxes, and the fold-out number list panel
// below them. It is a view of the window's logic (window_logic/): it hands the user's
// actions on through WindowActions and carries out what the logic asks of it.
// Free of <windows.h>, so that the program's start, which knows the journal, can include it.
#pragma once

#include "win32_window/window_actions.h"
#include "window_logic/main_window_view.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct HWND__;
struct HFONT__;
struct tagMSG;
struct FlatButton;
class NumberBox;
class NumberListEdit;

class BelvoWindow final : public MainWindowView {
public:
    BelvoWindow();
    ~BelvoWindow() override;
    BelvoWindow(const BelvoWindow&) = delete;
    BelvoWindow& operator=(const BelvoWindow&) = delete;

    // Makes the window and its controls, folded and not yet shown; what they ask for goes
    // to `actions`.
    void Create(WindowActions& actions);
    // Centred on the screen, in front.
    void Show();
    // Before the message is dispatched: F9 and Ctrl+Enter from any of the window's
    // controls, Alt with a button's letter, Tab between the controls. True when handled.
    bool FilterMessage(tagMSG& message);
    // A failure, already worded, in a message box over the window.
    void ShowError(const std::string& text);
    void ShowNotice(const std::string& text);

    // What the logic asks of the window.
    void SetCaption(const std::string& caption) override;
    void EnableButton(WindowButton button, bool enabled) override;
    int BoxValue(WindowBox box) const override;
    void SetBoxValue(WindowBox box, int value) override;
    std::string PatternText() const override;
    NumberListEditor& NumberList() override;
    std::optional<std::string> AskFileName(WindowFileDialog dialog,
                                           const std::string& startName) override;
    void ShowPanel(bool shown) override;

    // The window's messages, from its window procedure.
    std::intptr_t HandleMessage(HWND__* window, unsigned message, std::uintptr_t wParam,
                                std::intptr_t lParam);

private:
    void CreateControls();
    void Paint();
    // The flat button under the point (client pixels), or null.
    FlatButton* ButtonAt(int x, int y);
    void MouseDown(int x, int y, bool leftButton, bool ctrlHeld);
    void MouseUp(int x, int y);
    void MouseMove(int x, int y);
    void ShowPopupMenu(int screenX, int screenY);
    void Run(WindowCommand command);
    void ShowAbout();
    // Redraws one button.
    void Repaint(const FlatButton& button);
    NumberBox& Box(WindowBox box) const;
    // The controls that take the focus, in the order Tab goes through them.
    std::array<HWND__*, 7> TabChain() const;
    // Whether the control lies wholly inside the client area, folded or not.
    bool IsInClientArea(HWND__* control) const;

    WindowActions* actions_ = nullptr;
    HWND__* window_ = nullptr;
    HFONT__* font_ = nullptr;
    HFONT__* listFont_ = nullptr;
    HWND__* tooltip_ = nullptr;
    HWND__* edPattern_ = nullptr;
    std::vector<FlatButton> buttons_;
    // The boxes by WindowBox, in its order.
    std::array<std::unique_ptr<NumberBox>, 5> boxes_;
    std::unique_ptr<NumberListEdit> memo_;
    // The button under the mouse, and the one pressed with the left button.
    FlatButton* hot_ = nullptr;
    FlatButton* pressed_ = nullptr;
};
