/*
 * Plays music, a looping effect, layered one-shots and voices on their own sources, looking a clip
 * up through FileManager first and then in the download cache. Number overloads turn a table entry
 * into a resource path and mostly hand over to the path overloads. Music alone can fade: bgmFade_
 * and _isBgmFadeOut describe one running fade, so code that starts or stops music has to settle
 * both. Finish callbacks run from a coroutine that polls the channel, not from the source itself.
 * Awake has to run before numbers can be resolved, because it loads the tables.
 */
#include "game/framework/AudioManager.h"

#include "game/framework/CacheFileManager.h"
#include "game/framework/CommonManager.h"
#include "game/framework/FileManager.h"

#include "engine/assets/ResourcesPath.h"
#include "engine/audio/AudioSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/FileBytes.h"
#include "engine/util/JsonText.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <filesystem>

namespace game {
namespace fs = std::filesystem;

namespace {

// Upper bound of the one-shot pool; FreeOneShotSource creates sources on demand until this many
// exist, then reuses a busy one.
constexpr std::size_t kMaxOneShots = 8;

// The search resumes where the cut was made, so repeats directly behind each other go too:
// "a.wav.wav" becomes "a.wav" and then "a".
void RemoveAll(std::string& text, const std::string& part) {
    for (auto pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos)) {
        text.erase(pos, part.size());
    }
}

} // namespace

// The audio system is started before volumes are applied to the sources. The tables are read once
// here, so a table file that changes later is not picked up by this object.
void AudioManager::Awake() {
    engine::AudioSystem::Init();
    SetVolume(Sounds::All);
    bgmList = LoadTable("conf_bgm");
    seList = LoadTable("conf_se");
    voiceList = LoadTable("conf_voice");
}

void AudioManager::Update() {
    engine::AudioSystem::Update();
}

std::string AudioManager::ParseExtensionTrim(std::string text) {
    RemoveAll(text, ".wav");
    RemoveAll(text, ".mp3");
    RemoveAll(text, ".ogg");
    return text;
}

// The default branch serves Bgm and also All, which has no volume of its own; SetVolume therefore
// asks for one concrete channel at a time.
float AudioManager::SavedVolume(Sounds channel) {
    switch (channel) {
    case Sounds::SE:
        return CommonManager::GetSEVolume();
    case Sounds::Voice:
        return CommonManager::GetVoiceVolume();
    default:
        return CommonManager::GetBgmVolume();
    }
}

// Every path returns a JSON object. An empty text gives an empty table without a log entry, while
// malformed text or another JSON type is logged.
nlohmann::ordered_json AudioManager::LoadTable(const std::string& name) {
    const std::string text = FileManager::GetLatestNuvanuvaJsonFile(name);
    if (text.empty()) {
        return nlohmann::ordered_json::object();
    }
    auto parsed = engine::JsonText::ParseOrdered(text);
    if (!parsed || !parsed.value.is_object()) {
        engine::Log::Error("sound table " + name + " is not a JSON object; left empty");
        return nlohmann::ordered_json::object();
    }
    return std::move(parsed.value);
}

// Table keys are decimal strings, so number 12 looks up "12". A missing key or a value that is not
// a string gives an empty name.
std::string AudioManager::TableName(const nlohmann::ordered_json& table, int number) {
    auto it = table.find(std::to_string(number));
    return it != table.end() && it->is_string() ? it->get<std::string>() : "";
}

// The folder part of the path is dropped, because cached files lie at the top of the cache folder.
// A name that is not a plain file name is refused before a path is built from it.
std::shared_ptr<engine::AudioClip> AudioManager::LoadCachedClip(const std::string& path) {
    const std::string name = engine::ResourcesPath::FileName(path);
    if (!CacheFileManager::IsSafeFileName(name)) {
        return nullptr;
    }
    const fs::path cache = CacheFileManager::GetCacheFilePath();
    for (const char* ext : {".mp3", ".ogg"}) {
        const fs::path file = cache / (name + ext);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            continue;
        }
        // The first file that exists decides the result: if "x.mp3" is there but cannot be
        // decoded, the error is logged and null is returned without trying "x.ogg".
        std::string error;
        auto clip = engine::AudioClip::FromBytes(engine::FileBytes::Read(file).value_or(""), name, &error);
        if (!clip) {
            engine::Log::Error(error);
        }
        return clip;
    }
    return nullptr;
}

std::shared_ptr<engine::AudioClip> AudioManager::FindClip(const std::string& path) const {
    return FileManager::Instance()->GetAudioClip(path);
}

void AudioManager::SetVolume(Sounds type) {
    if (type == Sounds::All || type == Sounds::Bgm) {
        bgmVolume = SavedVolume(Sounds::Bgm);
        bgmAudioSource.SetVolume(bgmVolume);
    }
    // Pooled one-shot sources follow the effect volume as well, so a change also reaches effects
    // that are already sounding.
    if (type == Sounds::All || type == Sounds::SE) {
        seVolume = SavedVolume(Sounds::SE);
        seAudioSource.SetVolume(seVolume);
        for (auto& source : seOneShotAudioSources) {
            source->SetVolume(seVolume);
        }
    }
    if (type == Sounds::All || type == Sounds::Voice) {
        voiceVolume = SavedVolume(Sounds::Voice);
        voiceAudioSource.SetVolume(voiceVolume);
    }
}

