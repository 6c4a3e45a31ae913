// A recording that the program's end would cut short (a termination signal, the display
// going away, the user's session ending) is kept in a recovery file rather than lost; the
// next start loads it as Yükle loads a file and says once where it came from. The recovery
// file is then renamed as recovered, so that later starts leave it alone, and stays where the
// notice says until the user removes it.
#pragma once

#include <functional>
#include <optional>
#include <string>

// What the notice says, followed by the recovered file's path.
constexpr const char* KeptRecordingNotice =
    "Belvo'nun önceki çalışmasında yarıda kalan kayıt yüklendi. Kaydın bir kopyası şu "
    "dosyada duruyor:\n";

// When a recording is under way, or `cutShort` says the desktop ended one, writes it to a new
// recovery file and says where on the standard error, or why it could not.
void KeepRecordingUnderWay(bool cutShort);

// Loads the oldest kept recording with `load` and gives the path it is renamed to; nothing
// when none was kept. Throws, leaving the file for the next start, when it cannot be loaded.
std::optional<std::string> LoadKeptRecording(const std::function<void(const std::string&)>& load);
