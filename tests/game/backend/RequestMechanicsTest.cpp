/*
 * Checks how the settings on a single ZundRequest decide its dialogs, callback, notices and stored
 * request type. UseStub puts a local server with one fixed reply behind client_, Request builds a
 * request that accepts status 201, and Send followed by PumpIdle runs it to its end. The callback
 * writes into posts_, next to the posted notices, so their order can be compared as one list. The
 * later tests go through the client's own calls or post to the notification center by hand.
 */
#include "BackendFixture.h"

#include "game/backend/ZundErrorDialogCreator.h"
#include "game/framework/NotificationCenter.h"
#include "game/framework/seams/GameEvents.h"

namespace game::test {
namespace {

// The per-request choices of the common request road, on requests made
// directly, against a loopback stub.
class RequestMechanicsTest : public BackendTest {
protected:
    // Call it while nothing is in flight: assigning http_ destroys the old client, and client_
    // learns of the new one on the next statement.
    void UseStub(int status, const std::string& body) {
        // A fresh client first, so the old stub is not kept waiting by a kept-alive connection.
        http_ = std::make_unique<engine::HttpClient>();
        client_->SetHttpClient(http_.get());
        stub_ = std::make_unique<StubServer>(status, body);
        // The port is known once the stub is up, so the address has to be set after it.
        UseBackend("http://127.0.0.1:" + std::to_string(stub_->Port()));
        client_->SetConnectUrlServer(ZundManager::ZundConnectServer::LocalhostServer);
    }
    // Takes the address from BaseUrl at the time of the call, so UseStub must come first. A type
    // of nullopt makes a request without a kind. The callback is logged as "callback" with -1 to
    // stand among the notices.
    ZundRequest Request(std::optional<Zund::RequestType> type) {
        ZundRequest req;
        req.type = type;
        req.address = client_->BaseUrl() + "/zund/EndPoint/test";
        req.successStatuses = {201};
        req.callback = [this] { posts_.push_back({"callback", -1}); };
        return req;
    }
    std::vector<std::string> PostNames() const {
        std::vector<std::string> names;
        for (const auto& p : posts_) {
            names.push_back(p.first);
        }
        return names;
    }
    // Counts what the presenter has recorded so far, so loops clear `opened` before the next case.
    int ErrorDialogs() const { return presenter_->CountDialogs(ZundErrorDialogCreator::kZundError); }
};

struct QuietCase {
    const char* name;
    int httpStatus;
    const char* body;
    bool networkFailure;
};

TEST_F(RequestMechanicsTest, QuietRequestsOpenNoDialogAndStillRunTheirCallback) {
    const QuietCase cases[] = {
        {"network failure", 500, "", true},
        {"reply without status", 200, R"({"result": 1})", false},
        {"refused", 200, R"({"status": 401})", false},
    };
    for (const QuietCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseStub(c.httpStatus, c.body);
        presenter_->opened.clear();
        posts_.clear();
        ZundRequest req = Request(Zund::RequestType::ReceiveComplete);
        req.dialogOnNetworkFailure = false;
        req.dialogOnMissingStatus = false;
        req.dialogOnRefusal = false;
        // Two flags are needed because the cases end on two roads: the HTTP 500 is a network
        // failure, while the missing status and the 401 arrive as replies.
        req.callbackOnNetworkFailure = true;
        req.callbackOnAnyReply = true;
        client_->Send(std::move(req));
        ASSERT_TRUE(PumpIdle());
        EXPECT_EQ(ErrorDialogs(), 0);
        EXPECT_EQ(CountPosts("callback"), 1);
        // Quiet concerns the dialogs: a network failure still posts "ErrorConnect".
        EXPECT_EQ(CountPosts("ErrorConnect"), c.networkFailure ? 1 : 0);
    }
}

TEST_F(RequestMechanicsTest, CommonRequestsReportEveryFailureWithoutRunningTheCallback) {
    UseStub(200, R"({"result": 1})");
    // The same reply without a status as in the quiet table, but with the default settings: one
    // dialog and no callback.
    client_->Send(Request(Zund::RequestType::GetGifts));
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(ErrorDialogs(), 1);
    EXPECT_EQ(CountPosts("callback"), 0);
}

TEST_F(RequestMechanicsTest, PointsStayLoadedAfterANetworkFailureOnlyWhenTheRequestSaysSo) {
    for (bool keeps : {true, false}) {
        SCOPED_TRACE(keeps);
        // Set by hand, as no LoadPoint runs in this test; CanPointRequest follows it.
        client_->_isPointLoad = true;
        UseStub(500, "");
        ZundRequest req = Request(Zund::RequestType::SendGameData);
        // The setting is phrased the other way round: keeps = true means it must not clear.
        req.clearsPointLoadOnNetworkFailure = !keeps;
        client_->Send(std::move(req));
        ASSERT_TRUE(PumpIdle());
        EXPECT_EQ(client_->CanPointRequest(), keeps);
    }
}

TEST_F(RequestMechanicsTest, FinishNoticesAroundTheCallback) {
    struct Case {
        ZundRequest::FinishNotice notice;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {ZundRequest::FinishNotice::BeforeAndAfter,
         {"ZundConnectingStart", "ZundConnectingFinished", "callback", "ZundConnectingFinished"}},
        {ZundRequest::FinishNotice::Before, {"ZundConnectingStart", "ZundConnectingFinished", "callback"}},
        {ZundRequest::FinishNotice::After, {"ZundConnectingStart", "callback", "ZundConnectingFinished"}},
    };
    // One stub serves the whole loop, as the reply is the same and just the notice setting
    // changes.
    UseStub(200, R"({"status": 201})");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.notice));
        posts_.clear();
        ZundRequest req = Request(Zund::RequestType::SendGameData);
        req.finishNotice = c.notice;
        client_->Send(std::move(req));
        ASSERT_TRUE(PumpIdle());
        // With BeforeAndAfter the finish notice is posted twice, once on either side of the
        // callback, so listeners must cope with a repeat.
        EXPECT_EQ(PostNames(), c.order);
    }
}

