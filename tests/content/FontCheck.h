#pragma once

#include <set>
#include <string>

#include "tests/content/ContentFiles.h"

namespace content_check {

// The characters of "infos/TextFont/TextFontData" (line breaks are not characters).
std::set<char32_t> ReadFontList(const std::string& text);

// Every text in tree must use only characters of the font list.
void CheckFontCoverage(const std::string& file, const Json& tree, const std::set<char32_t>& font,
                       Faults& faults);

} // namespace content_check
