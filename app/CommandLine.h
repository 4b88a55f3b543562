#pragma once

#include "app/AppOptions.h"

#include <string>
#include <vector>

namespace app {

// The driver's flags: --headless, --data-dir DIR, --settings FILE,
// --backend URL, --seconds S, --frames N, --dt SECONDS, --screenshot FILE,
// --script FILE, --demo, --help.
class CommandLine {
public:
    static ParseResult Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

} // namespace app
