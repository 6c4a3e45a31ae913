/*
 * Implements ProgramTest: every test points DISPLAY at a display that does not exist, and Run
 * starts the program in the fixture's folder, waits up to 60 s and keeps its status and both
 * outputs.
 */
#include "program_runner.h"

#include "child_process.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

void ProgramTest::SetUp() {
    // Whatever goes wrong, the program never reaches the desktop the tests were started from.
    setenv("DISPLAY", ":64999", 1);
}

ProgramResult ProgramTest::Run(const std::vector<std::string>& args,
                               const std::string& redirection) {
    ChildSetup setup{folder_.Path().string(), "", ""};
    if (!redirection.empty())
        (redirection[0] == '<' ? setup.input : setup.output) = redirection.substr(1);
    ChildProcess program(BELVO_REC_PROGRAM, args, setup);
    ProgramResult result;
    // A program that runs past 60 s is not waited on any longer.
    result.status = program.Wait(std::chrono::seconds(60));
    result.out = program.Out();
    result.err = program.Err();
    return result;
}

void ProgramTest::WriteFile(const std::string& name, const std::string& content) const {
    std::ofstream(Path(name), std::ios::binary) << content;
}

std::string ProgramTest::ReadFile(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
