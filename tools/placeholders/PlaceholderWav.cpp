/*
 * Builds a complete WAV file in memory: a 44-byte header, then one 16-bit sample per frame. The
 * helpers append integers low byte first, as RIFF requires, whatever the host's byte order. The
 * frame count is settled first because the header sizes depend on it.
 */
#include "tools/placeholders/PlaceholderWav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tools {
namespace {

void U32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

void U16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

} // namespace

std::string PlaceholderWav::Make(const PlaceholderSound& sound) {
    // Zero or negative seconds still give one frame; 0.5 s gives 22050.
    const auto frames = static_cast<std::uint32_t>(std::max(1.0, sound.seconds * kRate));
    std::string out;
    out.reserve(44 + frames * 2);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44.
    U32(out, 36 + frames * 2);
    out += "WAVEfmt ";
    U32(out, 16);
    U16(out, 1);
    U16(out, 1);
    U32(out, kRate);
    U32(out, kRate * 2);
    U16(out, 2);
    U16(out, 16);
    out += "data";
    U32(out, frames * 2);
    // Each ramp lasts 5 ms (220.5 frames) but at most half the sound, so 100 frames fade over 50
    // and the ramps meet in the middle.
    const double fade = std::min(0.005 * kRate, frames / 2.0);
    double phase = 0.0;
    for (std::uint32_t i = 0; i < frames; ++i) {
        double value = 0.0;
        if (sound.kind != "silence") {
            const double progress = static_cast<double>(i) / frames;
            const double freq = sound.kind == "chirp" ? sound.freq * (1.0 + progress) : sound.freq;
            // Summing the phase step by step keeps the wave continuous while a chirp's frequency
            // changes.
            phase += 2.0 * 3.14159265358979 * freq / kRate;
            const double envelope = std::min({1.0, i / fade, (frames - i) / fade});
            value = 0.3 * std::sin(phase) * envelope;
        }
        U16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(value * 32767)));
    }
    return out;
}

} // namespace tools
