#include "cli/command_line.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

Invocation Parse(const Args& args) {
    return ParseCommandLine(args);
}

// What the command line is refused with, or "accepted".
std::string Refusal(const Args& args) {
    try {
        Parse(args);
        return "accepted";
    } catch (const UsageError& e) {
        return e.what();
    }
}

} // namespace

TEST(CommandLine, ReadsEachCommandWithItsFilesAndOptions) {
    Invocation dump = Parse({"dump", "a.rec"});
    EXPECT_EQ(dump.action, Invocation::Action::Run);
    EXPECT_EQ(dump.command, Command::Dump);
    EXPECT_EQ(dump.files, Args{"a.rec"});

    EXPECT_EQ(Parse({"compile", "-", "out.rec"}).files, (Args{"-", "out.rec"}));
    EXPECT_EQ(Parse({"check", "--", "-odd.rec"}).files, Args{"-odd.rec"});

    const Invocation play =
        Parse({"play", "--speed", "1", "a.rec", "--repeat=250", "--wait", "2.5"});
    EXPECT_EQ(play.command, Command::Play);
    EXPECT_EQ(play.files, Args{"a.rec"});
    EXPECT_EQ(play.speed, 1);
    EXPECT_EQ(play.repeat, 250);
    EXPECT_EQ(play.waitMs, 2500u);

    EXPECT_EQ(Parse({"play", "a.rec", "--backend", "wayland"}).backend, "wayland");
    EXPECT_EQ(Parse({"record", "--backend=x11", "a.rec"}).backend, "x11");

    const Invocation defaults = Parse({"play", "a.rec"});
    EXPECT_EQ(defaults.backend, "");
    EXPECT_EQ(defaults.speed, 100);
    EXPECT_EQ(defaults.repeat, 1);
    EXPECT_EQ(defaults.waitMs, 0u);
    EXPECT_FALSE(defaults.exact || defaults.receiptEach || defaults.json || defaults.verify ||
                 defaults.stopOnInput);
    EXPECT_EQ(defaults.lateMs, 50u);
    EXPECT_EQ(defaults.movePixels, 8);

    const Invocation watched = Parse({"play", "--verify", "--late=0", "a.rec", "--stop-on-input",
                                      "--move-px", "10000", "--exact", "--receipt", "--json"});
    EXPECT_TRUE(watched.verify && watched.stopOnInput && watched.exact && watched.receiptEach &&
                watched.json);
    EXPECT_EQ(watched.lateMs, 0u);
    EXPECT_EQ(watched.movePixels, 10000);

    struct Wait {
        const char* text;
        DWORD ms;
    };
    for (const Wait& w :
         {Wait{"0", 0}, Wait{"0.001", 1}, Wait{"3.25", 3250}, Wait{"86400", 86400000}})
        EXPECT_EQ(Parse({"record", "a.rec", "--wait", w.text}).waitMs, w.ms) << w.text;
}

TEST(CommandLine, HelpAndVersionWinOverTheRest) {
    const Invocation help = Parse({"--help"});
    EXPECT_EQ(help.action, Invocation::Action::ShowHelp);
    EXPECT_FALSE(help.command);
    EXPECT_EQ(Parse({"--version"}).action, Invocation::Action::ShowVersion);

    const Invocation playHelp = Parse({"play", "--speed", "7", "--help", "--speed", "0"});
    EXPECT_EQ(playHelp.action, Invocation::Action::ShowHelp);
    EXPECT_EQ(playHelp.command, Command::Play);
    EXPECT_EQ(Parse({"compile", "--version"}).action, Invocation::Action::ShowVersion);
}

