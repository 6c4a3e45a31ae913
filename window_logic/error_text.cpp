#include "window_logic/error_text.h"

std::string ErrorMessageText(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}
