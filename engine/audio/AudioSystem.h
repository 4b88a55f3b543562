#pragma once

#include "engine/audio/AudioBus.h"

#include <functional>

namespace engine {

class AudioSource;

// The SDL_mixer device and the state all sources share: bus volumes and the
// clock that playing times are measured with (tests inject their own).
// Without an audio device, sources still keep their playing state and time,
// silently.
class AudioSystem {
public:
    // Opens the device once; false (logged) when there is none.
    static bool Init();
    static void Shutdown();
    static bool IsOpen();

    static void SetBusVolume(AudioBus bus, float volume);
    static float BusVolume(AudioBus bus);

    // Seconds; monotonic. Null restores the real clock.
    static void SetClock(std::function<double()> clock);
    static double Now();

    // Per frame: ends sources whose clip ran out and starts the loop of a
    // looping clip that was played from an offset.
    static void Update();

    // Sources register themselves for Update and bus volume changes.
    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    // The source that last started on a mixer channel (null if none).
    static AudioSource* ChannelOwner(int channel);
    static void SetChannelOwner(int channel, AudioSource* source);
};

} // namespace engine
