/*
 * Follows point additions from the request through the stored log to a resend on a later start. A
 * typical test loads a user, sets a fault, calls AddFree, pumps until idle, then lets
 * RestartAndResend stand for the next start. Two views are compared: Pending reads the keys the
 * log still holds open on the device, while Balance is what the backend has credited. An add goes
 * out once points are loaded, so LoadPoint has to finish before adds can reach the backend.
 */
#include "BackendFixture.h"

#include "game/backend/ZundErrorDialogCreator.h"
#include "game/backend/ZundPointRequestLog.h"
#include "game/framework/PlayerPrefsUtility.h"

namespace game::test {
namespace {

using Log = ZundPointRequestLog;

class PointRequestTest : public BackendTest {
protected:
    // Point and reason are fixed, so two calls differ by count and by the date key the log gives
    // them. The callback is no proof of credit: it also runs after a maintenance reply.
    void AddFree(int count, std::function<void()> done = nullptr) {
        client_->AddFreePointCount(Zund::Point{0}, count, ZundManager::PointGiveReason::QUEST,
                                   std::move(done), 0, false);
    }
    // Reads the log, not the client, so entries written before a ResetClient still show up.
    std::vector<std::string> Pending() {
        std::vector<std::string> keys;
        for (const std::string& key : Log::List()) {
            if (!Log::IsRequestComplete(key)) {
                keys.push_back(key);
            }
        }
        return keys;
    }
    // A new start: client made again, points loaded, pending adds resent.
    void RestartAndResend() {
        // Faults go first, or the resend would meet the one that held the add back. A failed
        // ASSERT here returns from this helper alone; the calling test runs on.
        ClearFaults();
        ResetClient();
        client_->LoadPoint(nullptr, false);
        ASSERT_TRUE(PumpIdle());
        client_->ReRequestCheck2();
        ASSERT_TRUE(PumpIdle());
    }
};

TEST_F(PointRequestTest, ParamsKeepTheirMemberOrder) {
    // Compared as text, so a changed member order fails. The counts choose the objects: paid 0 and
    // free 5 give just "Free", and both 0 give "{}".
    EXPECT_EQ(
        ZundManager::AddPointParams("diamond", 0, "", "2019-06-01 10:00:00compen", "", 0.0f, "", 5, 4, 0),
        R"({"Free":{"point_key":"diamond","count":5,"give_date_key":"2019-06-01 10:00:00compen",)"
        R"("give_reason":4,"gift_id":0}})");
    // The price must print as "1.99", not as the float widened to a double, which is
    // 1.99000000953...
    EXPECT_EQ(ZundManager::AddPointParams("diamond", 3, "pack", "k", "r", 1.99f, "TWD", 0, 0, 0),
              R"({"Settlement":{"point_key":"diamond","count":3,"item_id":"pack","buy_date_key":"k",)"
              R"("receipt":"r","price":"1.99","currency_unit":"TWD"}})");
    // A whole price loses its decimals. Paid and free counts are both set here, so the test
    // searches for the price alone.
    EXPECT_NE(ZundManager::AddPointParams("diamond", 1, "p", "k", "", 120.0f, "", 2, 0, 7)
                  .find("\"price\":\"120\""),
              std::string::npos);
    EXPECT_EQ(ZundManager::AddPointParams("diamond", 0, "", "k", "", 0.0f, "", 0, 0, 0), "{}");
    // One date key serves both objects, but the reason is named "reason" for paid points and
    // "use_reason" for free ones.
    EXPECT_EQ(ZundManager::UsePointParams("diamond", 2, "k", 1, 3),
              R"({"Settlement":{"point_key":"diamond","count":2,"use_date_key":"k","reason":1},)"
              R"("Free":{"point_key":"diamond","count":3,"use_date_key":"k","use_reason":1}})");
}

TEST_F(PointRequestTest, DateKeysKeepTheirFormAndNeverRepeat) {
    // Key making remembers what it gave out: the second request for 10:00:00 moves on to 10:00:01
    // and the third to 10:00:02. 10:00:05 is still free and passes unchanged.
    EXPECT_EQ(Log::MakeDateKey("2019-06-01 10:00:00"), "2019-06-01 10:00:00compen");
    EXPECT_EQ(Log::MakeDateKey("2019-06-01 10:00:00"), "2019-06-01 10:00:01compen");
    EXPECT_EQ(Log::MakeDateKey("2019-06-01 10:00:00"), "2019-06-01 10:00:02compen");
    EXPECT_EQ(Log::MakeDateKey("2019-06-01 10:00:05"), "2019-06-01 10:00:05compen");
    EXPECT_EQ(Log::MakeDateKey("2019-06-01 10:00:00compen"),
              "2019-06-01 10:00:00compen"); // a resend keeps its key
}

TEST_F(PointRequestTest, TwoAddsInOneSecondAreBothApplied) {
    const std::string key = LoadedUser();
    int done = 0;
    // Both adds start before any pumping, within one second. With equal keys the backend would
    // take the second for a repeat, and the balance would stop at 2 instead of 5.
    AddFree(2, [&] { ++done; });
    AddFree(3, [&] { ++done; });
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Balance(key).free, 5);
    EXPECT_EQ(client_->GetFreePoint(Zund::Point{0}), 5);
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(CountPosts("ProcessPurchase"), 2);
}

TEST_F(PointRequestTest, LostReplyIsResentWithTheSameKeyAndAppliedOnce) {
    const std::string key = LoadedUser();
    // The client gives up after 0.2 s and the backend answers after 0.4 s, so the add is applied
    // while its reply is lost.
    client_->SetTimeoutSeconds(0.2);
    WriteFaults({{{"path", "/zund/Point/add_point"}, {"mode", "delay"}, {"seconds", 0.4}}});
    bool done = false;
    AddFree(5, [&] { done = true; });
    ASSERT_TRUE(PumpIdle());
    EXPECT_FALSE(done);
    const std::vector<std::string> pending = Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0], "2024-06-01 12:00:00compen");
    EXPECT_EQ(ZundManager::GetFailedRequestType(), static_cast<int>(Zund::RequestType::AddPoints));
    // The backend applied it although the reply was lost.
    ASSERT_TRUE(PumpUntil([&] { return Balance(key).free == 5; }));

    RestartAndResend();
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(Balance(key).free, 5); // applied once
    ASSERT_EQ(presenter_->CountDialogs(ZundManager::kReRequestCompleteDialog), 1);
    const ZundDialogView& dialog = presenter_->opened.back();
    // The figures are the balance before and after the resend. Both are 5, because the load at the
    // restart already read the applied add.
    EXPECT_EQ(dialog.messageArgs, (std::vector<std::string>{"鑽石", "5", "5"}));
}

