// seed_cast DATA_DIR CONTENT_DIR: a player past the tutorial with three
// characters: character 1 at his date end (gauge 100 %, the date story
// unlocked and never watched), character 2's reply waiting unread since this
// evening, character 3 waiting on her answer of yesterday (best gauge 0.29).
#include "game/framework/CommonManager.h"
#include "game/framework/SaveKey.h"
#include "game/framework/SaveManager.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/TalkManager.h"

#include "engine/util/AppPaths.h"
#include "engine/util/Preferences.h"

#include <cstdio>
#include <ctime>
#include <string>

namespace {

using game::Character;
using Key = game::SaveKey::Talk;

// Builds the key of one talk value for one character, from the member and the character's number.
std::string KeyOf(Key member, Character character) {
    return game::SaveKey::GetSaveKey(member, std::vector<int>{game::CharacterNumber(character)});
}

// Sets when the latest message came and whether it was read, and marks the chat as opened before.
// The values reach the disk with the Save of the talk file at the end of main.
void SetLatest(Character character, const std::string& time, bool read) {
    auto& store = game::SaveManager::Instance();
    store.SetString(game::SaveKey::SaveFileName::talk, KeyOf(Key::LatestTime, character), time);
    store.SetBool(game::SaveKey::SaveFileName::talk, KeyOf(Key::IsReadLime, character), read);
    store.SetBool(game::SaveKey::SaveFileName::talk, KeyOf(Key::IsFirstOpen, character), true);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: seed_cast DATA_DIR CONTENT_DIR\n");
        return 2;
    }
    // The folders and the preferences path are set before the save store is first used, so the
    // seeding works on DATA_DIR.
    engine::AppPaths::SetDataDir(argv[1]);
    engine::AppPaths::SetContentDirs({argv[2]});
    engine::Preferences::Instance().SetPath(std::string(argv[1]) + "/preferences.json");
    auto& store = game::SaveManager::Instance();
    // The game clock that the message times below are measured against: 17:45 is a quarter of an
    // hour ago, and 22:10 on 31 May is yesterday evening.
    store.SetString(game::SaveKey::SaveFileName::player, "datetime", "2026-06-01 18:00:00");
    game::CommonManager::AgreeTermsOfService(true);
    game::PlayerManager::SaveTutorialFinish();
    game::PlayerManager::SaveVoiceCheckFinish(true);
    game::PlayerManager::SaveName("美咲");
    // Today's login bonus already taken: the start request sets the clock to
    // the device's now, and the plays are about the cast, not the bonus.
    const std::time_t now = std::time(nullptr);
    // The date takes 10 characters and a terminator, so 16 is enough.
    char today[16];
    std::strftime(today, sizeof today, "%Y-%m-%d", std::localtime(&now));
    store.SetString(game::SaveKey::SaveFileName::common, "GetLoginBonusLastDate", today);
    // The common file is saved here because the loop at the end leaves it out.
    store.Save(game::SaveKey::SaveFileName::common);
    for (Character c : {Character::Chara1Quellin, Character::Chara2Dravisk, Character::Chara3Ombrel}) {
        game::CharacterManager::SaveCharaState(c, game::CharacterState::Unlock, false);
    }
    // Round brackets make this fourteen entries of 2. With braces it would be the two entries 14
    // and 2.
    game::TalkManager::SaveChoiceHistory(Character::Chara1Quellin, std::vector<int>(14, 2));
    game::TalkManager::SaveTalkState(Character::Chara1Quellin, game::TalkState::DateEnd);
    game::CharacterManager::SaveMaxLoveGauge(Character::Chara1Quellin, 1.0f);
    game::CharacterManager::SaveUnLockDateStory(Character::Chara1Quellin, true);
    // Read, so unlike character 2 he has no unread message waiting.
    SetLatest(Character::Chara1Quellin, "2026-06-01 09:30:00", true);

    game::TalkManager::SaveChoiceHistory(Character::Chara2Dravisk, {2});
    game::TalkManager::SaveTalkState(Character::Chara2Dravisk, game::TalkState::Send);
    // The false is what leaves this reply unread; the state set above does not cover it.
    SetLatest(Character::Chara2Dravisk, "2026-06-01 17:45:00", false);

    game::TalkManager::SaveChoiceHistory(Character::Chara3Ombrel, {1});
    game::TalkManager::SaveTalkState(Character::Chara3Ombrel, game::TalkState::Wait);
    // 86400 seconds are 24 hours, so the reply is still a day off and the chat stays in its
    // waiting state.
    game::TalkManager::SaveLimeReceiveTime(Character::Chara3Ombrel, 86400);
    game::CharacterManager::SaveMaxLoveGauge(Character::Chara3Ombrel, 0.29f);
    SetLatest(Character::Chara3Ombrel, "2026-05-31 22:10:00", true);
    // The setters above fill three files, which are written out together once all values are in
    // place.
    for (auto file : {game::SaveKey::SaveFileName::player, game::SaveKey::SaveFileName::talk,
                      game::SaveKey::SaveFileName::character}) {
        store.Save(file);
    }
    std::printf("seeded %s\n", argv[1]);
    return 0;
}
