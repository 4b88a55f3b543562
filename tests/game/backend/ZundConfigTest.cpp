/*
 * Writes values into the current settings, then adds a ZundConfig component and checks the backend
 * client and the download domain. No other call stands between the two steps, so adding the
 * component is what applies the settings, and the values have to be written before it. The last
 * test adds no component; it loads the settings file of the source tree and checks the catalogues
 * and key lengths read from it.
 */
#include "BackendFixture.h"

#include "game/backend/ZundConfig.h"
#include "game/framework/CacheFileManager.h"

#include "engine/core/GameObject.h"

namespace game::test {
namespace {

class ZundConfigTest : public BackendTest {
protected:
    void TearDown() override {
        // The download domain is static, so the value a test applied would outlive it; it is
        // overwritten here before the base class tears down.
        CacheFileManager::SetServer("", "/");
        BackendTest::TearDown();
    }
};

TEST_F(ZundConfigTest, AppliesServerModeAndThatServersCatalogues) {
    engine::Settings& settings = engine::Settings::Current();
    settings.Set("/zund/config/connectServer", 2);
    settings.Set("/zund/config/userIdIssue", 2);
    settings.Set("/zund/testHost", "zund-test.example.invalid");
    settings.Set("/zund/catalogues/test",
                 json{{"items", {{{"ID", 11}, {"Name", "糖果"}}, {{"ID", 12}, {"Name", "提示眼鏡"}}}},
                      {"points", {{{"ID", 3}, {"PointKey", "gem"}, {"Name", "寶石"}, {"Max", 99}}}}});
    settings.Set("/zund/testContentHost", "https://contents-test.example.invalid");

    engine::GameObject::Create("ZundConfig")->AddComponent<ZundConfig>();

    EXPECT_EQ(client_->zundConnectServer, ZundManager::ZundConnectServer::TestServer);
    // The setting holds a bare host name, and the https scheme is added when it is applied.
    EXPECT_EQ(client_->BaseUrl(), "https://zund-test.example.invalid");
    EXPECT_EQ(client_->zundUserIDIssue, ZundManager::ZundUserIDIssue::No);
    EXPECT_EQ(client_->GetItem(Zund::Item::HintGlasses).ID, 12);
    // The point is found by its place in the list: the one entry has ID 3, yet Point 0 returns it.
    EXPECT_EQ(client_->GetPoint(Zund::Point{0}).PointKey, "gem");
    EXPECT_EQ(client_->GetPoint(Zund::Point{0}).Max, 99);
    EXPECT_EQ(CacheFileManager::DownloadDomain(), "https://contents-test.example.invalid");
}

TEST_F(ZundConfigTest, LocalRunFetchesContentFromTheLocalServer) {
    engine::Settings& settings = engine::Settings::Current();
    settings.Set("/zund/config/connectServer", 3);
    settings.Set("/contentServer/baseUrl", "http://127.0.0.1:4321/contents");
    engine::GameObject::Create("ZundConfig")->AddComponent<ZundConfig>();
    EXPECT_EQ(CacheFileManager::DownloadDomain(), "http://127.0.0.1:4321/contents");
    // The server clock is asked at the same base address as the client, so both follow the chosen
    // server.
    EXPECT_EQ(client_->BaseUrl() + "/api/times.php", DateTimeServer::ServerTimeUrl());
}

TEST_F(ZundConfigTest, ShippedSettingsHoldEveryServersCatalogue) {
    const char* source = std::getenv("GAME_SOURCE_DIR");
    ASSERT_TRUE(
        engine::Settings::Current().LoadFile(std::string(source ? source : ".") + "/config/settings.json"));
    for (const char* server : {"production", "test", "local"}) {
        SCOPED_TRACE(server);
        ZundCatalogue catalogue = ZundSettings::Catalogue(server);
        // Stops the test here when the list is short, because the next lines index entries 0 and
        // 1.
        ASSERT_GE(catalogue.items.size(), 2u);
        EXPECT_NE(catalogue.items[0].ID, 0); // Candy
        EXPECT_NE(catalogue.items[1].ID, 0); // HintGlasses
    }
    // Sixteen bytes is the AES-128 key length, and the IV has to match the 16-byte AES block.
    EXPECT_EQ(ZundSettings::AesKey().size(), 16u);
    EXPECT_EQ(ZundSettings::AesIV().size(), 16u);
}

} // namespace
} // namespace game::test
