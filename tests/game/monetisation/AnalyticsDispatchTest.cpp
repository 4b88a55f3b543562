/*
 * Checks what leaves the device for each analytics call: which services get a record, in which
 * order and with which parameters. The fake service keeps the records, Line turns each into text,
 * and most tests compare the whole list, so a missing, extra or reordered record fails. The
 * fixture puts tokens into the settings, "t-" plus the field name, so an expected line shows which
 * token was looked up. The senders are first called directly and then through the dispatch service
 * by event name; the later tests cover start-up, login, push links and the token names.
 */
#include "tests/game/gameplay/GameplayFixture.h"

#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/monetisation/AnalyticsConst.h"
#include "game/monetisation/AnalyticsDispatch.h"
#include "game/monetisation/AnalyzeSendManager.h"
#include "game/monetisation/FirebaseManager.h"
#include "game/monetisation/IDFA.h"

#include "engine/util/Settings.h"
#include "platform/FakeAnalytics.h"
#include "platform/FakeDevice.h"

#include <gtest/gtest.h>

#include <functional>
#include <variant>

namespace game::test {
namespace {

using platform::AnalyticsRecord;
using Send = AnalyzeSendManager;

// Strings are quoted so that a text and a number with the same digits differ in the expected
// lines: the text 3 gives '3', the integer gives 3. Other values are printed as JSON, where a
// double keeps its decimal point, as in 120.0.
std::string Text(const platform::AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return "'" + *text + "'";
    }
    return platform::ToJson(value).dump();
}

// One line per thing that left the device: service, then the event with its
// parameters, the revenue or the user property.
std::string Line(const AnalyticsRecord& r) {
    // Indexed by the number of the service value, so the names must stand in the order of that
    // enum; a service added there needs a name here, or the lookup runs past the end.
    static const char* names[] = {"Engine", "App", "Attribution", "Push"};
    std::string line = names[static_cast<int>(r.service)];
    switch (r.kind) {
    case AnalyticsRecord::Kind::Event:
        line += " " + r.name;
        // An event without parameters gets no braces, as in "Attribution t-Share_Friend".
        if (!r.parameters.empty()) {
            line += " {";
            for (std::size_t i = 0; i < r.parameters.size(); ++i) {
                // The entries are printed in the order the record holds them, so the expected
                // lines also fix the order of the parameters.
                line += (i ? ", " : "") + r.parameters[i].first + "=" + Text(r.parameters[i].second);
            }
            line += "}";
        }
        break;
    case AnalyticsRecord::Kind::Revenue:
        // The name holds the token here, giving for example "Attribution revenue
        // t-PurchaseItem_Candy010 120.0 TWD".
        line += " revenue " + r.name + " " + platform::ToJson(r.amount).dump() + " " + r.currency;
        break;
    // Whatever is neither an event nor revenue is printed as a user property, as in "App property
    // CharaClear=3".
    default:
        line += " property " + r.name + "=" + r.text;
        break;
    }
    return line;
}

class AnalyticsDispatchTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // The token fields the tests rely on. With an empty token nothing goes to Attribution, so
        // a new row that expects an Attribution line needs its field in this list.
        for (const char* field :
             {"Progress_FirstOpen", "Progress_TutorialBegin", "Progress_TutorialComplete",
              "Progress_CharaClear03", "Progress_CharaAfter03", "Advertisement_Reward", "Share_Friend",
              "Share_Still", "Other_Twitter", "Other_TwitterShare", "Other_InstagramShare",
              "Other_FacebookShare", "PurchaseItem_Candy010", "Advertisement_Redo",
              "Advertisement_Loginbonus", "Advertisement_ScenarioReset"}) {
            engine::Settings::Current().Set(std::string("/analytics/attributionTokens/") + field,
                                            std::string("t-") + field);
        }
        fake = platform::Services::Fakes().analytics;
        ASSERT_TRUE(fake);
        fake->Clear();
    }
    void TearDown() override {
        // Takes the tokens out again, so that later tests in the same process do not send to
        // Attribution because of them.
        engine::Settings::Current().Set("/analytics", nlohmann::json::object());
        GameplayTest::TearDown();
    }

    std::vector<std::string> Sent() const {
        std::vector<std::string> lines;
        for (const AnalyticsRecord& r : fake->Sent()) {
            lines.push_back(Line(r));
        }
        return lines;
    }

    std::shared_ptr<platform::FakeAnalytics> fake;
};

