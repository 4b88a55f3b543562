#pragma once

#include "game/gameplay/Character.h"
#include "game/gameplay/CharacterNotice.h"
#include "game/gameplay/CharacterState.h"
#include "game/gameplay/ServerSwitchGroup.h"

#include "engine/core/Singleton.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/util/LenientJson.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace game {

// The roster of the twelve characters in the save file character: each one's
// state, his date and after stories (unlocked, viewed), his best love gauge
// at a date end, the hearts sent to him toward an instant reply, and the
// favourite. It runs the unlock chain after each date end, releases the last
// four at the backend's release times and shows the notices that follow an
// unlock. Also the profile master data "CharacterProfile". Every operation
// is static and goes through the persistent object made on first use.
class CharacterManager : public engine::Singleton<CharacterManager> {
public:
    using Json = nlohmann::ordered_json;
    using Node = engine::LenientJson<Json>;
    using Action = std::function<void()>;

    static constexpr const char* kCharacterProfile = "CharacterProfile";
    static constexpr const char* kReleaseTime9And10 = "charastate_lock_switch_9and10";
    static constexpr const char* kReleaseTime11And12 = "charastate_lock_switch_11and12";
    static constexpr const char* kReleasePicture = "chara_on_";
    static constexpr const char* kReleaseAtlas = "Home";
    static constexpr const char* kIllustPicture = "birthsam_chara_";
    static constexpr const char* kIllustAtlas = "Friend";
    // The release types of CheckCharaStateServerSwitch, as bits.
    static constexpr int kRelease9And10 = 1;
    static constexpr int kRelease11And12 = 2;

    // The backend's text template under key ("" when there is none).
    // Default: the backend client's game record.
    static void SetTemplateSource(std::function<std::string(const std::string& key)> source);
    // Shows a notice and runs next after it. Default: CharacterNotice::Open.
    static void SetNoticePresenter(std::function<void(const CharacterNotice& notice, Action next)> presenter);

    static CharacterManager* Instance();

    // States.
    static CharacterState GetCharaState(Character character);
    static const engine::ReactiveProperty<CharacterState>& GetCharaStateProperty(Character character);
    static void SaveCharaState(Character character, CharacterState state, bool showUnLockCharaDialog);
    static const engine::ReactiveProperty<int>& CharacterUnlockCountProperty();
    static int GetReleaseCharacterCount();

    // Profiles.
    static std::string GetCharacterName(Character character);
    static Node GetProfileJson(Character character);

    // Best gauge and hearts received.
    static float GetMaxLoveGauge(Character character);
    static void SaveMaxLoveGauge(Character character, float value);
    static int GetHeartCount(Character character);
    static const engine::ReactiveProperty<int>& GetHeartCountProperty(Character character);
    static void SaveHeartCount(Character character, int count);

    // Stories.
    static bool IsUnLockDateStory(Character character);
    static const engine::ReactiveProperty<bool>& GetUnLockDateStoryProperty(Character character);
    static void SaveUnLockDateStory(Character character, bool unlocked);
    static int UnLockDateStoryCount();
    static bool IsUnLockAfterStory(Character character);
    static const engine::ReactiveProperty<bool>& GetUnLockAfterStoryProperty(Character character);
    static void SaveUnLockAfterStory(Character character, bool unlocked);
    static bool IsShowDateStory(Character character);
    static const engine::ReactiveProperty<bool>& GetShowDateStoryProperty(Character character);
    static void SaveShowDateStory(Character character, bool isShow);
    static const engine::ReactiveProperty<int>& ShowDateStoryCountProperty();
    static bool IsShowAfterStory(Character character);
    static const engine::ReactiveProperty<bool>& GetShowAfterStoryProperty(Character character);
    static void SaveShowAfterStory(Character character, bool isShow);
    static const engine::ReactiveProperty<int>& ShowAfterStoryCountProperty();

    // Favourite.
    static int GetFavoriteChara();
    static const engine::ReactiveProperty<int>& GetFavoriteCharaProperty();
    static void SaveFavoriteChara(Character character);

    // The unlock chain after a date end; true when it unlocked an after story
    // that the caller announces.
    static bool CheckUnLockAfterStory(Character clearChara, float gaugeValue);

    // Backend releases.
    static bool IsPastServerSwitchDatetime(ServerSwitchGroup group);
    static int CheckCharaStateServerSwitch();
    static void AddCharacter();
    static void ConfirmAddCharacterDialog(int releaseType, Action next);

    // Notices.
    static void ConfirmCharacterRelation(Action next);
    static void ShowUnLockCharaDialog(Action next);
    static void ShowUnLockIllustDialog(Action next);
    static void SaveUnLockCharaDialog(Character character);
    static int GetUnLockCharaDialog();
    static void ResetUnLockCharaDialog();
    static void SaveUnLockIllustDialog(Character character);
    static int GetUnLockIllustDialog();
    static void ResetUnLockIllust();

protected:
    void Awake() override;

private:
    struct Record {
        engine::ReactiveProperty<CharacterState> state{CharacterState::None};
        engine::ReactiveProperty<int> heartCount{0};
        engine::ReactiveProperty<bool> unLockDateStory{false};
        engine::ReactiveProperty<bool> unLockAfterStory{false};
        engine::ReactiveProperty<bool> showDateStory{false};
        engine::ReactiveProperty<bool> showAfterStory{false};
    };

    void LoadRecords();
    void FirstRun();
    Record& At(Character character);
    static bool IsLock(Character character) { return GetCharaState(character) == CharacterState::Lock; }
    static bool UnlockOwnAfterStoryAt(Character character, float gaugeValue);
    static void UnlockAfterStoriesOfBestGauges();
    static void ShowNotice(const CharacterNotice& notice, Action next);
    static CharacterNotice ReleaseNoticeOf(int character);

    std::array<Record, kCharacterCount> records_;
    engine::ReactiveProperty<int> _characterUnlockCount{0};
    int _unLockDateStoryCount = 0;
    engine::ReactiveProperty<int> _showDateStoryCount{0};
    engine::ReactiveProperty<int> _showAfterStoryCount{0};
    engine::ReactiveProperty<int> _reactFavoriteChara{1};
    std::shared_ptr<const Json> _characterProfile;
};

} // namespace game
