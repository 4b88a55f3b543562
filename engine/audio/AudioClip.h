#pragma once

#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

// Decoded sound (WAV or OGG) in the device's format.
class AudioClip {
public:
    // Opens the audio device if needed; null (and *error) when the bytes
    // cannot be decoded or there is no device.
    static std::shared_ptr<AudioClip> FromBytes(std::string_view bytes, const std::string& name,
                                                std::string* error = nullptr);
    static std::shared_ptr<AudioClip> FromFile(const std::string& path, std::string* error = nullptr);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    double Length() const { return length_; }
    Mix_Chunk* Chunk() const { return chunk_; }
    // Bytes of one sample frame in the device format, and frames per second.
    int FrameBytes() const { return frameBytes_; }
    int Frequency() const { return frequency_; }

private:
    AudioClip(Mix_Chunk* chunk, std::string name);

    Mix_Chunk* chunk_ = nullptr;
    std::string name_;
    double length_ = 0.0;
    int frameBytes_ = 4;
    int frequency_ = 44100;
};

} // namespace engine
