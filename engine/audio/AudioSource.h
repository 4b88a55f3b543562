#pragma once

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Plays one clip at a time on a mixer channel: volume, loop, play from an
// offset (seconds), pause, stop, and the playing state and time.
class AudioSource {
public:
    explicit AudioSource(AudioBus bus = AudioBus::Effect);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetMute(bool mute);
    bool Mute() const { return mute_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    AudioBus Bus() const { return bus_; }

    // From the current time (0 after Stop), or from an offset into the clip.
    void Play();
    void PlayFrom(double seconds);
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays, without changing Clip(); the source
    // counts as playing until it ends. Stop ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    // The clip, or a one-shot, is still playing.
    bool IsPlaying() const;
    bool IsPaused() const { return state_ == State::Paused; }
    // Seconds into the clip.
    double Time() const;
    // Moves the play position; a playing source continues from there.
    void SetTime(double seconds);

    // Called by AudioSystem::Update and when a bus volume changes.
    void Update();
    void ApplyVolume();

private:
    enum class State { Stopped, Playing, Paused };
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        int channel = -1;
        double endClock = 0.0;
        float scale = 1.0f;
    };

    double Elapsed() const;
    void StartMixer(double offset);
    void HaltMixer();
    bool OwnsChannel() const;
    bool ClipPlaying() const;
    bool OneShotPlaying(const OneShot& shot) const;
    void HaltOneShots();
    int MixerVolume(float scale) const;

    AudioBus bus_;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    std::vector<OneShot> oneShots_;
    State state_ = State::Stopped;
    double startClock_ = 0.0;
    double startOffset_ = 0.0;
    double pausedTime_ = 0.0;
    int channel_ = -1;
    Mix_Chunk* partial_ = nullptr;
    bool partialLoopPending_ = false;
};

} // namespace engine
