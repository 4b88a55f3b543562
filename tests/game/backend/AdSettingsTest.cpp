/*
 * Checks how ad frequencies and house ads are read from JSON, first on bare ZundAdSettings and
 * ZundHouseAds objects, then through the client against a running test backend. The plain tests
 * feed a JSON value in and compare the getters' answers, so they need no server, engine or frames.
 * The fixture tests load a user first, because that load is what brings the frequencies. House ads
 * come from a separate request whose callback reports success.
 */
#include "tests/game/backend/BackendFixture.h"

#include "game/backend/ZundAdSettings.h"
#include "game/backend/ZundHouseAds.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using json = nlohmann::json;

TEST(AdSettingsTest, ReadsNumbersAndNumericTextsAndFallsBackOnAnythingElse) {
    ZundAdSettings settings;
    // The outer keys are ad type numbers in text form: "3" fills INTERSTITIAL and "5" fills VIDEO.
    // The entry under "9" must not leak into a type that the cases ask for.
    settings.SetJsonData(json::parse(R"({
        "3": [{"ad_network_id": 11, "frequency": 40}, {"ad_network_id": "11", "frequency": "75"}],
        "5": [{"ad_network_id": 11, "frequency": "7x"}, {"ad_network_id": 11, "frequency": 1e3},
              {"ad_network_id": 11}, "junk", {"ad_network_id": 11, "frequency": 99999999999}],
        "9": [{"ad_network_id": 1, "frequency": 1}]
    })"));
    struct Case {
        Zund::AdType type;
        int index;
        int frequency;
    };
    // The first two rows show that 40 and the text "75" both read as numbers. The VIDEO rows
    // follow the array in order: text with a trailing letter, the floating-point 1e3, a missing
    // field, an entry that is no object, and a number too large for 32 bits. An absent type, an
    // index past the end and index -1 give kUnset as well.
    const Case cases[] = {
        {Zund::AdType::INTERSTITIAL, 0, 40},
        {Zund::AdType::INTERSTITIAL, 1, 75},
        {Zund::AdType::INTERSTITIAL, 2, ZundAdSettings::kUnset},
        {Zund::AdType::VIDEO, 0, ZundAdSettings::kUnset},
        {Zund::AdType::VIDEO, 1, ZundAdSettings::kUnset},
        {Zund::AdType::VIDEO, 2, ZundAdSettings::kUnset},
        {Zund::AdType::VIDEO, 3, ZundAdSettings::kUnset},
        {Zund::AdType::VIDEO, 4, ZundAdSettings::kUnset},
        {Zund::AdType::BANNER, 0, ZundAdSettings::kUnset},
        {Zund::AdType::INTERSTITIAL, -1, ZundAdSettings::kUnset},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings.GetFrequency(c.type, c.index), c.frequency)
            << static_cast<int>(c.type) << "/" << c.index;
    }
    EXPECT_EQ(settings.GetAdNetwork(Zund::AdType::INTERSTITIAL, 1), 11);
    // Unreadable entries still count, so all five keep their positions and index 4 means the fifth
    // array element.
    EXPECT_EQ(settings.GetAdTypeCount(Zund::AdType::VIDEO), 5);
    EXPECT_EQ(settings.GetAdTypeCount(Zund::AdType::WALL), 0);
}

TEST(AdSettingsTest, ALaterLoadReplacesOnlyTheTypesItNames) {
    ZundAdSettings settings;
    settings.SetJsonData(json::parse(R"({"5": [{"ad_network_id": 11, "frequency": 70}],
                                         "3": [{"ad_network_id": 11, "frequency": 25}]})"));
    // Names "3" alone, so INTERSTITIAL goes from 25 to 10 while VIDEO keeps 70 from the first
    // load.
    settings.SetJsonData(json::parse(R"({"3": [{"ad_network_id": 11, "frequency": 10}]})"));
    EXPECT_EQ(settings.GetFrequency(Zund::AdType::VIDEO, 0), 70);
    EXPECT_EQ(settings.GetFrequency(Zund::AdType::INTERSTITIAL, 0), 10);
    settings.SetJsonData(json::array()); // not an object: nothing changes
    EXPECT_EQ(settings.GetFrequency(Zund::AdType::VIDEO, 0), 70);
}

TEST(HouseAdsTest, TheClickAddressIsWellFormedWithOrWithoutAQuery) {
    struct Case {
        const char* link;
        const char* expected;
    };
    // The joining character depends on the link: "&" after an existing query, "?" when there is
    // none, and nothing extra after a bare "?". With "#top" the parameters go before the fragment,
    // which must stay last. An empty link stays empty and does not become a lone query.
    const Case cases[] = {
        {"https://a.invalid/apps?id=x",
         "https://a.invalid/apps?id=x&referrer_game_id=4&platform_id=2&client_user_id=9"},
        {"https://a.invalid/apps",
         "https://a.invalid/apps?referrer_game_id=4&platform_id=2&client_user_id=9"},
        {"https://a.invalid/apps?",
         "https://a.invalid/apps?referrer_game_id=4&platform_id=2&client_user_id=9"},
        {"https://a.invalid/a?b=1#top",
         "https://a.invalid/a?b=1&referrer_game_id=4&platform_id=2&client_user_id=9#top"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZundHouseAds::GetHouseAdURL(json{{"ad_link", c.link}}, 4, 2, 9), c.expected) << c.link;
    }
    // An array has no ad_link to read, and the answer is an empty string, not an exception.
    EXPECT_EQ(ZundHouseAds::GetHouseAdURL(json::array(), 4, 2, 9), "");
}

