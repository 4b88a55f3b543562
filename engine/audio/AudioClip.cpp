/*
 * Decodes sounds through SDL_mixer and works out their length from the decoded bytes. Both
 * factories open the audio device first, because the mixer converts a sound to the device format
 * while loading it, and then hand the chunk to the private constructor, which takes ownership.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {
namespace {

std::shared_ptr<AudioClip> Fail(std::string* error, const std::string& message) {
    if (error) {
        *error = message;
    }
    return nullptr;
}

} // namespace

AudioClip::AudioClip(Mix_Chunk* chunk, std::string name) : chunk_(chunk), name_(std::move(name)) {
    int frequency = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    // Zero means that the device is not open; the member defaults of 4 bytes and 44100 frames then
    // stay.
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        frequency_ = frequency;
        frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    }
    // Bytes to frames to seconds: 176400 bytes at 4 bytes a frame and 44100 frames a second last 1
    // second.
    length_ = static_cast<double>(chunk_->alen) / frameBytes_ / frequency_;
}

AudioClip::~AudioClip() {
    Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string_view bytes, const std::string& name,
                                                std::string* error) {
    if (!AudioSystem::Init()) {
        return Fail(error, "no audio device for " + name);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer close rw, also when decoding fails, so it is not freed here.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        return Fail(error, "cannot decode sound " + name + ": " + Mix_GetError());
    }
    return std::shared_ptr<AudioClip>(new AudioClip(chunk, name));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string* error) {
    if (!AudioSystem::Init()) {
        return Fail(error, "no audio device for " + path);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        return Fail(error, "cannot load sound " + path + ": " + Mix_GetError());
    }
    return std::shared_ptr<AudioClip>(new AudioClip(chunk, path));
}

} // namespace engine
