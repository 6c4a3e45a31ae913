#include "window_logic/command.h"

namespace {
// One thread runs every command, and each failure is taken before the next event.
std::exception_ptr keptFailure;
std::function<void()> failureRefresh;
} // namespace

void KeepCommandFailure(std::exception_ptr failure) {
    if (!keptFailure)
        keptFailure = std::move(failure);
}

std::exception_ptr TakeCommandFailure() {
    return std::exchange(keptFailure, nullptr);
}

void SetFailureRefresh(std::function<void()> refresh) {
    failureRefresh = std::move(refresh);
}

void RunFailureRefresh() {
    if (failureRefresh)
        failureRefresh();
}
