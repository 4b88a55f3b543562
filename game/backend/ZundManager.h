#pragma once

#include "game/backend/ConnectingDialog.h"
#include "game/backend/Zund.h"
#include "game/backend/ZundAdSettings.h"
#include "game/backend/ZundCatalogue.h"
#include "game/backend/ZundDialogPresenter.h"
#include "game/backend/ZundErrorDialogCreator.h"
#include "game/backend/ZundHouseAds.h"
#include "game/backend/ZundIdentity.h"
#include "game/backend/ZundLedger.h"
#include "game/backend/ZundRequest.h"
#include "game/backend/ZundTransport.h"
#include "game/framework/Dialog.h"

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpResponse.h"
#include "engine/reactive/IObservable.h"
#include "engine/reactive/Unit.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace platform {
struct ScreenMargins;
}

namespace game {

class IClockBackend;
class ZundPointRequests;

// The one client of the game-service backend: request lifecycle, identity and
// game information, the item and point ledger, point requests with their
// resend log, and the shared one-second tick that runs the game clock.
class ZundManager : public engine::Singleton<ZundManager> {
public:
    using ZundDelegate = std::function<void()>;
    // Where "ZundConnectingStart", "ZundConnectingFinished", "ErrorConnect" and
    // "ProcessPurchase" go: name and, for the busy notifications, the request type.
    using NotificationPoster = std::function<void(const std::string& name, std::optional<int> requestType)>;

    GAME_NESTED_ENUM(ZundConnectServer, None = 0, ProductionServer = 1, TestServer = 2, LocalhostServer = 3)
    GAME_NESTED_ENUM(ZundUserIDIssue, Yes = 1, No = 2)
    GAME_NESTED_ENUM(PointGiveReason, EXTRA = 0, LOGIN_BONUS = 1, MOVIE_REWARD = 2, GIFT = 3, QUEST = 4,
                     DEBUG = 999)
    GAME_NESTED_ENUM(PointUseReason, OTHER = 0, ITEM = 1, GACHA = 2, STORY = 3, DIFFERENT_OS_INHERITANCE = 4,
                     DEBUG = 999)

    using ItemData = ZundItemData;
    using PointData = ZundPointData;

    static constexpr const char* CLIENT_USER_KEY = ZundIdentity::kClientUserKey;
    static constexpr const char* CLIENT_PASSWORD_KEY = "awtf_0xl1873crd";
    static constexpr const char* INHERITANCE_CREATED = "tpry_ojw7vbuop05u";
    static constexpr const char* INHERITANCE_COMPLETED_AND_DATA_RESET = "sbgr_ebfqvp_rpxc_cvb_l_x_qrt8s3";
    static constexpr const char* FAILED_REQUEST_TYPE = "zund_failed_requesttype";
    static constexpr const char* NON_CONSUMABLE_COUNT = ZundLedger::kNonConsumableCount;
    static constexpr const char* DATA_BACK_UP_TYPE_INHERITANCE_CODE_ISSUANCE =
        "DataBackUpTypeInheritanceCodeIssuance";
    static constexpr const char* GameInfoKeyTermsOfService = "terms_of_service";
    static constexpr const char* GameInfoKeyPrivacyPolicy = "privacy_policy";
    static constexpr const char* GameInfoKeyActOfSpecifiedCmTrans = "act_of_specified_cm_trans";
    static constexpr const char* GameInfoKeyPaymentServicesAct = "payment_services_act";

    static constexpr int kForceUpdateDialog = static_cast<int>(Dialog::Name::ForceUpdate);
    static constexpr int kMaintenanceTitleBackDialog = static_cast<int>(Dialog::Name::MaintenanceTitleBack);
    static constexpr int kReRequestCompleteDialog = static_cast<int>(Dialog::Name::ZundReRequestComplete);
    static constexpr const char* kTapEffectTemplate = "Prefabs/TapEffect";

    // ---- Connection and request lifecycle ----

    // The shared one-second tick: one value for each second in which frames ran.
    static engine::IObservable<engine::Unit> OnUpdate();

    void SetConnectUrlServer(ZundConnectServer connectServer);
    void SetUserIDIssue(ZundUserIDIssue userIDIssue) { zundUserIDIssue = userIDIssue; }
    static std::string GetZundConnectingDomain();
    int GetPlatformId() const { return static_cast<int>(Zund::Platform::ANDROID_OS); }
    bool CanPointRequest() const { return _isPointLoad; }
    // The base address of the chosen server; empty until SetConnectUrlServer.
    const std::string& BaseUrl() const { return baseUrl_; }
    // "/zund/Point/{0}?unique_id=...": the address of a request path with the common query.
    std::string PointUrl(const std::string& name) const;
    // The address of a backend path with the common query.
    std::string EndPointUrl(const std::string& path) const;

