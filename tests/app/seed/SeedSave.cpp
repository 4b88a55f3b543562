// seed_save DATA_DIR CONTENT_DIR [second-day|past-tutorial|with-items|day-after-tutorial]: a player past
// the tutorial, with the first character unlocked and his reply due in an
// hour, and a time sale running. With second-day, the morning of her second
// login day, her login bonus last taken the day before. With past-tutorial,
// a new player who has just finished the tutorial and taken today's login
// bonus, no chat begun: the plays of a first chat start from here. With
// with-items, that player with 3 candies, 2 hint glasses and 3 hearts.
// With day-after-tutorial, the same player on the day after the tutorial
// ended, today's login bonus taken, in the last three hours of the
// tutorial's sale: the home screen's first show may offer the house ad, then
// the sale.
#include "game/framework/CommonManager.h"
#include "game/framework/DateTimeServer.h"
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
#include <utility>
#include <vector>

namespace {

void SeedPastTutorial(const char* now) {
    game::SaveManager& store = game::SaveManager::Instance();
    // Today's login bonus taken: the plays are about the chat, not the bonus.
    store.SetString(game::SaveKey::SaveFileName::common, "GetLoginBonusLastDate",
                    std::string(now).substr(0, 10));
    store.Save(game::SaveKey::SaveFileName::common);
    // The sale the tutorial's end starts.
    game::CommonManager::SetTimeSaleEndHour(game::Constant::TimeSalePeriodHour,
                                            game::Constant::TimeSaleType::PrologueFinish);
    store.Save(game::SaveKey::SaveFileName::player);
    std::printf("seeded a new player past the tutorial\n");
}

// The counts as the item ledger keeps them, by the catalogue's item ids (candy 1, hint glasses 2).
void SeedItems() {
    game::SaveManager& store = game::SaveManager::Instance();
    const std::pair<int, int> counts[] = {{1, 3}, {2, 2}};
    for (const auto& [id, count] : counts) {
        store.SetInt(game::SaveKey::SaveFileName::player,
                     game::SaveKey::GetSaveKey(game::SaveKey::Common::zund_item_no, std::vector<int>{id}),
                     count);
    }
    game::PlayerManager::SaveHeartCount(3);
    store.Save(game::SaveKey::SaveFileName::player);
}

void SeedDayAfterTutorial(const std::time_t now) {
    game::SaveManager& store = game::SaveManager::Instance();
    const std::time_t yesterday = now - 24 * 60 * 60;
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&yesterday));
    store.SetString(game::SaveKey::SaveFileName::player, "TutorialFinishDateTime", text);
    game::CommonManager::SetTimeSaleEndHour(3, game::Constant::TimeSaleType::PrologueFinish);
    store.Save(game::SaveKey::SaveFileName::player);
    std::printf("seeded a player on the day after the tutorial\n");
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 4 ? argv[3] : "";
    const bool secondDay = mode == "second-day";
    const bool withItems = mode == "with-items";
    const bool dayAfterTutorial = mode == "day-after-tutorial";
    const bool pastTutorial = mode == "past-tutorial" || withItems || dayAfterTutorial;
    if (argc != 3 && !secondDay && !pastTutorial) {
        std::fprintf(stderr, "usage: seed_save DATA_DIR CONTENT_DIR "
                             "[second-day|past-tutorial|with-items|day-after-tutorial]\n");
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
    game::PlayerManager::SaveVoiceCheckFinish(true);
    game::CommonManager::AgreeTermsOfService(true);
    game::PlayerManager::SaveName("美咲");
    if (pastTutorial) {
        SeedPastTutorial(text);
        if (withItems) {
            SeedItems();
        }
        if (dayAfterTutorial) {
            SeedDayAfterTutorial(now);
        }
        return 0;
    }
    game::CharacterManager::SaveCharaState(Character::Chara1Quellin, game::CharacterState::Unlock, false);
    game::TalkManager::SaveLimeReceiveTime(Character::Chara1Quellin, 3600);
    game::CommonManager::SetTimeSaleEndHour(24, game::Constant::TimeSaleType::PrologueFinish);
    if (secondDay) {
        game::SaveManager& store = game::SaveManager::Instance();
        store.SetString(game::SaveKey::SaveFileName::player, "datetime", "2026-06-02 09:00:00");
        store.SetString(game::SaveKey::SaveFileName::common, "GetLoginBonusLastDate", "2026-06-01");
        store.SetInt(game::SaveKey::SaveFileName::common, "LoginDayCount", 2);
        store.Save(game::SaveKey::SaveFileName::common);
    }
    game::SaveManager::Instance().Save(game::SaveKey::SaveFileName::player);
    std::printf("seeded %s\n", argv[1]);
    return 0;
}