void AudioManager::StopCurrentBgm() {
    // Completing a fade stops the channel.
    if (bgmFade_.IsActive()) {
        bgmFade_.Complete();
    }
    bgmAudioSource.Stop();
}

// Asking for the music that is already playing does not restart it, and isLoop is then ignored.
// Other music is stopped first, and the new clip starts at the saved volume without a fade-in.
void AudioManager::PlayBgm(const std::string& filename, bool isLoop) {
    if (bgmAudioSource.IsPlaying()) {
        if (filename == _playingBgmKey) {
            // The same music asked for while it fades out stays on.
            if (_isBgmFadeOut) {
                bgmFade_.Kill();
                _isBgmFadeOut = false;
                SetVolume(Sounds::All);
            }
            return;
        }
        _isBgmFadeOut = false;
        StopCurrentBgm();
    }
    // Also reached when the source fell silent while a fade was still active; without the kill
    // that tween would go on turning down the new music.
    bgmFade_.Kill();
    _isBgmFadeOut = false;
    // A fade leaves the source at a lowered volume, down to 0 when completed, so the saved volume
    // has to be put back before playing.
    SetVolume(Sounds::All);
    std::shared_ptr<engine::AudioClip> clip = FindClip(filename);
    if (!clip) {
        clip = LoadCachedClip(filename);
    }
    if (clip) {
        bgmAudioSource.SetClip(clip);
        bgmAudioSource.SetLoop(isLoop);
        bgmAudioSource.Play();
    }
    // The key is stored even when no clip was found, and stopping does not clear it. It is
    // compared only while the source is playing, so an old key does not block a later start.
    _playingBgmKey = filename;
}

// The table entry loses its extension and folder before the music folder is put in front:
// "x/title.mp3" becomes "Sounds/title".
void AudioManager::PlayBgm(int bgmNo, bool isLoop) {
    const std::string name = engine::ResourcesPath::FileName(ParseExtensionTrim(TableName(bgmList, bgmNo)));
    PlayBgm(std::string(BGMPath) + name, isLoop);
}

// A fade time of zero or less stops at once. With a positive time the source keeps playing until
// the tween completes, and IsBgmFadeOut tells the two states apart.
void AudioManager::StopBgm(float fadeTime) {
    if (!bgmAudioSource.IsPlaying()) {
        return;
    }
    if (fadeTime > 0.0f) {
        // Two tweens must not drive the same volume. The new fade starts from the current volume,
        // so calling this during a fade continues from there without a jump.
        bgmFade_.Kill();
        _isBgmFadeOut = true;
        bgmFade_ = engine::TweenManager::Default()
                       .Float(*this, bgmAudioSource.Volume(), 0.0f, fadeTime,
                              [this](float volume) { bgmAudioSource.SetVolume(volume); })
                       .OnComplete([this] {
                           bgmAudioSource.Stop();
                           _isBgmFadeOut = false;
                       });
        return;
    }
    _isBgmFadeOut = false;
    StopCurrentBgm();
}

// Unlike StopBgm this also acts when nothing is playing and restores the saved volume right away.
// The fade is killed first, since a live tween would overwrite that volume again.
void AudioManager::StopResetBgm() {
    _isBgmFadeOut = false;
    bgmFade_.Kill();
    bgmAudioSource.Stop();
    SetVolume(Sounds::All);
}

// A folder in the table entry is kept here, unlike in the music overload.
void AudioManager::PlaySE(int seNo) {
    engine::Log::Info("PlaySE : " + std::to_string(seNo));
    PlaySE(std::string(SEPath) + ParseExtensionTrim(TableName(seList, seNo)), true);
}

// A clip found by FindClip that is already sounding, compared by clip name, is left running, so
// repeated calls do not restart the loop.
void AudioManager::PlaySE(const std::string& filename, bool isLoop) {
    std::shared_ptr<engine::AudioClip> clip = FindClip(filename);
    if (clip && seAudioSource.IsPlaying() && seAudioSource.Clip() &&
        seAudioSource.Clip()->Name() == clip->Name()) {
        return;
    }
    SetVolume(Sounds::All);
    if (!clip) {
        clip = LoadCachedClip(filename);
    }
    if (!clip) {
        return;
    }
    seAudioSource.SetClip(clip);
    seAudioSource.SetLoop(isLoop);
    seAudioSource.Play();
}

bool AudioManager::IsSEOneShotPlaying() const {
    return std::any_of(seOneShotAudioSources.begin(), seOneShotAudioSources.end(),
                       [](const auto& source) { return source->IsPlaying(); });
}

void AudioManager::StopOneShots() {
    for (auto& source : seOneShotAudioSources) {
        source->Stop();
    }
}

