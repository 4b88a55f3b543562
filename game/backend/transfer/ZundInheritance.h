#pragma once

#include <functional>
#include <string>

namespace game {

// The backend client's side of moving save data to another device: the
// transfer check, the upload that issues the transfer password, the silent
// re-upload after point gifts, the receive with its install, the completion
// and the in-preparation switch. Requests go through ZundManager; what they
// keep lives in the device preferences and the player save file.
class ZundInheritance {
public:
    using ZundDelegate = std::function<void()>;
    // The completion's continuation: whether the backend confirmed it.
    using CompleteDelegate = std::function<void(bool completed)>;

    static constexpr const char* kReceiveUserKey = "client_receive_user";
    static constexpr const char* kReceivePasswordKey = "client_receive_password";
    // 1 from a finished install until the backend has confirmed its completion.
    static constexpr const char* kUnconfirmedCompletionKey = "client_receive_unconfirmed";
    static constexpr const char* kWipeMarker = "test";
    // A completion is tried this often before its continuation hears of the failure.
    static constexpr int kCompleteAttempts = 3;

    // The check before a point request, the silent re-upload on an outdated
    // backup: the seams the backend client asks through.
    static void Register();

    static void CheckInheritancedRequest(ZundDelegate func, bool DebugeMode, bool checkInheritance,
                                         bool isAutoClose);
    static void SendSaveData(ZundDelegate func, bool DebugeMode, const std::string& backUpType);
    static void SendReceiveRequest(ZundDelegate func, bool DebugeMode, const std::string& userid,
                                   const std::string& password);
    static void SendCompleteRequest(CompleteDelegate func, bool DebugeMode, const std::string& userid,
                                    const std::string& password);
    // Whether a received install still waits for the backend's completion
    // (the game ended before it was confirmed): the old device is live until then.
    static bool HasUnconfirmedCompletion();
    // Sends that completion again with the kept id and password; false (and
    // nothing sent) when none is pending.
    static bool ResendUnconfirmedCompletion(CompleteDelegate func);
    // onFailed runs when the backend refused the switch or could not be reached.
    static void DataSaveInPreparationSwitchRequest(ZundDelegate func, bool isPreparation,
                                                   ZundDelegate onFailed = {});
    static bool IsIssuedInheritancePassword();

    // The stored transfer password, deciphered; empty when none was issued.
    static std::string IssuedPassword();
    // The issue time of that password, as the backend wrote it.
    static std::string IssuedAt();
    // The user id and password typed for the last receive, deciphered.
    static std::string ReceivedUserId();
    static std::string ReceivedPassword();
    static void ClearReceiveCredentials();

    // Empties this device after its data was moved to another one.
    static void Wipe();
    // The silent re-upload after points arrived as gifts.
    static void ReUploadBackup();
};

} // namespace game
