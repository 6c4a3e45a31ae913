/*
 * Dispatches the toolkit command from the parsed command line to its function, with inputs taken
 * from the files and the output from the last file.
 */
#include "cli/command_line.h"
#include "cli/recording_tools/tool_commands.h"

void RunRecordingTool(const Invocation& invocation, std::ostream& out) {
    const std::vector<std::string>& files = invocation.files;
    const Invocation::ToolValues& values = invocation.tool;
    // The command must be set before this is called, since it is dereferenced unchecked.
    switch (*invocation.command) {
    case Command::Info:
        InfoCommand(files[0], out);
        return;
    case Command::Cut:
        CutCommand(files[0], values.fromMs, values.toMs, files[1]);
        return;
    case Command::Concat:
        // Concat takes every file but the last as input; the last is the output.
        ConcatCommand({files.begin(), files.end() - 1}, files.back());
        return;
    case Command::CapIdle:
        CapIdleCommand(files[0], values.maxMs, files[1]);
        return;
    case Command::ThinMoves:
        ThinMovesCommand(files[0], values.px, values.ms, files[1]);
        return;
    case Command::Repair:
        RepairCommand(files[0], files[1]);
        return;
    // Any other command does nothing here.
    default:
        return;
    }
}
