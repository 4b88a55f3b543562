/*
 * Holds the state that all sources share: the audio device, the bus volumes, the clock, the list
 * of sources and the owner of each mixer channel. Sources register themselves, read the clock and
 * volumes from here, and are driven by Update. The owner table settles which source may touch a
 * channel after the mixer has reused it. Init opens the device at the first need, and Shutdown
 * returns to a state from which Init can try again.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/util/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

namespace engine {
namespace {

// Both the number of mixer channels and the size of the owner table, so each channel number from 0
// to 31 has a slot.
constexpr int kChannels = 32;

struct AudioState {
    bool open = false;
    // Remembers a failed attempt, so later Init calls return false at once instead of trying the
    // device for each sound.
    bool triedOpen = false;
    float musicVolume = 1.0f;
    float effectVolume = 1.0f;
    std::function<double()> clock;
    std::set<AudioSource*> sources;
    std::vector<AudioSource*> owners = std::vector<AudioSource*>(kChannels, nullptr);
};

AudioState& State() {
    // Never deleted, so a source destroyed during program exit can still unregister.
    static AudioState* state = new AudioState();
    return *state;
}

double RealClock() {
    using namespace std::chrono;
    // A steady clock, so a change of the system time does not move playback.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

bool AudioSystem::Init() {
    AudioState& s = State();
    if (s.open || s.triedOpen) {
        return s.open;
    }
    s.triedOpen = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("AudioSystem: no audio: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("AudioSystem: cannot open the audio device: ") + Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(kChannels);
    s.open = true;
    return true;
}

void AudioSystem::Shutdown() {
    AudioState& s = State();
    // Sources stop first, while the mixer is still open, because stopping halts channels and frees
    // chunks.
    for (AudioSource* source : std::set<AudioSource*>(s.sources)) {
        source->Stop();
    }
    if (s.open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.open = false;
    // Lets the next Init open the device again, also after a failed attempt.
    s.triedOpen = false;
    std::fill(s.owners.begin(), s.owners.end(), nullptr);
}

bool AudioSystem::IsOpen() {
    return State().open;
}

void AudioSystem::SetBusVolume(AudioBus bus, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    (bus == AudioBus::Music ? State().musicVolume : State().effectVolume) = volume;
    for (AudioSource* source : State().sources) {
        if (source->Bus() == bus) {
            source->ApplyVolume();
        }
    }
}

float AudioSystem::BusVolume(AudioBus bus) {
    return bus == AudioBus::Music ? State().musicVolume : State().effectVolume;
}

// An empty function brings back the real clock. Sources keep start times taken from the clock
// before, and Elapsed compares those with the new one.
void AudioSystem::SetClock(std::function<double()> clock) {
    State().clock = std::move(clock);
}

double AudioSystem::Now() {
    return State().clock ? State().clock() : RealClock();
}

void AudioSystem::Update() {
    // Walks a copy, so a source that registers during an update does not disturb the loop; it gets
    // its first update in the next round.
    for (AudioSource* source : std::set<AudioSource*>(State().sources)) {
        source->Update();
    }
}

void AudioSystem::Register(AudioSource* source) {
    State().sources.insert(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    State().sources.erase(source);
    // Clears its channels too, so no slot keeps a pointer to a destroyed source or matches a new
    // one at the same address.
    for (auto& owner : State().owners) {
        if (owner == source) {
            owner = nullptr;
        }
    }
}

AudioSource* AudioSystem::ChannelOwner(int channel) {
    const auto& owners = State().owners;
    // A number outside the table, such as the -1 of a failed play, has no owner.
    return channel >= 0 && channel < static_cast<int>(owners.size()) ? owners[channel] : nullptr;
}

void AudioSystem::SetChannelOwner(int channel, AudioSource* source) {
    auto& owners = State().owners;
    if (channel >= 0 && channel < static_cast<int>(owners.size())) {
        owners[channel] = source;
    }
}

} // namespace engine
