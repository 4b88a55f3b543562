// seed_save DATA_DIR CONTENT_DIR: a player past the tutorial, with the first
// character unlocked and his reply due in an hour, and a time sale running,
// on a game clock of yesterday evening (the next run starts on a new day).
#include "game/framework/CommonManager.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/SaveManager.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/TalkManager.h"

#include "engine/util/AppPaths.h"
#include "engine/util/Preferences.h"

#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: seed_save DATA_DIR CONTENT_DIR\n");
        return 2;
    }
    engine::AppPaths::SetDataDir(argv[1]);
    engine::AppPaths::SetContentDirs({argv[2]});
    engine::Preferences::Instance().SetPath(std::string(argv[1]) + "/preferences.json");
    using game::Character;
    // The game clock at the device's now: the run's start request sets it from
    // the backend's, which is the same, so the seeded times stay ahead.
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    game::SaveManager::Instance().SetString(game::SaveKey::SaveFileName::player, "datetime", text);
    game::PlayerManager::SaveTutorialFinish();
    game::CommonManager::AgreeTermsOfService(true);
    game::PlayerManager::SaveName("美咲");
    game::CharacterManager::SaveCharaState(Character::Chara1Quellin, game::CharacterState::Unlock, false);
    game::TalkManager::SaveLimeReceiveTime(Character::Chara1Quellin, 3600);
    game::CommonManager::SetTimeSaleEndHour(24, game::Constant::TimeSaleType::PrologueFinish);
    game::SaveManager::Instance().Save(game::SaveKey::SaveFileName::player);
    std::printf("seeded %s\n", argv[1]);
    return 0;
}