TEST_F(RequestMechanicsTest, StartWithoutATypeCarriesTheKindInFlight) {
    UseStub(200, R"({"status": 201})");
    // Leaves 11 in _requestType. The untyped request after it neither replaces nor clears that
    // value, so its start notice carries 11 too.
    client_->Send(Request(Zund::RequestType::CheckInheritance));
    ASSERT_TRUE(PumpIdle());
    posts_.clear();
    client_->Send(Request(std::nullopt));
    ASSERT_TRUE(PumpIdle());
    ASSERT_FALSE(posts_.empty());
    EXPECT_EQ(posts_.front(), (std::pair<std::string, int>{"ZundConnectingStart", 11}));
    EXPECT_EQ(client_->_requestType, 11);

    posts_.clear();
    ZundRequest silent = Request(std::nullopt);
    // Without the start notice the request still goes out; listeners just don't hear of its start.
    silent.postsStart = false;
    client_->Send(std::move(silent));
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(CountPosts("ZundConnectingStart"), 0);
}

TEST_F(RequestMechanicsTest, UntypedNetworkFailureStoresNoRequestType) {
    // A point use went through; then a request without a kind is dropped.
    UseStub(200, R"({"status": 201})");
    // Leaves 6, the number of UsePoints, as the kind in flight. The untyped request that fails
    // next must not store this leftover as its own.
    client_->Send(Request(Zund::RequestType::UsePoints));
    ASSERT_TRUE(PumpIdle());
    UseStub(500, "");
    client_->Send(Request(std::nullopt));
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(ErrorDialogs(), 1);
    EXPECT_EQ(ZundManager::GetFailedRequestType(), 0) << "the next start would show dialog 10";

    // The counterpart: under the same HTTP 500 a typed request does store its 6, so the 0 above
    // comes from the missing type.
    client_->Send(Request(Zund::RequestType::UsePoints));
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(ZundManager::GetFailedRequestType(), 6);
}

