/*
 * Runs the chat with each character: the script comes from JSON masters, the progress from the
 * talk save file. SubmitAnswer scores an answer against the current step and either ends the chat
 * or leaves it in Wait with a due time. ConfirmLimeReceive later finds the chats that are due, and
 * LimeReceive sets them back to Send and announces them. State, due time and read flag are also
 * held in a Record per character, while gauge, history and hint are read from the store each time.
 * Calls that name no character work on the one set by SetNowTalkCharacter.
 */
#include "game/gameplay/TalkManager.h"

#include "game/backend/ZundManager.h"
#include "game/framework/AudioManager.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/GameRandom.h"
#include "game/framework/JsonManager.h"
#include "game/framework/SaveManager.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/seams/GameEvents.h"
#include "game/gameplay/BadEndAlertDialog.h"
#include "game/gameplay/CharacterState.h"
#include "game/gameplay/LimeEnding.h"
#include "game/gameplay/LimeType.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/SaveBatch.h"

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using Key = SaveKey::Talk;
constexpr SaveKey::SaveFileName kFile = SaveKey::SaveFileName::talk;

struct Outlets {
    std::function<void(const std::string& path, bool exclusive)> sound;
    std::function<void(Character character, std::function<void()> onTap)> banner;
};

Outlets& OutletTable() {
    static Outlets outlets;
    return outlets;
}

SaveManager& Store() {
    return SaveManager::Instance();
}

// Each value has one key per character, built from the character's number, so renumbering the
// characters would attach saved chats to others.
std::string KeyOf(Key member, Character character) {
    return SaveKey::GetSaveKey(member, std::vector<int>{CharacterNumber(character)});
}

// A player set through SetSoundPlayer replaces the AudioManager call entirely.
void PlayLimeSound(bool exclusive) {
    if (const auto& sound = OutletTable().sound) {
        sound(TalkManager::kLimeSound, exclusive);
        return;
    }
    AudioManager::Instance()->PlaySEOneShot(TalkManager::kLimeSound, nullptr, exclusive);
}

// The screen shown, if the navigator exists; the store never makes one.
std::optional<ScreenState> ShownScreen() {
    if (!ScreenManager::IsExist()) {
        return std::nullopt;
    }
    return engine::Singleton<ScreenManager>::Instance()->CurrentScreen();
}

} // namespace

void TalkManager::SetSoundPlayer(std::function<void(const std::string& path, bool exclusive)> player) {
    OutletTable().sound = std::move(player);
}

void TalkManager::SetBannerPresenter(
    std::function<void(Character character, std::function<void()> onTap)> presenter) {
    OutletTable().banner = std::move(presenter);
}

TalkManager* TalkManager::Instance() {
    return engine::Singleton<TalkManager>::Instance();
}

// ---- Start-up ----

void TalkManager::Awake() {
    // The records must be loaded before the first check, which reads their states and due times.
    // That check passes false, so replies already due at start raise no banner; the update handler
    // below passes true.
    LoadMasters();
    LoadRecords();
    ConfirmLimeReceive(false);
    ZundManager::OnUpdate().Subscribe(*this, [](engine::Unit) {
        if (ScreenManager::IsExist()) {
            ConfirmLimeReceive(true);
        }
    });
}

void TalkManager::LoadMasters() {
    _characterLime = JsonManager::LoadOrEmpty(kCharacterLime);
    _limeImgName = JsonManager::LoadOrEmpty(kLimeImgName);
    CheckWaits();
}

