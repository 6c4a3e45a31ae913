// The program as a user runs it: exit statuses, one-line errors, files written or not.
#include "child_process.h"
#include "program_runner.h"
#include "small_file_system.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A key press, a mouse move and a 3-byte incomplete record.
const std::string Recording = std::string("\x00\x01\x00\x00\x41\x1E\x00\x00\x1E\x00\x00\x00"
                                          "\x10\x00\x00\x00\x00\x00\x00\x00"
                                          "\x00\x02\x00\x00\x64\x00\x00\x00\xC8\x00\x00\x00"
                                          "\x20\x00\x00\x00\x00\x00\x00\x00"
                                          "\x01\x02\x03",
                                          43);

using CliProgram = ProgramTest;

} // namespace

// The text from dump compiles back to the same 43 bytes, the 3-byte partial tail included, and a
// hand-edited copy given on the standard input compiles too.
TEST_F(CliProgram, DumpEditCompileRoundTrip) {
    WriteFile("a.rec", Recording);
    const ProgramResult dump = Run({"dump", "a.rec"});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.err, "");
    EXPECT_NE(dump.out.find("WM_MOUSEMOVE"), std::string::npos) << dump.out;

    WriteFile("a.txt", dump.out);
    ASSERT_EQ(Run({"compile", "a.txt", "b.rec"}).status, 0);
    EXPECT_EQ(ReadFile("b.rec"), Recording);
    // A recording holds whatever was typed: a new file is its owner's alone.
    EXPECT_EQ(std::filesystem::status(Path("b.rec")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // From the standard input, as in a pipe, with a hand edit: the move goes to 101,200.
    std::string edited = dump.out;
    // In the dump the move's x is "0x00000064", 10 characters, and it is replaced by the decimal
    // 101.
    edited.replace(edited.find("0x00000064"), 10, "101");
    WriteFile("edited.txt", edited);
    ASSERT_EQ(Run({"compile", "-", "c.rec"}, "<edited.txt").status, 0);
    std::string expected = Recording;
    // The second record starts at byte 20 and its paramL at byte 24, so only that byte changes,
    // from 100 to 101.
    expected[24] = 101;
    EXPECT_EQ(ReadFile("c.rec"), expected);
}

TEST_F(CliProgram, CompileWritesNothingWhenALineDoesNotParse) {
    WriteFile("bad.txt", "0 WM_KEYDOWN 1 2 3\n1 WM_KEYDOWN 1 2\n");
    ProgramResult result = Run({"compile", "bad.txt", "new.rec"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "belvo-rec: bad.txt:2: expected hwnd (a number from 0 to 4294967295, "
                          "0x-hexadecimal or negative decimal), found the end of the line\n");
    EXPECT_FALSE(std::filesystem::exists(Path("new.rec")));

    WriteFile("old.rec", Recording);
    result = Run({"compile", "-", "old.rec"}, "<bad.txt");
    // From the standard input the error names "standard input", and the recording already at the
    // output keeps its bytes.
    EXPECT_EQ(result.err.substr(0, 32), "belvo-rec: standard input:2: exp");
    EXPECT_EQ(ReadFile("old.rec"), Recording);
}

TEST_F(CliProgram, CompileAndTheToolkitOnAFullDiskFailAndKeepTheOldFile) {
    const SmallFileSystem disk;
    // Without a small file system to fill, the test is skipped and the reason is given.
    if (!disk.Unavailable().empty())
        GTEST_SKIP() << disk.Unavailable();
    const std::string old = disk / "macro.rec";
    std::ofstream(old, std::ios::binary) << Recording;
    // After Fill the disk has no room, so writing the output must fail and the old file must be
    // left whole.
    disk.Fill();
    WriteFile("new.txt", "0 WM_KEYDOWN 1 2 3\n");
    // The first 40 bytes are the two whole records, without the partial tail.
    WriteFile("a.rec", Recording.substr(0, 40));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"compile", "new.txt", old}, {"concat", "a.rec", "a.rec", old}}) {
        SCOPED_TRACE(args[0]);
        const ProgramResult result = Run(args);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err,
                  "belvo-rec: Cannot write file " + old + ": No space left on device\n");
        std::ifstream kept(old, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), Recording);
    }
}

