#pragma once

#include "server/ServerConfig.h"

#include <string>
#include <vector>

namespace server {

// The command line of zund_server:
//   zund_server [--port N] [--bind ADDR] [--port-file FILE] [--data-dir DIR]
//               [--db PATH|:memory:] [--content-dir DIR] [--seed FILE]
//               [--faults FILE] [--fault MODE:PATH[:ARG]]...
//   zund_server admin [--data-dir DIR | --db PATH] [--seed FILE] COMMAND...
class ServerOptions {
public:
    static ServerOptions Parse(const std::vector<std::string>& args);
    // Fills the defaults (data folder, database, content folder) and reads the seed file.
    bool Resolve();

    ServerConfig config;
    std::string portFile;
    std::string dataDir;
    std::string seedFile;
    bool admin = false;
    std::vector<std::string> adminArgs;
    bool help = false;
    std::string error;

    static std::string Usage();

private:
    bool dbGiven_ = false;
    bool contentGiven_ = false;
};

} // namespace server
