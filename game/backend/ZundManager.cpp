/*
 * Runs the client's talk with the backend: it builds addresses and forms, sends requests through
 * one transport and turns replies into stored state, dialogs and callbacks. Awake has to come
 * first, as it sets the version, app id, presenter and poster that requests use, and
 * SetConnectUrlServer supplies the base address. Requests leave through Send and are settled in
 * OnReply, which decides the outcome, stores the data and orders the callback and the finish
 * notice. ApplyStartUp fills the game record, balances and game id that later calls read, and
 * ForgetLoadedState drops most of that again.
 */
#include "game/backend/ZundManager.h"

#include "game/backend/ZundIdentity.h"
#include "game/backend/ZundLogDialogPresenter.h"
#include "game/backend/ZundLogMask.h"
#include "game/backend/ZundPointRequestLog.h"
#include "game/backend/ZundPointRequests.h"
#include "game/backend/ZundSettings.h"
#include "game/backend/ZundTransport.h"
#include "game/framework/AESCryption.h"
#include "game/framework/CacheFileManager.h"
#include "game/framework/Common.h"
#include "game/framework/CommonManager.h"
#include "game/framework/Connecting.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/DialogManager.h"
#include "game/framework/NotificationCenter.h"
#include "game/framework/SaveKey.h"
#include "game/framework/SaveManager.h"
#include "game/framework/WebViewUtils.h"
#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/framework/seams/IClockBackend.h"
#include "game/framework/seams/INotifications.h"
#include "game/framework/seams/IPlayerRecord.h"
#include "game/framework/seams/ISnsRewards.h"
#include "game/framework/seams/ITransferCheck.h"

#include "platform/Services.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/reactive/Observable.h"
#include "engine/util/JsonMember.h"
#include "engine/util/Log.h"
#include "engine/util/NumberFormat.h"
#include "engine/util/Preferences.h"

#include <algorithm>
#include <charconv>

