#pragma once

#include <map>
#include <string>
#include <string_view>

namespace server {

// Reads an "application/x-www-form-urlencoded" text ("a=1&b=x%2By") into
// name-value pairs, decoding each value straight into its place.
class FormText {
public:
    using Fields = std::map<std::string, std::string>;

    // Adds the fields of text to fields; a name already there keeps its
    // first value.
    static void Parse(std::string_view text, Fields& fields);
    // The same, with the longest value decoded inside text's own buffer and
    // moved into fields: an upload's save data is held only once.
    static void ParseInPlace(std::string&& text, Fields& fields);
    // Percent-decoding, with "+" read as a space as form encoding has it.
    static std::string Decode(std::string_view text);
};

} // namespace server
