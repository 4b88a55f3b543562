#pragma once

#include "game/gameplay/Character.h"
#include "game/gameplay/LimeAnswer.h"
#include "game/gameplay/TalkState.h"

#include "engine/core/Singleton.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/util/LenientJson.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The chat progress store: for each character where his conversation in the
// messenger stands (state, reply due time, read flag, love gauge, answer
// history, hint flag, latest exchange, never-opened flag), all in the save
// file talk, and the two master files that script the chats
// ("CharacterLime") and name their photos ("LimeImgName"). It delivers due
// replies on the backend client's one-second tick and keeps the unread total.
// Every operation is static and goes through the persistent object made on
// first use.
class TalkManager : public engine::Singleton<TalkManager> {
public:
    using Json = nlohmann::ordered_json;
    using Node = engine::LenientJson<Json>;

    static constexpr const char* kCharacterLime = "CharacterLime";
    static constexpr const char* kLimeImgName = "LimeImgName";
    static constexpr const char* kLimeSound = "Sounds/lime";
    static constexpr const char* kPicturePath = "Davo/Picture/";
    static constexpr float kOpenFromHomeFade = 0.1f;
    static constexpr float kOpenSlide = 0.4f;
    static constexpr float kBannerFade = 0.1f;

    // Plays a one-shot effect; exclusive cuts one that still plays. Default:
    // the sound player.
    static void SetSoundPlayer(std::function<void(const std::string& path, bool exclusive)> player);
    // Shows the in-app banner of a new message on the home screen; onTap
    // opens the talk list. Unset: no banner.
    static void
    SetBannerPresenter(std::function<void(Character character, std::function<void()> onTap)> presenter);

    static TalkManager* Instance();

    // State.
    static TalkState GetTalkState();
    static TalkState GetTalkState(Character character);
    static const engine::ReactiveProperty<TalkState>& GetTalkStateProperty(Character character);
    static void SaveTalkState(Character character, TalkState state);

    // Reply due time ("" when never set).
    static std::string GetLimeReceiveTime();
    static std::string GetLimeReceiveTime(Character character);
    static void SaveLimeReceiveTime(Character character, int addTime);

    // Script.
    static Node GetLimeContent(int num);
    static Node GetLimeContent(Character character, int num);
    // His chat steps (an empty node when the script has none).
    static Node GetLimeSteps(Character character);
    static Node GetEndingJson(Character character, TalkState endingState);
    static Node LimeImgName();
    // The wait before his next step after an answer to step: "wait" when not
    // 0, else a draw by "timeType"; none for a "timeType" outside 0 to 2.
    static std::optional<int> DrawReceiveTime(const Node& step);

    // Latest exchange.
    static std::string GetLatestTime(Character character);
    static void SaveLatestTime(Character character);

    // Read flags and the unread total.
    static bool IsReadLime(Character character);
    static const engine::ReactiveProperty<bool>& GetReadLimeProperty(Character character);
    static void SaveReadLime(Character character, bool read);
    static const engine::ReactiveProperty<int>& GetNotReadCountProperty();
    // Counts again: unlocked characters whose latest message is unread. The
    // roster calls it after each change of a state.
    static void RefreshNotReadCount();

    static bool IsFirstOpen(Character character);
    static void SaveFirstOpen(Character character);

    // Love gauge.
    static float GetLoveGauge();
    static float GetLoveGauge(Character character);
    static float AddSaveLoveGauge(float add);
    static void SaveLoveGauge(float gauge);
    static void SaveLoveGauge(Character character, float gauge);
    // gauge rounded to 3 decimals (halves away from zero) and kept in 0..1.
    static float RoundLoveGauge(float gauge);

    // Answer history.
    static std::vector<int> GetChoiceHistory();
    static std::vector<int> GetChoiceHistory(Character character);
    static void SaveChoiceHistory(Character character, const std::vector<int>& history);

    // Hint flag of the current step.
    static bool IsVisibleHint();
    static bool IsVisibleHint(Character character);
    static void SaveVisibleHint(bool visible);
    static void SaveVisibleHint(Character character, bool visible);

    // Open chat.
    static Character GetNowTalkCharacter();
    static void SetNowTalkCharacter(Character character);

    // Flow.
    static void ConfirmLimeReceive(bool notification);
    // Delivers his next step; raises GameEvents::ReplyDelivered.
    static void LimeReceive(Character character, bool notification);
    static void OpenLime(Character character);
    static void LimeSubmit(std::vector<int> choiceHistory, int receiveTime, TalkState state);

    // An answer to the open chat's current step, recorded in one write: the
    // hint flag cleared, the gauge moved by the answer's points, the answer
    // appended, and the ending state or the wait until his next step. None,
    // and nothing written, when the step's wait cannot be drawn.
    struct AnswerResult {
        TalkState state = TalkState::Wait;
        float gauge = 0.0f;
        int receiveTime = 0;
    };
    static std::optional<AnswerResult> SubmitAnswer(LimeAnswer answer);

    static void ResetCharacterTalk(Character character);
    static void ShowBadEndAlertDialog();

protected:
    void Awake() override;

private:
    struct Record {
        engine::ReactiveProperty<TalkState> state{TalkState::Send};
        engine::ReactiveProperty<bool> read{false};
        std::string receiveTime;
    };

    // The sound or banner of a delivery by screen, then the unread mark.
    static void Announce(Character character, bool notification);
    void LoadMasters();
    void CheckWaits() const;
    void LoadRecords();
    Record& At(Character character);
    static std::string CharacterName(Character character);

    std::array<Record, kCharacterCount> records_;
    engine::ReactiveProperty<int> _notReadCount{0};
    Character _nowTalkCharacter = Character::Chara1Quellin;
    std::shared_ptr<const Json> _characterLime;
    std::shared_ptr<const Json> _limeImgName;
};

} // namespace game