// A step without "wait" needs a "timeType" of 0 to 2 to draw his reply's
// wait; such a step is refused here, where the script is read, rather than
// after the player's answer is shown: its answers are not taken.
void TalkManager::CheckWaits() const {
    for (Character character : kAllCharacters) {
        const Node steps = Node(*_characterLime)["lime"][CharacterName(character)];
        for (std::size_t i = 0; i < steps.Count(); ++i) {
            const Node step = steps[static_cast<int>(i)];
            const int timeType = step["timeType"].AsInt();
            if (step["wait"].AsInt() == 0 && (timeType < 0 || timeType > 2)) {
                engine::Log::Error(std::string(kCharacterLime) + ": " + CharacterName(character) + " step " +
                                   std::to_string(i) + " has no \"wait\" and \"timeType\" " +
                                   step["timeType"].AsString() + "; its answers are refused");
            }
        }
    }
}

void TalkManager::LoadRecords() {
    for (Character character : kAllCharacters) {
        Record& record = At(character);
        // A character without saved values starts in Send, unread and with an empty due time.
        record.state.SetValue(static_cast<TalkState>(
            Store().GetInt(kFile, KeyOf(Key::Status, character), static_cast<int>(TalkState::Send))));
        record.receiveTime = Store().GetString(kFile, KeyOf(Key::ReceiveTime, character), "");
        record.read.SetValue(Store().GetBool(kFile, KeyOf(Key::IsReadLime, character), false));
    }
    RefreshNotReadCount();
}

TalkManager::Record& TalkManager::At(Character character) {
    const int number = CharacterNumber(character);
    if (!IsCharacterNumber(number)) {
        engine::Log::Error("chat of an unknown character " + std::to_string(number) +
                           "; the first one is used");
        return records_.front();
    }
    // Numbers begin at 1 and the array at 0, so character 1 uses entry 0.
    return records_[static_cast<std::size_t>(number - 1)];
}

std::string TalkManager::CharacterName(Character character) {
    return EnumToName(character);
}

// ---- State ----

TalkState TalkManager::GetTalkState() {
    return GetTalkState(GetNowTalkCharacter());
}
TalkState TalkManager::GetTalkState(Character character) {
    return Instance()->At(character).state.Value();
}

const engine::ReactiveProperty<TalkState>& TalkManager::GetTalkStateProperty(Character character) {
    return Instance()->At(character).state;
}

void TalkManager::SaveTalkState(Character character, TalkState state) {
    Instance()->At(character).state.SetValue(state);
    Store().SetInt(kFile, KeyOf(Key::Status, character), static_cast<int>(state));
    SaveBatch::Write(kFile);
}

std::string TalkManager::GetLimeReceiveTime() {
    return GetLimeReceiveTime(GetNowTalkCharacter());
}
std::string TalkManager::GetLimeReceiveTime(Character character) {
    return Instance()->At(character).receiveTime;
}

// Stores the due time as text, addTime seconds from now, in the form ConfirmLimeReceive compares.
// An addTime of 0 makes it due at once.
void TalkManager::SaveLimeReceiveTime(Character character, int addTime) {
    const std::string due =
        DateTimeServer::GetDateTimeToStr(DateTimeServer::GetNowTime().AddSeconds(addTime));
    Instance()->At(character).receiveTime = due;
    Store().SetString(kFile, KeyOf(Key::ReceiveTime, character), due);
    SaveBatch::Write(kFile);
}

// ---- Script ----

TalkManager::Node TalkManager::GetLimeSteps(Character character) {
    return Node(*Instance()->_characterLime)["lime"][CharacterName(character)];
}

TalkManager::Node TalkManager::GetLimeContent(int num) {
    return GetLimeContent(GetNowTalkCharacter(), num);
}
TalkManager::Node TalkManager::GetLimeContent(Character character, int num) {
    return GetLimeSteps(character)[num];
}

TalkManager::Node TalkManager::GetEndingJson(Character character, TalkState endingState) {
    // Enum names serve as JSON keys here, so renaming a TalkState or Character value breaks the
    // link to the master.
    return Node(*Instance()->_characterLime)[EnumToName(endingState)][CharacterName(character)];
}

TalkManager::Node TalkManager::LimeImgName() {
    return Node(*Instance()->_limeImgName);
}

