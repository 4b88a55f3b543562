/*
 * Gives each test its own data folder and points the engine's paths at it, so that files written
 * by one test are not seen by the next. Derived fixtures call this SetUp before touching files and
 * this TearDown last, since it deletes the whole folder.
 */
#pragma once

#include "engine/util/AppPaths.h"
#include "engine/util/FileBytes.h"
#include "engine/util/Log.h"
#include "engine/util/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace game::test {

// A unique temporary data folder per test, set as the app's data folder,
// with fixed company and product names.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "fwtest-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern then holds the real folder
        // name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        dataDir_ = root_ + "/data";
        std::filesystem::create_directories(dataDir_);
        engine::AppPaths::SetDataDir(dataDir_);
        engine::Settings::Current().Set("/companyName", "TestCo");
        engine::Settings::Current().Set("/productName", "TestGame");
        engine::Log::SetCapture(true);
        engine::Log::ClearCapture();
    }
    void TearDown() override {
        engine::Log::SetCapture(false);
        // With an error code remove_all does not throw, so a failed cleanup does not fail the
        // test.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        engine::AppPaths::Reset();
    }

    static std::string ReadFile(const std::string& path) {
        // A file that cannot be read gives the same empty string as an empty file.
        return engine::FileBytes::Read(path).value_or("");
    }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string root_;
    std::string dataDir_;
};

} // namespace game::test