TEST_F(AnalyticsDispatchTest, EverySenderReachesTheThreeServicesInOrder) {
    struct Case {
        std::string name;
        std::function<void()> send;
        // The records expected, in order; an empty list means that nothing may be sent.
        std::vector<std::string> sent;
    };
    // Where a sender has a token the Attribution record comes first, then Engine, then App. Rows
    // differ in what is left out: a sender with an empty token skips Attribution, the reward rows
    // reach Engine alone, and a share of a kind other than Friend or Still sends nothing. Story
    // progress adds a user property in App after the event. The house ad row builds its parameter
    // name from the screen and the link, with the value 1.
    const std::vector<Case> cases = {
        {"tutorial begin",
         Send::SendTutorialBegin,
         {"Attribution t-Progress_TutorialBegin", "Engine Progress {TutorialBegin=1}",
          "App tutorial_begin {TutorialBegin=1}"}},
        {"tutorial complete",
         Send::SendTutorialComplete,
         {"Attribution t-Progress_TutorialComplete", "Engine Progress {TutorialComplete=1}",
          "App tutorial_complete {TutorialComplete=1}"}},
        {"story clear",
         [] { Send::SendProgressStoryClear(AnalyticsConst::CharaClearToken(3), 3); },
         {"Attribution t-Progress_CharaClear03", "Engine Progress {CharaClear=3}",
          "App Progress {CharaClear=3}", "App property CharaClear=3"}},
        {"after story",
         [] { Send::SendProgressStoryAfter(AnalyticsConst::CharaAfterToken(3), 3); },
         {"Attribution t-Progress_CharaAfter03", "Engine Progress {CharaAfter=3}",
          "App Progress {CharaAfter=3}", "App property CharaAfter=3"}},
        {"video refill",
         [] {
             // Token turns the field name into its token from the settings; the second argument
             // becomes the parameter name.
             Send::SendAdvertisement(AnalyticsConst::Token("Advertisement_Reward"), "Advertisement_Reward");
         },
         {"Attribution t-Advertisement_Reward", "Engine Advertisement {Advertisement_Reward=1}",
          "App Advertisement {Advertisement_Reward=1}"}},
        {"video without a token",
         [] { Send::SendAdvertisement("", "Advertisement_Redo"); },
         {"Engine Advertisement {Advertisement_Redo=1}", "App Advertisement {Advertisement_Redo=1}"}},
        {"share friend",
         [] { Send::SendShare("Friend", 4); },
         {"Attribution t-Share_Friend", "Engine Share {Friend=4}",
          "App share {content_type='Friend', item_id=4}"}},
        {"share still",
         [] { Send::SendShare("Still", 8); },
         {"Attribution t-Share_Still", "Engine Share {Still=8}",
          "App share {content_type='Still', item_id=8}"}},
        {"share of another kind", [] { Send::SendShare("Other", 1); }, {}},
        {"quest",
         [] { Send::SendQuest("LoginDay7"); },
         {"Engine GetQuestReward {LoginDay7=1}", "App GetQuestReward {LoginDay7=1}"}},
        {"candy",
         [] { Send::SendItemUse(Zund::Item::Candy, 1); },
         {"Engine UseItem {Candy=1}", "App UseItem {Candy=1}"}},
        {"hint glasses",
         [] { Send::SendItemUse(Zund::Item::HintGlasses, 1); },
         {"Engine UseItem {HintGlasses=1}", "App UseItem {HintGlasses=1}"}},
        {"review shown",
         Send::SendShowReviewDialog,
         {"Engine Other {ShowReviewDialog=1}", "App Other {ShowReviewDialog=1}"}},
        {"review page",
         Send::SendMoveReviewPage,
         {"Engine Other {MoveReviewPage=1}", "App Other {MoveReviewPage=1}"}},
        {"house ad",
         [] { Send::SendTapHouseAd(ScreenState::MyPage, "https://x.invalid/a"); },
         {"Engine Other {TapHouseAd.MyPage.https://x.invalid/a=1}",
          "App Other {TapHouseAd.MyPage.https://x.invalid/a=1}"}},
        {"official account",
         Send::SendLogEventForTwitter,
         {"Attribution t-Other_Twitter", "Engine Other {OfficialTwitter=1}",
          "App Other {OfficialTwitter=1}"}},
        {"official account reward",
         Send::SendOfficialTwitterReward,
         {"Engine Other {OfficialTwitterReward='Candy'}"}},
        {"twitter share",
         Send::SendLogEventForTwitterShare,
         {"Attribution t-Other_TwitterShare", "Engine Other {OfficialTwitterShare=1}",
          "App Other {OfficialTwitterShare=1}"}},
        {"instagram share",
         Send::SendLogEventForInstagramShare,
         {"Attribution t-Other_InstagramShare", "Engine Other {OfficialInstagramShare=1}",
          "App Other {OfficialInstagramShare=1}"}},
        {"facebook share",
         Send::SendLogEventForFacebookShare,
         {"Attribution t-Other_FacebookShare", "Engine Other {OfficialFacebookShare=1}",
          "App Other {OfficialFacebookShare=1}"}},
        {"twitter share reward",
         Send::SendOfficialTwitterRewardNew,
         {"Engine Other {OfficialTwitterShareReward='Candy'}"}},
        {"instagram reward",
         Send::SendOfficialInstagramReward,
         {"Engine Other {OfficialInstagramShareReward='Candy'}"}},
        {"facebook reward",
         Send::SendOfficialFacebookReward,
         {"Engine Other {OfficialFacebookShareReward='Candy'}"}},
        {"purchase",
         [] {
             // Index 5 stands for PurchaseItem_Candy010, whose token is set. The price goes to
             // Attribution as revenue, to Engine as item_price and to App as value, and App also
             // keeps the index as a user property.
             Send::SendPriceEvent(120.0, "TWD", "5", "Consumable", AnalyticsConst::PurchaseItemToken(5),
                                  "none");
         },
         {"Attribution revenue t-PurchaseItem_Candy010 120.0 TWD",
          "Engine PurchaseItem {5='none', currency='TWD', product_type='Consumable', item_price=120.0}",
          "App purchase {currency='TWD', items='5', payment_type='Consumable', value=120.0}",
          "App property PurchaseItem=5"}},
        {"purchase without a token",
         [] {
             // Index 13 has no token field, so the token is empty and the revenue record is left
             // out; Engine and App still get the purchase.
             Send::SendPriceEvent(30.0, "TWD", "13", "NonConsumable", AnalyticsConst::PurchaseItemToken(13),
                                  "none");
         },
         {"Engine PurchaseItem {13='none', currency='TWD', product_type='NonConsumable', item_price=30.0}",
          "App purchase {currency='TWD', items='13', payment_type='NonConsumable', value=30.0}",
          "App property PurchaseItem=13"}},
    };
    for (const Case& c : cases) {
        fake->Clear();
        c.send();
        EXPECT_EQ(Sent(), c.sent) << c.name;
    }
}

