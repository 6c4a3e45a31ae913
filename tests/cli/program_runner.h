// Runs belvo-rec as a user does, in a fresh folder of its own, and keeps what it printed.
#pragma once

#include "temporary_folder.h"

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

    // Runs the program with these arguments in the folder, its standard input or output
    // taken from a file when `redirection` says so, as a shell would: "<in.txt", ">/dev/full".
    ProgramResult Run(const std::vector<std::string>& args, const std::string& redirection = "");

    std::filesystem::path Path(const std::string& name) const { return folder_.Path() / name; }
    void WriteFile(const std::string& name, const std::string& content) const;
    std::string ReadFile(const std::string& name) const;

    TemporaryFolder folder_;
};
