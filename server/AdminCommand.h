#pragma once

#include "server/GameStore.h"
#include "server/ServerClock.h"

#include <ostream>
#include <string>
#include <vector>

namespace server {

// Changes the game record in the database from the command line (never over
// HTTP): maintenance, service end, release times, forced update. A running
// server picks the change up with its next request.
class AdminCommand {
public:
    AdminCommand(GameStore& game, const ServerClock& clock) : game_(game), clock_(clock) {}

    // Returns the process exit code; messages go to out.
    int Run(const std::vector<std::string>& args, std::ostream& out);

private:
    int Show(std::ostream& out);
    int Maintenance(const std::vector<std::string>& args, std::ostream& out);
    int ServiceEnd(const std::vector<std::string>& args, std::ostream& out);
    int Release(const std::vector<std::string>& args, std::ostream& out);
    int ForceUpdate(const std::vector<std::string>& args, std::ostream& out);
    bool SetGameState(int state);

    GameStore& game_;
    const ServerClock& clock_;
};

} // namespace server
