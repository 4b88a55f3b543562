/*
 * Plays a clip and overlapping one-shots, keeping time with AudioSystem::Now rather than asking
 * the mixer for a position. State and time therefore advance even when no channel is available or
 * no device is open. A channel number alone proves nothing, since the mixer reuses channels, so
 * the code checks the owner table in AudioSystem before it touches one. AudioSystem::Update must
 * run regularly: it ends finished sounds and carries a loop on after a start in mid-clip.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::AudioSource(AudioBus bus) : bus_(bus) {
    AudioSystem::Register(this);
}

AudioSource::~AudioSource() {
    // Halts and frees the partial chunk while clip_, whose samples it uses, still exists.
    HaltMixer();
    HaltOneShots();
    AudioSystem::Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Must come before the clip is replaced: a partial chunk points into the old clip's samples
    // without owning them.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

int AudioSource::MixerVolume(float scale) const {
    // The clamp covers volume times scale, before the bus. Volume 0.5, scale 1 and bus 0.5 give
    // 0.25, which is 32 of the mixer's 128.
    const float level = mute_ ? 0.0f : std::clamp(volume_ * scale, 0.0f, 1.0f) * AudioSystem::BusVolume(bus_);
    return static_cast<int>(std::lround(level * MIX_MAX_VOLUME));
}

void AudioSource::ApplyVolume() {
    if (OwnsChannel()) {
        Mix_Volume(channel_, MixerVolume(1.0f));
    }
    for (const OneShot& shot : oneShots_) {
        if (shot.channel >= 0 && AudioSystem::ChannelOwner(shot.channel) == this) {
            Mix_Volume(shot.channel, MixerVolume(shot.scale));
        }
    }
}

// Starts the clip on a free channel, if there is one, and records when it ends by the clock.
// Without a channel the shot is silent but still counts as playing for its length.
void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        return;
    }
    OneShot shot;
    shot.endClock = AudioSystem::Now() + clip->Length();
    shot.scale = volumeScale;
    if (AudioSystem::IsOpen() && clip->Chunk()) {
        shot.channel = Mix_PlayChannel(-1, clip->Chunk(), 0);
        if (shot.channel >= 0) {
            AudioSystem::SetChannelOwner(shot.channel, this);
            Mix_Volume(shot.channel, MixerVolume(volumeScale));
        }
    }
    // The shot shares the clip, so the samples live as long as the channel may read them.
    shot.clip = std::move(clip);
    oneShots_.push_back(std::move(shot));
}

bool AudioSource::OneShotPlaying(const OneShot& shot) const {
    // Another source has been given the channel, so this sound is over whatever the clock says. A
    // shot with no channel goes by the clock alone.
    if (shot.channel >= 0 && AudioSystem::ChannelOwner(shot.channel) != this) {
        return false;
    }
    return AudioSystem::Now() < shot.endClock;
}

void AudioSource::HaltOneShots() {
    for (const OneShot& shot : oneShots_) {
        if (shot.channel >= 0 && AudioSystem::ChannelOwner(shot.channel) == this) {
            Mix_HaltChannel(shot.channel);
            AudioSystem::SetChannelOwner(shot.channel, nullptr);
        }
    }
    oneShots_.clear();
}

void AudioSource::Play() {
    PlayFrom(state_ == State::Paused ? pausedTime_ : 0.0);
}

void AudioSource::PlayFrom(double seconds) {
    if (!clip_) {
        return;
    }
    // Releases the old channel and partial chunk before StartMixer overwrites both members.
    // One-shots play on.
    HaltMixer();
    const double offset = std::clamp(seconds, 0.0, clip_->Length());
    state_ = State::Playing;
    startOffset_ = offset;
    startClock_ = AudioSystem::Now();
    StartMixer(offset);
}

void AudioSource::Stop() {
    HaltMixer();
    HaltOneShots();
    state_ = State::Stopped;
    pausedTime_ = 0.0;
    startOffset_ = 0.0;
}

void AudioSource::Pause() {
    if (!ClipPlaying()) {
        return;
    }
    // Time is read before the state changes, because a paused source answers with pausedTime_
    // itself.
    pausedTime_ = Time();
    state_ = State::Paused;
    if (OwnsChannel()) {
        Mix_Pause(channel_);
    }
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) {
        return;
    }
    state_ = State::Playing;
    startOffset_ = pausedTime_;
    startClock_ = AudioSystem::Now();
    // The channel is missing when another source took it during the pause or SetTime dropped it;
    // playback then starts anew at the paused position.
    if (OwnsChannel()) {
        Mix_Resume(channel_);
    } else {
        StartMixer(pausedTime_);
    }
}

// Not wrapped or capped: offset 2, started at clock 10 and now 13 gives 5. Time turns that into 1
// for a looping clip of 4 seconds.
double AudioSource::Elapsed() const {
    return startOffset_ + (AudioSystem::Now() - startClock_);
}

bool AudioSource::IsPlaying() const {
    if (std::any_of(oneShots_.begin(), oneShots_.end(),
                    [this](const OneShot& s) { return OneShotPlaying(s); })) {
        return true;
    }
    return ClipPlaying();
}

bool AudioSource::ClipPlaying() const {
    if (state_ != State::Playing || !clip_) {
        return false;
    }
    if (channel_ >= 0 && !OwnsChannel()) {
        return false; // another source took the channel
    }
    return loop_ || Elapsed() < clip_->Length();
}

double AudioSource::Time() const {
    if (!clip_) {
        return 0.0;
    }
    if (state_ == State::Paused) {
        return pausedTime_;
    }
    if (state_ == State::Stopped) {
        return startOffset_;
    }
    const double length = clip_->Length();
    const double t = Elapsed();
    if (loop_ && length > 0.0) {
        return std::fmod(t, length);
    }
    return std::min(t, length);
}

void AudioSource::SetTime(double seconds) {
    if (!clip_) {
        return;
    }
    seconds = std::clamp(seconds, 0.0, clip_->Length());
    if (state_ == State::Playing) {
        PlayFrom(seconds);
    } else if (state_ == State::Paused) {
        pausedTime_ = seconds;
        // The paused channel stands at the old position. Dropping it makes UnPause start a new one
        // at the new time.
        HaltMixer();
    } else {
        startOffset_ = seconds;
        pausedTime_ = seconds;
        state_ = State::Stopped;
    }
}

void AudioSource::Update() {
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        if (OneShotPlaying(*it)) {
            ++it;
            continue;
        }
        if (it->channel >= 0 && AudioSystem::ChannelOwner(it->channel) == this) {
            Mix_HaltChannel(it->channel);
            AudioSystem::SetChannelOwner(it->channel, nullptr);
        }
        it = oneShots_.erase(it);
    }
    if (state_ != State::Playing || !clip_) {
        return;
    }
    // The clock, not the mixer, decides that a clip has ended, so this also works without a
    // channel.
    if (!loop_ && Elapsed() >= clip_->Length()) {
        HaltMixer();
        state_ = State::Stopped;
        startOffset_ = 0.0;
        pausedTime_ = 0.0;
        return;
    }
    // A loop played from an offset: the rest of the clip ran out, now the
    // whole clip repeats.
    if (partialLoopPending_ && OwnsChannel() && !Mix_Playing(channel_)) {
        partialLoopPending_ = false;
        // Uses the same channel, so the owner entry still holds. The partial chunk is no longer
        // played, but stays allocated until HaltMixer.
        channel_ = Mix_PlayChannel(channel_, clip_->Chunk(), -1);
        ApplyVolume();
    }
}

void AudioSource::StartMixer(double offset) {
    if (!AudioSystem::IsOpen() || !clip_ || !clip_->Chunk()) {
        channel_ = -1;
        return;
    }
    Mix_Chunk* full = clip_->Chunk();
    Mix_Chunk* chunk = full;
    const auto frame = static_cast<Uint32>(clip_->FrameBytes());
    // Cut to whole frames before multiplying, so the start never falls inside a frame: 0.5 seconds
    // at 44100 and 4 bytes is 22050 frames, or 88200 bytes.
    const Uint32 skip = static_cast<Uint32>(offset * clip_->Frequency()) * frame;
    if (skip > 0 && skip < full->alen) {
        // Wraps the rest of the samples without copying them, so the clip must outlive this chunk.
        partial_ = Mix_QuickLoad_RAW(full->abuf + skip, full->alen - skip);
        chunk = partial_ ? partial_ : full;
    }
    // The mixer would repeat only the rest of the clip, so a partial chunk plays once and Update
    // then starts the endless loop of the whole clip.
    partialLoopPending_ = loop_ && chunk != full;
    const int loops = loop_ && chunk == full ? -1 : 0;
    channel_ = Mix_PlayChannel(-1, chunk, loops);
    if (channel_ >= 0) {
        AudioSystem::SetChannelOwner(channel_, this);
        ApplyVolume();
    }
}

// May be called when nothing plays. The channel is halted before the partial chunk is freed, so
// the mixer is not reading it at that moment.
void AudioSource::HaltMixer() {
    if (OwnsChannel()) {
        Mix_HaltChannel(channel_);
        AudioSystem::SetChannelOwner(channel_, nullptr);
    }
    channel_ = -1;
    partialLoopPending_ = false;
    if (partial_) {
        Mix_FreeChunk(partial_);
        partial_ = nullptr;
    }
}

bool AudioSource::OwnsChannel() const {
    return channel_ >= 0 && AudioSystem::ChannelOwner(channel_) == this;
}

} // namespace engine
