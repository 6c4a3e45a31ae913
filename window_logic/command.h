// The window's commands run inside the toolkit's event handling, which an exception must not
// cross: the toolkit's own frames would be left without their clean-up. A command's failure
// is kept here instead, and the program takes it and shows it as soon as the event that ran
// the command has been handled.
#pragma once

#include <exception>
#include <functional>
#include <utility>

void KeepCommandFailure(std::exception_ptr failure);
// The failure kept since the last call, or null.
std::exception_ptr TakeCommandFailure();

// A command that failed half way skipped the window's own refresh. The window sets what
// brings it up to date (null: nothing), and the application runs it before it shows any
// failure, a command's or one the recorder reported from inside a journal callback.
void SetFailureRefresh(std::function<void()> refresh);
void RunFailureRefresh();

// Runs `command`; what it throws is kept for the application to show.
template <typename Command> void RunCommand(Command&& command) noexcept {
    try {
        std::forward<Command>(command)();
    } catch (...) {
        KeepCommandFailure(std::current_exception());
    }
}

// A slot that runs `object`'s handler as a command.
template <typename Object> auto Command(Object* object, void (Object::*handler)()) {
    return [object, handler] { RunCommand([object, handler] { (object->*handler)(); }); };
}
