#pragma once

#include "server/GameStore.h"
#include "server/GiftStore.h"
#include "server/ServerClock.h"
#include "server/UserStore.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace server {

// Changes the database from the command line (never over HTTP): the game
// record (maintenance, service end, release times, text templates, forced
// update) and single users (their state, backend gifts). A running server
// picks the change up with its next request.
class AdminCommand {
public:
    AdminCommand(GameStore& game, UserStore& users, GiftStore& gifts, const ServerClock& clock)
        : game_(game), users_(users), gifts_(gifts), clock_(clock) {}

    // Returns the process exit code; messages go to out.
    int Run(const std::vector<std::string>& args, std::ostream& out);

private:
    int Show(std::ostream& out);
    int Maintenance(const std::vector<std::string>& args, std::ostream& out);
    int ServiceEnd(const std::vector<std::string>& args, std::ostream& out);
    int Release(const std::vector<std::string>& args, std::ostream& out);
    int ForceUpdate(const std::vector<std::string>& args, std::ostream& out);
    int Template(const std::vector<std::string>& args, std::ostream& out);
    int UserState(const std::vector<std::string>& args, std::ostream& out);
    int Gift(const std::vector<std::string>& args, std::ostream& out);
    int AdFrequency(const std::vector<std::string>& args, std::ostream& out);
    bool SetGameState(int state);
    bool SetTemplate(const std::string& name, const std::optional<std::string>& value);

    GameStore& game_;
    UserStore& users_;
    GiftStore& gifts_;
    const ServerClock& clock_;
};

} // namespace server
