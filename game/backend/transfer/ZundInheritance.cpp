/*
 * Carries out the client's side of a save transfer: uploading a save, receiving one, confirming
 * the receipt, and checking whether this device's save has moved elsewhere. Each operation fills a
 * ZundRequest and leaves the outcome to its handlers, which update the store and the preferences
 * and then post a notification or run the caller's continuation. The issued password and the typed
 * credentials rest enciphered in the preferences, where later steps and later starts read them.
 * Flags on the client and the store mark a running operation, so each ending of a request has to
 * lower the flag it raised.
 */
#include "game/backend/transfer/ZundInheritance.h"

#include "game/backend/ZundManager.h"
#include "game/backend/ZundSettings.h"
#include "game/backend/transfer/InheritanceArchive.h"
#include "game/backend/transfer/InheritanceInstaller.h"
#include "game/framework/AESCryption.h"
#include "game/framework/Common.h"
#include "game/framework/CommonManager.h"
#include "game/framework/SaveManager.h"
#include "game/framework/seams/GameEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IItemLedger.h"
#include "game/framework/seams/ITransferCheck.h"

#include "engine/util/Log.h"
#include "engine/util/Preferences.h"

#include <memory>

namespace game {

namespace {

using nlohmann::json;

// A failure gives an empty text, which readers of the preferences take as no value stored.
std::string Encipher(const std::string& text) {
    try {
        return AESCryption::Encrypt(text, ZundSettings::AesIV(), ZundSettings::AesKey());
    } catch (const std::exception&) {
        engine::Log::Error("a transfer value cannot be enciphered: check /zund/aesKey and /zund/aesIV");
        return {};
    }
}

std::string Decipher(const std::string& stored) {
    // Nothing stored is a normal state, so it returns before the decryption and its error log.
    if (stored.empty()) {
        return {};
    }
    try {
        return AESCryption::Decrypt(stored, ZundSettings::AesIV(), ZundSettings::AesKey());
    } catch (const std::exception&) {
        engine::Log::Error("a stored transfer value cannot be read; treated as none");
        return {};
    }
}

// A missing field and one of another type both give an empty text: a user_key sent as the number
// 12 reads like no user_key at all. Callers therefore test for empty instead of catching.
std::string Text(const json& reply, const char* name) {
    auto it = reply.find(name);
    return it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ZundManager& Client() {
    return *ZundManager::Instance();
}

// The name becomes the last part of a settings path, so "inheritance" looks up
// /zund/EndPoint/inheritance.
std::string EndPoint(const std::string& name) {
    return Client().EndPointUrl("/zund/EndPoint/" + name);
}

// Continuations may be null, and calling an empty std::function throws.
void Run(const std::function<void()>& func) {
    if (func) {
        func();
    }
}

// No password is stored as plain empty text, not as an enciphered empty one, because
// IsIssuedInheritancePassword only tests whether the stored text is empty. The preferences are not
// saved here; the caller does that.
void StorePassword(const std::string& password) {
    engine::Preferences::Instance().SetString(ZundManager::CLIENT_PASSWORD_KEY,
                                              password.empty() ? std::string() : Encipher(password));
}

// The item counts the screens show and every model read from the old files follow the new ones.
void SaveDataReplaced() {
    // The counts are set before the event goes out, so its subscribers already find the new
    // values.
    for (int item : {CommonManager::kItemCandy, CommonManager::kItemHintGlasses}) {
        CommonManager::ItemCountProperty(item).SetValue(GameServices::Get<IItemLedger>().GetItemCount(item));
    }
    GameEvents::SaveDataReplaced().Raise();
}

// The install of a receive reply 201 that is not this device's own user.
void InstallReceived(const json& reply) {
    std::string error;
    std::optional<SaveZipArchive::Entries> entries =
        InheritanceArchive::Unpack(Text(reply, "jsondata"), error);
    if (!entries) {
        engine::Log::Error("transfer receive refused, this device's data is kept: " + error);
        Client().FailedCallback(0);
        return;
    }
    if (!InheritanceInstaller::Install(*entries)) {
        Client().FailedCallback(0);
        return;
    }
    ZundManager& client = Client();
    // The account changes only after the install has succeeded; a refused or failed one returns
    // above with the old user key still in place.
    client.ResetUserKey();
    client.SaveUserKey(Text(reply, "user_key"));
    client.ApplyAccountReply(reply, true, false);
    // The password issued on this device belonged to the replaced user.
    StorePassword("");
    // Saved with the new user key: a start after this resends the completion until it is confirmed.
    engine::Preferences::Instance().SetInt(ZundInheritance::kUnconfirmedCompletionKey, 1);
    engine::Preferences::Instance().Save();
    SaveDataReplaced();
    // Comes last because the dialog answers by sending the completion, and SendCompleteRequest
    // does nothing without a user key.
    client.PostNotification("ReceiveInheritanceData");
}

// Lets code that knows only ITransferCheck start the check. The argument order differs from the
// static method: the continuation moves to the front and the debug argument is fixed to false.
class TransferCheck : public ITransferCheck {
public:
    void CheckInheritancedRequest(bool check, bool autoClose, std::function<void()> continuation) override {
        ZundInheritance::CheckInheritancedRequest(std::move(continuation), false, check, autoClose);
    }
};

} // namespace

void ZundInheritance::Register() {
    GameServices::Register<ITransferCheck>(std::make_shared<TransferCheck>());
    GameEvents::TransferBackupOutdated().Subscribe(GameServices::ProgramToken(), [] { ReUploadBackup(); });
}

// Looks at the stored text without deciphering it. A text that cannot be deciphered thus counts as
// issued here, while IssuedPassword returns empty for it.
bool ZundInheritance::IsIssuedInheritancePassword() {
    return !engine::Preferences::Instance().GetString(ZundManager::CLIENT_PASSWORD_KEY).empty();
}

std::string ZundInheritance::IssuedPassword() {
    return Decipher(engine::Preferences::Instance().GetString(ZundManager::CLIENT_PASSWORD_KEY));
}

std::string ZundInheritance::IssuedAt() {
    return engine::Preferences::Instance().GetString(ZundManager::INHERITANCE_CREATED, "2019-05-20 00:00:00");
}

std::string ZundInheritance::ReceivedUserId() {
    return Decipher(engine::Preferences::Instance().GetString(kReceiveUserKey));
}

std::string ZundInheritance::ReceivedPassword() {
    return Decipher(engine::Preferences::Instance().GetString(kReceivePasswordKey));
}

// The three keys go together: the mark for an unconfirmed completion is of no use without the
// credentials to send.
void ZundInheritance::ClearReceiveCredentials() {
    engine::Preferences& prefs = engine::Preferences::Instance();
    prefs.DeleteKey(kReceiveUserKey);
    prefs.DeleteKey(kReceivePasswordKey);
    prefs.DeleteKey(kUnconfirmedCompletionKey);
    prefs.Save();
}

void ZundInheritance::Wipe() {
    SaveManager& store = SaveManager::Instance();
    // When the files cannot be cleared, the user key and the password stay too, so a later check
    // can meet the same answer and try the wipe again.
    if (!store.ClearAll()) {
        return;
    }
    // Both marks go into the player file after the clearing, which would otherwise remove them,
    // and are written out by the save below.
    store.SetInt(SaveKey::SaveFileName::player, kWipeMarker, 1);
    store.SetInt(SaveKey::SaveFileName::player, ZundManager::INHERITANCE_COMPLETED_AND_DATA_RESET, 1);
    store.SaveAll(false);
    // The empty user key is the signal the dialog tests after a check to learn that a wipe took
    // place.
    ZundManager::Instance()->ResetUserKey();
    engine::Preferences& prefs = engine::Preferences::Instance();
    StorePassword("");
    prefs.DeleteAll();
    prefs.Save();
    SaveDataReplaced();
}

void ZundInheritance::CheckInheritancedRequest(ZundDelegate func, bool DebugeMode, bool checkInheritance,
                                               bool isAutoClose) {
    ZundManager& client = Client();
    // Without a user there is nothing to ask the backend; the method returns without running func.
    if (client.GetUserKey().empty()) {
        engine::Log::Info("引継ぎチェック：ユーザーIDなし");
        return;
    }
    const std::string password = IssuedPassword();
    // With no issued password nobody can have taken the save over, so func runs at once and no
    // request is made.
    if (!checkInheritance || password.empty()) {
        engine::Log::Info("引継ぎチェックなし");
        Run(func);
        return;
    }
    client._isGiftReceiving = true;
    ZundRequest req;
    req.type =
        isAutoClose ? Zund::RequestType::CheckInheritance : Zund::RequestType::CheckInheritanceNotAutoClose;
    req.address = EndPoint("inheritanceCheckComplete");
    req.form = {{"user_key", client.GetUserKey()}, {"client_password", password}};
    // Success has an unusual sense here: it means another device has completed the transfer, and
    // the handler then wipes this one.
    req.successStatuses = {static_cast<int>(Zund::StatusCode::COMPLETE_INHERITANCE)};
    req.isDebug = DebugeMode;
    // The check never holds its continuation back and never shows a dialog.
    req.ReportNoFailure();
    req.callbackOnNetworkFailure = true;
    req.callbackOnAnyReply = true;
    req.onSuccess = [](const json&, int) {
        engine::Log::Info("Zund:引っ越し完了してるので元はデータ削除");
        Wipe();
        return true;
    };
    // The two callback settings above bring a network failure and an unexpected status here as
    // well, so the flag is lowered and the caller goes on in those cases too.
    req.callback = [func] {
        Client()._isGiftReceiving = false;
        Run(func);
    };
    client.Send(std::move(req));
}

void ZundInheritance::SendSaveData(ZundDelegate func, bool DebugeMode, const std::string& backUpType) {
    ZundManager& client = Client();
    const std::string userKey = client.GetUserKey();
    if (userKey.empty()) {
        return;
    }
    SaveManager& store = SaveManager::Instance();
    // Raised before the files are written and lowered in four places: the early failure below and
    // the success, maintenance and failure handlers. A new way out has to lower it as well.
    store._isServerBackUping = true;
    std::string error;
    std::optional<std::string> savedata;
    // The files are written first, so that the zip Pack makes holds the current state and not the
    // last saved one.
    if (store.SaveAllSync()) {
        savedata = InheritanceArchive::Pack(error);
    } else {
        error = "the save files cannot be written";
    }
    if (!savedata) {
        store._isServerBackUping = false;
        engine::Log::Error("transfer upload not sent: " + error);
        client.PostNotification("ErrorInheritance");
        return;
    }
    ZundRequest req;
    req.type = backUpType.empty() ? Zund::RequestType::SendSecretGameData : Zund::RequestType::SendGameData;
    req.address = EndPoint("inheritanceUserDataSave");
    // The field client_password carries the kind of backup, not a password. A password issued
    // earlier travels separately as issued_client_password, and only if there is one.
    req.form = {{"client_password", backUpType}, {"user_key", userKey}};
    const std::string issued = IssuedPassword();
    if (!issued.empty()) {
        req.form.emplace_back("issued_client_password", issued);
    }
    req.form.emplace_back("savedata", std::move(*savedata));
    req.successStatuses = {static_cast<int>(Zund::StatusCode::ADD_INHERITANCE),
                           static_cast<int>(Zund::StatusCode::COMPLETE_INHERITANCE)};
    req.finishNotice = ZundRequest::FinishNotice::After;
    req.maintenanceIsSuccess = true;
    req.isDebug = DebugeMode;
    req.onSuccess = [](const json& reply, int status) {
        SaveManager::Instance()._isServerBackUping = false;
        // The earlier password was already used on another device, so the upload turns into a wipe
        // and no new password is stored.
        if (status == static_cast<int>(Zund::StatusCode::COMPLETE_INHERITANCE)) {
            engine::Log::Info("Zund:発行済の引継ぎパスワードで引継ぎは完了しています");
            Wipe();
            Client().PostNotification("ZundErrorIssuedClientPasswordCompleted");
            return true;
        }
        engine::Preferences& prefs = engine::Preferences::Instance();
        prefs.SetString(ZundManager::INHERITANCE_CREATED, Text(reply, "inheritance_created"));
        const std::string password = Text(reply, "client_password");
        // A reply without a password leaves the stored one valid; overwriting it with empty text
        // would make the device forget that it has issued one.
        if (!password.empty()) {
            StorePassword(password);
        }
        prefs.Save();
        Client().PostNotification("AddInheritance");
        return true;
    };
    req.onMaintenance = [func](const json&) {
        SaveManager::Instance()._isServerBackUping = false;
        Run(func);
    };
    req.onFailure = [](int code) {
        SaveManager::Instance()._isServerBackUping = false;
        // Other codes only lower the flag here and post nothing.
        if (code == static_cast<int>(Zund::StatusCode::ERROR_INHERITANCE)) {
            Client().PostNotification("ErrorInheritance");
        }
    };
    // Moved last, after the maintenance handler has taken its own copy; moving it earlier would
    // leave that copy empty.
    req.callback = std::move(func);
    client.Send(std::move(req));
}

void ZundInheritance::ReUploadBackup() {
    // Without an issued password there is no backup waiting to be received, so nothing needs
    // refreshing.
    if (!IsIssuedInheritancePassword()) {
        return;
    }
    engine::Preferences& prefs = engine::Preferences::Instance();
    // Saved before the work starts, so the mark is still there if the program ends during the save
    // or upload.
    prefs.SetInt(ConnectingDialog::kDataSaveNowKey, 1);
    prefs.Save();
    if (SaveManager::Instance().SaveAll(false)) {
        // The empty type selects SendSecretGameData and goes out as an empty client_password. No
        // continuation is given.
        SendSaveData(nullptr, true, "");
    }
}

void ZundInheritance::SendReceiveRequest(ZundDelegate func, bool DebugeMode, const std::string& userid,
                                         const std::string& password) {
    ZundManager& client = Client();
    if (client.GetUserKey().empty()) {
        return;
    }
    engine::Preferences& prefs = engine::Preferences::Instance();
    // Stored before the request because the completion, which may be sent only after a restart,
    // reads them from here. The same-user, maintenance and failure endings remove them again.
    prefs.SetString(kReceiveUserKey, Encipher(userid));
    prefs.SetString(kReceivePasswordKey, Encipher(password));
    prefs.Save();
    client._isInheritanceReceiving = true;

    ZundRequest req;
    req.type = Zund::RequestType::ReceiveGameData;
    req.address = EndPoint("inheritance");
    // This user_key is the typed id of the save's owner; the device's own key is used only for the
    // comparison in onSuccess.
    req.form = {{"user_key", userid}, {"client_password", password}};
    req.successStatuses = {static_cast<int>(Zund::StatusCode::RECEIVE_INHERITANCE_DATA)};
    req.maintenanceIsSuccess = true;
    req.isDebug = DebugeMode;
    req.dialogOnNetworkFailure = false;
    req.callbackOnNetworkFailure = true;
    req.clearsPointLoadOnNetworkFailure = false;
    req.onSuccess = [](const json& reply, int) {
        ZundManager& c = Client();
        // Receiving one's own save is refused before anything is installed. With own key A1, a
        // reply for A1 is turned away and a reply for B2 is installed; in USER_DEBUG_MODE the A1
        // reply is installed too.
        const bool sameUser = Text(reply, "user_key") == c.GetUserKey() &&
                              c.ClientUserState() != static_cast<int>(Zund::ClientUserState::USER_DEBUG_MODE);
        if (sameUser) {
            c.PostNotification("ReceiveErrorSameUser");
            ClearReceiveCredentials();
        } else {
            InstallReceived(reply);
        }
        // The receive is over: the clock runs and saves are taken again.
        c._isInheritanceReceiving = false;
        return true;
    };
    req.onMaintenance = [func](const json&) {
        Client()._isInheritanceReceiving = false;
        ClearReceiveCredentials();
        Run(func);
    };
    req.onFailure = [](int code) {
        ZundManager& c = Client();
        c._isInheritanceReceiving = false;
        ClearReceiveCredentials();
        // The two codes have their own notifications; for others this handler only lowers the flag
        // and clears the credentials.
        if (code == static_cast<int>(Zund::StatusCode::ERROR_CODE_MISSING)) {
            c.PostNotification("ErrorCodeMissing");
        } else if (code == static_cast<int>(Zund::StatusCode::ERROR_CLIENT_USER_MISSING)) {
            c.PostNotification("ErrorUserMissing");
        }
    };
    req.callback = std::move(func);
    client.Send(std::move(req));
}

namespace {

// Sends one attempt and calls itself from the callback for the next. The delegate is held by a
// shared pointer, so the attempts pass on the same one and it runs once, with the final result.
void SendComplete(std::shared_ptr<ZundInheritance::CompleteDelegate> func, bool DebugeMode,
                  const std::string& userid, const std::string& password, int attempt) {
    const SupportMailDevice device = Common::CurrentDevice();
    // The callback also runs after failures and cannot see the reply, so onSuccess leaves the
    // result here. Each attempt makes its own.
    auto confirmed = std::make_shared<bool>(false);
    ZundRequest req;
    req.type = Zund::RequestType::ReceiveComplete;
    req.address = EndPoint("inheritanceComplete");
    req.form = {{"user_key", userid},
                {"client_password", password},
                {"device_name", device.deviceModel},
                {"device_os", device.osText}};
    req.successStatuses = {static_cast<int>(Zund::StatusCode::COMPLETE_INHERITANCE)};
    req.isDebug = DebugeMode;
    req.ReportNoFailure();
    req.callbackOnNetworkFailure = true;
    req.callbackOnAnyReply = true;
    req.onSuccess = [confirmed](const json& reply, int) {
        engine::Log::Info("Zund:ステータス変更");
        Client().ApplyAccountReply(reply, false, true);
        *confirmed = true;
        return true;
    };
    req.callback = [func, DebugeMode, userid, password, attempt, confirmed] {
        if (*confirmed) {
            // Cleared only now, because until the confirmation these values are what a retry or a
            // later start sends.
            ZundInheritance::ClearReceiveCredentials();
            if (*func) {
                (*func)(true);
            }
            return;
        }
        // attempt counts from 0: with a limit of 3, attempts 0 and 1 lead to another one, and
        // after attempt 2 the check 3 < 3 fails and false is reported.
        if (attempt + 1 < ZundInheritance::kCompleteAttempts) {
            engine::Log::Warning("transfer completion not confirmed; sent again");
            SendComplete(func, DebugeMode, userid, password, attempt + 1);
            return;
        }
        // The typed id and password stay (enciphered) so the player can try again.
        engine::Log::Error("transfer completion not confirmed by the backend");
        if (*func) {
            (*func)(false);
        }
    };
    Client().Send(std::move(req));
}

} // namespace

// Needs the user key that InstallReceived saves; without one it returns and func does not run.
void ZundInheritance::SendCompleteRequest(CompleteDelegate func, bool DebugeMode, const std::string& userid,
                                          const std::string& password) {
    if (Client().GetUserKey().empty()) {
        return;
    }
    SendComplete(std::make_shared<CompleteDelegate>(std::move(func)), DebugeMode, userid, password, 0);
}

// Needs both the mark and a readable user id; an id that cannot be deciphered counts as none, as
// there would be nothing to send.
bool ZundInheritance::HasUnconfirmedCompletion() {
    return engine::Preferences::Instance().GetInt(kUnconfirmedCompletionKey, 0) == 1 &&
           !ReceivedUserId().empty();
}

// True means a request was started and func will get its result; false means func is not used. The
// user key is tested here as well, because SendCompleteRequest would return silently without one
// and true would then be wrong.
bool ZundInheritance::ResendUnconfirmedCompletion(CompleteDelegate func) {
    if (!HasUnconfirmedCompletion() || Client().GetUserKey().empty()) {
        return false;
    }
    engine::Log::Warning("a received transfer was not confirmed; its completion is sent again");
    SendCompleteRequest(std::move(func), false, ReceivedUserId(), ReceivedPassword());
    return true;
}

void ZundInheritance::DataSaveInPreparationSwitchRequest(ZundDelegate func, bool isPreparation,
                                                         ZundDelegate onFailed) {
    ZundManager& client = Client();
    if (client.GetUserKey().empty()) {
        engine::Log::Info("引継ぎチェック：ユーザーIDなし");
        return;
    }
    const std::string password = IssuedPassword();
    // Without an issued password there is no stored backup to mark, so the switch counts as done
    // and func runs before this method returns.
    if (password.empty()) {
        engine::Log::Info("引継ぎコード発行してない");
        Run(func);
        return;
    }
    engine::Log::Info("引継ぎコードしているので準備中リクエスト");
    client._isGiftReceiving = true;
    ZundRequest req;
    req.address = EndPoint("inheritanceDataSaveInPreparationSwitch");
    // The state travels as text: "1" when a new upload is being prepared, "0" when that is taken
    // back.
    req.form = {{"user_key", client.GetUserKey()}, {"in_preparation", isPreparation ? "1" : "0"}};
    req.successStatuses = {static_cast<int>(Zund::StatusCode::STATE_CHANGE_INHERITANCE)};
    req.clearsPointLoadOnNetworkFailure = false;
    // Failure and completion have separate continuations, and both lower the flag before running
    // theirs, so a continuation that starts another request finds it free.
    req.onFailure = [onFailed](int) {
        Client()._isGiftReceiving = false;
        Run(onFailed);
    };
    req.callback = [func] {
        Client()._isGiftReceiving = false;
        Run(func);
    };
    client.Send(std::move(req));
}

} // namespace game
