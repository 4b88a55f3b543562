#pragma once

#include "TempFolder.h"

#include "game/framework/DateTimeServer.h"
#include "game/framework/SaveManager.h"

#include "engine/util/Preferences.h"

namespace game::test {

// A temporary data folder with fresh save store, preferences and clock.
class ClockTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        engine::Preferences::Instance().SetPath(dataDir_ + "/preferences.json");
        SaveManager::DestroyInstance();
        DateTimeServer::DestroyInstance();
        DateTimeServer::ResetSeams();
        DateTimeServer::SetCaptureClock([] { return *engine::DateTime::Parse("2026-06-01 00:00:00"); });
    }
    void TearDown() override {
        DateTimeServer::ResetSeams();
        DateTimeServer::DestroyInstance();
        SaveManager::DestroyInstance();
        TempFolderTest::TearDown();
    }
    static void SetClock(const std::string& text) {
        SaveManager::Instance().SetString(SaveKey::SaveFileName::player, "datetime", text);
    }
    static void UseDeviceZone(const std::string& name) {
        DateTimeServer::SetDeviceZoneProvider([name] { return name; });
    }
    // As on a later run: the store reloads from disk and the cached zone is gone.
    static void Restart() {
        SaveManager::DestroyInstance();
        DateTimeServer::DestroyInstance();
    }
};

} // namespace game::test
