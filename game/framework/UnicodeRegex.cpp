/*
 * Compiles a pattern once with PCRE2 and runs it against UTF-8 strings. The constructor keeps the
 * compiled code, IsMatch reads it with match data made for each call, and the destructor frees it.
 * A pattern that does not compile is logged and leaves the code null, after which IsMatch answers
 * false.
 */
#include "game/framework/UnicodeRegex.h"

#include "engine/util/Log.h"

// Must precede pcre2.h, which picks the 8-bit functions by it.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace game {

struct UnicodeRegex::Code {
    pcre2_code* code = nullptr;
};

UnicodeRegex::UnicodeRegex(std::string_view pattern) : code_(std::make_unique<Code>()) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr);
    if (!code_->code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        engine::Log::Error("bad pattern " + std::string(pattern) + ": " +
                           reinterpret_cast<const char*>(message));
    }
}

UnicodeRegex::~UnicodeRegex() {
    if (code_->code) {
        pcre2_code_free(code_->code);
    }
}

bool UnicodeRegex::IsMatch(std::string_view text) const {
    if (!code_->code) {
        return false;
    }
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_->code, nullptr);
    const int rc =
        pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data, nullptr);
    pcre2_match_data_free(data);
    // Negative results cover both no match and errors.
    return rc >= 0;
}

} // namespace game