TEST_F(RequestMechanicsTest, DroppedGameStatusAfterAPointUseStoresNoType) {
    LoadedUser();
    client_->SetFailedRequestType(0);
    // Plants the leftover kind directly, then drops the client's own game status request, which
    // must behave like the untyped request above.
    client_->_requestType = static_cast<int>(Zund::RequestType::UsePoints);
    WriteFaults({{{"path", "/zund/Game/get_game_status/42/"}, {"mode", "drop"}}});
    client_->IsMaintenanceServer(nullptr, nullptr);
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(ZundManager::GetFailedRequestType(), 0);
}

TEST_F(RequestMechanicsTest, SuccessReplyWithoutTheGameRecordIsAFailureWithCodeZero) {
    struct Case {
        const char* name;
        const char* body;
        std::function<void(ZundManager&, ZundManager::ZundDelegate)> send;
    };
    // These bodies carry the success status of their request but lack the game record, so a check
    // of the status alone would let them through.
    const Case cases[] = {
        {"get point", R"({"status": 204, "point": {}, "datetime": "2024-06-01 12:00:00"})",
         [](ZundManager& c, ZundManager::ZundDelegate f) { c.LoadPoint(f, false); }},
        {"game information", R"({"status": 212, "datetime": "2024-06-01 12:00:00"})",
         [](ZundManager& c, ZundManager::ZundDelegate f) { c.LoadGameInfo(f, false); }},
        {"new user key", R"({"status": 203, "user_key": "k", "datetime": "2024-06-01 12:00:00"})",
         [](ZundManager& c, ZundManager::ZundDelegate f) {
             // The loop has just saved "key"; it is removed so that the request asks for a new
             // user.
             c.ResetUserKey();
             c.AddClientUser(f, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client_->SaveUserKey("key");
        UseStub(200, c.body);
        presenter_->opened.clear();
        presenter_->open.clear();
        int callbacks = 0;
        c.send(*client_, [&] { ++callbacks; });
        ASSERT_TRUE(PumpIdle());
        EXPECT_EQ(callbacks, 0);
        // A refused reply must not leave half a state behind: neither points nor game count as
        // loaded.
        EXPECT_FALSE(client_->CanPointRequest());
        EXPECT_FALSE(client_->HasGame());
        ASSERT_EQ(ErrorDialogs(), 1);
        // The dialog's message ends with the error code, here 0.
        EXPECT_EQ(presenter_->opened.back().message.back(), '0');
    }
}

TEST_F(RequestMechanicsTest, TransferNotificationsReachTheClient) {
    int titleBacks = 0;
    GameEvents::TitleBack().Subscribe(GameServices::ProgramToken(), [&] { ++titleBacks; });
    int backups = 0;
    GameEvents::TransferBackupOutdated().Subscribe(GameServices::ProgramToken(), [&] { ++backups; });
    NotificationCenter* center = NotificationCenter::DefaultCenter();

    // Posted by hand, without a request: this test covers just the way from the notification
    // center to the game events.
    center->PostNotification(nullptr, "ZundErrorIssuedClientPasswordCompleted");
    EXPECT_EQ(titleBacks, 1);

    center->PostNotification(nullptr, "ZundInheritancePointDataUpdated");
    EXPECT_EQ(backups, 0) << "no transfer password: no backup to refresh";
    // The text is arbitrary; a stored password is what turns the backup notice on.
    engine::Preferences::Instance().SetString(ZundManager::CLIENT_PASSWORD_KEY, "stored");
    center->PostNotification(nullptr, "ZundInheritancePointDataUpdated");
    EXPECT_EQ(backups, 1);
}

} // namespace
} // namespace game::test