// A wait in the step wins over timeType. With wait 0 and timeType 1 the wait is drawn from 180 to
// 299 seconds; with wait 45 it is 45 whatever the type. An unknown type gives no value, which
// makes SubmitAnswer refuse the answer.
std::optional<int> TalkManager::DrawReceiveTime(const Node& step) {
    const int wait = step["wait"].AsInt();
    if (wait != 0) {
        return wait;
    }
    switch (step["timeType"].AsInt()) {
    case 0:
        return GameRandom::Range(120, 179);
    case 1:
        return GameRandom::Range(180, 299);
    case 2:
        return GameRandom::Range(300, 479);
    default:
        engine::Log::Error("chat step with timeType " + step["timeType"].AsString() + " has no wait");
        return std::nullopt;
    }
}

// ---- Latest exchange ----

std::string TalkManager::GetLatestTime(Character character) {
    return Store().GetString(kFile, KeyOf(Key::LatestTime, character), DateTimeServer::GetNowTimeStr());
}

void TalkManager::SaveLatestTime(Character character) {
    Store().SetString(kFile, KeyOf(Key::LatestTime, character), DateTimeServer::GetNowTimeStr());
    SaveBatch::Write(kFile);
}

// ---- Read flags ----

bool TalkManager::IsReadLime(Character character) {
    return Instance()->At(character).read.Value();
}

const engine::ReactiveProperty<bool>& TalkManager::GetReadLimeProperty(Character character) {
    return Instance()->At(character).read;
}

void TalkManager::SaveReadLime(Character character, bool read) {
    TalkManager* self = Instance();
    self->At(character).read.SetValue(read);
    Store().SetBool(kFile, KeyOf(Key::IsReadLime, character), read);
    SaveBatch::Write(kFile);
    // Counted from the flags rather than by steps, so a chat marked twice is
    // counted once and the total never goes below 0.
    RefreshNotReadCount();
}

const engine::ReactiveProperty<int>& TalkManager::GetNotReadCountProperty() {
    return Instance()->_notReadCount;
}

// Recounts from scratch: an unlocked character whose chat is unread adds 1, others add nothing.
// With four unlocked and one of them read the count is 3. A character unlocked later is counted
// when this next runs.
void TalkManager::RefreshNotReadCount() {
    TalkManager* self = Instance();
    int count = 0;
    for (Character character : kAllCharacters) {
        // The roster's state from its file: the store may start before the roster.
        const int rosterState = Store().GetInt(
            SaveKey::SaveFileName::character,
            SaveKey::GetSaveKey(SaveKey::Character::Status, std::vector<int>{CharacterNumber(character)}),
            static_cast<int>(CharacterState::None));
        if (rosterState == static_cast<int>(CharacterState::Unlock) && !self->At(character).read.Value()) {
            ++count;
        }
    }
    self->_notReadCount.SetValue(count);
}

bool TalkManager::IsFirstOpen(Character character) {
    return Store().GetBool(kFile, KeyOf(Key::IsFirstOpen, character), true);
}

void TalkManager::SaveFirstOpen(Character character) {
    Store().SetBool(kFile, KeyOf(Key::IsFirstOpen, character), false);
    SaveBatch::Write(kFile);
}

// ---- Love gauge ----

float TalkManager::GetLoveGauge() {
    return GetLoveGauge(GetNowTalkCharacter());
}

float TalkManager::GetLoveGauge(Character character) {
    return Store().GetFloat(kFile, KeyOf(Key::LoveGauge, character), 0.0f);
}

// Keeps the gauge in thousandths within 0 to 1, so small float errors do not pile up from one
// answer to the next. 0.1234 becomes 0.123, 1.05 becomes 1 and -0.2 becomes 0.
float TalkManager::RoundLoveGauge(float gauge) {
    const float rounded = static_cast<float>(std::round(static_cast<double>(gauge) * 1000.0) / 1000.0);
    return std::clamp(rounded, 0.0f, 1.0f);
}

