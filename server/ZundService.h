#pragma once

#include "server/Database.h"
#include "server/GameStore.h"
#include "server/GiftStore.h"
#include "server/PointLedger.h"
#include "server/ServerClock.h"
#include "server/TransferStore.h"
#include "server/User.h"
#include "server/UserStore.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>

namespace server {

// The backend's requests as the game client sends them: form fields in, the
// JSON reply out. Knows nothing of HTTP. A request that reads runs in one
// read transaction without a lock; a request that writes holds the
// database's write lock for its whole run, so its checks and changes form
// one unit.
class ZundService {
public:
    using Form = std::map<std::string, std::string>;
    using Reply = nlohmann::json;

    explicit ZundService(Database& db);

    GameStore& Game() { return game_; }
    UserStore& Users() { return users_; }
    PointLedger& Points() { return points_; }
    GiftStore& Gifts() { return gifts_; }
    TransferStore& Transfers() { return transfers_; }
    ServerClock& Clock() { return clock_; }

    Reply AddClientUser(const Form& form);
    Reply GetPoint(const Form& form);
    Reply GetGameInfo(const Form& form);
    Reply AddPoint(const Form& form);
    Reply UsePoint(const Form& form);
    Reply GetGift(const Form& form);
    Reply ReceiveGift(const Form& form);
    // Takes the form by value: its save data is moved, not copied.
    Reply UploadSaveData(Form form);
    Reply ReceiveTransfer(const Form& form);
    Reply CompleteTransfer(const Form& form);
    Reply CheckTransfer(const Form& form);
    Reply SwitchInPreparation(const Form& form);
    // The game-status reply carries "state" (and "status" with the same value).
    Reply GameStatus(const std::string& gameIdText);
    Reply HouseAds(const std::string& gameIdText);
    Reply ServerTime();

    // The notices of the notice page; none for another game's id.
    struct NoticeList {
        nlohmann::json notices;
        std::string gameName;
    };
    std::optional<NoticeList> Notices(const std::string& gameIdText);

    static constexpr const char* kIssuanceBackUpType = "DataBackUpTypeInheritanceCodeIssuance";
    static constexpr int kHistoryLimit = 50;

private:
    bool IsClosed();
    Reply Status(int status);
    Reply MaintenanceReply();
    std::optional<User> UserOf(const Form& form);
    void PutBalances(Reply& reply, const User& user);
    Reply PointsReply(int status, const User& user);
    void PutStartUp(Reply& reply, const User* user);
    bool IsLockedOut(const User& user);
    void RecordFailure(const User& user);
    static std::string Field(const Form& form, const std::string& name);

    Database& db_;
    GameStore game_;
    UserStore users_;
    PointLedger points_;
    GiftStore gifts_;
    TransferStore transfers_;
    ServerClock clock_;
};

} // namespace server
