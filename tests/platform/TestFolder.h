#pragma once

#include "engine/util/FileBytes.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <string>

// A fresh folder per test, removed afterwards, so tests can run in parallel.
class TestFolder : public test_support::TempDir {
public:
    TestFolder() : test_support::TempDir("platform_") {}

    static std::string Read(const std::string& path) { return engine::FileBytes::Read(path).value_or(""); }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
};
