#pragma once

#include <array>
#include <string>

namespace content_check {

// The `Character` member names, number n at index n - 1.
inline const std::array<std::string, 12> kCharacterNames = {
    "Chara1Quellin", "Chara2Dravisk", "Chara3Ombrel", "Chara4Quellin", "Chara5Fennick", "Chara6Grallow",
    "Chara7Wyndel",  "Chara8Parvo",   "Chara9Lisket", "Chara10Corvey", "Chara11Idrane", "Chara12Ebbert",
};

} // namespace content_check
