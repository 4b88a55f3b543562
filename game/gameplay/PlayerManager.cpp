/*
 * Keeps the player's saved state behind static calls. Some values sit in reactive properties that
 * Load fills once, others are read from the save store at each call, and changes go out at once or
 * with the open SaveBatch. In the heart part a one-second tick, the stock, the countdown and the
 * saved time of the full stock belong together, so each saved change of the stock ends in
 * StoreFullTime. ResumeHeartTimer works back from that time to the hearts earned while no tick
 * ran. The chance tests and the house-ad gate take their numbers from the functions given to
 * SetSources.
 */
#include "game/gameplay/PlayerManager.h"

#include "game/backend/ZundManager.h"
#include "game/framework/CommonManager.h"
#include "game/framework/Constant.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/SaveManager.h"
#include "game/framework/Utility.h"
#include "game/gameplay/SaveBatch.h"
#include "game/gameplay/loginbonus/LoginBonus.h"
#include "game/gameplay/quest/QuestManager.h"

#include "engine/core/GameObject.h"
#include "engine/reactive/Observable.h"
#include "engine/util/LenientJson.h"
#include "engine/util/Log.h"

#include <algorithm>

namespace game {

namespace {

using Key = SaveKey::Player;
constexpr SaveKey::SaveFileName kFile = SaveKey::SaveFileName::player;

PlayerManager::Sources& SourceTable() {
    static PlayerManager::Sources sources;
    return sources;
}

std::string KeyOf(Key member) {
    return SaveKey::GetSaveKey(member);
}

std::string ItemKey(Zund::Item item) {
    return SaveKey::GetSaveKey(Key::UseItemCount, std::vector<int>{static_cast<int>(item)});
}

SaveManager& Store() {
    return SaveManager::Instance();
}

int ReadInt(Key member, int fallback) {
    return Store().GetInt(kFile, KeyOf(member), fallback);
}
bool ReadBool(Key member, bool fallback) {
    return Store().GetBool(kFile, KeyOf(member), fallback);
}
std::string ReadString(Key member, const std::string& fallback) {
    return Store().GetString(kFile, KeyOf(member), fallback);
}

void WriteInt(Key member, int value) {
    Store().SetInt(kFile, KeyOf(member), value);
    SaveBatch::Write(kFile);
}
void WriteBool(Key member, bool value) {
    Store().SetBool(kFile, KeyOf(member), value);
    SaveBatch::Write(kFile);
}
void WriteString(Key member, const std::string& value) {
    Store().SetString(kFile, KeyOf(member), value);
    SaveBatch::Write(kFile);
}

engine::DateTime ReadDateTime(Key member, const char* fallback) {
    return DateTimeServer::GetDateTime(ReadString(member, fallback));
}

int Owned(Zund::NonConsumable upgrade) {
    return std::clamp(ZundManager::GetHaveCountNonConsumable(upgrade), 0, 1);
}

} // namespace

void PlayerManager::SetSources(Sources sources) {
    SourceTable() = std::move(sources);
}

PlayerManager* PlayerManager::Instance() {
    return engine::Singleton<PlayerManager>::Instance();
}

// Exists is asked first because Instance would make a record only to destroy it. The tick is
// stopped before the object goes, so RunHeartTick cannot run on a record that is being removed.
void PlayerManager::Destroy() {
    if (Exists()) {
        PlayerManager* self = Instance();
        self->StopHeartTick();
        engine::Destroy(self->GetGameObject());
    }
}

engine::Event<Zund::Item, int>& PlayerManager::ItemUsed() {
    static engine::Event<Zund::Item, int> event;
    return event;
}

void PlayerManager::Awake() {
    Load();
}

// Fills the properties without starting the countdown; StartHeartTimer or ResumeHeartTimer does
// that. The footer badge is not set here either and stays false until SetFooterMyPageBadgeVisible
// runs.
void PlayerManager::Load() {
    _name.SetValue(ReadString(Key::Name, std::string(Constant::DefaultPlayerName)));
    _heartCount.SetValue(ReadInt(Key::HeartCount, Constant::DefaultHeartCount));
    _useHeartCount.SetValue(ReadInt(Key::UseHeartCount, 0));
    _useCandyCount.SetValue(Store().GetInt(kFile, ItemKey(Zund::Item::Candy), 0));
    _useHintCount.SetValue(Store().GetInt(kFile, ItemKey(Zund::Item::HintGlasses), 0));
    _retryCount.SetValue(ReadInt(Key::RetryCount, 0));
    _gameOverCount.SetValue(ReadInt(Key::GameOverCount, 0));
    // The save holds no maximum beside the full time, so the present one is taken as the one it
    // was reckoned with.
    fullTimeMaximum_ = GetMaximumHeart();
    SetMyPageSnsBadgeVisible();
}

// ---- Nickname ----

const std::string& PlayerManager::Name() {
    return Instance()->_name.Value();
}
const engine::ReactiveProperty<std::string>& PlayerManager::NameProperty() {
    return Instance()->_name;
}

void PlayerManager::SaveName(const std::string& name) {
    Instance()->_name.SetValue(name);
    WriteString(Key::Name, name);
}

// ---- Hearts ----

int PlayerManager::HeartCount() {
    return Instance()->_heartCount.Value();
}
const engine::ReactiveProperty<int>& PlayerManager::HeartCountProperty() {
    return Instance()->_heartCount;
}

// Each of the three purchases adds at most 1 and the sum is capped again. With counts 2, 1 and 0
// the owned sum is 1 + 1 + 0 = 2, before the cap.
int PlayerManager::GetHaveCountHeartLimitUp() {
    const int owned = Owned(Zund::NonConsumable::HeartLimitUp) + Owned(Zund::NonConsumable::HeartLimitUp2) +
                      Owned(Zund::NonConsumable::TimeSaleLimitedBox);
    return std::min(owned, Constant::HeartUpLimitMaxPurchasedCount);
}

int PlayerManager::GetMaximumHeart() {
    return HeartStamina::Maximum(GetHaveCountHeartLimitUp());
}

// Adds hearts or, with a negative count, spends them. It returns without a write when nothing can
// change: a zero count, spending from an empty stock or adding to a full one.
void PlayerManager::AddHeartCount(int count) {
    PlayerManager* self = Instance();
    const int hearts = self->_heartCount.Value();
    const int maximum = GetMaximumHeart();
    if (count == 0 || (count < 0 && hearts <= 0) || (count > 0 && hearts >= maximum)) {
        return;
    }
    // Spending more than there is takes what there is: the stock never goes below 0.
    const int next = std::clamp(hearts + count, 0, maximum);
    // Nothing is written until this batch closes. SetInt alone does not mark the batch; the
    // WriteString in StoreFullTime does, so that call is also what gets the new stock into the
    // file.
    SaveBatch batch(kFile);
    self->_heartCount.SetValue(next);
    Store().SetInt(kFile, KeyOf(Key::HeartCount), next);
    if (count < 0) {
        // Counts the hearts really taken, not those asked for: with 2 hearts and a count of -5,
        // next is 0 and the counter rises by 2.
        self->_useHeartCount.SetValue(self->_useHeartCount.Value() + (hearts - next));
        WriteInt(Key::UseHeartCount, self->_useHeartCount.Value());
        // Comes before StoreFullTime, which reads the countdown this sets. A countdown already
        // running goes on unchanged, so spending a second heart does not restart the wait for the
        // first.
        StartHeartTimer();
    }
    // The full time goes out with the hearts, so a kill right after spending
    // cannot bring them back on the next start.
    self->StoreFullTime();
}

// Sets the stock outright, kept within 0 and the maximum. Unlike AddHeartCount it neither touches
// the use counter nor starts the countdown.
void PlayerManager::SaveHeartCount(int count) {
    Instance()->StoreHearts(std::clamp(count, 0, GetMaximumHeart()));
}

void PlayerManager::StoreHearts(int hearts) {
    SaveBatch batch(kFile);
    _heartCount.SetValue(hearts);
    WriteInt(Key::HeartCount, hearts);
    StoreFullTime();
}

// Turns the stock and the countdown into one clock time, which keeps its meaning while no tick
// runs. It must run after both properties are set, because it reads them.
void PlayerManager::StoreFullTime() {
    const int maximum = GetMaximumHeart();
    HeartStamina::State state{_heartCount.Value(), _heartRecoverTimerSec.Value()};
    if (state.hearts < maximum && heartTick_.IsDisposed() && state.timer <= 0) {
        // No countdown runs yet: the next heart is a whole period away.
        state.timer = Constant::HeartRecoverTimeSec;
    }
    const engine::DateTime full =
        DateTimeServer::GetNowTime().AddSeconds(HeartStamina::SecondsUntilFull(state, maximum));
    fullTimeMaximum_ = maximum;
    WriteString(Key::HeartMaximumRecoverTime, DateTimeServer::GetDateTimeToStr(full));
}

engine::DateTime PlayerManager::GetHeartMaximumRecoverTime() {
    return ReadDateTime(Key::HeartMaximumRecoverTime, kDefaultFullTime);
}

bool PlayerManager::IsHeartTimerRunning() {
    return !Instance()->heartTick_.IsDisposed();
}

// Does nothing while a tick runs, so there is one subscription at a time, or while the stock is
// full. Otherwise the wait begins with a whole period.
void PlayerManager::StartHeartTimer() {
    PlayerManager* self = Instance();
    if (IsHeartTimerRunning() || self->_heartCount.Value() >= GetMaximumHeart()) {
        return;
    }
    self->_heartRecoverTimerSec.SetValue(Constant::HeartRecoverTimeSec);
    self->BeginHeartTick();
}

void PlayerManager::BeginHeartTick() {
    // The first run comes after one second and then one each second, in unscaled time, so the
    // game's time scale does not slow the countdown.
    heartTick_ = engine::Observable::Timer(1.0, 1.0, engine::TimeMode::Unscaled)
                     .Subscribe(*this, [this](std::int64_t) { RunHeartTick(); });
}

void PlayerManager::StopHeartTick() {
    heartTick_.Dispose();
}

void PlayerManager::RunHeartTick() {
    const int maximum = GetMaximumHeart();
    const HeartStamina::State before{_heartCount.Value(), _heartRecoverTimerSec.Value()};
    const HeartStamina::State after = HeartStamina::Tick(before, maximum);
    // Looks at the stock before this step, so the run that brings the last heart leaves the tick
    // alive and the next run stops it. The same test ends the tick after UseCandy has filled the
    // stock.
    if (before.hearts >= maximum) {
        StopHeartTick();
    }
    // Set before the stores below, since StoreFullTime reckons from this value.
    _heartRecoverTimerSec.SetValue(after.timer);
    if (after.hearts != before.hearts) {
        StoreHearts(after.hearts);
    } else {
        SaveBatch batch(kFile);
        StoreFullTime();
    }
}

// Credits the hearts that came due while no tick ran. The saved full time is the source: the
// seconds left until then are turned back into a stock and a countdown, which are saved, and the
// tick begins if hearts are still missing.
void PlayerManager::ResumeHeartTimer() {
    PlayerManager* self = Instance();
    const int maximum = GetMaximumHeart();
    const int stored = self->_heartCount.Value();
    if (stored == maximum) {
        return;
    }
    if (maximum != self->fullTimeMaximum_) {
        // The full time was reckoned for another maximum: count on from the
        // stock as it is instead of granting the difference.
        StartHeartTimer();
        SaveBatch batch(kFile);
        self->StoreFullTime();
        return;
    }
    const std::int64_t r = GetHeartMaximumRecoverTime().SecondsSince(DateTimeServer::GetNowTime());
    HeartStamina::State state = HeartStamina::FromSecondsUntilFull(r, maximum);
    if (state.hearts < std::min(stored, maximum)) {
        // Only a clock set back puts the full time that far ahead; hearts
        // go down only by spending them.
        state = {std::min(stored, maximum), Constant::HeartRecoverTimeSec};
    }
    if (state.hearts < maximum) {
        self->_heartRecoverTimerSec.SetValue(state.timer);
    } else {
        self->_heartRecoverTimerSec.SetValue(0);
    }
    self->StoreHearts(state.hearts);
    // A tick still running picks up the values set above, so a new one is begun only if there is
    // none.
    if (!IsHeartTimerRunning() && self->_heartCount.Value() < maximum) {
        self->BeginHeartTick();
    }
}

const engine::ReactiveProperty<int>& PlayerManager::HeartRecoverTimeSecProperty() {
    return Instance()->_heartRecoverTimerSec;
}

// ---- Items ----

void PlayerManager::UseCandy() {
    // The event goes out before the stock, the hearts and the counter change, so listeners still
    // see the values from before the use.
    ItemUsed().Raise(Zund::Item::Candy, 1);
    SaveHeartCount(GetMaximumHeart());
    ZundManager::Instance()->MinusItemCount(Zund::Item::Candy, 1);
    PlayerManager* self = Instance();
    // The total is read from the store, not from the property, and then put in both, so the two
    // agree after each use.
    const int used = Store().GetInt(kFile, ItemKey(Zund::Item::Candy), 0) + 1;
    self->_useCandyCount.SetValue(used);
    Store().SetInt(kFile, ItemKey(Zund::Item::Candy), used);
    SaveBatch::Write(kFile);
}

void PlayerManager::UseHintGlass() {
    ItemUsed().Raise(Zund::Item::HintGlasses, 1);
    ZundManager::Instance()->MinusItemCount(Zund::Item::HintGlasses, 1);
    PlayerManager* self = Instance();
    const int used = Store().GetInt(kFile, ItemKey(Zund::Item::HintGlasses), 0) + 1;
    self->_useHintCount.SetValue(used);
    Store().SetInt(kFile, ItemKey(Zund::Item::HintGlasses), used);
    SaveBatch::Write(kFile);
}

// ---- Counters ----

const engine::ReactiveProperty<int>& PlayerManager::UseHeartCountProperty() {
    return Instance()->_useHeartCount;
}
const engine::ReactiveProperty<int>& PlayerManager::UseCandyCountProperty() {
    return Instance()->_useCandyCount;
}
const engine::ReactiveProperty<int>& PlayerManager::UseCountProperty() {
    return Instance()->_useHintCount;
}
const engine::ReactiveProperty<int>& PlayerManager::RetryCountProperty() {
    return Instance()->_retryCount;
}
const engine::ReactiveProperty<int>& PlayerManager::GameOverCountProperty() {
    return Instance()->_gameOverCount;
}

void PlayerManager::AddRetryCount(int count) {
    PlayerManager* self = Instance();
    self->_retryCount.SetValue(self->_retryCount.Value() + count);
    WriteInt(Key::RetryCount, self->_retryCount.Value());
}

void PlayerManager::AddGameOverCount(int count) {
    PlayerManager* self = Instance();
    self->_gameOverCount.SetValue(self->_gameOverCount.Value() + count);
    WriteInt(Key::GameOverCount, self->_gameOverCount.Value());
}

// ---- Chance tests ----

bool PlayerManager::IsTimeSale() {
    return CommonManager::IsDuringTimeSale() &&
           !ZundManager::IsHaveNonConsumable(Zund::NonConsumable::TimeSaleLimitedBox);
}

int PlayerManager::Frequency(const std::string& kind, int index) {
    const Sources& sources = SourceTable();
    return sources.frequency ? sources.frequency(kind, index) : kFrequencyUnset;
}

// Only kFrequencyUnset brings in the fallback; a backend value of 0 is kept as 0. For the recovery
// button -99 becomes 70, while a backend value of 40 stays 40.
bool PlayerManager::IsHitFrequency(const std::string& kind, int index, int fallback, const char* label) {
    int percent = Frequency(kind, index);
    if (percent == kFrequencyUnset) {
        percent = fallback;
    }
    engine::Log::Info(std::string(label) + " : " + std::to_string(percent) + "%");
    return Utility::IsHitRandomly(percent);
}

bool PlayerManager::IsHitRandomlyShowMovieRecoveryButton() {
    return IsHitFrequency("VIDEO", 0, 70, "動画回復ボタン表示確率");
}

bool PlayerManager::IsHitRandomlyShowMovieRetryButton() {
    return IsHitFrequency("VIDEO", 1, 25, "動画リトライボタン表示確率");
}

bool PlayerManager::IsHitRandomlyShowInterAd() {
    return IsHitFrequency("INTERSTITIAL", 0, 25, "インタースティシャル表示確率");
}

int PlayerManager::GetShowInterAdWaitTime() {
    const int seconds = Frequency("INTERSTITIAL", 1);
    return seconds == kFrequencyUnset ? 60 : seconds;
}

// ---- Tutorial and voice check ----

Tutorial PlayerManager::GetTutorialProgress() {
    // The step is stored as its number and cast back unchecked, so the values of Tutorial must
    // stay as they are for existing saves.
    return static_cast<Tutorial>(ReadInt(Key::TutorialProgress, 0));
}
void PlayerManager::SaveTutorialProgress(Tutorial step) {
    WriteInt(Key::TutorialProgress, static_cast<int>(step));
}
bool PlayerManager::IsTutorialFinish() {
    return ReadBool(Key::IsTutorialFinish, false);
}

void PlayerManager::SaveTutorialFinish() {
    SaveBatch batch(kFile);
    WriteBool(Key::IsTutorialFinish, true);
    WriteString(Key::TutorialFinishDateTime, DateTimeServer::GetNowTimeStr());
}

engine::DateTime PlayerManager::GetTutorialFinishDateTime() {
    return ReadDateTime(Key::TutorialFinishDateTime, "1970-01-01 00:00:00");
}

bool PlayerManager::IsVoiceCheckFinish() {
    return ReadBool(Key::VoiceCheckFinish, false);
}
void PlayerManager::SaveVoiceCheckFinish(bool finished) {
    WriteBool(Key::VoiceCheckFinish, finished);
}

// Callers get a writable property. Nothing here saves it, so the page starts at 0 with every new
// record.
engine::ReactiveProperty<int>& PlayerManager::HomeHelpDialogPageProperty() {
    return Instance()->_homeHelpDialogPage;
}
engine::ReactiveProperty<bool>& PlayerManager::CloseHeartInDialogProperty() {
    return Instance()->_closeTapHeartInDialog;
}

// ---- Login bonus ----

bool PlayerManager::CanShowLoginBonus() {
    if (!IsTutorialFinish()) {
        return false;
    }
    const engine::DateTime now = DateTimeServer::GetNowTime();
    const engine::DateTime last = CommonManager::GetLoginBonusLastDate();
    // Any difference counts as a new day, so a clock set back does too. All three parts are
    // compared because the day alone repeats: the 5th of one month and the 5th of the next differ
    // only in the month.
    if (now.Day() != last.Day() || now.Month() != last.Month() || now.Year() != last.Year()) {
        // Resets the movie step for the new day. The last date is not changed here, so each call
        // repeats the reset until CommonManager holds the new date.
        SaveIsLoginScratchMovieCompleted(false);
        SaveIsLoginScratchSuccessfully(true);
        return true;
    }
    // The success flag reads true when nothing is saved, so the same day offers the bonus again
    // only after the flag was saved as false.
    return !IsLoginScratchSuccessfully() && (IsLoginScratchMovieCompleted() || LoginBonus::CanOfferMovie());
}

int PlayerManager::GetChoiceLoginScratchIndex() {
    return ReadInt(Key::ChoiceLoginScratchIndex, -1);
}
void PlayerManager::SaveChoiceLoginScratchIndex(int index) {
    WriteInt(Key::ChoiceLoginScratchIndex, index);
}
bool PlayerManager::IsLoginScratchSuccessfully() {
    return ReadBool(Key::IsLoginScratchSuccessfully, true);
}
void PlayerManager::SaveIsLoginScratchSuccessfully(bool value) {
    WriteBool(Key::IsLoginScratchSuccessfully, value);
}
bool PlayerManager::IsLoginScratchMovieCompleted() {
    return ReadBool(Key::IsLoginScratchMovieCompleted, true);
}
void PlayerManager::SaveIsLoginScratchMovieCompleted(bool value) {
    WriteBool(Key::IsLoginScratchMovieCompleted, value);
}
std::string PlayerManager::GetLoginScratchKvp() {
    return ReadString(Key::LoginScratchKvp, "{}");
}
void PlayerManager::SaveLoginScratchKvpArray(const std::string& json) {
    WriteString(Key::LoginScratchKvp, json);
}

// ---- Social rewards ----

bool PlayerManager::IsShowTwitterDialog() {
    return ReadBool(Key::IsShowTwitterDialog, false);
}
void PlayerManager::SaveIsShowTwitterDialog(bool value) {
    WriteBool(Key::IsShowTwitterDialog, value);
}
bool PlayerManager::IsGetTwitterFollowReward() {
    return ReadBool(Key::IsGetTwitterFollowReward, false);
}
void PlayerManager::SaveIsGetTwitterFollowReward(bool value) {
    WriteBool(Key::IsGetTwitterFollowReward, value);
}
bool PlayerManager::IsShowTwitterFollowRewardDialog() {
    return ReadBool(Key::IsShowTwitterFollowRewardDialog, false);
}
void PlayerManager::SaveIsShowTwitterFollowRewardDialog(bool value) {
    WriteBool(Key::IsShowTwitterFollowRewardDialog, value);
}
bool PlayerManager::IsGetTwitterReward() {
    return ReadBool(Key::IsGetTwitterReward, false);
}
void PlayerManager::SaveIsGetTwitterReward(bool value) {
    WriteBool(Key::IsGetTwitterReward, value);
}
bool PlayerManager::IsShowTwitterRewardDialog() {
    return ReadBool(Key::IsShowTwitterRewardDialog, false);
}
void PlayerManager::SaveIsShowTwitterRewardDialog(bool value) {
    WriteBool(Key::IsShowTwitterRewardDialog, value);
}
bool PlayerManager::IsGetFacebookReward() {
    return ReadBool(Key::IsGetFacebookReward, false);
}
void PlayerManager::SaveIsGetFacebookReward(bool value) {
    WriteBool(Key::IsGetFacebookReward, value);
}
bool PlayerManager::IsShowFacebookRewardDialog() {
    return ReadBool(Key::IsShowFacebookRewardDialog, false);
}
void PlayerManager::SaveIsShowFacebookRewardDialog(bool value) {
    WriteBool(Key::IsShowFacebookRewardDialog, value);
}
bool PlayerManager::IsGetInstagramReward() {
    return ReadBool(Key::IsGetInstagramReward, false);
}
void PlayerManager::SaveIsGetInstagramReward(bool value) {
    WriteBool(Key::IsGetInstagramReward, value);
}
bool PlayerManager::IsShowInstagramRewardDialog() {
    return ReadBool(Key::IsShowInstagramRewardDialog, false);
}
void PlayerManager::SaveIsShowInstagramRewardDialog(bool value) {
    WriteBool(Key::IsShowInstagramRewardDialog, value);
}
int PlayerManager::IsGetMyPageReward() {
    return ReadInt(Key::IsGetMyPageReward, 0);
}

// Adds 1 for each reward without recording which item it was, and itemDebug sets the count back to
// 0. The badges are not refreshed here; SetMyPageSnsBadgeVisible has to be called for that.
void PlayerManager::SaveIsGetMyPageSNSReward(MyPageSnsItem item) {
    WriteInt(Key::IsGetMyPageReward, item == MyPageSnsItem::itemDebug ? 0 : IsGetMyPageReward() + 1);
}

bool PlayerManager::CanShowTwitterDialog() {
    return CommonManager::GetLoginDayCount() >= 2 && !IsShowTwitterDialog();
}

// ---- Badges ----

void PlayerManager::SetMyPageSnsBadgeVisible() {
    // Shown for counts 0, 1 and 2 and hidden from 3 on.
    Instance()->_myPageSnsBadge.SetValue(IsGetMyPageReward() < 3);
}

// Uses the badge value as last set, so SetMyPageSnsBadgeVisible must run first when the reward
// count has changed. It follows neither input by itself and has to be called again when one
// changes.
void PlayerManager::SetFooterMyPageBadgeVisible() {
    const bool questWaiting = QuestManager::CanReceiveProperty().Value();
    PlayerManager* self = Instance();
    self->_footerMyPageBadge.SetValue(questWaiting || self->_myPageSnsBadge.Value());
}

const engine::ReactiveProperty<bool>& PlayerManager::MyPageSnsBadgeProperty() {
    return Instance()->_myPageSnsBadge;
}
const engine::ReactiveProperty<bool>& PlayerManager::FooterMyPageBadgeProperty() {
    return Instance()->_footerMyPageBadge;
}

// ---- House ads ----

bool PlayerManager::CheckDisplayHouseAd(Zund::HouseAd houseAd) {
    const Sources& sources = SourceTable();
    const std::optional<nlohmann::json> entry =
        sources.houseAdInfo ? sources.houseAdInfo(houseAd) : std::nullopt;
    if (!entry || entry->is_null()) {
        return false;
    }
    // The per-day show counts this gate compares with are never recorded, so
    // they read 0: only the caps themselves decide.
    const engine::LenientJson group = engine::LenientJson(*entry)["GameHouseAdGroup"];
    const int displayCount = group["display_count"].AsInt();
    const int dayUpperLimit = group["day_upper_limit"].AsInt();
    // A display_count of -1 lifts the cap and 0 closes the gate, as does a negative
    // day_upper_limit. So -1 with a limit of 0 passes, while 3 with a limit of -1 does not.
    return dayUpperLimit >= 0 && (displayCount == -1 || displayCount > 0);
}

} // namespace game
