#include "program_runner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

void ProgramTest::SetUp() {
    // Whatever goes wrong, the program never reaches the desktop the tests were started from.
    setenv("DISPLAY", ":64999", 1);
    char pattern[] = "/tmp/belvo-rec-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
}

void ProgramTest::TearDown() {
    std::filesystem::remove_all(dir_);
}

ProgramResult ProgramTest::Run(const std::vector<std::string>& args,
                               const std::string& redirections) {
    std::string command = "cd " + Quoted(dir_.string()) + " && " + Quoted(BELVO_REC_PROGRAM);
    for (const std::string& arg : args)
        command.append(" ").append(Quoted(arg));
    command += " >.stdout 2>.stderr " + redirections;
    const int raw = std::system(command.c_str());
    ProgramResult result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadFile(".stdout");
    result.err = ReadFile(".stderr");
    std::filesystem::remove(Path(".stdout"));
    std::filesystem::remove(Path(".stderr"));
    return result;
}

void ProgramTest::WriteFile(const std::string& name, const std::string& content) const {
    std::ofstream(Path(name), std::ios::binary) << content;
}

std::string ProgramTest::ReadFile(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