TEST(HouseAdsTest, PicturesArePlainNamesFetchedOncePerRunWhenNewer) {
    ZundHouseAds ads;
    EXPECT_EQ(ads.GetHouseAdInfo(Zund::HouseAd::IconNative), nullptr);
    // The number under "status" sits beside the groups and must be skipped as no group. Names
    // holding a path, such as "../evil.png" and "sub/dir.png", must not reach the download list,
    // and "shared.png" appears twice to test for duplicates.
    ads.SetGroups(json::parse(R"({
        "status": 230,
        "1": {"HouseAdInventory": [
            {"icon_img_name": "icon_a.png", "icon_img_modified": "2024-01-01 00:00:00",
             "banner_img_name": "shared.png", "banner_img_modified": "2024-01-01 00:00:00"},
            {"icon_img_name": "../evil.png", "banner_img_name": "shared.png"},
            {"icon_img_name": "sub/dir.png", "banner_img_name": "old.png",
             "banner_img_modified": "2020-01-01 00:00:00"}]},
        "3": {"HouseAdInventory": [{"icon_img_name": "icon_b.png"}]}
    })"));
    const engine::DateTime cachedOld = *engine::DateTime::Parse("2021-01-01 00:00:00");
    // The predicate answers whether a picture must be fetched. For old.png it compares 2021-01-01
    // < 2020-01-01, which is false, so the cached copy is kept.
    auto names = ads.PicturesToDownload([&](const std::string& name, const engine::DateTime& modified) {
        // old.png is in the cache and newer than its time of change; the rest are missing.
        return name == "old.png" ? cachedOld < modified : true;
    });
    // The order is part of the check: group by group, entry by entry, with the icon before the
    // banner.
    EXPECT_EQ(names, (std::vector<std::string>{"icon_a.png", "shared.png", "icon_b.png"}));
    ASSERT_NE(ads.GetHouseAdInfo(Zund::HouseAd::Dialog), nullptr);
    EXPECT_EQ(ads.GetHouseAdInfo(Zund::HouseAd::Wall), nullptr);
}

class AdSettingsBackendTest : public BackendTest {};

TEST_F(AdSettingsBackendTest, TheStartUpLoadBringsTheSettingsAndTheHouseAdsLoadQuietly) {
    LoadedUser();
    EXPECT_EQ(client_->GetFrequency(Zund::AdType::INTERSTITIAL, 0), 25);
    EXPECT_EQ(client_->GetFrequency(Zund::AdType::VIDEO, 0), 70);
    EXPECT_EQ(client_->GetFrequency(Zund::AdType::INTERSTITIAL, 2), ZundAdSettings::kUnset);
    int called = 0;
    client_->LoadHouseAdGroupData([&] { ++called; });
    // The callback runs from within the pumped frames, so the count can be checked only after
    // this.
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(called, 1);
    const json* dialog = client_->GetHouseAdInfo(Zund::HouseAd::Dialog);
    ASSERT_NE(dialog, nullptr);
    const json& inventory = (*dialog)["HouseAdInventory"][0];
    const std::string url = client_->GetHouseAdURL(inventory);
    // Only the start is compared, because the ids that follow depend on the running client. The
    // stored link already has a query, hence the "&".
    EXPECT_EQ(url.rfind("https://example.invalid/apps?id=hanasoft.starry&referrer_game_id=", 0), 0u) << url;
    EXPECT_NE(client_->GetNoticeUrl().find("/zund/infos/list/"), std::string::npos);
    EXPECT_NE(client_->GetNoticeUrl().find("platform_id=" + std::to_string(client_->GetPlatformId())),
              std::string::npos);
}

TEST_F(AdSettingsBackendTest, AFailedHouseAdLoadOpensNoDialogAndKeepsTheLoadedGame) {
    LoadedUser();
    // Stopped after the user's load, so that load succeeds and the house ad request alone meets a
    // dead server.
    StopServer();
    int called = 0;
    client_->LoadHouseAdGroupData([&] { ++called; });
    ASSERT_TRUE(PumpIdle());
    // The callback means success; a failed load leaves it uncalled, so a caller cannot wait on it
    // to learn of the failure.
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(presenter_->open.empty()) << "no error dialog, so no way back to the title";
    EXPECT_TRUE(client_->CanPointRequest());
    EXPECT_EQ(client_->GetHouseAdInfo(Zund::HouseAd::Dialog), nullptr);
}

} // namespace
} // namespace game::test