// What gameplay passes to the dispatch service, as its callers pass it, and what
// then leaves the device.
TEST_F(AnalyticsDispatchTest, EachReportedEventReachesItsSender) {
    GameServices::Register<IAnalyticsDispatch>(std::make_shared<AnalyticsDispatch>());
    using Json = nlohmann::json;
    // The caller passes the name of the token field, not the token; for videos the same name is
    // also the content.
    auto video = [](const char* key) { return Json{{"token", key}, {"content", key}}; };
    struct Case {
        std::string event;
        Json parameters;
        std::vector<std::string> sent;
    };
    // The event name picks the sender and the parameters are unpacked for it; under Other the
    // content chooses further. Tokens arrive as field names and enums as integers. The rows at the
    // end are near misses that must send nothing, among them a video without content, a value
    // given as the text "3" and not as a number, a house ad without its link, and an array where
    // an object is expected.
    const std::vector<Case> cases = {
        {"Advertisement",
         video("Advertisement_Reward"),
         {"Attribution t-Advertisement_Reward", "Engine Advertisement {Advertisement_Reward=1}",
          "App Advertisement {Advertisement_Reward=1}"}},
        {"Advertisement",
         video("Advertisement_Redo"),
         {"Attribution t-Advertisement_Redo", "Engine Advertisement {Advertisement_Redo=1}",
          "App Advertisement {Advertisement_Redo=1}"}},
        {"Advertisement",
         video("Advertisement_ScenarioReset"),
         {"Attribution t-Advertisement_ScenarioReset", "Engine Advertisement {Advertisement_ScenarioReset=1}",
          "App Advertisement {Advertisement_ScenarioReset=1}"}},
        {"Advertisement",
         video("Advertisement_Loginbonus"),
         {"Attribution t-Advertisement_Loginbonus", "Engine Advertisement {Advertisement_Loginbonus=1}",
          "App Advertisement {Advertisement_Loginbonus=1}"}},
        {"Progress",
         {{"token", "Progress_CharaClear03"}, {"content", "CharaClear"}, {"value", 3}},
         {"Attribution t-Progress_CharaClear03", "Engine Progress {CharaClear=3}",
          "App Progress {CharaClear=3}", "App property CharaClear=3"}},
        {"Progress",
         {{"token", "Progress_CharaAfter03"}, {"content", "CharaAfter"}, {"value", 3}},
         {"Attribution t-Progress_CharaAfter03", "Engine Progress {CharaAfter=3}",
          "App Progress {CharaAfter=3}", "App property CharaAfter=3"}},
        {"Share",
         {{"content", "Friend"}, {"value", 4}},
         {"Attribution t-Share_Friend", "Engine Share {Friend=4}",
          "App share {content_type='Friend', item_id=4}"}},
        {"Share",
         {{"content", "Still"}, {"value", 8}},
         {"Attribution t-Share_Still", "Engine Share {Still=8}",
          "App share {content_type='Still', item_id=8}"}},
        {"GetQuestReward",
         {{"content", "CharaClear_3"}},
         {"Engine GetQuestReward {CharaClear_3=1}", "App GetQuestReward {CharaClear_3=1}"}},
        {"UseItem",
         {{"item", static_cast<int>(Zund::Item::HintGlasses)}, {"value", 1}},
         {"Engine UseItem {HintGlasses=1}", "App UseItem {HintGlasses=1}"}},
        {"Other",
         {{"content", "ShowReviewDialog"}},
         {"Engine Other {ShowReviewDialog=1}", "App Other {ShowReviewDialog=1}"}},
        {"Other",
         {{"content", "MoveReviewPage"}},
         {"Engine Other {MoveReviewPage=1}", "App Other {MoveReviewPage=1}"}},
        {"Other",
         {{"content", "TapHouseAd"},
          {"screen", static_cast<int>(ScreenState::MyPage)},
          {"link", "https://x.invalid/a"}},
         {"Engine Other {TapHouseAd.MyPage.https://x.invalid/a=1}",
          "App Other {TapHouseAd.MyPage.https://x.invalid/a=1}"}},
        {"Other",
         {{"content", "OfficialTwitter"}},
         {"Attribution t-Other_Twitter", "Engine Other {OfficialTwitter=1}",
          "App Other {OfficialTwitter=1}"}},
        {"Other", {{"content", "OfficialTwitterReward"}}, {"Engine Other {OfficialTwitterReward='Candy'}"}},
        {"Other",
         {{"content", "OfficialTwitterShare"}},
         {"Attribution t-Other_TwitterShare", "Engine Other {OfficialTwitterShare=1}",
          "App Other {OfficialTwitterShare=1}"}},
        {"Other",
         {{"content", "OfficialTwitterShareReward"}},
         {"Engine Other {OfficialTwitterShareReward='Candy'}"}},
        {"Other",
         {{"content", "OfficialInstagramShare"}},
         {"Attribution t-Other_InstagramShare", "Engine Other {OfficialInstagramShare=1}",
          "App Other {OfficialInstagramShare=1}"}},
        {"Other",
         {{"content", "OfficialInstagramShareReward"}},
         {"Engine Other {OfficialInstagramShareReward='Candy'}"}},
        {"Other",
         {{"content", "OfficialFacebookShare"}},
         {"Attribution t-Other_FacebookShare", "Engine Other {OfficialFacebookShare=1}",
          "App Other {OfficialFacebookShare=1}"}},
        {"Other",
         {{"content", "OfficialFacebookShareReward"}},
         {"Engine Other {OfficialFacebookShareReward='Candy'}"}},
        {"TutorialBegin",
         Json::object(),
         {"Attribution t-Progress_TutorialBegin", "Engine Progress {TutorialBegin=1}",
          "App tutorial_begin {TutorialBegin=1}"}},
        {"TutorialComplete",
         Json::object(),
         {"Attribution t-Progress_TutorialComplete", "Engine Progress {TutorialComplete=1}",
          "App tutorial_complete {TutorialComplete=1}"}},
        // Names and parameters no sender takes leave nothing.
        {"Advertisement_Loginbonus", Json::object(), {}},
        {"Advertisement", {{"token", "Advertisement_Reward"}}, {}},
        {"Progress", {{"token", "Progress_CharaClear03"}, {"content", "CharaClear"}, {"value", "3"}}, {}},
        {"Progress", {{"token", "Progress_FirstOpen"}, {"content", "FirstOpen"}, {"value", 1}}, {}},
        {"UseItem", {{"item", 7}, {"value", 1}}, {}},
        {"Other", {{"content", "MyPageSnsReward"}}, {}},
        {"Other", {{"content", "TapHouseAd"}, {"screen", 5}}, {}},
        {"GetQuestReward", Json::array({"LoginDay7"}), {}},
    };
    for (const Case& c : cases) {
        fake->Clear();
        // An exception thrown here would fail the test, so parameters that do not fit have to be
        // dropped quietly.
        GameServices::Get<IAnalyticsDispatch>().Send(c.event, c.parameters);
        // The parameters are printed as well, because many rows share an event name.
        EXPECT_EQ(Sent(), c.sent) << c.event << " " << c.parameters.dump();
    }
}