    // Sends a request of any kind; the reply runs its own continuation.
    void Send(ZundRequest request);
    // True while any request is in flight.
    bool IsConnecting() const { return transport_.IsConnecting(); }

    // Registers for the notifications others post to the client; again after each scene load.
    void NotificationAdd();
    void SetEventSystemEnabled(bool flg);
    void FailedCallback(int state);
    void CantRequestCallback() {}
    void ShowZundErrorDialog();
    void ShowMaintenanceTitleBackDialog(const std::string& text);
    static int GetFailedRequestType();
    static void SetFailedRequestType(int requestType);
    // The error dialog's view of the client (presenter, record, actions).
    ZundErrorDialogCreator::Context ErrorDialogContext() const;

    // ---- Identity, start-up loads and game information ----

    void AddClientUser(ZundDelegate func, bool DebugeMode);
    void AddClientUser(ZundDelegate func);
    void AddClientUser();
    void LoadPoint(ZundDelegate func, bool DebugMode);
    void LoadGameInfo(ZundDelegate func, bool DebugMode);
    std::string GetUserKey() const;
    void SaveUserKey(const std::string& userKey);
    void ResetUserKey();
    // The game record; none (and the error dialog with state 0) before a load.
    const nlohmann::json* GetGame();
    bool HasGame() const { return _game.has_value(); }
    std::string GetTemplateText(const std::string& key) const;
    bool IsMustForceUpdate();
    void IsMaintenanceServer(ZundDelegate func, ZundDelegate maintenanceFunc);

    int GameId() const { return _gameID; }
    int ClientUserId() const { return _clientUserID; }
    int ClientUserState() const { return _clientUserState; }
    const std::string& NoticeLatestDatetime() const { return _noticeLatestDatetime; }
    const std::optional<nlohmann::json>& Gifts() const { return _gifts; }
    // What the transfer and gift replies bring: balances ("point"), the paid
    // flag and the game id; the gift list ("gifts", none when absent) and the
    // game record ("Game", kept when absent) only when asked for.
    void ApplyAccountReply(const nlohmann::json& reply, bool setsGifts, bool setsGame);
    void SetGifts(std::optional<nlohmann::json> gifts) { _gifts = std::move(gifts); }
    // Forgets what the loads brought (balances, game record, gifts): after a data reset.
    void ForgetLoadedState();
    const std::optional<nlohmann::json>& PointHistories() const { return _pointHistories; }
    const std::string& VersionNo() const { return _versionNo; }

    // ---- Ad settings, house-ad data and notices ----

    // The backend's ad settings (kept across loads for the process).
    ZundAdSettings& AdSettings() { return adSettings_; }
    // The frequency of an ad type's entry; ZundAdSettings::kUnset when not sent.
    int GetFrequency(Zund::AdType adType, int index) const { return adSettings_.GetFrequency(adType, index); }
    // Loads the house ads (optional data: a failure is only logged) and fetches new pictures.
    void LoadHouseAdGroupData(ZundDelegate callback);
    const nlohmann::json* GetHouseAdInfo(Zund::HouseAd key) const { return houseAds_.GetHouseAdInfo(key); }
    ZundHouseAds& HouseAds() { return houseAds_; }
    std::string GetHouseAdURL(const nlohmann::json& inventory) const;
    void DownloadHouseAdImages();
    // True when modified is later than the cached picture (a missing one counts as oldest).
    static bool IsDownloadHouseAdImg(const std::string& imgName, const engine::DateTime& modified);
    // The notice page of this game and platform.
    std::string GetNoticeUrl() const;
    bool IsNewNotice() const;
    static void SetLastTimeReadNotice();
    static constexpr const char* kDefaultLastReadNotice = "2019-04-01 00:00:00";
    static constexpr const char* kWebViewObjectName = "WebViewObject";
    // Opens the notice page in the in-app web view over rect (an earlier one is closed first).
    void ShowNoticeWebView(const engine::RectTransform& rect);
    // Makes the "WebViewObject" that stands for the open web view and loads the page in it.
    void LoadWebViewObject(const platform::ScreenMargins& margins);
    // Closes the web view when one is open.
    void HideNoticeWebView();
    bool IsNoticeWebViewOpen() const { return noticeWebViewOpen_; }

    // ---- Point and item ledger ----