float TalkManager::AddSaveLoveGauge(float add) {
    const float sum = GetLoveGauge() + add;
    const float gauge = RoundLoveGauge(sum);
    SaveLoveGauge(gauge);
    return gauge;
}

void TalkManager::SaveLoveGauge(float gauge) {
    SaveLoveGauge(GetNowTalkCharacter(), gauge);
}

// Stores the value as given; rounding and clamping are left to the caller, as in AddSaveLoveGauge
// and SubmitAnswer.
void TalkManager::SaveLoveGauge(Character character, float gauge) {
    Store().SetFloat(kFile, KeyOf(Key::LoveGauge, character), gauge);
    SaveBatch::Write(kFile);
}

// ---- Answer history and hint ----

std::vector<int> TalkManager::GetChoiceHistory() {
    return GetChoiceHistory(GetNowTalkCharacter());
}

// Gives an empty list for a chat without answers, which makes SubmitAnswer begin at step 0.
std::vector<int> TalkManager::GetChoiceHistory(Character character) {
    return Store().GetList<int>(kFile, KeyOf(Key::ChoiceHistory, character), {});
}

void TalkManager::SaveChoiceHistory(Character character, const std::vector<int>& history) {
    Store().SetList(kFile, KeyOf(Key::ChoiceHistory, character), history);
    SaveBatch::Write(kFile);
}

bool TalkManager::IsVisibleHint() {
    return IsVisibleHint(GetNowTalkCharacter());
}

bool TalkManager::IsVisibleHint(Character character) {
    return Store().GetBool(kFile, KeyOf(Key::IsHint, character), false);
}

void TalkManager::SaveVisibleHint(bool visible) {
    SaveVisibleHint(GetNowTalkCharacter(), visible);
}

void TalkManager::SaveVisibleHint(Character character, bool visible) {
    Store().SetBool(kFile, KeyOf(Key::IsHint, character), visible);
    SaveBatch::Write(kFile);
}

// ---- Open chat ----

Character TalkManager::GetNowTalkCharacter() {
    return Instance()->_nowTalkCharacter;
}
void TalkManager::SetNowTalkCharacter(Character character) {
    Instance()->_nowTalkCharacter = character;
}

// ---- Flow ----

void TalkManager::ConfirmLimeReceive(bool notification) {
    const std::string now = DateTimeServer::GetNowTimeStr();
    for (Character character : kAllCharacters) {
        if (GetTalkState(character) != TalkState::Wait) {
            continue;
        }
        // Both texts have the fixed form, so text order is time order; the
        // empty text comes before every time.
        if (GetLimeReceiveTime(character).compare(now) <= 0) {
            LimeReceive(character, notification);
        }
    }
}

void TalkManager::LimeReceive(Character character, bool notification) {
    {
        // The inner block closes this batch before the event goes out, so listeners run after the
        // state, the time and the read flag were written, unless a caller holds a batch of this
        // file open.
        SaveBatch batch(kFile);
        SaveLatestTime(character);
        // Leaving Wait is what keeps the next check from delivering the same reply again.
        SaveTalkState(character, TalkState::Send);
        Announce(character, notification);
    }
    GameEvents::ReplyDelivered().Raise(CharacterNumber(character));
}

void TalkManager::Announce(Character character, bool notification) {
    const std::optional<ScreenState> screen = ShownScreen();
    // This chat is the one on screen, so it gets the sound but is not marked unread. That holds
    // whatever the value of notification.
    if (screen == ScreenState::TalkDetail && GetNowTalkCharacter() == character) {
        PlayLimeSound(true);
        return;
    }
    // Without a navigator, screen holds no value and matches neither case; the reply is then
    // marked unread in silence.
    if (notification && screen == ScreenState::Talk) {
        PlayLimeSound(false);
    } else if (notification && screen == ScreenState::Home) {
        if (const auto& banner = OutletTable().banner) {
            banner(character, [] {
                // Asked again because the tap comes later, when the navigator may be gone.
                if (ScreenManager::IsExist()) {
                    ScreenManager::Instance()->Change(ScreenState::Talk, Transition::Fade, kBannerFade,
                                                      false);
                }
            });
        }
        PlayLimeSound(false);
    }
    SaveReadLime(character, false);
}

