// The INI file's tests: a file in a folder of the test's own, and what a write raises.
#pragma once

#include "base/exception.h"
#include "storage/ini_file.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

class IniFileTest : public testing::Test {
protected:
    std::string Error(const std::string& fileName, std::string_view value = "/x.rec") {
        try {
            IniFile(fileName).WriteString("LastFile", "1", value);
        } catch (const Exception& e) {
            return e.what();
        }
        return "no error";
    }

    TemporaryFolder folder;
    const std::string path = folder / "Belvo.ini";
};
