#pragma once

#include "tests/support/TempDir.h"

// A fresh folder per test, removed afterwards, so tests can run in parallel.
class TempDir : public test_support::TempDir {
public:
    TempDir() : test_support::TempDir("engine_util_") {}
};
