// Replaces a small file's whole content without ever leaving it half written: the content
// goes to a new file beside it, which is renamed over it only when every byte is on disk.
// A link is followed (it stays a link), an existing file keeps its permissions and owner, a
// new one gets the usual ones (0666 less the umask), a missing folder is made (owner only).
// Devices and pipes, and files in a folder that cannot be written, are written in place.
#pragma once

#include <string>
#include <string_view>

// False, with errno set, when the content could not be stored.
bool ReplaceFileContent(const std::string& path, std::string_view content);