TEST_F(PointRequestTest, ResendOfANeverSentAddCreditsItAndShowsTheBalances) {
    const std::string key = LoadedUser();
    WriteFaults({{{"path", "/zund/Point/add_point"}, {"mode", "drop"}}});
    client_->AddPoint(nullptr, false, Zund::Point{0}, 1200, "pack", Clock(), "rcpt", 30.0f, "TWD", 0,
                      ZundManager::PointGiveReason::EXTRA, 0, false);
    ASSERT_TRUE(PumpIdle());
    // Unlike the delayed reply above, a dropped request leaves the backend untouched, so the
    // resend has to bring the whole credit: from "0" to "1,200".
    EXPECT_EQ(Balance(key).paid, 0);
    RestartAndResend();
    EXPECT_EQ(Balance(key).paid, 1200);
    ASSERT_EQ(presenter_->CountDialogs(ZundManager::kReRequestCompleteDialog), 1);
    EXPECT_EQ(presenter_->opened.back().messageArgs, (std::vector<std::string>{"鑽石", "0", "1,200"}));
}

TEST_F(PointRequestTest, MaintenanceReplyKeepsTheAddPending) {
    const std::string key = LoadedUser();
    WriteFaults({{{"path", "/zund/Point/add_point"}, {"mode", "status"}, {"status", 301}}});
    bool done = false;
    AddFree(4, [&] { done = true; });
    ASSERT_TRUE(PumpIdle());
    // The callback runs although nothing was credited; the open log entry is what keeps the 4
    // points from being lost.
    EXPECT_TRUE(done);
    EXPECT_EQ(presenter_->CountDialogs(ZundManager::kMaintenanceTitleBackDialog), 1);
    EXPECT_FALSE(client_->CanPointRequest());
    EXPECT_EQ(Pending().size(), 1u);
    RestartAndResend();
    EXPECT_EQ(Balance(key).free, 4);
    EXPECT_TRUE(Pending().empty());
}

TEST_F(PointRequestTest, ResendAnsweredByMaintenanceShowsNoBalanceDialog) {
    LoadedUser();
    WriteFaults({{{"path", "/zund/Point/add_point"}, {"mode", "drop"}}});
    AddFree(3);
    ASSERT_TRUE(PumpIdle());
    // The restart is spelled out because a new fault has to go in between load and resend. The
    // drop fault still stands during the load, but it names just add_point.
    ResetClient();
    client_->LoadPoint(nullptr, false);
    ASSERT_TRUE(PumpIdle());
    WriteFaults({{{"path", "/zund/Point/add_point"}, {"mode", "status"}, {"status", 301}}});
    client_->ReRequestCheck2();
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(presenter_->CountDialogs(ZundManager::kMaintenanceTitleBackDialog), 1);
    EXPECT_EQ(presenter_->CountDialogs(ZundManager::kReRequestCompleteDialog), 0)
        << "nothing was credited, so no balance change to show";
    EXPECT_EQ(Pending().size(), 1u);
}

