// The About dialog's texts (UTF-8), which every view of the dialog shows alike.
#pragma once

#include <string>

namespace AboutTexts {

// The dialog's caption.
extern const char* const Caption;
// The three centred lines at the top: the name and release, then the notice of rights.
extern const char* const Notice;
// The web address the link opens, without blanks and control characters at its ends.
std::string WebAddress();
// The address as the link shows it: without its scheme, so that it fits the dialog.
std::string ShownAddress();
// The button's caption, with its access key.
extern const char* const ButtonCaption;

} // namespace AboutTexts