TEST(CommandLine, RefusesWhatCannotRunAndNamesTheArgument) {
    struct Case {
        Args args;
        const char* message;
    };
    const Case cases[] = {
        {{}, "no command given (try belvo-rec --help)"},
        {{"replay", "a.rec"}, "unknown command \"replay\" (try belvo-rec --help)"},
        {{"--help", "play"}, "--help: unexpected argument \"play\""},
        {{"dump"}, "dump: missing FILE (usage: belvo-rec dump FILE)"},
        {{"compile", "a.txt"}, "compile: missing OUT (usage: belvo-rec compile TEXT OUT)"},
        {{"check", "a.rec", "b.rec"}, "check: unexpected argument \"b.rec\""},
        {{"dump", "--speed", "5", "a.rec"}, "dump: unknown option \"--speed\""},
        {{"record", "a.rec", "--repeat", "2"}, "record: unknown option \"--repeat\""},
        {{"play", "a.rec", "-s", "5"}, "play: unknown option \"-s\""},
        {{"play", "a.rec", "--speed"}, "play: --speed: missing value"},
        {{"play", "a.rec", "--backend", "mir"},
         "play: --backend: \"mir\" is not a desktop (x11 or wayland)"},
        {{"dump", "a.rec", "--backend", "x11"}, "dump: unknown option \"--backend\""},
        {{"play", "a.rec", "--speed", "0"}, "play: --speed: 0 is out of range 1..100"},
        {{"play", "a.rec", "--speed", "101"}, "play: --speed: 101 is out of range 1..100"},
        {{"play", "a.rec", "--speed=-5"}, "play: --speed: \"-5\" is not a whole number"},
        {{"play", "a.rec", "--speed", "5x"}, "play: --speed: \"5x\" is not a whole number"},
        {{"play", "a.rec", "--speed", "99999999999999999999"},
         "play: --speed: \"99999999999999999999\" is not a whole number"},
        {{"play", "a.rec", "--repeat", "0"}, "play: --repeat: 0 is out of range 1..250"},
        {{"play", "a.rec", "--repeat", "251"}, "play: --repeat: 251 is out of range 1..250"},
        {{"play", "a.rec", "--wait", "-1"},
         "play: --wait: \"-1\" is not a number of seconds (at most three decimals)"},
        {{"play", "a.rec", "--wait", "1."},
         "play: --wait: \"1.\" is not a number of seconds (at most three decimals)"},
        {{"play", "a.rec", "--wait", "0.0001"},
         "play: --wait: \"0.0001\" is not a number of seconds (at most three decimals)"},
        {{"record", "a.rec", "--wait", "86400.001"},
         "record: --wait: 86400.001 is out of range 0..86400 seconds"},
        {{"record", "a.rec", "--wait", "99999999999"},
         "record: --wait: 99999999999 is out of range 0..86400 seconds"},
        {{"play", "a.rec", "--verify=yes"}, "play: --verify: takes no value"},
        {{"play", "a.rec", "--late", "10"}, "play: --late needs --verify"},
        {{"play", "a.rec", "--verify", "--late", "60001"},
         "play: --late: 60001 is out of range 0..60000"},
        {{"play", "a.rec", "--move-px", "3"}, "play: --move-px needs --stop-on-input"},
        {{"record", "a.rec", "--exact"}, "record: unknown option \"--exact\""},
        // Seconds whose milliseconds no 64-bit number holds.
        {{"record", "a.rec", "--wait", "18446744073709552"},
         "record: --wait: 18446744073709552 is out of range 0..86400 seconds"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.args), c.message) << testing::PrintToString(c.args);
}

TEST(CommandLine, ReadsTheToolkitsFilesAndValues) {
    EXPECT_EQ(Parse({"info", "a.rec"}).command, Command::Info);
    const Invocation cut = Parse({"cut", "a.rec", "--from", "0", "b.rec", "--to=2147483647"});
    EXPECT_EQ(cut.command, Command::Cut);
    EXPECT_EQ(cut.files, (Args{"a.rec", "b.rec"}));
    EXPECT_EQ(cut.tool.fromMs, 0u);
    EXPECT_EQ(cut.tool.toMs, 2147483647u);
    EXPECT_EQ(Parse({"cut", "a", "b", "--from", "7", "--to", "7"}).tool.toMs, 7u);
    EXPECT_EQ(Parse({"concat", "a", "b", "c", "d", "out"}).files,
              (Args{"a", "b", "c", "d", "out"}));
    EXPECT_EQ(Parse({"cap-idle", "a", "b", "--max", "0"}).command, Command::CapIdle);
    const Invocation thin = Parse({"thin-moves", "a", "b", "--px", "65535", "--ms", "1"});
    EXPECT_EQ(thin.command, Command::ThinMoves);
    EXPECT_EQ(thin.tool.px, 65535u);
    EXPECT_EQ(thin.tool.ms, 1u);
    EXPECT_EQ(Parse({"repair", "a", "a"}).files, (Args{"a", "a"}));
}

TEST(CommandLine, RefusesToolkitValuesOutOfRangeOrNotWhole) {
    struct Case {
        Args args;
        const char* message;
    };
    const Case cases[] = {
        {{"concat", "a", "out"}, "concat: missing OUT (usage: belvo-rec concat A B... OUT)"},
        {{"cut", "a", "b", "--to", "5"},
         "cut: missing --from (usage: belvo-rec cut FILE OUT --from MS --to MS)"},
        {{"cut", "a", "b", "--from", "6", "--to", "5"}, "cut: --to: 5 is before --from 6"},
        {{"cut", "a", "b", "--from", "0", "--to", "2147483648"},
         "cut: --to: 2147483648 is out of range 0..2147483647"},
        {{"cut", "a", "b", "--from", "-1", "--to", "5"},
         "cut: --from: \"-1\" is not a whole number"},
        {{"cap-idle", "a", "b", "--max", "1.5"}, "cap-idle: --max: \"1.5\" is not a whole number"},
        {{"cap-idle", "a", "b"},
         "cap-idle: missing --max (usage: belvo-rec cap-idle FILE OUT "
         "--max MS)"},
        {{"thin-moves", "a", "b", "--px", "0", "--ms", "5"},
         "thin-moves: --px: 0 is out of range 1..65535"},
        {{"thin-moves", "a", "b", "--px", "3", "--ms", "0"},
         "thin-moves: --ms: 0 is out of range 1..2147483647"},
        {{"repair", "a", "b", "c"}, "repair: unexpected argument \"c\""},
        {{"repair", "a", "b", "--max", "5"}, "repair: unknown option \"--max\""},
        {{"play", "a.rec", "--from", "5"}, "play: unknown option \"--from\""},
        {{"info", "a.rec", "b.rec"}, "info: unexpected argument \"b.rec\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.args), c.message) << testing::PrintToString(c.args);
}
