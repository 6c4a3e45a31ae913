// A window for the logic's tests: it remembers what the logic showed (caption, buttons, box
// values, the list, the panel) and answers its file dialogs from a queue of choices. Like a
// real speed box, a change of the speed box's value is handed back to the logic.
#pragma once

#include "window_logic/main_window_logic.h"
#include "window_logic/number_boxes.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class FakeWindow : public MainWindowView, public NumberListEditor {
public:
    void SetCaption(const std::string& text) override { caption = text; }
    void EnableButton(WindowButton button, bool enabled) override { buttons[button] = enabled; }
    int BoxValue(WindowBox box) const override { return boxes.at(box); }
    void SetBoxValue(WindowBox box, int value) override {
        const bool changed = boxes.at(box) != value;
        boxes[box] = value;
        if (changed && box == WindowBox::Speed && logic)
            logic->SpeedChanged();
    }
    std::string PatternText() const override { return pattern; }
    NumberListEditor& NumberList() override { return *this; }
    std::optional<std::string> AskFileName(WindowFileDialog dialog,
                                           const std::string& startName) override {
        dialogs.emplace_back(dialog, startName);
        std::optional<std::string> choice;
        if (!choices.empty()) {
            choice = choices.front();
            choices.pop_front();
        }
        return choice;
    }
    void ShowPanel(bool shown) override { panelShown = shown; }

    void SetListText(std::string_view utf8) override {
        listText = utf8;
        listFocused = false;
    }
    void FocusList() override { listFocused = true; }
    void SetBusy(bool busy) override { busyCalls.push_back(busy); }

    // The enabled buttons, in the window's order: record, stop, save, play, load.
    std::string EnabledButtons() const {
        std::string names;
        for (const auto& [button, name] : {std::pair{WindowButton::Record, "record"},
                                           {WindowButton::Stop, "stop"},
                                           {WindowButton::Save, "save"},
                                           {WindowButton::Play, "play"},
                                           {WindowButton::Load, "load"}}) {
            if (buttons.count(button) && buttons.at(button))
                names += names.empty() ? name : std::string(" ") + name;
        }
        return names;
    }

    MainWindowLogic* logic = nullptr;
    std::string caption = "(none)";
    std::map<WindowButton, bool> buttons;
    std::map<WindowBox, int> boxes = {{WindowBox::Speed, SpeedBoxRange.startValue},
                                      {WindowBox::Repeat, RepeatBoxRange.startValue},
                                      {WindowBox::Start, NumberListBoxRange.startValue},
                                      {WindowBox::Increment, NumberListBoxRange.startValue},
                                      {WindowBox::Stop, NumberListBoxRange.startValue}};
    std::string pattern = "%d";
    // The editor's text and whether it has the focus since it was last set.
    std::string listText;
    bool listFocused = false;
    std::vector<bool> busyCalls;
    // The dialogs shown, each with the name it started at; the answers they give, in turn
    // (none left: cancelled).
    std::vector<std::pair<WindowFileDialog, std::string>> dialogs;
    std::deque<std::optional<std::string>> choices;
    bool panelShown = false;
};