TEST_F(AnalyticsDispatchTest, TheTitleScenesStartReachesTheAppAnalyticsStart) {
    GameServices::Register<IAnalyticsDispatch>(std::make_shared<AnalyticsDispatch>());
    GameServices::Get<IAnalyticsDispatch>().Send("Initialized", nlohmann::json::object());
    // The start finishes in a callback; until that is pumped, collection stays off.
    fake->PumpCallbacks();
    EXPECT_TRUE(fake->CollectionEnabled());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(AnalyticsDispatchTest, FirstOpenEventsUntilTheVoiceCheckIsDone) {
    // With the voice check not yet done, the first-open records go out ahead of the login. They
    // reach Attribution and Engine, while App gets just the login.
    Send::SendLogin();
    const std::vector<std::string> first = {"Attribution t-Progress_FirstOpen",
                                            "Engine Progress {FirstOpen=1}", "Engine Progress {Login=1}",
                                            "App login {Login=1}"};
    EXPECT_EQ(Sent(), first);
    fake->Clear();
    // Sent again in full: the voice check decides this, and not whether the event has gone out
    // before.
    Send::SendLogin();
    EXPECT_EQ(Sent(), first) << "every start before the voice check";
    PlayerManager::SaveVoiceCheckFinish(true);
    fake->Clear();
    Send::SendLogin();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"Engine Progress {Login=1}", "App login {Login=1}"}));
}

