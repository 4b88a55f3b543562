#pragma once

#include "game/framework/Sounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Tween.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

// Music, looping effects, one-shot effects and voices, by resource path or by
// the numbers of the tables "conf_bgm", "conf_se" and "conf_voice". Every play
// first applies the saved volume steps.
class AudioManager : public engine::Singleton<AudioManager> {
public:
    static constexpr const char* BGMPath = "Sounds/";
    static constexpr const char* SEPath = "Sounds/";
    static constexpr const char* VoicePath = "Sounds/Voices/";

    using Action = std::function<void()>;

    void PlayBgm(const std::string& filename, bool isLoop);
    void PlayBgm(int bgmNo, bool isLoop);
    void StopBgm(float fadeTime);
    void StopResetBgm();
    // Looping effect by table number.
    void PlaySE(int seNo);
    void PlaySE(const std::string& filename, bool isLoop);
    // isOnly cuts a one-shot that is still playing; without it they layer.
    void PlaySEOneShot(const std::string& filename, Action onFinishedAction, bool isOnly);
    void PlaySEOneShot(int seNo, Action onFinishedAction);
    // False when the clip is found nowhere (then onFinishedAction never runs).
    bool PlayVoice(int voiceNo, Action onFinishedAction, float time);
    bool PlayVoice(const std::string& filename, Action onFinishedAction, float time);
    void StopVoice();
    void StopSE();
    // Re-reads the saved volume steps and applies them to the channels of type.
    void SetVolume(Sounds type);

    // Removes every ".wav", then ".mp3", then ".ogg".
    static std::string ParseExtensionTrim(std::string text);

    const engine::AudioSource& BgmAudioSource() const { return bgmAudioSource; }
    const engine::AudioSource& SeAudioSource() const { return seAudioSource; }
    const engine::AudioSource& VoiceAudioSource() const { return voiceAudioSource; }
    bool IsSEOneShotPlaying() const;
    const std::string& PlayingBgmKey() const { return _playingBgmKey; }
    bool IsBgmFadeOut() const { return _isBgmFadeOut; }
    float BgmVolume() const { return bgmVolume; }
    float SEVolume() const { return seVolume; }
    float VoiceVolume() const { return voiceVolume; }

protected:
    void Awake() override;
    void Update() override;

private:
    enum class Channel { Bgm, SE, SEOneShot, Voice };

    // The saved volume step's volume, as the common services read it.
    static float SavedVolume(Sounds channel);
    static std::string TableName(const nlohmann::ordered_json& table, int number);
    static nlohmann::ordered_json LoadTable(const std::string& name);
    // An MP3 or OGG file of the path's bare name in the cache folder, where downloads land.
    static std::shared_ptr<engine::AudioClip> LoadCachedClip(const std::string& path);

    std::shared_ptr<engine::AudioClip> FindClip(const std::string& path) const;
    void StopCurrentBgm();
    engine::AudioSource& FreeOneShotSource();
    void StopOneShots();
    bool IsPlaying(Channel channel) const;
    void StartFinishWatch(Channel channel, Action onFinishedAction);
    engine::Coroutine FinishWatch(Channel channel, Action onFinishedAction);
    void PlayVoiceClip(std::shared_ptr<engine::AudioClip> clip, double time, Action onFinishedAction);

    nlohmann::ordered_json bgmList = nlohmann::ordered_json::object();
    nlohmann::ordered_json seList = nlohmann::ordered_json::object();
    nlohmann::ordered_json voiceList = nlohmann::ordered_json::object();
    float bgmVolume = 1.0f;
    float seVolume = 1.0f;
    float voiceVolume = 1.0f;
    engine::AudioSource bgmAudioSource{engine::AudioBus::Music};
    engine::AudioSource seAudioSource{engine::AudioBus::Effect};
    // One-shots layer, so that channel is a few sources.
    std::vector<std::unique_ptr<engine::AudioSource>> seOneShotAudioSources;
    engine::AudioSource voiceAudioSource{engine::AudioBus::Effect};
    std::string _playingBgmKey;
    bool _isBgmFadeOut = false;
    engine::Tween bgmFade_;
};

} // namespace game
