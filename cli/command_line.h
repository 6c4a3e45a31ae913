// The command line of belvo-rec: which command, its files and its options, checked before
// anything runs. Values out of range are refused, never clamped.
#pragma once

#include "base/exception.h"
#include "journal/journal.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

enum class Command {
    Dump,
    Compile,
    Check,
    Play,
    Record,
    Info,
    Cut,
    Concat,
    CapIdle,
    ThinMoves,
    Repair
};

struct Invocation {
    enum class Action { Run, ShowHelp, ShowVersion };
    Action action = Action::Run;
    // Unset only for the program's own --help and --version.
    std::optional<Command> command;
    std::vector<std::string> files;
    int speed = 100;
    int repeat = 1;
    DWORD waitMs = 0;
    // The desktop to play or record on: "x11" or "wayland"; empty: BELVO_BACKEND, else the
    // session's own.
    std::string backend;
    // The toolkit's values: cut's span, cap-idle's longest pause, thin-moves' distances.
    struct ToolValues {
        DWORD fromMs = 0;
        DWORD toMs = 0;
        DWORD maxMs = 0;
        DWORD px = 0;
        DWORD ms = 0;
    } tool;
};

// A command line that cannot run; the text names the argument.
class UsageError : public Exception {
public:
    using Exception::Exception;
};

// `args` without the program name.
Invocation ParseCommandLine(std::span<const std::string> args);

// The help of the program (no command) or of one command.
std::string HelpText(std::optional<Command> command);
std::string VersionText();