namespace game {
namespace {

// Codes made on this side, used next to the backend's own status numbers: -1 when no usable HTTP
// reply came, 0 when the reply had no readable code or its success step failed. ReportFailure
// picks the dialog switch by them, so a backend status of 0 would be handled as missing.
constexpr int kNetworkFailure = -1;
constexpr int kMissing = 0;

// An absent member, a null and a value of another type all give an empty string, so a caller
// cannot tell them from a text that is really empty.
std::string TextMember(const nlohmann::json& node, const char* name) {
    auto it = node.find(name);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Returns a copy of the array. An empty array still counts as present; nullopt means that the
// member is absent or is something else.
std::optional<nlohmann::json> ArrayMember(const nlohmann::json& node, const char* name) {
    auto it = node.find(name);
    return it != node.end() && it->is_array() ? std::optional(*it) : std::nullopt;
}

// Takes true, a nonzero number, or exactly the texts "true" and "1". Anything else is false,
// including an absent member, null and "True".
bool TruthMember(const nlohmann::json& node, const char* name) {
    auto it = node.find(name);
    if (it == node.end()) {
        return false;
    }
    if (it->is_boolean()) {
        return it->get<bool>();
    }
    if (it->is_number()) {
        return it->get<double>() != 0.0;
    }
    return it->is_string() && (it->get<std::string>() == "true" || it->get<std::string>() == "1");
}

// Plain HTTP carries the user key and save data unencrypted: only to this machine.
// The numbers of a dotted version ("1.10.0" -> 1, 10, 0); none when a part has no leading digits.
std::optional<std::vector<long>> VersionNumbers(const std::string& text) {
    std::vector<long> out;
    std::size_t i = 0;
    // The loop also runs at i == size, so a trailing dot yields one more, empty part. "1." gives
    // 1, then i is 2 with size 2, the part is empty and the whole text is rejected; an empty text
    // is rejected the same way.
    while (i <= text.size()) {
        std::size_t end = text.find('.', i);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string part = text.substr(i, end - i);
        long value = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character that does not belong to the number, so "10b"
        // counts as 10. A number too large for long sets ec and rejects the whole version.
        if (ec != std::errc() || ptr == part.data()) {
            return std::nullopt;
        }
        out.push_back(value);
        i = end + 1;
    }
    return out;
}

// Whether a forced-update order naming required holds back an app of version
// mine: only an older app when both versions are numbers; every app when the
// order's version cannot be compared, as the order then names no exception.
bool IsHeldBackBy(const std::string& mine, const std::string& required) {
    std::optional<std::vector<long>> a = VersionNumbers(mine);
    std::optional<std::vector<long>> b = VersionNumbers(required);
    // An own version that cannot be read is also held back, not just an unreadable one in the
    // order.
    if (!a || !b) {
        return true;
    }
    // The shorter version is filled up with zeros, so "1.2" equals "1.2.0" and is not older. The
    // parts then compare as numbers from the left: 1.9 against 1.10 is {1, 9} < {1, 10}, which is
    // true, where comparing the texts would say the opposite.
    const std::size_t n = std::max(a->size(), b->size());
    a->resize(n, 0);
    b->resize(n, 0);
    return *a < *b;
}

// What the game clock asks of the client: the tick stops during a transfer
// receive, and a failed time request shows the error dialog.
class ClockBackend : public IClockBackend {
public:
    bool IsTransferReceiving() override {
        return ZundManager::Exists() && ZundManager::Instance()->_isInheritanceReceiving;
    }
    void OnTimeRequestFailed(int code) override {
        if (ZundManager::Exists()) {
            ZundManager::Instance()->FailedCallback(code);
        }
    }
};

} // namespace

// ---- Creation and wiring ----

ZundManager::ZundManager() : pointRequests_(std::make_unique<ZundPointRequests>(*this)) {}
// Being defined here, where ZundPointRequests is a complete type, lets the unique_ptr destroy it
// even if the header only forward-declares that type.
ZundManager::~ZundManager() = default;

void ZundManager::Awake() {
    const platform::PackageInfo& package = platform::Services::Package();
    _versionFullNo = package.Version();
    // Everything from the first underscore on is cut: "1.4.0_test" becomes "1.4.0". Without an
    // underscore find returns npos and substr keeps the whole text. The short form goes into
    // request addresses and the forced-update check.
    _versionNo = _versionFullNo.substr(0, _versionFullNo.find('_'));
    _uniqueId = package.AppId();
    transport_.SetTimeoutSeconds(ZundSettings::TimeoutSeconds());
    SetPresenter(std::make_unique<ZundLogDialogPresenter>());
    InstallDefaultWiring();

    // OnUpdate hands out this same stream, so its subscribers run on the tick that moves the
    // server time forward below.
    update_ =
        engine::Observable::EveryUpdate().Sample(1.0, engine::TimeMode::Unscaled).AsUnitObservable().Share();
    update_.Subscribe(*this, [this] {
        if (!_isInheritanceReceiving) {
            DateTimeServer::IncrementServerTime();
        }
    });

    // The tap sparkle lives with the client, so it is there on every scene.
    if (!engine::Templates::Instantiate(kTapEffectTemplate, GetGameObject())) {
        engine::Log::Warning(std::string("no tap effect: ") + kTapEffectTemplate + " could not be made");
    }

    // Kept in a member as well as registered, because OnDestroy compares the registered backend
    // with this one before removing it.
    clockBackend_ = std::make_shared<ClockBackend>();
    GameServices::Register<IClockBackend>(clockBackend_);
}

// The services that exist already; the rest of the hooks are set by their own modules.
void ZundManager::InstallDefaultWiring() {
    // The default way out for a message, with this client as the sender. The requestType entry is
    // there only when a kind was given, so a listener has to cope with missing data.
    poster_ = [this](const std::string& name, std::optional<int> requestType) {
        std::optional<NotificationCenter::Data> data;
        if (requestType) {
            data = NotificationCenter::Data{{"requestType", *requestType}};
        }
        NotificationCenter::DefaultCenter()->PostNotification(this, name, data);
    };
    NotificationAdd();
    // Registration runs once now and again after a scene load. The listener captures this, so its
    // handle is kept for OnDestroy to remove.
    sceneLoadedListener_ =
        engine::SceneManager::SceneLoaded().Add(*this, [this](const std::string&) { NotificationAdd(); });
}

void ZundManager::NotificationAdd() {
    // The client's own busy notifications are handled where they are posted;
    // these two come from others (gift receive-all, gift box).
    RegisterMessage("ZundGiftAllReceiveConnectingStart", [this] { ZundGiftAllReceiveConnectingStart(); });
    RegisterMessage("ConnectingDialogDestroy", [this] { connecting_.ConnectingDialogDestroy(); });
    // The transfer flow's two: a backup found the transfer completed; points arrived as gifts.
    RegisterMessage("ZundErrorIssuedClientPasswordCompleted",
                    [this] { ZundErrorIssuedClientPasswordCompleted(); });
    RegisterMessage("ZundInheritancePointDataUpdated", [this] { ZundInheritancePointDataUpdated(); });
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    // These names are tied to the RegisterMessage calls above by their text alone. A new message
    // needs an entry in both places, spelled the same.
    for (const char* name : {"ZundGiftAllReceiveConnectingStart", "ConnectingDialogDestroy",
                             "ZundErrorIssuedClientPasswordCompleted", "ZundInheritancePointDataUpdated"}) {
        center->AddObserver(this, name);
    }
}

void ZundManager::ZundErrorIssuedClientPasswordCompleted() {
    engine::Log::Error("ZundErrorIssuedClientPasswordCompleted TitleSceneへ");
    CommonManager::TitleBack();
}

void ZundManager::ZundInheritancePointDataUpdated() {
    // Only a device that issued a transfer password keeps a backup on the backend.
    if (engine::Preferences::Instance().GetString(CLIENT_PASSWORD_KEY).empty()) {
        return;
    }
    engine::Log::Error("ダイヤを受け取った時、バックアップデータを更新する");
    GameEvents::TransferBackupOutdated().Raise();
}

void ZundManager::OnDestroy() {
    engine::SceneManager::SceneLoaded().Remove(sceneLoadedListener_);
    // Another backend may have been registered in the meantime; then it is left in place.
    if (GameServices::Find<IClockBackend>() == clockBackend_.get()) {
        GameServices::Unregister<IClockBackend>();
    }
}

// Null falls back to the log presenter, so presenter_ can be used without a check afterwards.
// connecting_ gets a plain pointer to the same object, so a presenter has to be exchanged through
// this method and not by assigning presenter_ alone.
void ZundManager::SetPresenter(std::unique_ptr<ZundDialogPresenter> presenter) {
    presenter_ = presenter ? std::move(presenter) : std::make_unique<ZundLogDialogPresenter>();
    connecting_.SetPresenter(presenter_.get());
}

engine::IObservable<engine::Unit> ZundManager::OnUpdate() {
    return Instance()->update_;
}

void ZundManager::SetConnectUrlServer(ZundConnectServer connectServer) {
    zundConnectServer = connectServer;
    switch (connectServer) {
    case ZundConnectServer::ProductionServer:
        baseUrl_ = "https://" + ZundSettings::ProductionHost();
        break;
    case ZundConnectServer::TestServer:
        baseUrl_ = "https://" + ZundSettings::TestHost();
        break;
    default:
        baseUrl_ = ZundSettings::LocalBaseUrl();
        break;
    }
    while (!baseUrl_.empty() && baseUrl_.back() == '/') {
        baseUrl_.pop_back();
    }
    // The time request asks the same host as every other request.
    DateTimeServer::SetServerBaseUrl(baseUrl_);
}

std::string ZundManager::GetZundConnectingDomain() {
    return ZundSettings::ProductionHost();
}

std::string ZundManager::PointUrl(const std::string& name) const {
    return EndPointUrl("/zund/Point/" + name);
}

// The app id, platform and version travel in the query, the rest of a request in its form. The "?"
// is added here, so path must not bring a query of its own.
std::string ZundManager::EndPointUrl(const std::string& path) const {
    return baseUrl_ + path + "?" +
           engine::HttpClient::EncodeForm({{"unique_id", _uniqueId},
                                           {"platform_id", std::to_string(GetPlatformId())},
                                           {"version_no", _versionNo}});
}

void ZundManager::Post(const std::string& name, std::optional<int> requestType) {
    // Without a poster the message is dropped silently.
    if (poster_) {
        poster_(name, requestType);
    }
}

// ---- Request lifecycle ----

void ZundManager::SetEventSystemEnabled(bool flg) {
    // True ends a request and false starts one. At the end, listeners hear of it first, then the
    // game state is checked, which may open a dialog, and connecting_ is told last which kind has
    // finished.
    if (flg) {
        Post("ZundConnectingFinished", _requestType);
        ZundConnectingFinished();
        connecting_.ZundConnectingFinished(_requestType);
    } else {
        Post("ZundConnectingStart", _requestType);
        ZundConnectingStart();
    }
}

void ZundManager::ZundConnectingStart() {
    connecting_.ConnectingStart(false);
}

void ZundManager::ZundGiftAllReceiveConnectingStart() {
    connecting_.ConnectingStart(true);
}

void ZundManager::ZundConnectingFinished() {
    if (!_game) {
        return;
    }
    // A record without a state counts as active and opens nothing. The check belongs to the finish
    // of a request, so while the stored state is not active the dialog is asked for again whenever
    // one finishes.
    const int state =
        engine::JsonMember::Int(*_game, "state", static_cast<int>(Zund::GameState::GAME_ACTIVE));
    if (state != static_cast<int>(Zund::GameState::GAME_ACTIVE)) {
        ZundErrorDialogCreator::CreateDialog(state, ErrorDialogContext());
    }
}

void ZundManager::Send(ZundRequest request) {
    // Shared, so that the request outlives this call and OnReply can still read its switches and
    // callbacks.
    auto req = std::make_shared<ZundRequest>(std::move(request));
    // This has to happen before the start notice, which sends _requestType along. A request
    // without a kind leaves the earlier value standing.
    if (req->type) {
        _requestType = static_cast<int>(*req->type);
    }
    if (req->postsStart) {
        SetEventSystemEnabled(false);
    }
    transport_.Send(req);
}

void ZundManager::OnReply(const std::shared_ptr<ZundRequest>& request, const engine::HttpResponse& response) {
    ZundRequest& req = *request;
    // Overlapping requests share the kind in flight: the notifications of this
    // reply carry its own kind (an untyped one carries what is in flight).
    const std::optional<int> type = req.type ? std::optional<int>(static_cast<int>(*req.type)) : std::nullopt;
    auto finish = [this, type] {
        if (type) {
            _requestType = *type;
        }
        SetEventSystemEnabled(true);
    };
    auto runCallback = [&req] {
        if (req.callback) {
            req.callback();
        }
    };

    // No reply from the backend: network failure, time-out, an HTTP error, or
    // an HTTP status the protocol never uses.
    if (!response.Ok() || response.status != 200) {
        engine::Log::Warning("backend request failed: HTTP " + std::to_string(response.status) + " " +
                             response.error);
        if (req.clearsPointLoadOnNetworkFailure) {
            _isPointLoad = false;
        }
        ReportFailure(req, kNetworkFailure, type);
        Post("ErrorConnect");
        if (req.callbackOnNetworkFailure) {
            runCallback();
        }
        // This path returns before finishNotice is looked at: the finish comes once and last,
        // after the dialog, the "ErrorConnect" message and the callback, whatever the request
        // chose.
        finish();
        return;
    }
    if (isDebug || req.isDebug) {
        engine::Log::Info(ZundLogMask::MaskReply(response.body));
    }
    // Most replies carry their code in "status"; a request with readsState set, as in
    // IsMaintenanceServer, compares the state of the game instead.
    const char* member = req.readsState ? "state" : "status";
    // With exceptions turned off a broken body gives a discarded value, which the is_object check
    // below turns away.
    const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    int code = kMissing;
    enum class Outcome { Failure, Success, Maintenance } outcome = Outcome::Failure;
    // The order of the tests matters: operator[] on a const value requires an object that holds
    // the key. A code sent as text or with a fraction is treated as unreadable.
    if (response.body.find(member) == std::string::npos || !reply.is_object() || !reply.contains(member) ||
        !reply[member].is_number_integer()) {
        engine::Log::Warning(std::string("backend reply without a readable \"") + member + "\"");
        // An unreadable reply clears the loaded flag whatever clearsPointLoadOnFailure says, and
        // so does a failed success step below. A plain refusal clears it only if the request asks
        // for that.
        _isPointLoad = false;
    } else {
        code = reply[member].get<int>();
        const bool listed = std::find(req.successStatuses.begin(), req.successStatuses.end(), code) !=
                            req.successStatuses.end();
        if (listed) {
            bool stored = true;
            // Success steps may read members with at(), which throws when one is missing;
            // ApplyPointReply does so. The exception becomes a failed store here, but whatever the
            // step had already written stays written. A request without a success step counts as
            // stored.
            try {
                stored = !req.onSuccess || req.onSuccess(reply, code);
            } catch (const nlohmann::json::exception& e) {
                engine::Log::Error(std::string("backend reply cannot be read: ") + e.what());
                stored = false;
            }
            if (stored) {
                outcome = Outcome::Success;
            } else {
                engine::Log::Error("backend reply lacks a member it must carry");
                _isPointLoad = false;
                // The listed status is given up, so that ReportFailure follows
                // dialogOnMissingStatus and does not handle a success number as a refusal.
                code = kMissing;
            }
        } else if (req.maintenanceIsSuccess && code == req.maintenanceStatus) {
            outcome = Outcome::Maintenance;
        }
    }

    // Before finishes here, After finishes below the switch, and any other value does both.
    // Finishing here means that listeners hear the end of the request before its callback runs;
    // with After, the callback still runs under the busy state.
    if (req.finishNotice != ZundRequest::FinishNotice::After) {
        finish();
    }
    switch (outcome) {
    case Outcome::Success:
        runCallback();
        break;
    case Outcome::Maintenance:
        if (req.maintenanceClearsPointLoad) {
            _isPointLoad = false;
        }
        ShowMaintenanceTitleBackDialog(TextMember(reply, "maintenance_common_remarks"));
        // onMaintenance takes the place of the callback, so just one of the two runs.
        if (req.onMaintenance) {
            req.onMaintenance(reply);
        } else {
            runCallback();
        }
        break;
    case Outcome::Failure:
        if (req.clearsPointLoadOnFailure) {
            _isPointLoad = false;
        }
        ReportFailure(req, code, type);
        // A failure does not reach the callback unless the request asks for it, so a caller must
        // not take the callback as a sign that some reply has come. onFailure is the step meant
        // for that.
        if (req.callbackOnAnyReply) {
            runCallback();
        }
        break;
    }
    if (req.finishNotice != ZundRequest::FinishNotice::Before) {
        finish();
    }
}

// The error dialog the request asks for, the failed kind of a network failure,
// then the request's own failure step.
void ZundManager::ReportFailure(const ZundRequest& req, int code, std::optional<int> type) {
    const bool dialog = code == kNetworkFailure ? req.dialogOnNetworkFailure
                        : code == kMissing      ? req.dialogOnMissingStatus
                                                : req.dialogOnRefusal;
    engine::Log::Error("FailedCallback" + std::to_string(code));
    if (dialog) {
        ZundErrorDialogCreator::CreateRequestErrorDialog(code, ErrorDialogContext());
    } else {
        engine::Log::Warning("backend request failed with " + std::to_string(code) + "; no error dialog");
    }
    // A request without a kind leaves the stored kind alone: the next start
    // must not take it for the kind in flight before it.
    if (code == kNetworkFailure && type) {
        SetFailedRequestType(*type);
    }
    if (req.onFailure) {
        req.onFailure(code);
    }
}

// For failures that have no ZundRequest to ask, such as the clock's time request. The dialog is
// therefore requested without looking at any switch, and a network failure stores the kind last
// put in flight.
void ZundManager::FailedCallback(int state) {
    engine::Log::Error("FailedCallback" + std::to_string(state));
    ZundErrorDialogCreator::CreateRequestErrorDialog(state, ErrorDialogContext());
    if (state == kNetworkFailure) {
        SetFailedRequestType(_requestType);
    }
}

// The context holds plain pointers into this client, and game is null before a record has been
// loaded. It is built anew for each dialog; one kept across ForgetLoadedState would point at a
// record that is gone.
ZundErrorDialogCreator::Context ZundManager::ErrorDialogContext() const {
    ZundErrorDialogCreator::Context context;
    context.presenter = presenter_.get();
    context.game = _game ? &*_game : nullptr;
    context.titleBack = [] { CommonManager::TitleBack(); };
    context.openUrl = [](const std::string& url) { platform::Services::Intents().OpenLink(url); };
    return context;
}

void ZundManager::ShowZundErrorDialog() {
    ZundErrorDialogCreator::CreateDialog(0, ErrorDialogContext());
}

void ZundManager::ShowMaintenanceTitleBackDialog(const std::string& text) {
    // Overlapping requests in maintenance show it once.
    if (presenter_->IsDialogOpen("MaintenanceTitleBack")) {
        return;
    }
    ZundDialogView view;
    view.dialogNo = kMaintenanceTitleBackDialog;
    view.objectName = "MaintenanceTitleBack";
    view.message = text;
    view.onYes = [] { CommonManager::TitleBack(); };
    presenter_->OpenDialog(view);
}

int ZundManager::GetFailedRequestType() {
    return engine::Preferences::Instance().GetInt(FAILED_REQUEST_TYPE, 0);
}

// Saved at once, so the kind can still be read after a restart. GetFailedRequestType returns 0
// when nothing was stored.
void ZundManager::SetFailedRequestType(int requestType) {
    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.SetInt(FAILED_REQUEST_TYPE, requestType);
    prefs.Save();
}

// ---- Pause and resume ----

void ZundManager::OnApplicationPause(bool paused) {
    INotifications& notifications = GameServices::Get<INotifications>();
    IPlayerRecord& player = GameServices::Get<IPlayerRecord>();
    if (paused) {
        engine::Log::Info("中断");
        // Cancelling comes first, so the notifications planned below do not add to those of an
        // earlier pause. A player still in the tutorial leaves with none planned.
        notifications.CancelAll();
        if (!player.IsTutorialFinish()) {
            return;
        }
        if (player.IsTimeSale()) {
            CommonManager::SendNotificationBeforeEndOfTimeSale(4, false);
        }
        notifications.SendRegular();
        notifications.SendNewMessage(2);
        return;
    }
    engine::Log::Info("復帰");
    notifications.CancelAll();
    GameServices::Get<ISnsRewards>().ShowRewardDialogs();
    // No record means the start-up load has not come through yet; ApplyStartUp will set the time
    // from that reply, so no separate time request is made.
    if (!_game) {
        engine::Log::Info("Android起動時。時間取得しない");
        return;
    }
    Connecting::Show();
    // The heart timer and the login date are worked out after the time request, so both calls
    // belong inside its callback and not behind this statement. The callback also takes down the
    // connecting display.
    DateTimeServer::RequestServerTime([] {
        Connecting::Remove();
        GameServices::Get<IPlayerRecord>().ResumeHeartTimer();
        CommonManager::CheckLoginDateUpdate();
    });
}

// ---- Identity, start-up loads and game information ----

void ZundManager::AddClientUser(ZundDelegate func, bool DebugeMode) {
    isDebug = DebugeMode;
    AddClientUser(std::move(func));
}

void ZundManager::AddClientUser() {
    AddClientUser(ZundDelegate{});
}

// Has three ways out. With key issuing turned off func runs at once and nothing is sent; with a
// key already stored nothing is sent and func is not called; otherwise the request goes out and
// func waits for its reply.
void ZundManager::AddClientUser(ZundDelegate func) {
    if (zundUserIDIssue != ZundUserIDIssue::Yes) {
        if (func) {
            func();
        }
        return;
    }
    if (!GetUserKey().empty()) {
        return;
    }
    const SupportMailDevice device = Common::CurrentDevice();
    ZundRequest req;
    req.type = Zund::RequestType::AddClientUser;
    req.address = EndPointUrl("/zund/EndPoint/addClientUser");
    req.form = {{"platform", std::to_string(GetPlatformId())},
                {"device_name", device.deviceModel},
                {"device_os", device.osText}};
    req.successStatuses = {static_cast<int>(Zund::StatusCode::SUCCESS_ADD_CLIENT_USER)};
    req.maintenanceIsSuccess = true;
    req.clearsPointLoadOnFailure = true;
    req.isDebug = isDebug;
    req.onSuccess = [this](const nlohmann::json& reply, int) {
        const std::string key = TextMember(reply, "user_key");
        if (key.empty()) {
            return false;
        }
        // The key is saved before the rest is read. A reply with a key but no "Game" object still
        // ends as a failure, yet the key stays, and the next AddClientUser returns early because
        // of it.
        SaveUserKey(key);
        return ApplyStartUp(reply, true);
    };
    req.callback = std::move(func);
    Send(std::move(req));
}

void ZundManager::LoadPoint(ZundDelegate func, bool DebugMode) {
    const std::string key = GetUserKey();
    // The request is made for a known user: without a key nothing is sent and func is not called.
    if (key.empty()) {
        return;
    }
    isDebug = DebugMode;
    ZundRequest req;
    req.type = Zund::RequestType::LoadPoints;
    req.address = PointUrl("get_point");
    req.form = {{"user_key", key}};
    // Tells the backend just that a transfer password was issued, as "1"; the password itself is
    // not put in the form.
    if (!engine::Preferences::Instance().GetString(CLIENT_PASSWORD_KEY).empty()) {
        req.form.emplace_back("issued_inheritance_password", "1");
    }
    req.successStatuses = {static_cast<int>(Zund::StatusCode::SUCCESS_GET_POINT)};
    req.clearsPointLoadOnFailure = true;
    req.isDebug = DebugMode;
    req.onSuccess = [this](const nlohmann::json& reply, int) {
        // Comes first because it can refuse the reply; the point history, forced-update order and
        // ad settings are then left as they were.
        if (!ApplyStartUp(reply, true)) {
            return false;
        }
        _pointHistories = ArrayMember(reply, "point_histories");
        ApplyForceUpdateAndAds(reply);
        return true;
    };
    req.callback = std::move(func);
    Send(std::move(req));
}

void ZundManager::LoadGameInfo(ZundDelegate func, bool DebugMode) {
    isDebug = DebugMode;
    ZundRequest req;
    req.type = Zund::RequestType::LoadGameInfo;
    req.address = PointUrl("get_game_info");
    req.successStatuses = {static_cast<int>(Zund::StatusCode::SUCCESS_GET_GAME_INFO)};
    req.clearsPointLoadOnFailure = true;
    req.isDebug = DebugMode;
    req.onSuccess = [this](const nlohmann::json& reply, int) {
        // With withUser false the balances, gifts, paid flag and user id stay untouched, which
        // suits a request that sends no user key.
        if (!ApplyStartUp(reply, false)) {
            return false;
        }
        ApplyForceUpdateAndAds(reply);
        return true;
    };
    req.callback = std::move(func);
    Send(std::move(req));
}

// What the user-key, get-point and game-information replies leave in the client.
bool ZundManager::ApplyStartUp(const nlohmann::json& reply, bool withUser) {
    auto game = reply.find("Game");
    // The one check that refuses a reply stands before the first assignment, so a refused reply
    // changes nothing in this method.
    if (game == reply.end() || !game->is_object()) {
        return false;
    }
    if (withUser) {
        auto points = reply.find("point");
        // A reply without a point object empties the balances instead of keeping the old ones;
        // ApplyAccountReply does the opposite.
        _points = points != reply.end() && points->is_object() ? *points : nlohmann::json::object();
        _isPaidUser = TruthMember(reply, "is_paid_user");
        _clientUserID = engine::JsonMember::Int(reply, "client_user_id", 0);
        _clientUserState = engine::JsonMember::Int(reply, "client_user_state", 0);
        _gifts = ArrayMember(reply, "gifts");
    }
    _isPointLoad = true;
    _game = *game;
    const std::string templateText = TextMember(*game, "text_template");
    if (!templateText.empty()) {
        // The templates arrive as JSON text inside a JSON string and need a second parse. An empty
        // or unreadable text keeps the templates loaded earlier.
        nlohmann::json parsed = nlohmann::json::parse(templateText, nullptr, false);
        if (parsed.is_object()) {
            _textTemplate = std::move(parsed);
        } else {
            engine::Log::Warning("game record's text templates are not a JSON object; ignored");
        }
    }
    // The current id is passed as the fallback, so a reply without one keeps it. The notice date
    // below has no such fallback: when absent it becomes empty, and IsNewNotice then answers
    // false.
    _gameID = engine::JsonMember::Int(reply, "game_id", _gameID);
    _noticeLatestDatetime = TextMember(reply, "notice_latest_datetime");
    const std::string datetime = TextMember(reply, "datetime");
    if (!datetime.empty()) {
        DateTimeServer::ApplyZundServerTime(datetime);
    }
    return true;
}

void ZundManager::ApplyForceUpdateAndAds(const nlohmann::json& reply) {
    if (auto force = reply.find("force_update_info"); force != reply.end() && force->is_object()) {
        _forceUpdateVersion = *force;
    }
    nlohmann::json ads = nlohmann::json::object();
    // The settings may come as JSON text or as an object. In all other cases the empty object made
    // above is passed on.
    if (auto text = reply.find("ad_manages"); text != reply.end()) {
        if (text->is_string()) {
            nlohmann::json parsed = nlohmann::json::parse(text->get<std::string>(), nullptr, false);
            if (parsed.is_object()) {
                ads = std::move(parsed);
            } else {
                engine::Log::Warning("\"ad_manages\" is not a JSON object; the ad settings are kept");
            }
        } else if (text->is_object()) {
            ads = *text;
        }
    }
    adSettings_.SetJsonData(ads);
}

// ---- Ad settings, house-ad data and notices ----

void ZundManager::LoadHouseAdGroupData(ZundDelegate callback) {
    // The address needs _gameID, which arrives with the game record. Without a record the method
    // returns and the callback is not called.
    if (!_game) {
        engine::Log::Warning("LoadHouseAdGroupData:_gameがnullです");
        return;
    }
    // One slot holds the callback, so a second load started before the first reply replaces it and
    // the earlier caller is no longer told.
    _houseAdCallback = std::move(callback);
    ZundRequest req;
    req.address = baseUrl_ + "/zund/GameHouseAdGroups/get/" + std::to_string(_gameID) + "/";
    req.form = {};
    req.postsStart = false;
    req.finishNotice = ZundRequest::FinishNotice::After;
    req.successStatuses = {static_cast<int>(Zund::StatusCode::SUCCESS_GET_HOUSE_AD_INFO)};
    // Optional data: a failure keeps the earlier house ads and sends no one back to the title.
    req.ReportNoFailure();
    req.onSuccess = [this](const nlohmann::json& reply, int) {
        houseAds_.SetGroups(reply);
        engine::Log::Info("house ads loaded");
        return true;
    };
    req.callback = [this] {
        // The caller is told before the pictures are requested, so it must not count on the image
        // files being there yet.
        if (ZundDelegate callback = std::move(_houseAdCallback)) {
            callback();
        }
        DownloadHouseAdImages();
    };
    req.onFailure = [](int code) {
        engine::Log::Warning("house ads could not be loaded (" + std::to_string(code) + "); none are shown");
    };
    Send(std::move(req));
}

std::string ZundManager::GetHouseAdURL(const nlohmann::json& inventory) const {
    return ZundHouseAds::GetHouseAdURL(inventory, _gameID, GetPlatformId(), _clientUserID);
}

bool ZundManager::IsDownloadHouseAdImg(const std::string& imgName, const engine::DateTime& modified) {
    const engine::DateTime cached = CacheFileManager::GetFileLastWriteTime(imgName);
    // The comparison is strict: a cached picture written at exactly the time of change counts as
    // current and is not fetched again.
    return cached < modified;
}

void ZundManager::DownloadHouseAdImages() {
    const std::vector<std::string> names =
        houseAds_.PicturesToDownload([](const std::string& name, const engine::DateTime& modified) {
            // The backend's times of change are Japan time; the cache's are the device's.
            std::optional<engine::DateTime> local =
                DateTimeServer::BackendTimeToGameTime(modified.ToString());
            // If the time cannot be converted, the backend's own value is compared unchanged, so
            // the picture is still considered.
            return IsDownloadHouseAdImg(name, local.value_or(modified));
        });
    for (const std::string& name : names) {
        CacheFileManager::Instance()->DownloadDirectUrl(
            CacheFileManager::DownloadDomain() + "/house_ad_image/" + name, false);
    }
}

std::string ZundManager::GetNoticeUrl() const {
    return baseUrl_ + "/zund/infos/list/" + std::to_string(_gameID) +
           "?platform_id=" + std::to_string(GetPlatformId());
}

bool ZundManager::IsNewNotice() const {
    if (_noticeLatestDatetime.empty()) {
        return false;
    }
    // Converted to game time because the other side of the comparison, stored by
    // SetLastTimeReadNotice, is written from the game clock.
    std::optional<engine::DateTime> latest = DateTimeServer::BackendTimeToGameTime(_noticeLatestDatetime);
    const std::string readText = engine::Preferences::Instance().GetString(
        EnumToName(SaveKey::PlayerPrefs::zund_last_read_notices), kDefaultLastReadNotice);
    std::optional<engine::DateTime> read = engine::DateTime::Parse(readText);
    // An unreadable notice date is not new, while an unreadable reading date makes the notice new.
    // With equal times it counts as read.
    return latest && (!read || *read < *latest);
}

void ZundManager::ShowNoticeWebView(const engine::RectTransform& rect) {
    LoadWebViewObject(WebViewUtils::ToMargins(rect));
    engine::GameObject* canvas = engine::GameObject::FindWithTag(DialogManager::DialogCanvasTag);
    // The object is missing when the page could not be opened, and a scene may have no dialog
    // canvas; in either case there is nothing to attach.
    if (webViewObject && canvas) {
        webViewObject->SetParent(canvas, false);
    }
}

void ZundManager::LoadWebViewObject(const platform::ScreenMargins& margins) {
    // An earlier page and its object go first, so a second call replaces the notice instead of
    // stacking another on it.
    HideNoticeWebView();
    const std::string url = GetNoticeUrl();
    if (!platform::Services::WebView().Open(url, margins)) {
        engine::Log::Warning("CallOnError[" + url + "]");
        return;
    }
    noticeWebViewOpen_ = true;
    webViewObject = engine::Handle<engine::GameObject>(engine::GameObject::Create(kWebViewObjectName));
    engine::Log::Info("CallOnLoaded[" + url + "]");
}

void ZundManager::HideNoticeWebView() {
    // The page is closed also when its object went with a scene.
    if (noticeWebViewOpen_) {
        noticeWebViewOpen_ = false;
        platform::WebView& view = platform::Services::WebView();
        // The flag limits closing to a page opened from here, and the view is still asked because
        // the page may have been closed by other means.
        if (view.IsOpen()) {
            view.Close();
        }
    }
    if (engine::GameObject* object = webViewObject.Get()) {
        engine::Destroy(object);
    }
    webViewObject = {};
}

void ZundManager::SetLastTimeReadNotice() {
    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.SetString(EnumToName(SaveKey::PlayerPrefs::zund_last_read_notices),
                    DateTimeServer::GetNowTimeStr());
    prefs.Save();
}

std::string ZundManager::GetUserKey() const {
    return ZundIdentity::UserKey();
}

void ZundManager::SaveUserKey(const std::string& userKey) {
    ZundIdentity::SaveUserKey(userKey);
}

void ZundManager::ResetUserKey() {
    ZundIdentity::ResetUserKey();
}

// The pointer leads into _game, so use it at once: a later start-up reply changes what it shows,
// and ForgetLoadedState ends its life. A null result has already asked for the error dialog.
const nlohmann::json* ZundManager::GetGame() {
    if (!_game) {
        ShowZundErrorDialog();
        return nullptr;
    }
    return &*_game;
}

std::string ZundManager::GetTemplateText(const std::string& key) const {
    if (!_textTemplate) {
        return {};
    }
    auto it = _textTemplate->find(key);
    if (it == _textTemplate->end()) {
        return {};
    }
    // A value that is not a string comes back as its JSON text, for instance 5 as "5". An unknown
    // key and templates not yet loaded both give an empty string.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

bool ZundManager::IsMustForceUpdate() {
    if (!_forceUpdateVersion || !TruthMember(*_forceUpdateVersion, "force_update_flg")) {
        return false;
    }
    const std::string required = TextMember(*_forceUpdateVersion, "version");
    engine::Log::Info("version:" + _versionNo + " force_update version:" + required);
    std::optional<engine::DateTime> start =
        DateTimeServer::BackendTimeToGameTime(TextMember(*_forceUpdateVersion, "force_update_start"));
    // An order whose start cannot be read is not in force. From the exact start time onwards it
    // is, as only an earlier time returns here.
    if (!start || DateTimeServer::GetNowTime() < *start) {
        return false;
    }
    if (!IsHeldBackBy(_versionNo, required)) {
        return false;
    }
    // Reached only when the order applies, so a true result also means that the dialog has been
    // requested. Calling this as a mere question would open it again.
    ZundDialogView view;
    view.dialogNo = kForceUpdateDialog;
    view.objectName = "ForceUpdate";
    view.onLeft = [this] { presenter_->CloseDialog("ForceUpdate"); };
    view.onRight = [this] {
        presenter_->CloseDialog("ForceUpdate");
        platform::Services::Intents().OpenStorePage(CommonManager::GetStoreUrl());
    };
    presenter_->OpenDialog(view);
    return true;
}

// func runs when the game is active; maintenanceFunc runs when it is under maintenance, after
// OnReply has asked for the maintenance dialog. Without a game record there is no id to ask about,
// and neither is called.
void ZundManager::IsMaintenanceServer(ZundDelegate func, ZundDelegate maintenanceFunc) {
    if (!_game) {
        return;
    }
    ZundRequest req;
    req.address = baseUrl_ + "/zund/Game/get_game_status/" + std::to_string(_gameID) + "/";
    req.readsState = true;
    req.postsStart = false;
    req.successStatuses = {static_cast<int>(Zund::GameState::GAME_ACTIVE)};
    req.maintenanceIsSuccess = true;
    req.maintenanceStatus = static_cast<int>(Zund::GameState::GAME_MAINTENANCE);
    // Asking for the state does not touch the balances, so those already loaded keep their loaded
    // flag.
    req.maintenanceClearsPointLoad = false;
    // Set even when maintenanceFunc is empty: without it OnReply would fall back to the callback,
    // and func would run as though the game were active.
    req.onMaintenance = [maintenanceFunc](const nlohmann::json&) {
        if (maintenanceFunc) {
            maintenanceFunc();
        }
    };
    req.callback = std::move(func);
    Send(std::move(req));
}

// ---- Point requests (ZundPointRequests) and their replies ----

void ZundManager::AddPoint(ZundDelegate func, bool DebugMode, Zund::Point enumNo, int count,
                           const std::string& itemId, const std::string& buyDateKey,
                           const std::string& receipt, float price, const std::string& currencyUnit,
                           int freeCount, PointGiveReason freeGiveReason, int freeGiftID,
                           bool checkInheritance) {
    pointRequests_->AddPoint(std::move(func), DebugMode, enumNo, count, itemId, buyDateKey, receipt, price,
                             currencyUnit, freeCount, freeGiveReason, freeGiftID, checkInheritance);
}

void ZundManager::AddFreePointCount(Zund::Point enumNo, int addVal, PointGiveReason reason,
                                    ZundDelegate onDone, int giftID, bool checkInheritance) {
    pointRequests_->AddFreePointCount(enumNo, addVal, reason, std::move(onDone), giftID, checkInheritance);
}

void ZundManager::UsePoint(ZundDelegate func, bool DebugMode, const std::string& pointKey, int count,
                           PointUseReason reason, const std::string& useDateKey, int freeCount) {
    pointRequests_->UsePoint(std::move(func), DebugMode, pointKey, count, reason, useDateKey, freeCount);
}

void ZundManager::MinusPointCount(Zund::Point enumNo, int minusVal, PointUseReason useReason,
                                  ZundDelegate onDone) {
    pointRequests_->MinusPointCount(enumNo, minusVal, useReason, std::move(onDone));
}

void ZundManager::ReRequestCheck2() {
    pointRequests_->ReRequestCheck2();
}

std::string ZundManager::AddPointParams(const std::string& pointKey, int count, const std::string& itemId,
                                        const std::string& dateKey, const std::string& receipt, float price,
                                        const std::string& currencyUnit, int freeCount, int giveReason,
                                        int giftId) {
    return ZundPointRequests::AddPointParams(pointKey, count, itemId, dateKey, receipt, price, currencyUnit,
                                             freeCount, giveReason, giftId);
}

std::string ZundManager::UsePointParams(const std::string& pointKey, int count, const std::string& dateKey,
                                        int reason, int freeCount) {
    return ZundPointRequests::UsePointParams(pointKey, count, dateKey, reason, freeCount);
}

void ZundManager::ApplyPointReply(const nlohmann::json& reply) {
    // at() throws if "point" is missing, before anything has changed. OnReply turns that into a
    // failed reply when this runs as part of a success step, so do not move other assignments
    // above it.
    _points = reply.at("point");
    _pointHistories = ArrayMember(reply, "point_histories");
    _isPaidUser = TruthMember(reply, "is_paid_user");
    _gameID = engine::JsonMember::Int(reply, "game_id", _gameID);
}

// Clears what belongs to the loaded player and game. The game id, user id, notice date,
// forced-update order and ad settings stay, so code that needs a loaded game should test _game and
// not _gameID.
void ZundManager::ForgetLoadedState() {
    _isPointLoad = false;
    _points = nlohmann::json::object();
    _game.reset();
    _textTemplate.reset();
    _gifts.reset();
    _pointHistories.reset();
    _isPaidUser = false;
    _clientUserState = 0;
}

void ZundManager::ApplyAccountReply(const nlohmann::json& reply, bool setsGifts, bool setsGame) {
    // A reply without a point object keeps the balances. Nothing here refuses a reply or sets the
    // loaded flag, so that stays with the caller.
    if (auto points = reply.find("point"); points != reply.end() && points->is_object()) {
        _points = *points;
    }
    // Unlike the balances, the paid flag is overwritten each time, and an absent member makes it
    // false.
    _isPaidUser = TruthMember(reply, "is_paid_user");
    _gameID = engine::JsonMember::Int(reply, "game_id", _gameID);
    // The caller says whether the reply speaks for the gifts. If it does, a missing list clears
    // the stored one, while a missing game record below leaves the old one in place.
    if (setsGifts) {
        _gifts = ArrayMember(reply, "gifts");
    }
    if (setsGame) {
        if (auto game = reply.find("Game"); game != reply.end() && game->is_object()) {
            _game = *game;
        }
    }
}

} // namespace game