// An added entry whose name is already taken is dropped, so currency stays TWD and does not become
// JPY, while extra lands at the end.
TEST_F(AnalyticsDispatchTest, CustomEntriesComeAfterAndTheFirstEntryWins) {
    const platform::AnalyticsParameters custom = {{"currency", platform::AnalyticsValue("JPY")},
                                                  {"extra", platform::AnalyticsValue(std::int64_t{2})}};
    // The empty token keeps Attribution out, which makes the Engine record the first one.
    Send::SendPriceEvent(10.0, "TWD", "4", "Consumable", "", "none", &custom);
    EXPECT_EQ(Sent().at(0), "Engine PurchaseItem {4='none', currency='TWD', product_type='Consumable', "
                            "item_price=10.0, extra=2}");
}

TEST_F(AnalyticsDispatchTest, GeneralSenderByDestination) {
    struct Case {
        // Chooses the services: 0 for all three, 1 for Attribution, 2 for Engine and App, 3 for
        // Engine, 4 for App. A number outside these, such as 9, acts like 0.
        int status;
        std::vector<std::string> sent;
    };
    const std::vector<Case> cases = {
        {0, {"Attribution tok", "Engine Ev {parameters='p'}", "App Ev {parameters='p'}"}},
        {1, {"Attribution tok"}},
        {2, {"Engine Ev {parameters='p'}", "App Ev {parameters='p'}"}},
        {3, {"Engine Ev {parameters='p'}"}},
        {4, {"App Ev {parameters='p'}"}},
        {9, {"Attribution tok", "Engine Ev {parameters='p'}", "App Ev {parameters='p'}"}},
    };
    for (const Case& c : cases) {
        fake->Clear();
        Send::SendNormalEvent(c.status, "Ev", "tok", "p");
        EXPECT_EQ(Sent(), c.sent) << c.status;
    }
    fake->Clear();
    // Attribution needs the token and not the name, so it is still served when the name is empty.
    Send::SendNormalEvent(0, "", "tok", "p");
    EXPECT_EQ(Sent(), std::vector<std::string>{"Attribution tok"}) << "no event without a name";
}