// The read flag is written only when it changes, which spares a file write on reopening. The
// character is set before the screen changes, because the calls without a character argument
// depend on it.
void TalkManager::OpenLime(Character character) {
    if (!IsReadLime(character)) {
        SaveReadLime(character, true);
    }
    SetNowTalkCharacter(character);
    ScreenManager* screens = ScreenManager::Instance();
    if (screens->CurrentScreen() == ScreenState::Home) {
        screens->Change(ScreenState::TalkDetail, Transition::Fade, kOpenFromHomeFade, false);
    } else {
        screens->Change(ScreenState::TalkDetail, Transition::SlideLeft, kOpenSlide, false);
    }
}

// The state is saved last, so its subscribers find the new history and due time in place. The
// batch makes one write of the four changes.
void TalkManager::LimeSubmit(std::vector<int> choiceHistory, int receiveTime, TalkState state) {
    const Character character = GetNowTalkCharacter();
    SaveBatch batch(kFile);
    SaveLatestTime(character);
    SaveChoiceHistory(character, choiceHistory);
    SaveLimeReceiveTime(character, receiveTime);
    SaveTalkState(character, state);
}

// Works out gauge, ending and wait before it saves anything, so a step without a usable wait
// returns nullopt and leaves the chat untouched.
std::optional<TalkManager::AnswerResult> TalkManager::SubmitAnswer(LimeAnswer answer) {
    const Character character = GetNowTalkCharacter();
    std::vector<int> history = GetChoiceHistory(character);
    // The number of answers given is the index of the step to answer: after three answers step 3,
    // the fourth, is read.
    const Node step = GetLimeContent(character, static_cast<int>(history.size()));
    // The rounded gauge decides the ending, so the value judged and the value saved are the same.
    // From 0.5, a point of 0.25 gives 0.75.
    const float gauge =
        RoundLoveGauge(GetLoveGauge(character) + step["answer"][static_cast<int>(answer)]["point"].AsFloat());
    const TalkState ending =
        LimeEnding::Decide(static_cast<LimeType>(step["limeType"].AsInt()), answer, gauge);
    int receiveTime = 0;
    // Only a chat that goes on waits for a reply. An ending keeps 0, and ConfirmLimeReceive passes
    // it over because its state is not Wait.
    if (ending == TalkState::Wait) {
        const std::optional<int> wait = DrawReceiveTime(step);
        if (!wait) {
            return std::nullopt;
        }
        receiveTime = *wait;
    }
    history.push_back(static_cast<int>(answer));
    // LimeSubmit opens its own batch inside this one, so hint, gauge, history, times and state go
    // out in a single write on return.
    SaveBatch batch(kFile);
    SaveVisibleHint(character, false);
    SaveLoveGauge(character, gauge);
    LimeSubmit(std::move(history), receiveTime, ending);
    return AnswerResult{ending, gauge, receiveTime};
}

// Puts a chat back to its start: the empty history makes the next answer use step 0, and the gauge
// begins at 0 again.
void TalkManager::ResetCharacterTalk(Character character) {
    Instance()->At(character).state.SetValue(TalkState::None);
    {
        SaveBatch batch(kFile);
        SaveLoveGauge(character, 0.0f);
        SaveLatestTime(character);
        SaveChoiceHistory(character, {});
        SaveLimeReceiveTime(character, 0);
        SaveVisibleHint(character, false);
    }
    // The retry count lives in the player file, which the batch above does not cover, so it is
    // written separately.
    PlayerManager::AddRetryCount(1);
}

void TalkManager::ShowBadEndAlertDialog() {
    BadEndAlertDialog::Show();
}

} // namespace game
