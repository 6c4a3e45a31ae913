// belvo-rec: inspect, edit, check, play and record Belvo's recordings from a terminal.
// Exit status: see ExitStatus; every error is one line on the standard error stream.
#include "cli/command_line.h"
#include "cli/desktop_commands.h"
#include "cli/file_commands.h"
#include "cli/program_arguments.h"
#include "cli/recording_tools/tool_commands.h"

#include <exception>
#include <iostream>

namespace {

// Only check returns a status of its own; the other commands return 0 when they return at all, and
// their failures arrive as exceptions that main turns into an exit status.
int Run(const Invocation& invocation) {
    switch (*invocation.command) {
    case Command::Dump:
        DumpCommand(invocation.files[0], std::cout);
        return 0;
    case Command::Compile:
        CompileCommand(invocation.files[0], invocation.files[1]);
        return 0;
    case Command::Check:
        return CheckCommand(invocation.files[0], std::cout);
    case Command::Play:
        PlayCommand(invocation, std::cout);
        return 0;
    case Command::Record:
        RecordCommand(invocation, std::cout);
        return 0;
    case Command::Info:
    case Command::Cut:
    case Command::Concat:
    case Command::CapIdle:
    case Command::ThinMoves:
    case Command::Repair:
        RunRecordingTool(invocation, std::cout);
        return 0;
    }
    // Reached only for a command value that none of the cases above names.
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = ProgramArguments(argc, argv);
    Invocation invocation;
    try {
        invocation = ParseCommandLine(args);
    } catch (const UsageError& e) {
        std::cerr << "belvo-rec: " << e.what() << '\n';
        return ExitUsage;
    }
    // Help and version are written without running any command, and exit with 0.
    if (invocation.action == Invocation::Action::ShowHelp) {
        std::cout << HelpText(invocation.command);
        return 0;
    }
    if (invocation.action == Invocation::Action::ShowVersion) {
        std::cout << VersionText();
        return 0;
    }
    try {
        const int status = Run(invocation);
        // Flushing before testing the stream makes a write failure still held in the buffer show
        // up here as an error with a status, not pass unnoticed at exit.
        std::cout.flush();
        if (!std::cout)
            throw Exception("cannot write to the standard output");
        return status;
    } catch (const UsageError& e) {
        std::cerr << "belvo-rec: " << e.what() << '\n';
        return ExitUsage;
    } catch (const StatusError& e) {
        // What the command already wrote is flushed first, so it stays ahead of the error line
        // where both streams reach the same terminal.
        std::cout.flush();
        std::cerr << "belvo-rec: " << e.what() << '\n';
        return e.Status();
    } catch (const std::exception& e) {
        std::cout.flush();
        std::cerr << "belvo-rec: " << e.what() << '\n';
        return ExitFailed;
    }
}
