/*
 * Builds a complete WAV file in a string, the 44-byte header first and then the frames.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace test_support {

// A mono 16-bit WAV; sample(i) gives frame i, silence without one.
inline std::string Wav(double seconds, int rate = 22050,
                       const std::function<std::int16_t(std::uint32_t)>& sample = {}) {
    // Fractions of a frame are dropped: 0.5 seconds at 22050 make 11025 frames.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string out;
    // Shifting writes the low byte first whatever the byte order of the machine.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data chunk's
    // header, then 2 for each frame.
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    u32(16);
    // Format 1 is plain PCM, followed by one channel, the frame rate, the bytes per second (44100
    // at the default rate), the bytes per frame and the bits per sample.
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(frames * 2);
    if (!sample) {
        out.append(static_cast<std::size_t>(frames) * 2, '\0');
        return out;
    }
    for (std::uint32_t i = 0; i < frames; ++i) {
        u16(static_cast<std::uint16_t>(sample(i)));
    }
    return out;
}

} // namespace test_support