// Names in another encoding than UTF-8 (here Latin-1) are bytes like any other.
TEST_F(CliProgram, FileNamesThatAreNotUtf8AreUsedAsGiven) {
    const std::string cafe = "caf\xe9.rec";
    WriteFile(cafe, Recording);
    const ProgramResult check = Run({"check", cafe});
    EXPECT_EQ(check.status, 1) << check.err;
    // The 43 bytes hold a partial tail, so check reports it and exits 1; its output starts with
    // the name exactly as given.
    EXPECT_EQ(check.out.rfind(cafe + ": its length, 43 bytes,", 0), 0u) << check.out;

    const ProgramResult dump = Run({"dump", cafe});
    ASSERT_EQ(dump.status, 0) << dump.err;
    WriteFile("d\xe9j\xe0.txt", dump.out);
    const ProgramResult compile = Run({"compile", "d\xe9j\xe0.txt", "d\xe9j\xe0.rec"});
    EXPECT_EQ(compile.status, 0) << compile.err;
    EXPECT_EQ(ReadFile("d\xe9j\xe0.rec"), Recording);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Exactly the three files exist, each under the name the test gave it, so no name was changed
    // on the way.
    EXPECT_EQ(names, (std::vector<std::string>{cafe, "d\xe9j\xe0.rec", "d\xe9j\xe0.txt"}));
}

