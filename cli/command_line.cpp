#include "cli/command_line.h"

#include "cli/text_form.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

namespace {

struct CommandInfo {
    Command command;
    std::string_view name;
    std::vector<std::string_view> files;
    std::string_view options;
    std::string_view summary;
    std::string_view details;
    // Options that must be given, and are all the command takes besides --help and --version.
    std::vector<std::string_view> requiredOptions = {};
};

const std::array<CommandInfo, 11>& Commands() {
    static const std::array<CommandInfo, 11> commands{{
        {Command::Dump,
         "dump",
         {"FILE"},
         "",
         "print the recording FILE in the text form",
         "Prints one line per record: the time in milliseconds, the message and the other\n"
         "fields, and a comment that explains them. Edit it and turn it back into a\n"
         "recording with compile.\n"},
        {Command::Compile,
         "compile",
         {"TEXT", "OUT"},
         "",
         "write the text form TEXT (\"-\": standard input) as the recording OUT",
         "A line that does not parse fails with its line number and what was expected, and\n"
         "nothing is written. OUT is replaced only once it is complete; a new file is\n"
         "readable by its owner only.\n"},
        {Command::Check,
         "check",
         {"FILE"},
         "",
         "report what would surprise a user of the recording FILE",
         "Reports a length that is not a multiple of 20, unknown messages, times that go\n"
         "backwards or lie before the start, keys and buttons pressed and never released\n"
         "(the Ctrl+Break that ended a recording excepted) or released only a day or more\n"
         "later, and an empty recording. Exit status 0 when nothing was found, 1 otherwise.\n"},
        {Command::Play,
         "play",
         {"FILE"},
         " [--speed 1..100] [--repeat 1..250] [--wait SECONDS] [--exact] [--receipt] [--json]"
         " [--verify [--late MS]] [--stop-on-input [--move-px N]] [--backend x11|wayland]",
         "play the recording FILE on the desktop",
         "  --speed PERCENT   the recorded delays in percent: 100 plays at the recorded\n"
         "                    pace, 10 ten times as fast (default 100)\n"
         "  --repeat COUNT    how many times to play it (default 1)\n"
         "  --wait SECONDS    pause before the first playback (up to 86400, e.g. 2.5)\n"
         "  --exact           every event at its recorded time to the millisecond (scaled by\n"
         "                    the speed), the pause before the first one kept; without it\n"
         "                    events play as in the window: times floored to a tenth of a\n"
         "                    second, the first event at once\n"
         "  --receipt         a timing receipt for each playback, not only for all of them\n"
         "  --json            receipts and findings as one JSON object per line\n"
         "  --verify          watch what the desktop receives and report every event that\n"
         "                    did not arrive, arrived changed (key, button, position) or\n"
         "                    arrived late (not on Wayland)\n"
         "  --late MS         how late counts as late for --verify (0..60000, default 50)\n"
         "  --stop-on-input   stop, letting go of everything, when you press a key or a\n"
         "                    button or move the pointer (needs the input devices on Wayland)\n"
         "  --move-px N       how far the pointer must move for --stop-on-input (0..10000,\n"
         "                    default 8)\n"
         "  --backend DESKTOP x11 or wayland (default: $BELVO_BACKEND, else the session's)\n"
         "At the end, the standard output gets a timing receipt: the events played, their lag\n"
         "behind the schedule (p50, p99, max), measured at the desktop's own event times where\n"
         "it reports them, and the time taken against the time expected.\n"
         "On Wayland the desktop asks once per run whether Belvo may control the keyboard\n"
         "and pointer (GNOME: tick \"Allow remote interaction\" and press Share).\n"
         "Your Ctrl+Esc or Ctrl+Break, SIGINT, SIGTERM, SIGHUP or SIGQUIT stop it at once:\n"
         "every key and button it pressed is released and nothing is repeated.\n"
         "The Ctrl+Esc and Ctrl+Break that the recording itself types do not stop it.\n"
         "Exit status: 0 played, 1 failed (or stopped by SIGTERM, SIGHUP, SIGQUIT or a lost\n"
         "display), 2 wrong command line or an option this desktop cannot offer, 3 cancelled\n"
         "by you (Ctrl+Esc, Ctrl+Break, Ctrl+C), 4 stopped because you took over\n"
         "(--stop-on-input), 5 --verify found differences.\n"},
        {Command::Record,
         "record",
         {"FILE"},
         " [--wait SECONDS] [--backend x11|wayland]",
         "record the whole desktop into FILE",
         "  --wait SECONDS    pause before recording starts (up to 86400, e.g. 2.5)\n"
         "  --backend DESKTOP x11 or wayland (default: $BELVO_BACKEND, else the session's)\n"
         "Records every key and mouse event of the X display until Ctrl+Break, Ctrl+Esc,\n"
         "SIGINT, SIGTERM, SIGHUP or SIGQUIT, then writes FILE (replaced only once it is\n"
         "complete; a new file is readable by its owner only) and prints how many events it\n"
         "holds. When nothing was recorded, nothing is written. When FILE cannot be written,\n"
         "the recording is kept in $XDG_STATE_HOME/belvo (by default ~/.local/state/belvo)\n"
         "and the error says where. When the display goes away, what was recorded until\n"
         "then is written and the exit status is 1.\n"},
        {Command::Info,
         "info",
         {"FILE"},
         "",
         "print what the recording FILE holds",
         "Prints its duration, how many records of each kind it has, where the pointer\n"
         "goes (the smallest and largest x and y of its mouse records), the keys and\n"
         "buttons still held at its end, and its longest pause and where it ends.\n"},
        {Command::Cut,
         "cut",
         {"FILE", "OUT"},
         " --from MS --to MS",
         "write the records of FILE timed from..to as the recording OUT",
         "  --from MS         the first millisecond kept (0..2147483647)\n"
         "  --to MS           the last millisecond kept (--from..2147483647)\n"
         "The span starts at 0 in OUT. Releases of keys and buttons pressed before the\n"
         "span are left out, and keys and buttons it presses and leaves down are\n"
         "released at its end (buttons where the pointer last was).\n"
         "OUT, which may be an input, is written as compile writes it.\n",
         {"--from", "--to"}},
        {Command::Concat,
         "concat",
         {"A", "B...", "OUT"},
         "",
         "write the recordings A, B... one after another as the recording OUT",
         "Each recording continues from the last time of the one before it, as recording\n"
         "on after it would. Times past 2147483647 ms, the last a recording plays in\n"
         "order, are refused, and so is an incomplete record at the end of any but the\n"
         "last recording.\n"
         "OUT, which may be an input, is written as compile writes it.\n"},
        {Command::CapIdle,
         "cap-idle",
         {"FILE", "OUT"},
         " --max MS",
         "write FILE with no pause longer than MS as the recording OUT",
         "  --max MS          the longest pause kept (0..2147483647)\n"
         "Every longer pause, the one before the first record too, becomes MS long and\n"
         "what follows comes that much sooner.\n"
         "OUT, which may be an input, is written as compile writes it.\n",
         {"--max"}},
        {Command::ThinMoves,
         "thin-moves",
         {"FILE", "OUT"},
         " --px N --ms M",
         "write FILE with fewer pointer moves as the recording OUT",
         "  --px N            moves closer than N pixels (1..65535) ...\n"
         "  --ms M            ... and less than M milliseconds (1..2147483647) after the\n"
         "                    last move kept are left out\n"
         "The last move before any other record (a button, the wheel, a key) and the last\n"
         "move of all are always kept, so the pointer is where it was whenever it counts.\n"
         "OUT, which may be an input, is written as compile writes it.\n",
         {"--px", "--ms"}},
        {Command::Repair,
         "repair",
         {"FILE", "OUT"},
         "",
         "write FILE as the recording OUT that check passes",
         "Drops an incomplete record at the end, plays a time that goes back or lies\n"
         "before the start at once after the record before it, shortens a pause that\n"
         "would hold a key or button a day or more, and releases at the end the keys and\n"
         "buttons still held there. Unknown messages are kept as they are.\n"
         "OUT, which may be an input, is written as compile writes it.\n"},
    }};
    return commands;
}

const CommandInfo& InfoOf(Command command) {
    for (const CommandInfo& info : Commands())
        if (info.command == command)
            return info;
    return Commands().front();
}

std::string UsageLine(const CommandInfo& info) {
    std::string line = "belvo-rec " + std::string(info.name);
    for (std::string_view file : info.files)
        line.append(" ").append(file);
    return line + std::string(info.options);
}

constexpr DWORD MaxWaitMs = 86400 * 1000;

// Whole decimal digits only: no sign, no blanks, no exponent.
std::optional<long long> ParseInteger(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text[0] == '-' || text[0] == '+' || error != std::errc() ||
        end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int ParseRange(const std::string& option, const std::string& text, int min, int max) {
    const auto value = ParseInteger(text);
    if (!value)
        throw UsageError(option + ": \"" + text + "\" is not a whole number");
    if (*value < min || *value > max)
        throw UsageError(option + ": " + text + " is out of range " + std::to_string(min) + ".." +
                         std::to_string(max));
    return static_cast<int>(*value);
}

// Seconds with up to three decimals, as milliseconds.
DWORD ParseSeconds(const std::string& option, const std::string& text) {
    const auto dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    const auto seconds = ParseInteger(whole);
    const auto thousandths =
        fraction.empty() ? std::optional<long long>(0) : ParseInteger(fraction);
    if (!seconds || !thousandths || fraction.size() > 3 ||
        (dot != std::string::npos && fraction.empty()))
        throw UsageError(option + ": \"" + text +
                         "\" is not a number of seconds (at most three decimals)");
    fraction.resize(3, '0');
    // The seconds first: their milliseconds may be too many for any number.
    if (*seconds > MaxWaitMs / 1000)
        throw UsageError(option + ": " + text + " is out of range 0..86400 seconds");
    const long long ms = *seconds * 1000 + *ParseInteger(fraction);
    if (ms > MaxWaitMs)
        throw UsageError(option + ": " + text + " is out of range 0..86400 seconds");
    return static_cast<DWORD>(ms);
}

std::string ParseBackend(const std::string& option, const std::string& text) {
    if (text != "x11" && text != "wayland")
        throw UsageError(option + ": \"" + text + "\" is not a desktop (x11 or wayland)");
    return text;
}

enum class OptionKind { Unknown, Flag, Value };

OptionKind KindOf(Command command, std::string_view option) {
    if (option == "--wait" || option == "--backend")
        return command == Command::Play || command == Command::Record ? OptionKind::Value
                                                                      : OptionKind::Unknown;
    if (command != Command::Play)
        return OptionKind::Unknown;
    for (std::string_view value : {"--speed", "--repeat", "--late", "--move-px"})
        if (option == value)
            return OptionKind::Value;
    for (std::string_view flag : {"--exact", "--receipt", "--json", "--verify", "--stop-on-input"})
        if (option == flag)
            return OptionKind::Flag;
    return OptionKind::Unknown;
}

void SetFlag(Invocation& invocation, const std::string& option) {
    if (option == "--exact")
        invocation.exact = true;
    else if (option == "--receipt")
        invocation.receiptEach = true;
    else if (option == "--json")
        invocation.json = true;
    else if (option == "--verify")
        invocation.verify = true;
    else
        invocation.stopOnInput = true;
}

bool Requires(const CommandInfo& info, std::string_view option) {
    return std::find(info.requiredOptions.begin(), info.requiredOptions.end(), option) !=
           info.requiredOptions.end();
}

// A file name ending in "..." stands for one or more.
bool TakesMoreFiles(const CommandInfo& info) {
    return std::any_of(info.files.begin(), info.files.end(),
                       [](std::string_view file) { return file.ends_with("..."); });
}

// Times from 2^31 ms on lie before a recording's start.
constexpr int MaxToolMs = 2147483647;

DWORD& ToolValue(Invocation::ToolValues& values, std::string_view option) {
    if (option == "--from")
        return values.fromMs;
    if (option == "--to")
        return values.toMs;
    return values.maxMs;
}

} // namespace

Invocation ParseCommandLine(std::span<const std::string> args) {
    Invocation invocation;
    if (args.empty())
        throw UsageError("no command given (try belvo-rec --help)");
    const std::string& first = args[0];
    if (first == "--help" || first == "--version") {
        if (args.size() > 1)
            throw UsageError(first + ": unexpected argument \"" + args[1] + "\"");
        invocation.action =
            first == "--help" ? Invocation::Action::ShowHelp : Invocation::Action::ShowVersion;
        return invocation;
    }
    for (const CommandInfo& info : Commands())
        if (info.name == first)
            invocation.command = info.command;
    if (!invocation.command)
        throw UsageError("unknown command \"" + first + "\" (try belvo-rec --help)");
    const CommandInfo& info = InfoOf(*invocation.command);
    const std::string prefix = std::string(info.name) + ": ";

    bool optionsEnded = false;
    std::vector<std::string> given;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            if (invocation.files.size() == info.files.size() && !TakesMoreFiles(info))
                throw UsageError(prefix + "unexpected argument \"" + arg + "\"");
            invocation.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "--version") {
            invocation.action =
                arg == "--help" ? Invocation::Action::ShowHelp : Invocation::Action::ShowVersion;
            return invocation;
        }
        const auto equals = arg.find('=');
        const std::string option = arg.substr(0, equals);
        const OptionKind kind =
            Requires(info, option) ? OptionKind::Value : KindOf(*invocation.command, option);
        if (kind == OptionKind::Unknown)
            throw UsageError(prefix + "unknown option \"" + option + "\"");
        if (kind == OptionKind::Flag) {
            if (equals != std::string::npos)
                throw UsageError(prefix + option + ": takes no value");
            SetFlag(invocation, option);
            continue;
        }
        given.push_back(option);
        std::string value;
        if (equals != std::string::npos)
            value = arg.substr(equals + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        else
            throw UsageError(prefix + option + ": missing value");
        if (option == "--speed")
            invocation.speed = ParseRange(prefix + option, value, 1, 100);
        else if (option == "--repeat")
            invocation.repeat = ParseRange(prefix + option, value, 1, 250);
        else if (option == "--backend")
            invocation.backend = ParseBackend(prefix + option, value);
        else if (option == "--late")
            invocation.lateMs = static_cast<DWORD>(ParseRange(prefix + option, value, 0, 60000));
        else if (option == "--move-px")
            invocation.movePixels = ParseRange(prefix + option, value, 0, 10000);
        else if (option == "--ms")
            invocation.tool.ms = ParseRange(prefix + option, value, 1, MaxToolMs);
        else if (option == "--from" || option == "--to" || option == "--max")
            ToolValue(invocation.tool, option) = ParseRange(prefix + option, value, 0, MaxToolMs);
        else if (option == "--px")
            invocation.tool.px = ParseRange(prefix + option, value, 1, 65535);
        else
            invocation.waitMs = ParseSeconds(prefix + option, value);
    }
    const auto wasGiven = [&given](std::string_view option) {
        return std::ranges::find(given, option) != given.end();
    };
    if (wasGiven("--late") && !invocation.verify)
        throw UsageError(prefix + "--late needs --verify");
    if (wasGiven("--move-px") && !invocation.stopOnInput)
        throw UsageError(prefix + "--move-px needs --stop-on-input");
    if (invocation.files.size() < info.files.size())
        throw UsageError(prefix + "missing " + std::string(info.files[invocation.files.size()]) +
                         " (usage: " + UsageLine(info) + ")");
    for (std::string_view option : info.requiredOptions)
        if (!wasGiven(option))
            throw UsageError(prefix + "missing " + std::string(option) +
                             " (usage: " + UsageLine(info) + ")");
    if (invocation.tool.fromMs > invocation.tool.toMs)
        throw UsageError(prefix + "--to: " + std::to_string(invocation.tool.toMs) +
                         " is before --from " + std::to_string(invocation.tool.fromMs));
    return invocation;
}

std::string HelpText(std::optional<Command> command) {
    if (command) {
        const CommandInfo& info = InfoOf(*command);
        std::string summary(info.summary);
        summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
        std::string text =
            "Usage: " + UsageLine(info) + "\n" + summary + ".\n\n" + std::string(info.details);
        if (*command == Command::Dump || *command == Command::Compile)
            text.append("\n").append(TextFormGrammar);
        return text;
    }
    std::string text = "Usage: belvo-rec COMMAND ARGUMENTS [OPTIONS]\n"
                       "Inspect, edit, check, play and record Belvo's .rec files.\n\nCommands:\n";
    for (const CommandInfo& info : Commands())
        text += "  " + UsageLine(info) + "\n      " + std::string(info.summary) + "\n";
    text += "\nEvery command also takes --help and --version. Exit status: 0 done, 1 failed (or\n"
            "check found something), 2 the command line is wrong or asks for what this desktop\n"
            "cannot do, 3 play was cancelled by you, 4 play stopped because you took over,\n"
            "5 play --verify found differences.\n\n";
    return text + TextFormGrammar;
}

std::string VersionText() {
    return "belvo-rec (" BELVO_PRODUCT_TITLE "), version " BELVO_FILE_VERSION "\n";
}
