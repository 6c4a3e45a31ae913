#include "window_logic/about_texts.h"

#include <string_view>

namespace AboutTexts {

const char* const Caption = "Hakkında";
const char* const Notice = "Belvo " BELVO_VERSION_TEXT "\n© Belvo yazarları\nHer hakkı saklıdır.";
const char* const ButtonCaption = "&Tamam";

std::string WebAddress() {
    std::string_view address = BELVO_WEB_ADDRESS;
    while (!address.empty() && static_cast<unsigned char>(address.front()) <= ' ')
        address.remove_prefix(1);
    while (!address.empty() && static_cast<unsigned char>(address.back()) <= ' ')
        address.remove_suffix(1);
    return std::string(address);
}

std::string ShownAddress() {
    const std::string address = WebAddress();
    const auto scheme = address.find("://");
    return scheme == std::string::npos ? address : address.substr(scheme + 3);
}

} // namespace AboutTexts
