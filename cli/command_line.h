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
    // play: a timing receipt for each playback, not only for all of them; JSON lines.
    bool receiptEach = false;
    bool json = false;
    // play: report events that did not arrive, arrived changed or more than lateMs late.
    bool verify = false;
    DWORD lateMs = 50;
    // play: stop when the user presses a key or button or moves the pointer movePixels.
    bool stopOnInput = false;
    int movePixels = 8;
    // play: every event at its offset to the millisecond.
    bool exact = false;
    // The toolkit's values: cut's span, cap-idle's longest pause, thin-moves' distances.
    struct ToolValues {
        DWORD fromMs = 0;
        DWORD toMs = 0;
        DWORD maxMs = 0;
        DWORD px = 0;
        DWORD ms = 0;
    } tool;
};

// The exit status of belvo-rec.
enum ExitStatus : int {
    ExitDone = 0,
    ExitFailed = 1,
    ExitUsage = 2,
    ExitCancelled = 3,
    ExitTakenOver = 4,
    ExitDifferences = 5,
};

// A command line that cannot run, or asks for what this desktop cannot do; the text names
// the argument.
class UsageError : public Exception {
public:
    using Exception::Exception;
};

// A command that ends with an exit status of its own (cancelled, taken over, differences);
// the text says what happened.
class StatusError : public Exception {
public:
    StatusError(ExitStatus status, const std::string& message)
        : Exception(message), status_(status) {}
    ExitStatus Status() const { return status_; }

private:
    ExitStatus status_;
};

// `args` without the program name.
Invocation ParseCommandLine(std::span<const std::string> args);

// The help of the program (no command) or of one command.
std::string HelpText(std::optional<Command> command);
std::string VersionText();
