/*
 * Tests both kinds of gifts: local ones, which GiftManager keeps as text in the player save, and
 * backend ones, which ZundGifts fetches from the loopback server. Items are granted into the candy
 * and hint glasses counts, while points go to the server and are checked there through Balance.
 * Requests are asynchronous, so a test has to pump the client before it checks a result that needs
 * a reply. The record tests cover the text form of local gifts on its own, with no fixture.
 */
#include "BackendFixture.h"

#include "game/backend/BackendModule.h"
#include "game/backend/gift/GiftManager.h"
#include "game/backend/gift/LocalGiftRecord.h"
#include "game/backend/gift/ZundGifts.h"
#include "game/framework/CommonManager.h"

namespace game::test {
namespace {

using File = SaveKey::SaveFileName;

class GiftTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        BackendModule::RegisterServices();
        // ZundGifts is used through static calls, so a fetch or a result left by one test could
        // show in the next. It is therefore reset both before and after each test.
        ZundGifts::Reset();
    }
    void TearDown() override {
        ZundGifts::Reset();
        BackendTest::TearDown();
    }
    static int Candy() { return CommonManager::ItemCountProperty(CommonManager::kItemCandy).Value(); }
    // Reads the backend client's own count, while Candy() reads the property that CommonManager
    // offers. Checking both shows that a grant reached the two of them.
    static int StoredCandy() { return ZundManager::Instance()->GetItemCount(Zund::Item::Candy); }
    std::int64_t AddBackendGift(const std::string& key, const json& contents) {
        // The server shares this database, so the gift is inserted under its mutex. The key must
        // belong to a user the server already has, because the lookup result is used without a
        // check; a failed insert returns 0.
        std::lock_guard lock(server_->Db().Mutex());
        std::optional<server::User> user = server_->Service().Users().Find(key);
        return server_->Service()
            .Gifts()
            .Add(user->id, "補償", "2024-01-01 00:00:00", "2099-12-31 23:59:59", contents)
            .value_or(0);
    }
    // Builds an array holding one content object. A point_id of 0 together with a gift_item_id
    // makes it an item; the point gift further down has these the other way round.
    static json ItemContent(int itemId, int count) {
        return json::array(
            {{{"item_name", "糖果"}, {"point_id", 0}, {"gift_item_id", itemId}, {"count", count}}});
    }
    void Receive(bool all, int id) {
        ZundGifts::ReceiveGift(nullptr, false, all, id);
        // ReceiveGift only starts the request. Pumping until idle lets the reply arrive, and the
        // grant happens on that reply.
        ASSERT_TRUE(PumpIdle());
    }
    static std::string StoreText() {
        return SaveManager::Instance().GetString(File::player, "zund_local_gifts", "");
    }
};

TEST(LocalGiftRecordTest, HostileTextsStayInsideTheirOwnRecord) {
    // Commas separate the fields of a record, so a comma inside a text must not start a new field.
    // "100%" and "%2C literally" check that a text which looks like an escape comes back as it was
    // written, and the last entry that an empty title survives.
    const char* texts[] = {"a,b", "x=y", "100%", "%2C literally", ",=,=%", ""};
    std::vector<std::string> store;
    for (const char* text : texts) {
        LocalGiftRecord record{
            0, 1, 2, std::string("key") + text, 3, text, std::string("2024-06-01 ") + text};
        store.push_back(record.ToText());
    }
    const std::vector<std::string> back = LocalGiftRecord::SplitStore(LocalGiftRecord::JoinStore(store));
    // The number of records is checked before the loop, since a text that broke out of its record
    // would change it and shift each index after it.
    ASSERT_EQ(back.size(), std::size(texts));
    for (std::size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        std::optional<LocalGiftRecord> record = LocalGiftRecord::FromText(back[i]);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->title, texts[i]);
        EXPECT_EQ(record->primaryKey, std::string("key") + texts[i]);
        EXPECT_EQ(record->dateTime, std::string("2024-06-01 ") + texts[i]);
        EXPECT_EQ(record->count, 2);
    }
}

TEST(LocalGiftRecordTest, TextsThatAreNoRecordAreRefused) {
    // A record has exactly seven fields. The refused texts are empty, have three fields, have a
    // letter in the place of the count, have eight fields, or start with a number too large for a
    // 32-bit int.
    for (const char* text :
         {"", "1,2,3", "1,2,x,k,3,t,d", "1,2,3,k,3,t,d,extra", "99999999999,0,1,k,3,t,d"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(LocalGiftRecord::FromText(text).has_value());
    }
    // A record of the older form reads unchanged.
    std::optional<LocalGiftRecord> old =
        LocalGiftRecord::FromText("0,1,5,2024-06-0112:00:0012_34,3,テスト用,2024");
    ASSERT_TRUE(old.has_value());
    EXPECT_EQ(old->primaryKey, "2024-06-0112:00:0012_34");
}

TEST_F(GiftTest, AddedLocalGiftsAreSavedAtOnceAndReceivedByKey) {
    LoadedUser();
    GiftManager::AddLocalGiftItem(Zund::Item::Candy, 2, "k1", 3, "標題,有=號", "2024-06-01 12:00:00");
    GiftManager::AddLocalGiftItem(Zund::Item::HintGlasses, 1, "k2", 3, "其他", "2024-06-01 12:00:01");
    GiftManager::AddLocalGiftItem(Zund::Item::Candy, 3, "k1", 3, "同鍵", "2024-06-01 12:00:02");
    // Dropping the save manager discards what it holds in memory, so the reads below come from a
    // new instance that has to load the gifts again.
    SaveManager::DestroyInstance();
    ASSERT_EQ(GiftManager::GetLocalGifts().size(), 3u);
    EXPECT_EQ(GiftManager::GetLocalGift("k1").value()["title"], "標題,有=號");

    const int before = Candy();
    // One request takes every gift stored under the key: 2 + 3 = 5 candies, while k2 stays. The
    // last dialog opened shows 3, the count of the second k1 gift.
    GiftManager::ReceiveLocalGiftRequest("k1", true);
    EXPECT_EQ(Candy(), before + 5);
    EXPECT_EQ(StoredCandy(), 5);
    const json left = GiftManager::GetLocalGifts();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["primaryKey"], "k2");
    ASSERT_FALSE(presenter_->opened.empty());
    EXPECT_EQ(presenter_->opened.back().dialogNo, GiftManager::kGiftReceivedDialog);
    EXPECT_EQ(presenter_->opened.back().messageArgs.at(1), "3");
    SaveManager::DestroyInstance();
    EXPECT_EQ(GiftManager::GetLocalGifts().size(), 1u);
}