TEST_F(CliProgram, CheckExitsWithOneWhenItFindsSomething) {
    WriteFile("partial.rec", Recording);
    ProgramResult result = Run({"check", "partial.rec"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out.rfind("partial.rec: its length, 43 bytes,", 0), 0u) << result.out;

    // Bytes 20 to 39 are the move alone, one whole record with nothing to report.
    WriteFile("clean.rec", Recording.substr(20, 20));
    result = Run({"check", "clean.rec"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "clean.rec: 1 records, nothing to report\n");

    WriteFile("empty.rec", "");
    result = Run({"check", "empty.rec"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "empty.rec: the recording is empty\n");
}

TEST_F(CliProgram, ErrorsAreOneLineWithTheirExitStatus) {
    struct Case {
        std::vector<std::string> args;
        std::string redirections;
        int status;
        std::string err;
    };
    WriteFile("a.rec", Recording);
    WriteFile("a.txt", "0 WM_KEYUP 1 2 3\n");
    std::filesystem::create_directory(Path("folder"));
    // Usage mistakes exit with 2 and failures at run time with 1, each with a single line on the
    // standard error.
    const Case cases[] = {
        {{}, "", 2, "belvo-rec: no command given (try belvo-rec --help)\n"},
        {{"dump"}, "", 2, "belvo-rec: dump: missing FILE (usage: belvo-rec dump FILE)\n"},
        {{"play", "a.rec", "--speed", "0"},
         "",
         2,
         "belvo-rec: play: --speed: 0 is out of range 1..100\n"},
        {{"record", "a.rec", "--wait", "x"},
         "",
         2,
         "belvo-rec: record: --wait: \"x\" is not a number of seconds (at most three "
         "decimals)\n"},
        {{"dump", "missing.rec"}, "", 1, "belvo-rec: Cannot open file missing.rec\n"},
        {{"check", "missing.rec"}, "", 1, "belvo-rec: Cannot open file missing.rec\n"},
        {{"compile", "missing.txt", "out.rec"}, "", 1, "belvo-rec: Cannot open file missing.txt\n"},
        {{"compile", "a.txt", "folder"}, "", 1, "belvo-rec: Cannot create file folder\n"},
        {{"play", "missing.rec"}, "", 1, "belvo-rec: Cannot open file missing.rec\n"},
        // Refused before anything is recorded, rather than losing the recording.
        {{"record", "folder"}, "", 1, "belvo-rec: Cannot create file folder\n"},
        {{"record", "missing/a.rec"}, "", 1, "belvo-rec: Cannot create file missing/a.rec\n"},
        {{"record", "a.rec/b.rec"}, "", 1, "belvo-rec: Cannot create file a.rec/b.rec\n"},
        {{"dump", "a.rec"}, ">/dev/full", 1, "belvo-rec: cannot write to the standard output\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args) + c.redirections);
        const ProgramResult result = Run(c.args, c.redirections);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.err);
    }
}

// The display is checked and refused before the recording is touched, so a.rec keeps its bytes.
TEST_F(CliProgram, PlayAndRecordSayWhichDisplayIsMissing) {
    WriteFile("a.rec", Recording);
    // The fixture's DISPLAY names a display that does not exist.
    for (const char* command : {"play", "record"}) {
        SCOPED_TRACE(command);
        const ProgramResult result = Run({command, "a.rec"});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "belvo-rec: cannot open display \":64999\"\n");
    }
    // Without DISPLAY the error says it is not set instead of naming a display.
    unsetenv("DISPLAY");
    const ProgramResult result = Run({"play", "a.rec"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "belvo-rec: no X display (DISPLAY is not set)\n");
    EXPECT_EQ(ReadFile("a.rec"), Recording);
}

TEST_F(CliProgram, HelpAndVersionOnTheProgramAndEachCommand) {
    const ProgramResult version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "belvo-rec (Belvo s1.1), version 1.1.0.0\n");
    const ProgramResult help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("partial BYTE"), std::string::npos) << "the text form's grammar";
    // Each command answers --version as the program does, and its --help starts with its own usage
    // line.
    for (const char* command : {"dump", "compile", "check", "play", "record", "info", "cut",
                                "concat", "cap-idle", "thin-moves", "repair"}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(Run({command, "--version"}).out, version.out);
        const ProgramResult commandHelp = Run({command, "--help"});
        EXPECT_EQ(commandHelp.status, 0);
        EXPECT_EQ(commandHelp.out.rfind(std::string("Usage: belvo-rec ") + command, 0), 0u);
    }
}

// A recording of 96 MiB, the largest being 1 GiB: pointer moves a millisecond apart.
void WriteHugeRecording(const std::filesystem::path& path) {
    // 96 MiB of 20-byte records is 5,033,164 records, whose times in ms are their indexes.
    constexpr std::size_t Records = 96 * (1 << 20) / 20;
    std::ofstream big(path, std::ios::binary);
    std::string record(20, '\0');
    // The message is stored little-endian in bytes 0 to 3, so byte 1 set to 0x02 gives 0x0200; the
    // time goes in bytes 12 to 15.
    record[1] = 0x02; // WM_MOUSEMOVE
    for (std::size_t i = 0; i < Records; ++i) {
        const auto time = static_cast<std::uint32_t>(i);
        for (int byte = 0; byte < 4; ++byte)
            record[12 + byte] = static_cast<char>(time >> (8 * byte));
        big.write(record.data(), 20);
    }
}

// Runs the program on the huge recording and expects its peak resident memory (in KiB) to
// be a few megabytes beside the program itself, far below the file's size.
void ExpectAFewMegabytes(const std::vector<std::string>& args) {
    SCOPED_TRACE(testing::PrintToString(args));
    ChildProcess program(BELVO_REC_PROGRAM, args,
                         ChildSetup{.folder = {}, .input = {}, .output = "/dev/null"});
    EXPECT_EQ(program.Wait(std::chrono::minutes(10)), 0) << program.Err();
    // ru_maxrss is in KiB, so the limit is 48 MiB, half of the file.
    EXPECT_LT(program.Usage().ru_maxrss, 48 * 1024);
}

// Checking and dumping it reads it piece by piece, so memory does not grow with the file.
TEST_F(CliProgram, CheckAndDumpOfAHugeRecordingStayWithinAFewMegabytes) {
    WriteHugeRecording(Path("big.rec"));
    for (const std::string command : {"check", "dump"})
        ExpectAFewMegabytes({command, Path("big.rec")});
}

// The toolkit reads it piece by piece and writes its new recording as it goes.
TEST_F(CliProgram, TheToolkitOnAHugeRecordingStaysWithinAFewMegabytes) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "twelve passes over 96 MiB take minutes under the sanitizers, whose own "
                    "memory is no measure of the program's; the ordinary build runs it";
#endif
    WriteHugeRecording(Path("big.rec"));
    const std::string big = Path("big.rec");
    const std::string out = Path("out.rec");
    ExpectAFewMegabytes({"info", big});
    ExpectAFewMegabytes({"cut", big, out, "--from", "1000", "--to", "4000000"});
    // The records whose times run from 1000 to 4,000,000 ms, both ends kept, are 3,999,001.
    EXPECT_EQ(std::filesystem::file_size(out), 3999001u * 20);
    ExpectAFewMegabytes({"concat", big, big, out});
    // Concat of the file with itself holds every record twice.
    EXPECT_EQ(std::filesystem::file_size(out), 2 * std::filesystem::file_size(big));
    ExpectAFewMegabytes({"cap-idle", big, out, "--max", "0"});
    ExpectAFewMegabytes({"thin-moves", big, out, "--px", "1", "--ms", "1"});
    // Repair writes over its own input.
    ExpectAFewMegabytes({"repair", big, big});
    EXPECT_EQ(std::filesystem::file_size(out), std::filesystem::file_size(big));
}

