/*
 * Sends the 7 request kinds through 9 outcomes, 63 tests in all, and checks callback, dialogs,
 * overlay and notices against two tables. A test prepares the user, clears the recorded counts,
 * arranges the fault, starts the request and pumps until idle. The expectations are then worked
 * out from the two table rows, so a new kind or outcome needs its row plus a branch in Start or
 * Arrange. Faults come from the test backend or, for replies it is not asked to make, from a
 * StubServer.
 */
#include "BackendFixture.h"

#include "game/backend/ZundErrorDialogCreator.h"

namespace game::test {
namespace {

enum class Kind { AddClientUser, LoadPoint, LoadGameInfo, AddBuyPoint, AddFreePoint, UsePoint, GameStatus };
enum class Case {
    Success,
    Maintenance,
    OtherStatus,
    NoStatus,
    MalformedJson,
    OddHttpStatus,
    Http500,
    Drop,
    Timeout
};

struct KindInfo {
    Kind kind;
    const char* name;
    const char* path;
    bool maintenanceIsDone; // 301 (300 for game status) counts as done
    int finishPosts200;     // "ZundConnectingFinished" posts after an HTTP 200 reply
    bool busyOverlay;
};

// Two rows do not treat maintenance as done. For LoadPoint a 301 is an ordinary refusal: no
// callback, and an error dialog ending in 301.
const KindInfo kKinds[] = {
    {Kind::AddClientUser, "AddClientUser", "/zund/EndPoint/addClientUser", true, 2, true},
    {Kind::LoadPoint, "LoadPoint", "/zund/Point/get_point", false, 2, true},
    {Kind::LoadGameInfo, "LoadGameInfo", "/zund/Point/get_game_info", false, 2, true},
    {Kind::AddBuyPoint, "AddBuyPoint", "/zund/Point/add_point", true, 1, true},
    {Kind::AddFreePoint, "AddFreePoint", "/zund/Point/add_point", true, 1, true},
    {Kind::UsePoint, "UsePoint", "/zund/Point/use_point", true, 1, true},
    {Kind::GameStatus, "GameStatus", "/zund/Game/get_game_status/42/", true, 2, false},
};

struct CaseInfo {
    Case which;
    const char* name;
    int code; // the error dialog's code; 1 = none
};

// The code shows how far the reply got: -1 when no HTTP 200 arrived, 0 when one arrived without a
// readable status, otherwise the status itself.
const CaseInfo kCases[] = {
    {Case::Success, "Success", 1},         {Case::Maintenance, "Maintenance", 301},
    {Case::OtherStatus, "Status402", 402}, {Case::NoStatus, "NoStatus", 0},
    {Case::MalformedJson, "Malformed", 0}, {Case::OddHttpStatus, "Http204", -1},
    {Case::Http500, "Http500", -1},        {Case::Drop, "Drop", -1},
    {Case::Timeout, "Timeout", -1},
};

using Param = std::tuple<KindInfo, CaseInfo>;

class RequestTableTest : public BackendTest, public ::testing::WithParamInterface<Param> {
protected:
    // The state each kind needs before it is sent.
    void Prepare(Kind kind) {
        // These two are sent without a loaded user.
        if (kind == Kind::AddClientUser || kind == Kind::LoadGameInfo) {
            return;
        }
        std::string key = LoadedUser();
        if (kind == Kind::UsePoint) {
            // A use needs points to spend: 5 are credited here, and Start later spends 1 of them.
            bool added = false;
            client_->AddFreePointCount(
                Zund::Point{0}, 5, ZundManager::PointGiveReason::GIFT, [&] { added = true; }, 0, false);
            ASSERT_TRUE(PumpIdle());
            ASSERT_TRUE(added);
        }
        StepSeconds(2.0); // the preparation's overlay closes
    }

    // The maintenance callback goes to the game status request alone; the other kinds report
    // maintenance through `callback`.
    void Start(Kind kind, std::function<void()> callback, std::function<void()> maintenance) {
        switch (kind) {
        case Kind::AddClientUser:
            client_->AddClientUser(callback, false);
            break;
        case Kind::LoadPoint:
            client_->LoadPoint(callback, false);
            break;
        case Kind::LoadGameInfo:
            client_->LoadGameInfo(callback, false);
            break;
        case Kind::AddBuyPoint:
            client_->AddPoint(callback, false, Zund::Point{0}, 3, "item.pack", Clock(), "", 1.99f, "TWD", 0,
                              ZundManager::PointGiveReason::EXTRA, 0, false);
            break;
        case Kind::AddFreePoint:
            client_->AddFreePointCount(Zund::Point{0}, 2, ZundManager::PointGiveReason::QUEST, callback, 0,
                                       false);
            break;
        case Kind::UsePoint:
            // The 0 is the paid count and the last 1 the free count, so the use draws on the free
            // points from Prepare.
            client_->UsePoint(callback, false, "diamond", 0, ZundManager::PointUseReason::ITEM, Clock(), 1);
            break;
        case Kind::GameStatus:
            client_->IsMaintenanceServer(callback, maintenance);
            break;
        }
    }

