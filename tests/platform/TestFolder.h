#pragma once

#include "tests/support/TempDir.h"

#include <fstream>
#include <sstream>
#include <string>

// A fresh folder per test, removed afterwards, so tests can run in parallel.
class TestFolder : public test_support::TempDir {
public:
    TestFolder() : test_support::TempDir("platform_") {}

    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }
    static void Write(const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
};
