// The one exception type of the program: a failure that carries its message text, shown to
// the user as it is.
#pragma once

#include <stdexcept>

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
