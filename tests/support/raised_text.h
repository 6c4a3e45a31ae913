// What a failing step says: the message of the Exception that `action` raises, or
// "no error" when it raises none.
#pragma once

#include "base/exception.h"

#include <functional>
#include <string>

inline std::string RaisedText(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.what();
    }
    return "no error";
}
