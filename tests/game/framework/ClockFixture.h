#pragma once

#include "TempFolder.h"

#include "game/framework/DateTimeServer.h"
#include "game/framework/SaveManager.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IClockBackend.h"

#include "engine/util/Preferences.h"

namespace game::test {

// The backend side of the game clock, as a test sets it.
struct FakeClockBackend : IClockBackend {
    std::function<void(int)> failed;
    bool receiving = false;
    bool IsTransferReceiving() override { return receiving; }
    void OnTimeRequestFailed(int code) override {
        if (failed) {
            failed(code);
        }
    }
    // Registered for the test (GameServices::Reset in TearDown forgets it).
    static FakeClockBackend& Install() {
        auto fake = std::make_shared<FakeClockBackend>();
        GameServices::Register<IClockBackend>(fake);
        return *fake;
    }
};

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
        GameServices::Reset();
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