    // The ledger's answers (ZundLedger); the names stay the client's.
    ItemData GetItem(Zund::Item no) const { return ledger_.GetItem(no); }
    int GetItemCount(Zund::Item enmNo) { return ledger_.GetItemCount(enmNo); }
    void SetItemCount(Zund::Item enmNo, int val) { ledger_.SetItemCount(enmNo, val); }
    int AddItemCount(Zund::Item enmNo, int addVal) { return ledger_.AddItemCount(enmNo, addVal); }
    int MinusItemCount(Zund::Item enmNo, int minusVal) { return ledger_.MinusItemCount(enmNo, minusVal); }
    Zund::Item GetEnumZundItem(int itemID) const { return ledger_.GetEnumZundItem(itemID); }
    std::string GetItemName(int itemID) const { return ledger_.GetItemName(itemID); }
    std::string GetItemFileName(int itemID) const { return ledger_.GetItemFileName(itemID); }

    PointData GetPoint(Zund::Point no) const { return ledger_.GetPoint(no); }
    int GetFreePoint(Zund::Point enumNo) const { return ledger_.GetFreePoint(enumNo); }
    int GetPaidPoint(Zund::Point enumNo) const { return ledger_.GetPaidPoint(enumNo); }
    int GetPointCount(Zund::Point enumNo) { return ledger_.GetPointCount(enumNo); }
    bool IsOverMaxPossession(Zund::Point enumNo) { return ledger_.IsOverMaxPossession(enumNo); }
    Zund::Point GetEnumZundPoint(int pointID) const { return ledger_.GetEnumZundPoint(pointID); }
    Zund::Point GetEnumZundPoint(const std::string& pointKey) const {
        return ledger_.GetEnumZundPoint(pointKey);
    }
    std::string GetPointName(int pointID) const { return ledger_.GetPointName(pointID); }
    std::string GetPointName(const std::string& pointKey) const { return ledger_.GetPointName(pointKey); }
    std::string GetPointKeyByPointID(int pointID) const { return ledger_.GetPointKeyByPointID(pointID); }
    std::string GetPointFileName(int pointID) const { return ledger_.GetPointFileName(pointID); }
    int GetPointIDByPointKey(const std::string& pointKey) const {
        return ledger_.GetPointIDByPointKey(pointKey);
    }
    void SetPointData(std::vector<PointData> pointData) { ledger_.SetPointData(std::move(pointData)); }
    void SetItemData(std::vector<ItemData> itemData) { ledger_.SetItemData(std::move(itemData)); }
    const std::vector<PointData>& PointCatalogue() const { return ledger_.PointCatalogue(); }
    const std::vector<ItemData>& ItemCatalogue() const { return ledger_.ItemCatalogue(); }
    ZundLedger& Ledger() { return ledger_; }

    static std::string GetNonConsumableSaveKey(Zund::NonConsumable nonConsumable) {
        return ZundLedger::GetNonConsumableSaveKey(nonConsumable);
    }
    static bool IsHaveNonConsumable(Zund::NonConsumable nonConsumable) {
        return ZundLedger::IsHaveNonConsumable(nonConsumable);
    }
    static int GetHaveCountNonConsumable(Zund::NonConsumable nonConsumable) {
        return ZundLedger::GetHaveCountNonConsumable(nonConsumable);
    }
    static void SetIsHaveNonConsumable(Zund::NonConsumable nonConsumable, int val) {
        ZundLedger::SetIsHaveNonConsumable(nonConsumable, val);
    }
    static void AddHaveNonConsumable(Zund::NonConsumable nonConsumable, int addVal) {
        ZundLedger::AddHaveNonConsumable(nonConsumable, addVal);
    }
    static bool IsHavePurchaseOnceOnly(Zund::PurchaseOnlyOnce purchaseOnlyOnce) {
        return ZundLedger::IsHavePurchaseOnceOnly(purchaseOnlyOnce);
    }
    static void SetIsHavePurchaseOnceOnly(Zund::PurchaseOnlyOnce purchaseOnlyOnce, int val) {
        ZundLedger::SetIsHavePurchaseOnceOnly(purchaseOnlyOnce, val);
    }
    static bool CanBuyPurchaseOnceOnlyDay(Zund::PurchaseOnlyOnceDay purchaseOnlyOnceDay) {
        return ZundLedger::CanBuyPurchaseOnceOnlyDay(purchaseOnlyOnceDay);
    }
    static void SetLastBuyPurchaseOnceOnlyDay(Zund::PurchaseOnlyOnceDay purchaseOnlyOnceDay,
                                              const std::string& date) {
        ZundLedger::SetLastBuyPurchaseOnceOnlyDay(purchaseOnlyOnceDay, date);
    }
    bool IsPaidUser() const { return ledger_.IsPaidUser(); }

    // ---- Point requests and resend log ----

