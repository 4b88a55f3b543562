#pragma once

#include "tests/game/framework/ClockFixture.h"

#include "game/backend/ZundManager.h"
#include "game/framework/GameRandom.h"
#include "game/framework/JsonManager.h"
#include "game/framework/SaveFileFormat.h"
#include "game/framework/seams/GameServices.h"
#include "game/gameplay/CharacterManager.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/TalkManager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"
#include "engine/util/AppPaths.h"
#include "platform/Services.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace game::test {

inline std::string SourceDir() {
    const char* dir = std::getenv("GAME_SOURCE_DIR");
    return dir && *dir ? dir : ".";
}

// A fresh data folder and clock, the built-in master data (plus files of the
// test's own), recording fakes for sounds, banners, notices and the
// backend's release times, and one-second frames.
class GameplayTest : public ClockTest {
protected:
    static constexpr const char* kNow = "2026-06-01 12:00:00";

    struct Announcement {
        std::string sound;
        bool exclusive = false;
        int banner = 0; // character number of a banner, else 0
    };

    void SetUp() override {
        ClockTest::SetUp();
        // The backend's Japan times then read the same on the game clock.
        UseDeviceZone("Asia/Tokyo");
        engine::Engine::Reset();
        platform::Services::Reset();
        platform::Services::InstallFakes();
        extraRoot_ = root_ + "/content";
        std::filesystem::create_directories(extraRoot_ + "/infos");
        engine::AppPaths::SetContentDirs({extraRoot_, SourceDir() + "/content"});
        ForgetMasters();
        SetNow(kNow);
        GameRandom::Seed(7);
        TalkManager::SetSoundPlayer([this](const std::string& path, bool exclusive) {
            announcements.push_back({path, exclusive, 0});
        });
        TalkManager::SetBannerPresenter([this](Character c, std::function<void()> onTap) {
            announcements.push_back({"", false, CharacterNumber(c)});
            bannerTaps.push_back(std::move(onTap));
        });
        CharacterManager::SetTemplateSource([this](const std::string& key) {
            auto it = templates.find(key);
            return it == templates.end() ? std::string() : it->second;
        });
        CharacterManager::SetNoticePresenter(
            [this](const CharacterNotice& notice, CharacterManager::Action next) {
                notices.push_back(notice);
                if (next) {
                    next();
                }
            });
    }

    // The built-in templates and the generated art of the build tree (after
    // the test's own files) on a 540 x 960 UI, for tests that build screens.
    void UseBuiltInUi() {
        const char* build = std::getenv("GAME_BINARY_DIR");
        engine::AppPaths::SetContentDirs(
            {extraRoot_, SourceDir() + "/content", std::string(build && *build ? build : ".") + "/content"});
        engine::Templates::ClearCache();
        engine::Resources::ClearCache();
        engine::UISystem::SetScreenSize(540, 960);
        engine::UISystem::Install();
    }

    void TearDown() override {
        engine::Engine::Reset();
        TalkManager::SetSoundPlayer(nullptr);
        TalkManager::SetBannerPresenter(nullptr);
        CharacterManager::SetTemplateSource(nullptr);
        CharacterManager::SetNoticePresenter(nullptr);
        PlayerManager::SetSources({});
        GameServices::Reset();
        ForgetMasters();
        platform::Services::Reset();
        ClockTest::TearDown();
    }

    static void ForgetMasters() {
        for (const char* name : {"CharacterLime", "LimeImgName", "CharacterProfile", "Quest"}) {
            JsonManager::UnLoad(name);
        }
    }

    // A master file of the test's own in place of the built-in one.
    void WriteMaster(const std::string& name, const std::string& json) {
        std::ofstream(extraRoot_ + "/infos/" + name + ".json") << json;
        JsonManager::UnLoad(name);
    }

    // The game clock, as the next save of the player file carries it.
    static void SetNow(const std::string& text) {
        SetClock(text);
        SaveManager::Instance().Save(SaveKey::SaveFileName::player);
    }

    // The managers as on the next start: dropped, the save files read again
    // (the clock as it stands now).
    void RestartGame() {
        const std::string now = DateTimeServer::GetNowTimeStr();
        engine::Engine::Reset();
        SaveManager::DestroyInstance();
        SetNow(now);
    }

    static void StepSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            engine::Engine::Step(1.0f);
        }
    }

    static std::string Now() { return DateTimeServer::GetNowTimeStr(); }
    static std::string Later(int seconds) {
        return DateTimeServer::GetDateTimeToStr(DateTimeServer::GetNowTime().AddSeconds(seconds));
    }

    // What the talk file on disk holds under key.
    static std::string FileValue(SaveKey::SaveFileName file, const std::string& key) {
        const std::string path = SaveManager::Instance().GetJsonFileNameFullPath(file);
        if (!std::filesystem::exists(path)) {
            return "<absent>";
        }
        const SaveDictionary saved = SaveFileFormat::ReadFile(path);
        const std::string* value = saved.Find(key);
        return value ? *value : "<absent>";
    }
    static std::string TalkFileValue(const std::string& key) {
        return FileValue(SaveKey::SaveFileName::talk, key);
    }

    std::string extraRoot_;
    std::vector<Announcement> announcements;
    std::vector<std::function<void()>> bannerTaps;
    std::vector<CharacterNotice> notices;
    std::map<std::string, std::string> templates;
};

} // namespace game::test
