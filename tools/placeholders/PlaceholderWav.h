#pragma once

#include "tools/placeholders/PlaceholderManifest.h"

#include <string>

namespace tools {

// Sounds as 16-bit mono WAV at 44.1 kHz: a sine tone, silence, or a chirp
// rising an octave; short fades keep tones from clicking.
class PlaceholderWav {
public:
    static constexpr int kRate = 44100;
    static std::string Make(const PlaceholderSound& sound);
};

} // namespace tools