    // The point requests' answers (ZundPointRequests); the names stay the client's.
    void AddPoint(ZundDelegate func, bool DebugMode, Zund::Point enumNo, int count, const std::string& itemId,
                  const std::string& buyDateKey, const std::string& receipt, float price,
                  const std::string& currencyUnit, int freeCount, PointGiveReason freeGiveReason,
                  int freeGiftID, bool checkInheritance);
    void AddFreePointCount(Zund::Point enumNo, int addVal, PointGiveReason reason, ZundDelegate onDone,
                           int giftID, bool checkInheritance);
    void UsePoint(ZundDelegate func, bool DebugMode, const std::string& pointKey, int count,
                  PointUseReason reason, const std::string& useDateKey, int freeCount);
    void MinusPointCount(Zund::Point enumNo, int minusVal, PointUseReason useReason, ZundDelegate onDone);
    // Resends the first pending point add (one per start).
    void ReRequestCheck2();
    // The "params" texts of the two point requests.
    static std::string AddPointParams(const std::string& pointKey, int count, const std::string& itemId,
                                      const std::string& dateKey, const std::string& receipt, float price,
                                      const std::string& currencyUnit, int freeCount, int giveReason,
                                      int giftId);
    static std::string UsePointParams(const std::string& pointKey, int count, const std::string& dateKey,
                                      int reason, int freeCount);

    // ---- Wiring ----

    void SetPresenter(std::unique_ptr<ZundDialogPresenter> presenter);
    ZundDialogPresenter& Presenter() { return *presenter_; }
    void SetNotificationPoster(NotificationPoster poster) { poster_ = std::move(poster); }
    // Posts a notification of the client's flows (transfer, gifts) the way its own are posted.
    void PostNotification(const std::string& name) { Post(name); }
    // The HTTP client requests go through; none = the process-wide one the frame loop polls.
    void SetHttpClient(engine::HttpClient* client) { transport_.SetHttpClient(client); }
    // Whole-request time-out of every request (seconds).
    void SetTimeoutSeconds(double seconds) { transport_.SetTimeoutSeconds(seconds); }
    ConnectingDialog& Connecting() { return connecting_; }
    void ZundConnectingStart();
    void ZundGiftAllReceiveConnectingStart();
    void ZundConnectingFinished();
    // Handlers of the transfer flow's notifications.
    void ZundErrorIssuedClientPasswordCompleted();
    void ZundInheritancePointDataUpdated();

    ZundConnectServer zundConnectServer = ZundConnectServer::None;
    ZundUserIDIssue zundUserIDIssue = ZundUserIDIssue::Yes;
    // Raw replies of the requests that support it go to the log, masked.
    static inline bool isDebug = false;

    bool _isPointLoad = false;
    bool _isInheritanceReceiving = false;
    // A gift fetch, a transfer check or an in-preparation switch is running.
    bool _isGiftReceiving = false;
    bool _isPaidUser = false;
    int _requestType = 0;
    std::string _debugVersion;

    ZundManager();
    ~ZundManager() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    friend class ZundPointRequests;

    void InstallDefaultWiring();
    void Post(const std::string& name, std::optional<int> requestType = std::nullopt);
    void OnReply(const std::shared_ptr<ZundRequest>& request, const engine::HttpResponse& response);
    void ReportFailure(const ZundRequest& req, int code, std::optional<int> type);
    bool ApplyStartUp(const nlohmann::json& reply, bool withUser);
    void ApplyForceUpdateAndAds(const nlohmann::json& reply);
    void ApplyPointReply(const nlohmann::json& reply);

    std::unique_ptr<ZundDialogPresenter> presenter_;
    ConnectingDialog connecting_;
    std::shared_ptr<IClockBackend> clockBackend_;
    NotificationPoster poster_;
    engine::Event<const std::string&>::Id sceneLoadedListener_ = 0;
    std::string baseUrl_;
    engine::IObservable<engine::Unit> update_;

    std::string _versionFullNo;
    std::string _versionNo;
    std::string _uniqueId;
    nlohmann::json _points = nlohmann::json::object();
    std::optional<nlohmann::json> _game;
    std::optional<nlohmann::json> _textTemplate;
    std::optional<nlohmann::json> _forceUpdateVersion;
    std::optional<nlohmann::json> _gifts;
    std::optional<nlohmann::json> _pointHistories;
    int _gameID = 0;
    int _clientUserID = 0;
    int _clientUserState = 0;
    std::string _noticeLatestDatetime;
    engine::Handle<engine::GameObject> webViewObject;
    bool noticeWebViewOpen_ = false;
    // Reads the balances and flags above; a missing entry shows the error dialog.
    ZundLedger ledger_{_isPointLoad, _points, _isPaidUser, [this] { ShowZundErrorDialog(); }};
    std::unique_ptr<ZundPointRequests> pointRequests_;
    ZundTransport transport_{*this,
                             [this](const std::shared_ptr<ZundRequest>& request,
                                    const engine::HttpResponse& response) { OnReply(request, response); }};
    ZundAdSettings adSettings_;
    ZundHouseAds houseAds_;
    ZundDelegate _houseAdCallback;
};

} // namespace game
