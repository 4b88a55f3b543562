/*
 * Keeps the roster in memory as observable records mirrored in the character save file, and
 * decides who and which stories open next. Start-up loads the records and sets up a new save;
 * after that the savers change memory and file together. A clear goes through
 * CheckUnLockAfterStory, which may leave a pending notice number in the save.
 * ConfirmCharacterRelation later applies backend releases and shows the pending notices one after
 * another. Changes that belong together are wrapped in a SaveBatch for each file they touch.
 */
#include "game/gameplay/CharacterManager.h"

#include "game/backend/ZundManager.h"
#include "game/framework/Constant.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/JsonManager.h"
#include "game/framework/SaveManager.h"
#include "game/gameplay/SaveBatch.h"
#include "game/gameplay/TalkManager.h"

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

namespace game {

namespace {

using Key = SaveKey::Character;
constexpr SaveKey::SaveFileName kFile = SaveKey::SaveFileName::character;
constexpr float kAfterStoryGauge = Constant::AfterStoryUnlockPercent;
// Date stories a repeat clear needs before it opens an after story.
constexpr int kAfterStoryDateStories = 8;
// Date stories among 1 to 7 whose seventh opens character 8.
constexpr int kEighthCharacterDateStories = 7;

// Both are empty until set. Template texts then come from ZundManager, and notices open through
// CharacterNotice::Open.
struct Outlets {
    std::function<std::string(const std::string& key)> templateText;
    std::function<void(const CharacterNotice& notice, CharacterManager::Action next)> notice;
};

// Lives apart from the singleton, so the outlets can be set before the manager exists.
Outlets& OutletTable() {
    static Outlets outlets;
    return outlets;
}

SaveManager& Store() {
    return SaveManager::Instance();
}

// The character's number becomes part of the key, so renumbering the enum would detach existing
// saves from their characters.
std::string KeyOf(Key member, Character character) {
    return SaveKey::GetSaveKey(member, std::vector<int>{CharacterNumber(character)});
}
std::string KeyOf(Key member) {
    return SaveKey::GetSaveKey(member);
}

bool ReadBool(Key member, Character character) {
    return Store().GetBool(kFile, KeyOf(member, character), false);
}

// Writing through SaveBatch lets an open batch on the file gather several changes into one write.
void WriteBool(Key member, Character character, bool value) {
    Store().SetBool(kFile, KeyOf(member, character), value);
    SaveBatch::Write(kFile);
}

void WriteInt(const std::string& key, int value) {
    Store().SetInt(kFile, key, value);
    SaveBatch::Write(kFile);
}

// A source that is set replaces the backend completely, even when it returns an empty text.
// Without a source or a ZundManager the result is empty, which the release check reads as not
// released yet.
std::string TemplateText(const std::string& key) {
    if (const auto& source = OutletTable().templateText) {
        return source(key);
    }
    return ZundManager::Exists() ? ZundManager::Instance()->GetTemplateText(key) : std::string();
}

void Run(const CharacterManager::Action& action) {
    if (action) {
        action();
    }
}

// Characters 9 and 10 are announced together, so this notice names no atlas or picture, unlike
// SingleRelease, which uses the same dialog.
CharacterNotice Pair9And10() {
    return {Dialog::Name::NewReleaseCharacter2, "", "", "", false};
}

CharacterNotice SingleRelease(int character) {
    return {Dialog::Name::NewReleaseCharacter2, CharacterManager::kReleaseAtlas,
            CharacterManager::kReleasePicture + std::to_string(character), "", true};
}

CharacterNotice PlainNotice(Dialog::Name dialog) {
    return {dialog, "", "", "", false};
}

} // namespace

void CharacterManager::SetTemplateSource(std::function<std::string(const std::string& key)> source) {
    OutletTable().templateText = std::move(source);
}

void CharacterManager::SetNoticePresenter(
    std::function<void(const CharacterNotice& notice, Action next)> presenter) {
    OutletTable().notice = std::move(presenter);
}

CharacterManager* CharacterManager::Instance() {
    return engine::Singleton<CharacterManager>::Instance();
}

// ---- Start-up ----

void CharacterManager::Awake() {
    _characterProfile = JsonManager::LoadOrEmpty(kCharacterProfile);
    LoadRecords();
    // None is also what a missing status reads as, so finding it on character 1 means the save was
    // never set up. The records must be loaded first, because this check looks at memory and not
    // at the file.
    if (GetCharaState(Character::Chara1Quellin) == CharacterState::None) {
        FirstRun();
    }
}

// Adds to the counters without resetting them, so it may run only once for a manager; a second run
// would count each open character and story twice. With characters 1 to 3 unlocked, the unlock
// count ends at 3.
void CharacterManager::LoadRecords() {
    for (Character character : kAllCharacters) {
        Record& record = At(character);
        record.state.SetValue(static_cast<CharacterState>(
            Store().GetInt(kFile, KeyOf(Key::Status, character), static_cast<int>(CharacterState::None))));
        if (record.state.Value() == CharacterState::Unlock) {
            _characterUnlockCount.SetValue(_characterUnlockCount.Value() + 1);
        }
        record.unLockDateStory.SetValue(ReadBool(Key::IsUnLockDateStory, character));
        _unLockDateStoryCount += record.unLockDateStory.Value() ? 1 : 0;
        record.showDateStory.SetValue(ReadBool(Key::IsShowDateStory, character));
        if (record.showDateStory.Value()) {
            _showDateStoryCount.SetValue(_showDateStoryCount.Value() + 1);
        }
        record.unLockAfterStory.SetValue(ReadBool(Key::IsUnLockAfterStory, character));
        record.showAfterStory.SetValue(ReadBool(Key::IsShowAfterStory, character));
        if (record.showAfterStory.Value()) {
            _showAfterStoryCount.SetValue(_showAfterStoryCount.Value() + 1);
        }
        record.heartCount.SetValue(Store().GetInt(kFile, KeyOf(Key::HeartCount, character), 0));
    }
    // Without a saved favourite, character 1 is taken.
    _reactFavoriteChara.SetValue(Store().GetInt(kFile, KeyOf(Key::FavoriteChara), 1));
}

void CharacterManager::FirstRun() {
    // All twelve go out in one write of each file, so a kill cannot leave a
    // roster that is set up only in part (the first run looks at character 1 alone).
    SaveBatch talk(SaveKey::SaveFileName::talk);
    SaveBatch roster(kFile);
    for (Character character : kAllCharacters) {
        const int n = CharacterNumber(character);
        // 1 to 3 are playable at once, 4 to 8 wait for the unlock chain, and 9 to 12 stay
        // announced until their release time has passed.
        const CharacterState state = n <= 3   ? CharacterState::Unlock
                                     : n <= 8 ? CharacterState::Lock
                                              : CharacterState::CommingSoon;
        // The starting characters leave no pending notice, so a new player is not told about
        // releases.
        SaveCharaState(character, state, false);
    }
}

// Number n is kept at index n - 1, so character 12 is found at 11. An unknown number still yields
// a valid reference, the first record.
CharacterManager::Record& CharacterManager::At(Character character) {
    const int number = CharacterNumber(character);
    if (!IsCharacterNumber(number)) {
        engine::Log::Error("roster of an unknown character " + std::to_string(number) +
                           "; the first one is used");
        return records_.front();
    }
    return records_[static_cast<std::size_t>(number - 1)];
}

// ---- States ----

CharacterState CharacterManager::GetCharaState(Character character) {
    return Instance()->At(character).state.Value();
}

const engine::ReactiveProperty<CharacterState>& CharacterManager::GetCharaStateProperty(Character character) {
    return Instance()->At(character).state;
}

// The talk message, the count and the pending notice belong to the step into Unlock; saving Unlock
// again only stores the status and refreshes the unread count. Callers that change several
// characters also batch the talk file, because this calls into TalkManager.
void CharacterManager::SaveCharaState(Character character, CharacterState state, bool showUnLockCharaDialog) {
    CharacterManager* self = Instance();
    Record& record = self->At(character);
    SaveBatch roster(kFile);
    // The comparison needs the old state, so the new one is set only after this block. Observers
    // of the state then find the unlock count already raised.
    if (state == CharacterState::Unlock && record.state.Value() != CharacterState::Unlock) {
        TalkManager::LimeReceive(character, false);
        self->_characterUnlockCount.SetValue(self->_characterUnlockCount.Value() + 1);
        // The notice is not shown here. Its number goes into the save, so it survives a restart
        // until ShowUnLockCharaDialog picks it up.
        if (showUnLockCharaDialog) {
            SaveUnLockCharaDialog(character);
        }
        engine::Log::Info("キャラクター開放:" + EnumToName(character));
    }
    record.state.SetValue(state);
    WriteInt(KeyOf(Key::Status, character), static_cast<int>(state));
    TalkManager::RefreshNotReadCount();
}

const engine::ReactiveProperty<int>& CharacterManager::CharacterUnlockCountProperty() {
    return Instance()->_characterUnlockCount;
}

// Locked and announced characters count too; only None and Hidden are left out. Straight after the
// first run the result is therefore 12, although three are playable.
int CharacterManager::GetReleaseCharacterCount() {
    int count = 0;
    for (Character character : kAllCharacters) {
        const CharacterState state = GetCharaState(character);
        count += state != CharacterState::None && state != CharacterState::Hidden ? 1 : 0;
    }
    return count;
}

// ---- Profiles ----

CharacterManager::Node CharacterManager::GetProfileJson(Character character) {
    // The enum member's name is the key into the profile data, for example "Chara1Quellin", so
    // renaming a member here needs the same change in the data.
    return Node(*Instance()->_characterProfile)[EnumToName(character)];
}

std::string CharacterManager::GetCharacterName(Character character) {
    return GetProfileJson(character)["name"].AsString();
}

// ---- Best gauge and hearts ----

float CharacterManager::GetMaxLoveGauge(Character character) {
    return Store().GetFloat(kFile, KeyOf(Key::MaxLoveGauge, character), 0.0f);
}

// The stored best only rises: with 60 saved, 55 and 60 are ignored and 61 is written.
// UnlockAfterStoriesOfBestGauges relies on this to honour earlier clears.
void CharacterManager::SaveMaxLoveGauge(Character character, float value) {
    if (value <= GetMaxLoveGauge(character)) {
        return;
    }
    Store().SetFloat(kFile, KeyOf(Key::MaxLoveGauge, character), value);
    SaveBatch::Write(kFile);
}

int CharacterManager::GetHeartCount(Character character) {
    return Store().GetInt(kFile, KeyOf(Key::HeartCount, character), 0);
}

const engine::ReactiveProperty<int>& CharacterManager::GetHeartCountProperty(Character character) {
    return Instance()->At(character).heartCount;
}

// Both copies must be set, since GetHeartCount reads the save while the property serves the one in
// memory.
void CharacterManager::SaveHeartCount(Character character, int count) {
    Instance()->At(character).heartCount.SetValue(count);
    WriteInt(KeyOf(Key::HeartCount, character), count);
}

// ---- Stories ----

bool CharacterManager::IsUnLockDateStory(Character character) {
    return Instance()->At(character).unLockDateStory.Value();
}

const engine::ReactiveProperty<bool>& CharacterManager::GetUnLockDateStoryProperty(Character character) {
    return Instance()->At(character).unLockDateStory;
}

void CharacterManager::SaveUnLockDateStory(Character character, bool unlocked) {
    CharacterManager* self = Instance();
    Record& record = self->At(character);
    // Counted only when the flag turns on, so a second save cannot drift the count.
    if (unlocked && !record.unLockDateStory.Value()) {
        ++self->_unLockDateStoryCount;
    } else if (!unlocked && record.unLockDateStory.Value()) {
        --self->_unLockDateStoryCount;
    }
    // The flag is set after the count has moved, so an observer of the flag that asks for the
    // count gets the new number.
    record.unLockDateStory.SetValue(unlocked);
    WriteBool(Key::IsUnLockDateStory, character, unlocked);
}

int CharacterManager::UnLockDateStoryCount() {
    return Instance()->_unLockDateStoryCount;
}

bool CharacterManager::IsUnLockAfterStory(Character character) {
    return Instance()->At(character).unLockAfterStory.Value();
}

const engine::ReactiveProperty<bool>& CharacterManager::GetUnLockAfterStoryProperty(Character character) {
    return Instance()->At(character).unLockAfterStory;
}

void CharacterManager::SaveUnLockAfterStory(Character character, bool unlocked) {
    Instance()->At(character).unLockAfterStory.SetValue(unlocked);
    WriteBool(Key::IsUnLockAfterStory, character, unlocked);
}

bool CharacterManager::IsShowDateStory(Character character) {
    return Instance()->At(character).showDateStory.Value();
}

const engine::ReactiveProperty<bool>& CharacterManager::GetShowDateStoryProperty(Character character) {
    return Instance()->At(character).showDateStory;
}

void CharacterManager::SaveShowDateStory(Character character, bool isShow) {
    CharacterManager* self = Instance();
    Record& record = self->At(character);
    // An unchanged value is neither written nor announced. This also keeps the count from rising
    // twice when the same story is watched again.
    if (record.showDateStory.Value() == isShow) {
        return;
    }
    record.showDateStory.SetValue(isShow);
    WriteBool(Key::IsShowDateStory, character, isShow);
    if (isShow) {
        self->_showDateStoryCount.SetValue(self->_showDateStoryCount.Value() + 1);
    }
}

const engine::ReactiveProperty<int>& CharacterManager::ShowDateStoryCountProperty() {
    return Instance()->_showDateStoryCount;
}

bool CharacterManager::IsShowAfterStory(Character character) {
    return Instance()->At(character).showAfterStory.Value();
}

const engine::ReactiveProperty<bool>& CharacterManager::GetShowAfterStoryProperty(Character character) {
    return Instance()->At(character).showAfterStory;
}

void CharacterManager::SaveShowAfterStory(Character character, bool isShow) {
    CharacterManager* self = Instance();
    Record& record = self->At(character);
    // As with the date stories, the early return makes each after story count once however often
    // it is shown.
    if (record.showAfterStory.Value() == isShow) {
        return;
    }
    record.showAfterStory.SetValue(isShow);
    WriteBool(Key::IsShowAfterStory, character, isShow);
    if (isShow) {
        self->_showAfterStoryCount.SetValue(self->_showAfterStoryCount.Value() + 1);
    }
}

const engine::ReactiveProperty<int>& CharacterManager::ShowAfterStoryCountProperty() {
    return Instance()->_showAfterStoryCount;
}

// ---- Favourite ----

int CharacterManager::GetFavoriteChara() {
    return Instance()->_reactFavoriteChara.Value();
}

const engine::ReactiveProperty<int>& CharacterManager::GetFavoriteCharaProperty() {
    return Instance()->_reactFavoriteChara;
}

// There is one favourite for the whole roster, so its key carries no character number. The choice
// matters to the unlock chain: the first clear of character 8 opens the favourite's after story.
void CharacterManager::SaveFavoriteChara(Character character) {
    Instance()->_reactFavoriteChara.SetValue(CharacterNumber(character));
    WriteInt(KeyOf(Key::FavoriteChara), CharacterNumber(character));
}

// ---- Unlock chain ----

bool CharacterManager::UnlockOwnAfterStoryAt(Character character, float gaugeValue) {
    // Judges the gauge of this clear, not the best one on record, and reaching the threshold
    // exactly is enough. The result lets the caller report that an after story opened.
    if (gaugeValue >= kAfterStoryGauge) {
        SaveUnLockAfterStory(character, true);
        return true;
    }
    return false;
}

// Catches up for characters 1 to 8, whose first clear does not look at their own gauge. Those
// already open are skipped, so nothing is written for them again.
void CharacterManager::UnlockAfterStoriesOfBestGauges() {
    for (int n = 1; n <= 8; ++n) {
        const Character character = CharacterFromNumber(n);
        if (!IsUnLockAfterStory(character) && GetMaxLoveGauge(character) >= kAfterStoryGauge) {
            SaveUnLockAfterStory(character, true);
        }
    }
}

// Handles one clear. A repeat clear can open only the character's own after story; a first clear
// opens the date story and then whatever follows from it. The date story flag tells the two apart,
// so it has to be read before it is set below.
bool CharacterManager::CheckUnLockAfterStory(Character clearChara, float gaugeValue) {
    if (IsUnLockDateStory(clearChara)) {
        // All three conditions must hold. With seven date stories open even a full gauge changes
        // nothing; from the eighth on, reaching the threshold opens the after story once.
        if (gaugeValue >= kAfterStoryGauge && !IsUnLockAfterStory(clearChara) &&
            UnLockDateStoryCount() >= kAfterStoryDateStories) {
            SaveUnLockAfterStory(clearChara, true);
            return true;
        }
        return false;
    }
    // The first clear and the follower's unlock go out in one write: a kill
    // between them would leave the follower locked for good.
    SaveBatch talk(SaveKey::SaveFileName::talk);
    SaveBatch roster(kFile);
    // Comes before the switch because the cases for 4, 5 and 7 compare a count that must include
    // this clear.
    SaveUnLockDateStory(clearChara, true);
    // 1, 2, 3 and 6 lead to 4, 5, 6 and 7. These cases return false whatever the gauge, since no
    // after story opens at this stage.
    switch (CharacterNumber(clearChara)) {
    case 1:
        SaveCharaState(Character::Chara4Quellin, CharacterState::Unlock, true);
        return false;
    case 2:
        SaveCharaState(Character::Chara5Fennick, CharacterState::Unlock, true);
        return false;
    case 3:
        SaveCharaState(Character::Chara6Grallow, CharacterState::Unlock, true);
        return false;
    case 6:
        SaveCharaState(Character::Chara7Wyndel, CharacterState::Unlock, true);
        return false;
    case 4:
    case 5:
    case 7:
        // Clearing 1, 2, 3 or 6 opens another character who is still to be cleared, so when
        // characters are cleared only once unlocked, the last of the first seven is 4, 5 or 7. If
        // 7 is the last, the count goes from 6 to 7 here and character 8 opens.
        if (UnLockDateStoryCount() == kEighthCharacterDateStories) {
            SaveCharaState(Character::Chara8Parvo, CharacterState::Unlock, true);
        }
        return false;
    case 8: {
        const Character favorite = CharacterFromNumber(GetFavoriteChara());
        bool unlocked = false;
        // The favourite's after story opens without regard to the gauge. The number comes from the
        // save, so its range is checked before it is used as a character.
        if (IsCharacterNumber(GetFavoriteChara()) && !IsUnLockAfterStory(favorite)) {
            SaveUnLockAfterStory(favorite, true);
            unlocked = true;
        }
        // Runs after the favourite and does not affect the result, which speaks of the favourite
        // alone.
        UnlockAfterStoriesOfBestGauges();
        // Before their release 9 and 10 are not locked but announced, and nothing opens here;
        // ConfirmAddCharacterDialog opens them later, because it looks at this same date story.
        // Only 9 leaves a pending notice: there is a single slot, and the notice for 9 covers
        // both.
        if (IsLock(Character::Chara9Lisket)) {
            SaveCharaState(Character::Chara9Lisket, CharacterState::Unlock, true);
            SaveCharaState(Character::Chara10Corvey, CharacterState::Unlock, false);
        }
        return unlocked;
    }
    // The followers cross over: 9 opens 12, and 10 opens 11. The gates in
    // ConfirmAddCharacterDialog use the same pairs and must be kept in step with these cases.
    case 9: {
        const bool unlocked = UnlockOwnAfterStoryAt(clearChara, gaugeValue);
        if (IsLock(Character::Chara12Ebbert)) {
            SaveCharaState(Character::Chara12Ebbert, CharacterState::Unlock, true);
        }
        return unlocked;
    }
    case 10: {
        const bool unlocked = UnlockOwnAfterStoryAt(clearChara, gaugeValue);
        if (IsLock(Character::Chara11Idrane)) {
            SaveCharaState(Character::Chara11Idrane, CharacterState::Unlock, true);
        }
        return unlocked;
    }
    default:
        // 11 and 12 end the chain, so only their own after story is at stake.
        return UnlockOwnAfterStoryAt(clearChara, gaugeValue);
    }
}

// ---- Backend releases ----

bool CharacterManager::IsPastServerSwitchDatetime(ServerSwitchGroup group) {
    const char* key = group == ServerSwitchGroup::Chara11And12 ? kReleaseTime11And12 : kReleaseTime9And10;
    const std::string text = TemplateText(key);
    // The backend's times are Japan time; "now" runs in the player's zone.
    const std::optional<engine::DateTime> at = DateTimeServer::BackendTimeToGameTime(text);
    if (!at) {
        // A missing or broken template must not open characters for good.
        engine::Log::Warning(std::string("release time \"") + key + "\" is " +
                             (text.empty() ? "not set" : "not a date-time") + "; not released yet");
        return false;
    }
    // The zero offsets ask about the release time itself, and a result of 0 is taken as reached.
    return DateTimeServer::CheckTimeElapsed(*at, 0, 0, 0, 0) == 0;
}

// Changes nothing and returns the due releases as bits: 0, one pair, or both combined. Checking 9
// and 11 is enough because the partners move together. Once a pair has left the announced state,
// its release is not reported again.
int CharacterManager::CheckCharaStateServerSwitch() {
    int type = 0;
    if (GetCharaState(Character::Chara9Lisket) == CharacterState::CommingSoon &&
        IsPastServerSwitchDatetime(ServerSwitchGroup::Chara9And10)) {
        type |= kRelease9And10;
    }
    if (GetCharaState(Character::Chara11Idrane) == CharacterState::CommingSoon &&
        IsPastServerSwitchDatetime(ServerSwitchGroup::Chara11And12)) {
        type |= kRelease11And12;
    }
    return type;
}

// Applies due releases silently, as locked. ConfirmAddCharacterDialog is the counterpart that also
// announces them; after this call the check no longer finds the pair, so no release notice
// follows.
void CharacterManager::AddCharacter() {
    const int type = CheckCharaStateServerSwitch();
    SaveBatch talk(SaveKey::SaveFileName::talk);
    SaveBatch roster(kFile);
    if (type & kRelease9And10) {
        SaveCharaState(Character::Chara9Lisket, CharacterState::Lock, false);
        SaveCharaState(Character::Chara10Corvey, CharacterState::Lock, false);
    }
    if (type & kRelease11And12) {
        SaveCharaState(Character::Chara11Idrane, CharacterState::Lock, false);
        SaveCharaState(Character::Chara12Ebbert, CharacterState::Lock, false);
    }
}

void CharacterManager::ShowNotice(const CharacterNotice& notice, Action next) {
    // A presenter that is set takes over the whole notice, including the duty to run next;
    // otherwise the chain of notices stops there.
    if (const auto& presenter = OutletTable().notice) {
        presenter(notice, std::move(next));
        return;
    }
    CharacterNotice::Open(notice, std::move(next));
}

void CharacterManager::ConfirmAddCharacterDialog(int releaseType, Action next) {
    const auto open = [](Character character, bool gate) {
        // No pending number is saved, because this method shows the notice itself and a second one
        // would follow later.
        SaveCharaState(character, gate ? CharacterState::Unlock : CharacterState::Lock, false);
    };
    if (releaseType == kRelease9And10) {
        // Character 8 may have been cleared before the release. The pair then opens at once,
        // catching up on the step that the unlock chain could not take.
        const bool gate = IsUnLockDateStory(Character::Chara8Parvo);
        {
            // The inner block ends both batches before the notice opens, so the new states do not
            // wait for the player to close it.
            SaveBatch talk(SaveKey::SaveFileName::talk);
            SaveBatch roster(kFile);
            open(Character::Chara9Lisket, gate);
            open(Character::Chara10Corvey, gate);
        }
        ShowNotice(gate ? Pair9And10() : PlainNotice(Dialog::Name::NewCharacterInfo), std::move(next));
        return;
    }
    if (releaseType == kRelease11And12) {
        // Each gate is the date story that would have opened the character in the unlock chain: 10
        // for 11, and 9 for 12.
        const bool gate11 = IsUnLockDateStory(Character::Chara10Corvey);
        const bool gate12 = IsUnLockDateStory(Character::Chara9Lisket);
        {
            SaveBatch talk(SaveKey::SaveFileName::talk);
            SaveBatch roster(kFile);
            open(Character::Chara11Idrane, gate11);
            open(Character::Chara12Ebbert, gate12);
        }
        if (gate11 && gate12) {
            ShowNotice({Dialog::Name::NewReleaseCharacter2, kReleaseAtlas,
                        kReleasePicture + std::string("11"), kReleasePicture + std::string("12"), false},
                       std::move(next));
        } else if (gate11 || gate12) {
            // With one gate open, the general announcement comes first and the playable character
            // second. If only 10 was cleared, gate11 holds and the second notice shows the picture
            // ending in 11.
            const CharacterNotice single = SingleRelease(gate11 ? 11 : 12);
            ShowNotice(PlainNotice(Dialog::Name::NewCharacterInfo2),
                       [single, next] { ShowNotice(single, next); });
        } else {
            ShowNotice(PlainNotice(Dialog::Name::NewCharacterInfo2), std::move(next));
        }
        return;
    }
    if (releaseType == (kRelease9And10 | kRelease11And12)) {
        const bool gate = IsUnLockDateStory(Character::Chara8Parvo);
        {
            SaveBatch talk(SaveKey::SaveFileName::talk);
            SaveBatch roster(kFile);
            open(Character::Chara9Lisket, gate);
            open(Character::Chara10Corvey, gate);
            // 9 and 10 are leaving the announced state in this same call, so their date stories
            // cannot have opened 11 or 12 yet.
            open(Character::Chara11Idrane, false);
            open(Character::Chara12Ebbert, false);
        }
        // One announcement covers both releases; the notice for 9 and 10 follows only if they are
        // playable already.
        ShowNotice(PlainNotice(Dialog::Name::NewCharacterInfo3), [gate, next] {
            if (gate) {
                ShowNotice(Pair9And10(), next);
            } else {
                Run(next);
            }
        });
        return;
    }
    // Also taken when no release is due, so the caller's chain goes on without a dialog.
    Run(next);
}

// ---- Notices ----

void CharacterManager::ConfirmCharacterRelation(Action next) {
    // Fixes the order: backend releases, then the special illustration, then the unlocked
    // character. A step with nothing to show runs the next one directly, so with nothing pending
    // at all, next runs before this call returns.
    ConfirmAddCharacterDialog(CheckCharaStateServerSwitch(),
                              [next] { ShowUnLockIllustDialog([next] { ShowUnLockCharaDialog(next); }); });
}

// 9 has to be tested first, since it stands for the pair. From 10 on the newer dialog is used; a
// lower number such as 4 gets the older one, with 4 added to the picture name.
CharacterNotice CharacterManager::ReleaseNoticeOf(int character) {
    if (character == 9) {
        return Pair9And10();
    }
    if (character >= 10) {
        return SingleRelease(character);
    }
    return {Dialog::Name::NewReleaseCharacter, kReleaseAtlas, kReleasePicture + std::to_string(character), "",
            false};
}

void CharacterManager::ShowUnLockCharaDialog(Action next) {
    const int pending = GetUnLockCharaDialog();
    // 0 means that nothing is pending, and it fails the range check like any other unknown number.
    if (!IsCharacterNumber(pending)) {
        Run(next);
        return;
    }
    // Cleared before the notice opens, so a restart while it is on screen does not bring it up
    // again.
    ResetUnLockCharaDialog();
    ShowNotice(ReleaseNoticeOf(pending), std::move(next));
}

void CharacterManager::ShowUnLockIllustDialog(Action next) {
    const int pending = GetUnLockIllustDialog();
    if (!IsCharacterNumber(pending)) {
        Run(next);
        return;
    }
    // Cleared first for the same reason as the character notice.
    ResetUnLockIllust();
    ShowNotice({Dialog::Name::UnLockSpecialIllust, kIllustAtlas, kIllustPicture + std::to_string(pending), "",
                false},
               std::move(next));
}

// One slot holds the latest character, so a later unlock replaces a number that has not been shown
// yet.
void CharacterManager::SaveUnLockCharaDialog(Character character) {
    WriteInt(KeyOf(Key::UnLockCharaDialog), CharacterNumber(character));
}

int CharacterManager::GetUnLockCharaDialog() {
    return Store().GetInt(kFile, KeyOf(Key::UnLockCharaDialog), 0);
}

void CharacterManager::ResetUnLockCharaDialog() {
    WriteInt(KeyOf(Key::UnLockCharaDialog), 0);
}

// Uses a key of its own, so an illustration and a character can be pending together and are shown
// in turn.
void CharacterManager::SaveUnLockIllustDialog(Character character) {
    WriteInt(KeyOf(Key::UnLockIllustDialog), CharacterNumber(character));
}

int CharacterManager::GetUnLockIllustDialog() {
    return Store().GetInt(kFile, KeyOf(Key::UnLockIllustDialog), 0);
}

void CharacterManager::ResetUnLockIllust() {
    WriteInt(KeyOf(Key::UnLockIllustDialog), 0);
}

} // namespace game
