/*
 * Tests the client's ledger: item counts in the player save, point balances loaded from the
 * server, and unlocks and purchase limits that are kept on the device. A typical test changes a
 * value through ZundManager, in some cases calls ResetClient to act out a restart, and reads the
 * value back. Items and points are looked up in a catalogue first, so tests that replace it show
 * what happens to an unknown item or a capped point.
 */
#include "BackendFixture.h"

#include "game/backend/ZundErrorDialogCreator.h"

namespace game::test {
namespace {

class LedgerTest : public BackendTest {
protected:
    static int StoredCount(int itemId) {
        // Reads the save entry directly and not through the client. The default of -99 keeps a
        // missing entry apart from a stored 0.
        return SaveManager::Instance().GetInt(SaveKey::SaveFileName::player,
                                              "zund_item_no_" + std::to_string(itemId), -99);
    }
};

TEST_F(LedgerTest, MinusItemCountRefusesAShortfall) {
    struct Case {
        int have;
        int minus;
        int result;
        int stored;
    };
    // The result is always have minus minus, but it is stored only when it is not negative: 3 - 1
    // gives 2 and stores 2, while 2 - 5 returns -3 and leaves the 2 in place.
    const Case cases[] = {{0, 1, -1, 0}, {3, 1, 2, 2}, {1, 1, 0, 0}, {2, 5, -3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.have) + " - " + std::to_string(c.minus));
        client_->SetItemCount(Zund::Item::Candy, c.have);
        EXPECT_EQ(client_->MinusItemCount(Zund::Item::Candy, c.minus), c.result);
        EXPECT_EQ(client_->GetItemCount(Zund::Item::Candy), c.stored);
    }
}

TEST_F(LedgerTest, AddItemCountIsKeyedByItemIdAndWrittenAtOnce) {
    client_->SetItemCount(Zund::Item::HintGlasses, 2);
    EXPECT_EQ(client_->AddItemCount(Zund::Item::HintGlasses, 5), 7);
    // A new start reads the player file from disk.
    ResetClient();
    // The 2 + 5 = 7 glasses are found under item id 2 after the restart, and candy is still 0, so
    // the counts do not share an entry.
    EXPECT_EQ(StoredCount(2), 7);
    EXPECT_EQ(client_->GetItemCount(Zund::Item::HintGlasses), 7);
    EXPECT_EQ(client_->GetItemCount(Zund::Item::Candy), 0);
    EXPECT_TRUE(presenter_->opened.empty());
}

TEST_F(LedgerTest, CatalogueLookups) {
    EXPECT_EQ(client_->GetItem(Zund::Item::Candy).Name, "糖果");
    EXPECT_EQ(client_->GetItem(Zund::Item::None).ID, 0);
    EXPECT_EQ(client_->GetEnumZundItem(2), Zund::Item::HintGlasses);
    // Lookups with an unknown id do not fail: they give None or an empty name, and an unknown
    // point key gives id 0.
    EXPECT_EQ(client_->GetEnumZundItem(99), Zund::Item::None);
    EXPECT_EQ(client_->GetItemName(1), "糖果");
    EXPECT_EQ(client_->GetItemFileName(2), "item_hint_glasses");
    EXPECT_EQ(client_->GetItemName(99), "");
    EXPECT_EQ(client_->GetPoint(Zund::Point::None).PointKey, "");
    EXPECT_EQ(client_->GetPointKeyByPointID(1), "diamond");
    EXPECT_EQ(client_->GetPointIDByPointKey("diamond"), 1);
    EXPECT_EQ(client_->GetPointIDByPointKey("gold"), 0);
    EXPECT_EQ(client_->GetPointName("diamond"), "鑽石");
    // The enum value and the point id differ: the diamond is Point{0} but has id 1, since id 0 is
    // the answer for a key that is not found. Do not cast one to the other.
    EXPECT_EQ(client_->GetEnumZundPoint("diamond"), Zund::Point{0});
    EXPECT_EQ(client_->GetPointFileName(1), "item_diamond");
}

TEST_F(LedgerTest, ItemWithoutCatalogueEntryOpensTheErrorDialogOnce) {
    // With an empty catalogue each read returns 0. The second read must not open another dialog,
    // so exactly one is expected after two reads.
    client_->SetItemData({});
    EXPECT_EQ(client_->GetItemCount(Zund::Item::Candy), 0);
    EXPECT_EQ(client_->GetItemCount(Zund::Item::Candy), 0);
    ASSERT_EQ(presenter_->opened.size(), 1u);
    EXPECT_EQ(presenter_->opened[0].objectName, "ZundErrorDialog0");
    EXPECT_NE(engine::Log::Captured().find("GetItemCount ITEMID: 空っぽ0"), std::string::npos);
}

TEST_F(LedgerTest, PointBalancesAreUnknownUntilALoad) {
    EXPECT_EQ(client_->GetFreePoint(Zund::Point{0}), -1);
    EXPECT_EQ(client_->GetPaidPoint(Zund::Point{0}), -1);
    // The total is the plain sum of both parts, so two unknown balances of -1 give -2. A caller
    // must treat any negative total as unknown.
    EXPECT_EQ(client_->GetPointCount(Zund::Point{0}), -2);
    EXPECT_EQ(presenter_->CountDialogs(ZundErrorDialogCreator::kZundError), 1);
    EXPECT_FALSE(client_->IsOverMaxPossession(Zund::Point{0})); // no cap

    const std::string key = LoadedUser();
    {
        // The inner block releases the database lock before the client's request, which the server
        // has to answer from this same database.
        std::lock_guard lock(server_->Db().Mutex());
        const server::User user = *server_->Service().Users().Find(key);
        server_->Service().Points().Set(user.id, "diamond", {4, 6});
    }
    client_->LoadPoint(nullptr, false);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(client_->GetFreePoint(Zund::Point{0}), 4);
    EXPECT_EQ(client_->GetPaidPoint(Zund::Point{0}), 6);
    EXPECT_EQ(client_->GetPointCount(Zund::Point{0}), 10);

    // Gives the diamond a cap of 10. The balance is 4 free + 6 paid = 10, so merely reaching the
    // cap already counts as over it.
    client_->SetPointData({{1, "diamond", "鑽石", "item_diamond", "", 10}});
    EXPECT_TRUE(client_->IsOverMaxPossession(Zund::Point{0}));
}

TEST_F(LedgerTest, UnlocksLiveInTheDevicePreferences) {
    // The key is spelled out in full because unlocks on the device are stored under it; if it
    // changed, those already owned would no longer be found.
    EXPECT_EQ(ZundManager::GetNonConsumableSaveKey(Zund::NonConsumable::AdDelete),
              "msdt_WdigUnL7hukGoHBjp9_1");
    EXPECT_FALSE(ZundManager::IsHaveNonConsumable(Zund::NonConsumable::HeartLimitUp));
    ZundManager::AddHaveNonConsumable(Zund::NonConsumable::HeartLimitUp, 1);
    // Adding counts up instead of setting a flag, so two adds of 1 give 2 after the restart.
    ZundManager::AddHaveNonConsumable(Zund::NonConsumable::HeartLimitUp, 1);
    ResetClient(); // flushed: survives a restart
    EXPECT_EQ(ZundManager::GetHaveCountNonConsumable(Zund::NonConsumable::HeartLimitUp), 2);
    EXPECT_TRUE(ZundManager::IsHaveNonConsumable(Zund::NonConsumable::HeartLimitUp));
}

TEST_F(LedgerTest, PaidUserByBackendFlagOrAnyOwnedUnlock) {
    EXPECT_FALSE(client_->IsPaidUser());
    ZundManager::SetIsHaveNonConsumable(Zund::NonConsumable::AdDelete, 1);
    EXPECT_TRUE(client_->IsPaidUser());
    // Clearing the unlock leaves the backend flag as the only reason for the second true result,
    // so each condition is shown to be enough alone.
    ZundManager::SetIsHaveNonConsumable(Zund::NonConsumable::AdDelete, 0);
    client_->_isPaidUser = true;
    EXPECT_TRUE(client_->IsPaidUser());
}

TEST_F(LedgerTest, OnceOnlyFlagsAndOnceADayDates) {
    EXPECT_FALSE(ZundManager::IsHavePurchaseOnceOnly(Zund::PurchaseOnlyOnce::BeginnerSet));
    ZundManager::SetIsHavePurchaseOnceOnly(Zund::PurchaseOnlyOnce::BeginnerSet, 1);
    ResetClient();
    EXPECT_TRUE(ZundManager::IsHavePurchaseOnceOnly(Zund::PurchaseOnlyOnce::BeginnerSet));

    SetClock("2024-06-01 12:00:00");
    const auto day = Zund::PurchaseOnlyOnceDay{0};
    EXPECT_TRUE(ZundManager::CanBuyPurchaseOnceOnlyDay(day));
    ZundManager::SetLastBuyPurchaseOnceOnlyDay(day, "");
    EXPECT_FALSE(ZundManager::CanBuyPurchaseOnceOnlyDay(day));
    // The limit follows the calendar day and not a span of 24 hours: a purchase at 12:00 blocks
    // the rest of that day, yet just after midnight, about twelve hours later, buying is allowed
    // again.
    SetClock("2024-06-02 00:00:01");
    EXPECT_TRUE(ZundManager::CanBuyPurchaseOnceOnlyDay(day));
}

} // namespace
} // namespace game::test
