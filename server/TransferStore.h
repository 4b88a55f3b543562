#pragma once

#include "server/Database.h"
#include "server/TransferRecord.h"

#include <cstdint>
#include <optional>
#include <string>

namespace server {

// Transfer passwords per user. Only the newest issue is current; earlier and
// completed ones are kept so an old phone still learns that its password was
// used.
class TransferStore {
public:
    explicit TransferStore(Database& db) : db_(db) {}

    static constexpr size_t kPasswordLength = 16;
    // How many earlier issues a check looks at.
    static constexpr int kHistoryChecked = 10;

    // The current issue; its save data only when asked, as it may be large.
    std::optional<TransferRecord> Current(std::int64_t userId, bool withSavedata = false);
    // Issues a new password (returned in password) and makes it current. The
    // record returned leaves the save data out.
    std::optional<TransferRecord> Issue(std::int64_t userId, const std::string& savedata,
                                        const std::string& created, std::int64_t createdAt,
                                        std::string& password);
    bool ReplaceSavedata(std::int64_t transferId, const std::string& savedata);
    bool MarkCompleted(std::int64_t transferId, std::int64_t at);
    // Whether password belongs to a completed transfer of this user.
    bool IsCompletedPassword(std::int64_t userId, const std::string& password);

    int FailuresSince(std::int64_t userId, std::int64_t since);
    bool AddFailure(std::int64_t userId, std::int64_t at);

private:
    Database& db_;
};

} // namespace server