TEST_F(GiftTest, ALocalPointGiftStaysUntilAPointAddCanTakeIt) {
    GiftManager::AddLocalGiftPoint(Zund::Point{0}, 40, "p1", 3, "點數", "2024-06-01 12:00:00");
    // No user key yet: no point add can be sent or logged.
    GiftManager::ReceiveLocalGiftRequest("p1", true);
    EXPECT_EQ(GiftManager::GetLocalGifts().size(), 1u);

    const std::string key = LoadedUser();
    // With a user loaded the point add can be sent. The gift has to be gone afterwards and the 40
    // points on the server, from exactly one post.
    GiftManager::ReceiveLocalGiftRequest("p1", true);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(GiftManager::GetLocalGifts().size(), 0u);
    EXPECT_EQ(Balance(key).free, 40);
    EXPECT_EQ(CountPosts("ZundInheritancePointDataUpdated"), 1);
}

TEST_F(GiftTest, TwoPointGiftsInOneSecondAreTwoGrants) {
    const std::string key = LoadedUser();
    // Both gifts carry the same key, and both amounts must arrive: 10 + 15 = 25. If the second add
    // were taken for a repeat of the first, the balance would stop at a single gift's amount.
    GiftManager::AddLocalGiftPoint(Zund::Point{0}, 10, "same", 3, "a", "t");
    GiftManager::AddLocalGiftPoint(Zund::Point{0}, 15, "same", 3, "b", "t");
    GiftManager::ReceiveLocalGiftRequest("same", true);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(Balance(key).free, 25);
}

TEST_F(GiftTest, BackendGiftItemsAreGrantedOnTheReplyAndPointContentsAreNotItems) {
    const std::string key = LoadedUser();
    // Three gifts wait on the server: 2 candies, 30 diamonds and 1 pair of hint glasses. Only the
    // id of the first is kept, for the single receive below.
    const std::int64_t one = AddBackendGift(key, ItemContent(1, 2));
    AddBackendGift(
        key, json::array({{{"item_name", "鑽石"}, {"point_id", 1}, {"gift_item_id", 0}, {"count", 30}}}));
    AddBackendGift(key, ItemContent(2, 1));
    ZundGifts::GetGifts(nullptr, false);
    ASSERT_TRUE(PumpIdle());
    ASSERT_EQ(client_->Gifts()->size(), 3u);

    // Nothing but the client waits for the reply: no gift box is open.
    const int before = Candy();
    Receive(false, static_cast<int>(one));
    EXPECT_EQ(Candy(), before + 2);
    EXPECT_EQ(CountPosts("GiftReceived"), 1);
    EXPECT_EQ(client_->Gifts()->size(), 2u);

    // Receiving all takes the two that are left. Candy must not rise again for the gift already
    // received, and the 30 diamonds go to the free balance instead of an item count.
    Receive(true, 0);
    EXPECT_EQ(Candy(), before + 2);
    EXPECT_EQ(CommonManager::ItemCountProperty(CommonManager::kItemHintGlasses).Value(), 1);
    EXPECT_EQ(Balance(key).free, 30);
    EXPECT_TRUE(ZundGifts::GiftAllReceived());
    EXPECT_EQ(client_->Gifts().value_or(json::array()).size(), 0u);
}

TEST_F(GiftTest, AFetchWhileAnotherRunsSendsNothing) {
    LoadedUser();
    int done = 0;
    ZundGifts::GetGifts([&] { ++done; }, false);
    // The second call is dropped together with its callback while the first fetch runs, so done
    // ends at 1 and not 2.
    ZundGifts::GetGifts([&] { ++done; }, false);
    EXPECT_FALSE(ZundGifts::CanGiftReceiveRequest());
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(ZundGifts::CanGiftReceiveRequest());
}

TEST_F(GiftTest, ReceivingAllLocalGiftsWaitsForEachPointAdd) {
    const std::string key = LoadedUser();
    GiftManager::AddLocalGiftPoint(Zund::Point{0}, 5, "p", 3, "a", "t");
    GiftManager::AddLocalGiftItem(Zund::Item::Candy, 1, "c", 3, "b", "t");
    GiftManager::ReceiveAllLocalGiftRequest();
    // The wait ends on the all-received dialog and not on an idle client, because the client is
    // also idle whenever no point add is under way.
    ASSERT_TRUE(
        PumpUntil([&] { return presenter_->CountDialogs(GiftManager::kGiftAllReceivedDialog) == 1; }));
    EXPECT_EQ(GiftManager::GetLocalGifts().size(), 0u);
    EXPECT_EQ(Balance(key).free, 5);
    EXPECT_EQ(StoredCandy(), 1);
    EXPECT_EQ(CountPosts("ConnectingDialogDestroy"), 1);
}

} // namespace
} // namespace game::test