TEST_F(AnalyticsDispatchTest, ItemUseOfThePlayerRecordIsReported) {
    // Connects item use in the player record to the sender, so it has to run before the item is
    // used.
    Send::ReportItemUse();
    ZundManager::Instance()->SetItemCount(Zund::Item::HintGlasses, 1);
    PlayerManager::UseHintGlass();
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"Engine UseItem {HintGlasses=1}", "App UseItem {HintGlasses=1}"}));
}

TEST_F(AnalyticsDispatchTest, PushLinksOpenOnlyWhenTheServiceIsAvailableAndTheLinkIsWeb) {
    Send::Initialized();
    // The availability check answers through a callback, so nothing is switched on yet.
    EXPECT_FALSE(fake->CollectionEnabled());
    fake->PumpCallbacks();
    EXPECT_TRUE(fake->CollectionEnabled());
    // Four messages, one link opened. The url entry counts and the other entry does not, even
    // beside it; the second message has no url, and the last two carry a scheme that is not a web
    // one.
    fake->DeliverMessage({"t", "b", {{"url", "https://news.invalid/1"}, {"other", "https://no.invalid"}}});
    fake->DeliverMessage({"t", "b", {{"other", "x"}}});
    fake->DeliverMessage({"t", "b", {{"url", "javascript:alert(1)"}}});
    fake->DeliverMessage({"t", "b", {{"url", "file:///etc/passwd"}}});
    // Delivered messages wait in the fake until this call hands them on.
    fake->PumpMessages();
    const auto links = platform::Services::Fakes().device->Calls(platform::DeviceCall::Kind::Link);
    // Stops here on a wrong count, because the next line reads the first element.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].url, "https://news.invalid/1");
}

TEST_F(AnalyticsDispatchTest, NoPushHandlingWhenTheDependenciesAreMissing) {
    // Has to be set before the start asks for it.
    fake->SetDependencyStatus("missing");
    Send::Initialized();
    fake->PumpCallbacks();
    EXPECT_FALSE(fake->CollectionEnabled());
    // The same link that opens in the test above, so the missing dependency is what stops it.
    fake->DeliverMessage({"t", "b", {{"url", "https://news.invalid/1"}}});
    fake->PumpMessages();
    EXPECT_TRUE(platform::Services::Fakes().device->Calls(platform::DeviceCall::Kind::Link).empty());
}

TEST_F(AnalyticsDispatchTest, ConsentGatesLetEverythingThrough) {
    int runs = 0;
    // Both gates run their continuation before returning, so no pumping is needed.
    IDFA::ConfirmShowTitle([&] { ++runs; });
    IDFA::ConfirmShowEvent([&] { ++runs; });
    // Starts as true, so that the false below proves that the callback was called.
    bool tracking = true;
    IDFA::OnTrackingStateCheck([&](bool on) { tracking = on; });
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(tracking);
    EXPECT_FALSE(IDFA::CanDisplay());
}

// A plain test without the fixture: the mapping from index to field name needs no tokens in the
// settings.
TEST(AnalyticsConstTest, CatalogueIndexToTokenField) {
    EXPECT_EQ(AnalyticsConst::PurchaseItemField(0), "PurchaseItem_BeginnerSet");
    EXPECT_EQ(AnalyticsConst::PurchaseItemField(3), "PurchaseItem_AdDelete");
    EXPECT_EQ(AnalyticsConst::PurchaseItemField(7), "PurchaseItem_Candy150");
    EXPECT_EQ(AnalyticsConst::PurchaseItemField(8), "PurchaseItem_Hint002");
    EXPECT_EQ(AnalyticsConst::PurchaseItemField(12), "PurchaseItem_TimeSaleLimitedBox");
    // Indices past either end give an empty name and so no token; that is why the purchase of
    // index 13 above sends no revenue.
    EXPECT_EQ(AnalyticsConst::PurchaseItemField(13), "");
    EXPECT_EQ(AnalyticsConst::PurchaseItemField(-1), "");
}

} // namespace
} // namespace game::test