TEST_F(CliProgram, TheToolkitWritesAsCompileDoes) {
    WriteFile("a.rec", Recording);
    const ProgramResult info = Run({"info", "a.rec"});
    EXPECT_EQ(info.status, 0) << info.err;
    // The key A press is never released, so info reports it as held at the end.
    EXPECT_NE(info.out.find("held at the end: key A\n"), std::string::npos) << info.out;

    // A new file is its owner's alone; the input may be the output.
    const ProgramResult repair = Run({"repair", "a.rec", "new.rec"});
    EXPECT_EQ(repair.status, 0) << repair.err;
    EXPECT_EQ(std::filesystem::status(Path("new.rec")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(Run({"check", "new.rec"}).status, 0);
    // The span from 0 to 16 ms keeps the key press at 16, drops the move at 32 and the partial
    // tail, and adds a release with the press's fields and its message changed to WM_KEYUP.
    EXPECT_EQ(Run({"cut", "a.rec", "a.rec", "--from", "0", "--to", "16"}).status, 0);
    // The key press and its release (WM_KEYUP) at the span's end.
    EXPECT_EQ(ReadFile("a.rec"), Recording.substr(0, 20) + "\x01\x01" + Recording.substr(2, 18));

    // Refused with the usage status, and a failure writes nothing.
    WriteFile("late.rec", std::string(12, '\0') + "\xFF\xFF\xFF\xFF" + std::string(4, '\0'));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"cap-idle", "new.rec", "out.rec", "--max", "2.5"},
         2,
         "belvo-rec: cap-idle: --max: \"2.5\" is not a whole number\n"},
        {{"concat", "new.rec", "late.rec", "out.rec"},
         1,
         "belvo-rec: late.rec: record 1 (4294967295 ms) would lie at 4294967327 ms after the "
         "recordings before it, past the largest time a recording plays in order (2147483647 "
         "ms)\n"},
        {{"thin-moves", "missing.rec", "out.rec", "--px", "2", "--ms", "3"},
         1,
         "belvo-rec: Cannot open file missing.rec\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const ProgramResult result = Run(c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.err, c.err);
        // No case leaves an output file, whatever its exit status.
        EXPECT_FALSE(std::filesystem::exists(Path("out.rec")));
    }
}

// Two recordings of 600 MiB (sparse files, unknown messages at 0 ms) make one that Belvo
// would not load.
TEST_F(CliProgram, ConcatRefusesARecordingLargerThanBelvoLoads) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the program reads 1 GiB record by record, which takes minutes under the "
                    "sanitizers; the ordinary build runs it";
#endif
    for (const char* name : {"a.rec", "b.rec"})
        std::ofstream(Path(name), std::ios::binary);
    // Each file is 600 MiB of zero bytes, so the two together come to 1200 MiB, more than 1 GiB.
    std::filesystem::resize_file(Path("a.rec"), 600 << 20);
    std::filesystem::resize_file(Path("b.rec"), 600 << 20);
    const ProgramResult result = Run({"concat", "a.rec", "b.rec", "out.rec"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "belvo-rec: Cannot write file out.rec: it would be larger than 1 GiB\n");
    // The refusal leaves no partial output behind.
    EXPECT_FALSE(std::filesystem::exists(Path("out.rec")));
}