// The pool holds pointers, so the returned reference stays valid when the vector grows or is
// rotated. With eight busy sources in order 0 to 7, the order becomes 1 to 7, 0 and source 0 is
// handed out.
engine::AudioSource& AudioManager::FreeOneShotSource() {
    for (auto& source : seOneShotAudioSources) {
        if (!source->IsPlaying()) {
            return *source;
        }
    }
    if (seOneShotAudioSources.size() < kMaxOneShots) {
        seOneShotAudioSources.push_back(std::make_unique<engine::AudioSource>(engine::AudioBus::Effect));
        return *seOneShotAudioSources.back();
    }
    // All busy: the one that started first gives way.
    std::rotate(seOneShotAudioSources.begin(), seOneShotAudioSources.begin() + 1,
                seOneShotAudioSources.end());
    return *seOneShotAudioSources.back();
}

// With isOnly the playing one-shots are stopped before the clip is looked up. If no clip is found,
// nothing starts and onFinishedAction does not run.
void AudioManager::PlaySEOneShot(const std::string& filename, Action onFinishedAction, bool isOnly) {
    if (isOnly && IsSEOneShotPlaying()) {
        StopOneShots();
    }
    SetVolume(Sounds::All);
    std::shared_ptr<engine::AudioClip> clip = FindClip(filename);
    if (!clip) {
        clip = LoadCachedClip(filename);
    }
    if (!clip) {
        return;
    }
    engine::AudioSource& source = FreeOneShotSource();
    source.SetClip(clip);
    source.SetLoop(false);
    // The source may have just been created, after SetVolume went through the pool, so it needs
    // the effect volume set here.
    source.SetVolume(seVolume);
    source.Play();
    StartFinishWatch(Channel::SEOneShot, std::move(onFinishedAction));
}

// Passes isOnly as false, so effects played by number layer over each other.
void AudioManager::PlaySEOneShot(int seNo, Action onFinishedAction) {
    engine::Log::Info("PlaySEOneShot : " + std::to_string(seNo));
    PlaySEOneShot(std::string(SEPath) + ParseExtensionTrim(TableName(seList, seNo)),
                  std::move(onFinishedAction), false);
}

// There is one voice source, so a new voice takes over the source of the one before it.
void AudioManager::PlayVoiceClip(std::shared_ptr<engine::AudioClip> clip, double time,
                                 Action onFinishedAction) {
    voiceAudioSource.SetLoop(false);
    voiceAudioSource.SetClip(std::move(clip));
    voiceAudioSource.PlayFrom(time);
    StartFinishWatch(Channel::Voice, std::move(onFinishedAction));
}

// The start time applies to clips from FileManager; a cached clip starts at 0. The cache is
// searched by the table name without the voice folder.
bool AudioManager::PlayVoice(int voiceNo, Action onFinishedAction, float time) {
    SetVolume(Sounds::All);
    const std::string name = ParseExtensionTrim(TableName(voiceList, voiceNo));
    if (auto clip = FindClip(std::string(VoicePath) + name)) {
        PlayVoiceClip(std::move(clip), time, std::move(onFinishedAction));
        return true;
    }
    if (auto cached = LoadCachedClip(name)) {
        PlayVoiceClip(std::move(cached), 0.0, std::move(onFinishedAction));
        return true;
    }
    return false;
}

bool AudioManager::PlayVoice(const std::string& filename, Action onFinishedAction, float time) {
    SetVolume(Sounds::All);
    engine::Log::Info("Voiceパス:" + filename);
    if (auto clip = FindClip(filename)) {
        voiceAudioSource.Stop();
        PlayVoiceClip(std::move(clip), time, std::move(onFinishedAction));
        return true;
    }
    if (auto cached = LoadCachedClip(filename)) {
        PlayVoiceClip(std::move(cached), 0.0, std::move(onFinishedAction));
        return true;
    }
    return false;
}

void AudioManager::StopVoice() {
    voiceAudioSource.Stop();
}

void AudioManager::StopSE() {
    seAudioSource.Stop();
}

bool AudioManager::IsPlaying(Channel channel) const {
    switch (channel) {
    case Channel::Bgm:
        return bgmAudioSource.IsPlaying();
    case Channel::SE:
        return seAudioSource.IsPlaying();
    case Channel::SEOneShot:
        return IsSEOneShotPlaying();
    case Channel::Voice:
        return voiceAudioSource.IsPlaying();
    }
    return false;
}

void AudioManager::StartFinishWatch(Channel channel, Action onFinishedAction) {
    if (onFinishedAction) {
        StartCoroutine(FinishWatch(channel, std::move(onFinishedAction)));
    }
}

// The first yield comes before the check, so the callback never runs inside the play call. The
// channel is polled, not a clip: one-shots must all be silent, and a sound started on the channel
// in the meantime prolongs the wait. The action is taken by value because the coroutine outlives
// its caller.
engine::Coroutine AudioManager::FinishWatch(Channel channel, Action onFinishedAction) {
    do {
        co_yield engine::WaitForFixedUpdate();
    } while (IsPlaying(channel));
    onFinishedAction();
}

} // namespace game
