// Runs belvo-rec as a user does, in a fresh folder of its own, and keeps what it printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the program with these arguments in the folder; `redirections` are appended to
    // the shell command line as they are (e.g. "<in.txt", ">/dev/full").
    ProgramResult Run(const std::vector<std::string>& args, const std::string& redirections = "");

    std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
    void WriteFile(const std::string& name, const std::string& content) const;
    std::string ReadFile(const std::string& name) const;

    std::filesystem::path dir_;
};