TEST_F(PointRequestTest, ConfirmedAddIsOnDiskAtOnce) {
    LoadedUser();
    // No busy overlay, so its close does not flush the preferences for us.
    presenter_->uiCanvas = false;
    // LoadedUser may have shown the overlay, so the count starts again here; the check on
    // busyShows below guards the premise of the test.
    presenter_->busyShows = 0;
    bool done = false;
    AddFree(2, [&] { done = true; });
    ASSERT_TRUE(PumpIdle());
    ASSERT_TRUE(done);
    ASSERT_EQ(presenter_->busyShows, 0);
    // Read back what the file holds, as after a kill.
    engine::Preferences::Instance().SetPath(root_ + "/data/preferences.json");
    EXPECT_TRUE(Pending().empty());
}

TEST_F(PointRequestTest, RefusedEntryDoesNotLockThePlayerOut) {
    const std::string key = LoadedUser();
    WriteFaults({{{"path", "/zund/Point/add_point"}, {"mode", "status"}, {"status", 403}}});
    AddFree(1);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(presenter_->CountDialogs(ZundErrorDialogCreator::kZundError), 1); // the first refusal is shown
    // At each start the resend is refused again: logged, no dialog that sends the player back to the title.
    for (int start = 1; start < Log::kMaxRefusals; ++start) {
        // The AddFree above was refusal number one, so the loop adds kMaxRefusals - 1 more. With a
        // limit of 3 it would run twice.
        ResetClient();
        client_->LoadPoint(nullptr, false);
        ASSERT_TRUE(PumpIdle());
        WriteFaults({{{"path", "/zund/Point/add_point"}, {"mode", "status"}, {"status", 403}}});
        client_->ReRequestCheck2();
        EXPECT_TRUE(client_->IsConnecting());
        ASSERT_TRUE(PumpIdle());
        EXPECT_TRUE(presenter_->opened.empty());
        ClearFaults();
    }
    // Then it is passed by: kept in the log, no longer sent.
    ResetClient();
    client_->LoadPoint(nullptr, false);
    ASSERT_TRUE(PumpIdle());
    client_->ReRequestCheck2();
    // Nothing is in flight right after the check, so the entry was skipped and not merely refused
    // once more.
    EXPECT_FALSE(client_->IsConnecting());
    EXPECT_EQ(Pending().size(), 1u);
}

TEST_F(PointRequestTest, EachStartResendsOnlyTheFirstPendingEntry) {
    const std::string key = LoadedUser();
    WriteFaults({{{"path", "/zund/Point/add_point"}, {"mode", "http500"}}});
    AddFree(1);
    AddFree(2);
    ASSERT_TRUE(PumpIdle());
    ASSERT_EQ(Pending().size(), 2u);
    // The first start credits the add of 1, the second the add of 2, so the balance goes 0, 1, 3.
    RestartAndResend();
    EXPECT_EQ(Balance(key).free, 1);
    EXPECT_EQ(Pending().size(), 1u);
    RestartAndResend();
    EXPECT_EQ(Balance(key).free, 3);
    EXPECT_TRUE(Pending().empty());
}

TEST_F(PointRequestTest, UseRecordsAndGhostKeysDoNotHoldBackTheRest) {
    const std::string key = LoadedUser();
    // Replaces the list with a key that has no record behind it; the resend has to step over it.
    PlayerPrefsUtility::SaveList<std::string>(Log::kListKey, {"ghost"});
    // Written by hand, since the client logs no uses. The first argument, 1, marks a use and 0 an
    // add: a balance of 6 shows that the 9 was passed over.
    Log::CreateRequestLog2(1, "2024-01-01 00:00:00compen", "diamond", 0, "", "", "", 0.0f, 9, 0, 0);
    Log::CreateRequestLog2(0, "2024-01-01 00:00:01compen", "diamond", 0, "", "", "", 0.0f, 6, 1, 0);
    client_->ReRequestCheck2();
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(Balance(key).free, 6);
}

TEST_F(PointRequestTest, AddWhilePointsAreNotLoadedIsKeptForTheNextStart) {
    const std::string key = NewUserKey();
    bool done = false;
    // NewUserKey leaves the points unloaded, so the add is logged but not sent, and its callback
    // stays silent.
    AddFree(7, [&] { done = true; });
    EXPECT_FALSE(client_->IsConnecting());
    EXPECT_FALSE(done);
    EXPECT_EQ(Pending().size(), 1u);
    RestartAndResend();
    EXPECT_EQ(Balance(key).free, 7);
}

TEST_F(PointRequestTest, UsePointSpendsOnTheBackend) {
    const std::string key = LoadedUser();
    AddFree(5);
    ASSERT_TRUE(PumpIdle());
    bool used = false;
    client_->MinusPointCount(Zund::Point{0}, 2, ZundManager::PointUseReason::ITEM, [&] { used = true; });
    ASSERT_TRUE(PumpIdle());
    EXPECT_TRUE(used);
    EXPECT_EQ(Balance(key).free, 3);
    EXPECT_EQ(client_->GetPointCount(Zund::Point{0}), 3);
    // The confirmed add of 5 has left the list as well.
    EXPECT_TRUE(Log::List().empty()); // a use is never logged
}

} // namespace
} // namespace game::test