    // Points the client at the fault the case needs.
    std::unique_ptr<StubServer> Arrange(const KindInfo& kind, Case which) {
        // The game status request reports maintenance as 300, the point and user requests as 301.
        const bool state = kind.kind == Kind::GameStatus;
        switch (which) {
        case Case::Success:
            break;
        case Case::Maintenance:
            WriteFaults({{{"path", kind.path}, {"mode", "status"}, {"status", state ? 300 : 301}}});
            break;
        case Case::OtherStatus:
            WriteFaults({{{"path", kind.path}, {"mode", "status"}, {"status", 402}}});
            break;
        case Case::NoStatus:
            WriteFaults({{{"path", kind.path}, {"mode", "omit_status"}}});
            break;
        case Case::Http500:
            WriteFaults({{{"path", kind.path}, {"mode", "http500"}}});
            break;
        case Case::Drop:
            WriteFaults({{{"path", kind.path}, {"mode", "drop"}}});
            break;
        case Case::Timeout:
            // The client gives up after 0.3 s, well before the 3 s delay ends, so the reply comes
            // too late.
            client_->SetTimeoutSeconds(0.3);
            WriteFaults({{{"path", kind.path}, {"mode", "delay"}, {"seconds", 3.0}}});
            break;
        case Case::MalformedJson: {
            // The text breaks off inside "Game", after status and state could already be read. The
            // expected code 0 means that no part of a broken reply may be used.
            auto stub = std::make_unique<StubServer>(200, R"({"status": 204, "state": 200, "Game": {)");
            UseBackend("http://127.0.0.1:" + std::to_string(stub->Port()));
            client_->SetConnectUrlServer(ZundManager::ZundConnectServer::LocalhostServer);
            return stub;
        }
        case Case::OddHttpStatus: {
            // An HTTP status other than 200 counts as a failed connection with code -1, even
            // though the server answered; it is not the "no status" case with code 0.
            auto stub = std::make_unique<StubServer>(204, "");
            UseBackend("http://127.0.0.1:" + std::to_string(stub->Port()));
            client_->SetConnectUrlServer(ZundManager::ZundConnectServer::LocalhostServer);
            return stub;
        }
        }
        // Null means that the fixture's backend stays in use. A returned stub must be kept by the
        // caller, because the server lives as long as the object.
        return nullptr;
    }
};

TEST_P(RequestTableTest, CallbackDialogOverlayAndFinishPosts) {
    const auto& [kind, which] = GetParam();
    Prepare(kind.kind);
    // Prepare sends requests of its own, so the records are cleared after it.
    presenter_->opened.clear();
    presenter_->busyShows = presenter_->busyHides = 0;
    posts_.clear();
    // Comes after Prepare, which would otherwise run into the fault meant for the tested request.
    stub_ = Arrange(kind, which.which);

    // Counted, not flagged, so that a callback run twice fails.
    int callbacks = 0;
    int maintenanceCallbacks = 0;
    Start(
        kind.kind, [&] { ++callbacks; }, [&] { ++maintenanceCallbacks; });
    if (kind.busyOverlay) {
        // Checked before pumping: the overlay has to be up as soon as the call returns.
        EXPECT_TRUE(presenter_->busy);
    }
    ASSERT_TRUE(PumpIdle());
    StepSeconds(2.0); // the longest close delay of the overlay

    // Both the outcome and the kind decide. A maintenance reply to LoadGameInfo gives false here
    // and falls through to the error dialog branch.
    const bool maintenance = which.which == Case::Maintenance && kind.maintenanceIsDone;
    const bool success = which.which == Case::Success;
    if (kind.kind == Kind::GameStatus) {
        EXPECT_EQ(callbacks, success ? 1 : 0);
        EXPECT_EQ(maintenanceCallbacks, maintenance ? 1 : 0);
    } else {
        // Reads as (success || maintenance) ? 1 : 0.
        EXPECT_EQ(callbacks, success || maintenance ? 1 : 0);
    }

    const int errorDialogs = presenter_->CountDialogs(ZundErrorDialogCreator::kZundError);
    if (success) {
        EXPECT_EQ(errorDialogs, 0);
        EXPECT_EQ(presenter_->CountDialogs(ZundManager::kMaintenanceTitleBackDialog), 0);
    } else if (maintenance) {
        EXPECT_EQ(errorDialogs, 0);
        ASSERT_EQ(presenter_->CountDialogs(ZundManager::kMaintenanceTitleBackDialog), 1);
        EXPECT_FALSE(presenter_->opened.back().message.empty()); // the backend's remarks
    } else {
        ASSERT_EQ(errorDialogs, 1);
        const ZundDialogView& view = presenter_->opened.back();
        EXPECT_EQ(view.objectName, ZundErrorDialogCreator::kRequestErrorName);
        const std::string code = std::to_string(which.code);
        // Compares the end of the message, where the code stands, so the wording before it may
        // change freely.
        EXPECT_EQ(view.message.substr(view.message.size() - code.size()), code) << view.message;
        EXPECT_TRUE(view.showYes);
    }

    EXPECT_EQ(presenter_->busyShows, kind.busyOverlay ? 1 : 0);
    EXPECT_FALSE(presenter_->busy) << "busy overlay left open";

    // True for the outcomes that arrive as HTTP 200, whatever their body holds. The rest end with
    // a single finish notice and one "ErrorConnect".
    const bool replied = which.which == Case::Success || which.which == Case::Maintenance ||
                         which.which == Case::OtherStatus || which.which == Case::NoStatus ||
                         which.which == Case::MalformedJson;
    EXPECT_EQ(CountPosts("ZundConnectingFinished"), replied ? kind.finishPosts200 : 1);
    EXPECT_EQ(CountPosts("ErrorConnect"), replied ? 0 : 1);
    EXPECT_EQ(CountPosts("ZundConnectingStart"), kind.busyOverlay ? 1 : 0);
    // Game status is left out, as its failure stores no request type.
    if (!replied && kind.busyOverlay) {
        EXPECT_NE(ZundManager::GetFailedRequestType(), 0);
    }
}

// Gives names such as "LoadPoint_Http500". GoogleTest needs them unique and free of spaces, which
// limits the `name` texts in both tables.
std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(AllKinds, RequestTableTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kCases)),
                         ParamName);

} // namespace
} // namespace game::test
