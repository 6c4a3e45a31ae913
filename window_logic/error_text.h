// How a failure is worded for the user.
#pragma once

#include <string>

// The message as shown: a period is appended when its last character's code is above the
// period's. On UTF-8 text the last byte tells: every byte of a character beyond ASCII is.
std::string ErrorMessageText(std::string message);
