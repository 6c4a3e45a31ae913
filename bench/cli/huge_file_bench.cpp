// belvo-rec check, dump and the toolkit (info, cut, concat, cap-idle, thin-moves, repair) on
// recordings of 100 MiB and 1 GiB (the largest it loads): wall time, CPU time and peak memory
// of the program, as a user runs it, the text going to /dev/null. The recordings are pointer moves
// a millisecond apart, written into a folder of the benchmark's own and removed afterwards. Usage:
// huge_file_bench PATH_TO_BELVO_REC [FOLDER]
#include "child_process.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void WriteRecording(const std::string& path, std::uint64_t bytes) {
    std::ofstream out(path, std::ios::binary);
    std::vector<char> block(20 * 4096);
    std::uint32_t time = 0;
    for (std::uint64_t written = 0; written < bytes; written += block.size()) {
        for (std::size_t at = 0; at < block.size(); at += 20, ++time) {
            const std::uint32_t fields[5] = {0x0200, 100, 200, time, 0};
            for (int field = 0; field < 5; ++field)
                for (int byte = 0; byte < 4; ++byte)
                    block[at + 4 * field + byte] = static_cast<char>(fields[field] >> (8 * byte));
        }
        out.write(block.data(), static_cast<std::streamsize>(
                                    std::min<std::uint64_t>(block.size(), bytes - written)));
    }
}

double Seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: huge_file_bench PATH_TO_BELVO_REC [FOLDER]\n");
        return 2;
    }
    const std::string program = argv[1];
    const std::filesystem::path folder =
        argc > 2 ? argv[2] : std::filesystem::temp_directory_path();
    const std::string path = folder / "belvo-huge-bench.rec";
    for (const std::uint64_t mib : {100u, 1024u}) {
        // Whole records, just under the limit for the largest.
        const std::uint64_t bytes = (mib << 20) / 20 * 20;
        WriteRecording(path, bytes);
        const std::string out = folder / "belvo-huge-bench-out.rec";
        const std::vector<std::vector<std::string>> commands = {
            {"check", path},
            {"dump", path},
            {"info", path},
            {"cut", path, out, "--from", "1000", "--to", "4000000"},
            // Two of the largest make one too large to load, which concat refuses at its end.
            {"concat", path, path, out},
            {"cap-idle", path, out, "--max", "0"},
            {"thin-moves", path, out, "--px", "1", "--ms", "1"},
            {"repair", path, out},
        };
        for (const std::vector<std::string>& args : commands) {
            const std::string& command = args[0];
            const auto start = std::chrono::steady_clock::now();
            ChildProcess run(program, args,
                             ChildSetup{.folder = {}, .input = {}, .output = "/dev/null"});
            const int status = run.Wait(std::chrono::minutes(30));
            const double wall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const rusage& usage = run.Usage();
            std::printf(
                "%-10s %5llu MiB: status %d, %.1f s wall, %.1f s CPU, peak memory %.1f MB\n",
                command.c_str(), static_cast<unsigned long long>(mib), status, wall,
                Seconds(usage.ru_utime) + Seconds(usage.ru_stime),
                double(usage.ru_maxrss) / 1024.0);
            std::fflush(stdout);
        }
    }
    std::filesystem::remove(path);
    std::filesystem::remove(folder / "belvo-huge-bench-out.rec");
    return 0;
}
