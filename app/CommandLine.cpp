/*
 * Turns the argument list into AppOptions, stopping at the first bad argument with a message in
 * ParseResult::error. Parse walks the list once, and flags with a value consume the following
 * entry through a local helper. The two number parsers accept a text only if it is used up to its
 * end, so a half-numeric value is an error and not a truncated number. Options already read stay
 * in the result after an error, so callers have to test ok() first.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace app {
namespace {

// strtod stops at the first character it can't use, so "1.5x" leaves end at 'x' and is refused.
// The finite check drops "inf", "nan" and overflows such as "1e999".
bool ParseDouble(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// from_chars takes neither leading spaces nor a plus sign, and reports a value beyond 64 bits
// through ec. For "12a" it succeeds but ptr stops at 'a', before last, so the text is refused.
bool ParseInt(const std::string& text, std::int64_t& out) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto [ptr, ec] = std::from_chars(first, last, out);
    return !text.empty() && ec == std::errc() && ptr == last;
}

} // namespace

std::string CommandLine::Usage() {
    return "usage: chat_romance [--headless] [--data-dir DIR] [--settings FILE] [--backend URL]\n"
           "                    [--seconds S | --frames N] [--dt SECONDS] [--seed N] [--screenshot FILE]\n"
           "                    [--script FILE] [--demo] [--story-stage] [--backend-stage] "
           "[--download-scene] [--skip-title]\n";
}

ParseResult CommandLine::Parse(const std::vector<std::string>& args) {
    ParseResult result;
    AppOptions& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves i onto the value, so the loop's own increment then passes it. The value isn't
        // checked for looking like a flag: "--settings --demo" takes "--demo" as the file name.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                result.error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--demo") {
            o.demo = true;
        } else if (flag == "--story-stage") {
            o.storyStage = true;
        } else if (flag == "--backend-stage") {
            o.backendStage = true;
        } else if (flag == "--download-scene") {
            o.downloadScene = true;
        } else if (flag == "--skip-title") {
            o.skipTitle = true;
        } else if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--data-dir" || flag == "--settings" || flag == "--backend" ||
                   flag == "--screenshot" || flag == "--script") {
            if (!value(v)) {
                return result;
            }
            if (v.empty()) {
                result.error = flag + " needs a non-empty value";
                return result;
            }
            // A reference to the chosen option, so the assignment below writes into the result
            // itself. A repeated flag overwrites the earlier value.
            auto& target = flag == "--data-dir"     ? o.dataDir
                           : flag == "--settings"   ? o.settingsFile
                           : flag == "--backend"    ? o.backendUrl
                           : flag == "--screenshot" ? o.screenshot
                                                    : o.script;
            target = v;
        } else if (flag == "--seconds" || flag == "--dt") {
            if (!value(v)) {
                return result;
            }
            double d = 0.0;
            // Zero is refused for both flags, and a frame step may be at most 10 seconds: "--dt
            // 10" passes, "--dt 10.5" does not.
            if (!ParseDouble(v, d) || d <= 0.0 || (flag == "--dt" && d > 10.0)) {
                result.error = flag + " needs a positive number of seconds, not '" + v + "'";
                return result;
            }
            if (flag == "--seconds") {
                o.seconds = d;
            } else {
                o.dt = static_cast<float>(d);
            }
        } else if (flag == "--frames" || flag == "--seed") {
            if (!value(v)) {
                return result;
            }
            std::int64_t n = 0;
            // Zero is allowed here, unlike for the second-based flags; a negative seed is refused
            // just as a negative frame count is.
            if (!ParseInt(v, n) || n < 0) {
                result.error = flag + " needs a whole number, not '" + v + "'";
                return result;
            }
            (flag == "--frames" ? o.frames : o.seed) = n;
        } else {
            result.error = "unknown argument '" + flag + "'";
            return result;
        }
    }
    // Tested after the loop so that the order of the two flags doesn't matter.
    if (o.seconds && o.frames) {
        result.error = "--seconds and --frames cannot be used together";
    }
    return result;
}

} // namespace app
