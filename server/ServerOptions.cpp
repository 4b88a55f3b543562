/*
 * Turns the command line into settings in two passes. Parse only reads the arguments and stops at
 * the first problem, which it leaves in error. Resolve then goes to the disk, fills in what was
 * not given and loads the seed JSON into config. The flags dbGiven_ and contentGiven_ carry over
 * from the first pass to the second, so a path given by the user is never replaced by a default.
 */
#include "server/ServerOptions.h"

#include "engine/util/AppPaths.h"
#include "engine/util/FileBytes.h"

#include <filesystem>
#include <system_error>

namespace server {

namespace fs = std::filesystem;

std::string ServerOptions::Usage() {
    return "usage: zund_server [--port N] [--bind ADDR] [--port-file FILE] [--data-dir DIR]\n"
           "                   [--db PATH|:memory:] [--content-dir DIR] [--seed FILE]\n"
           "                   [--faults FILE] [--fault MODE:PATH[:ARG]]... [--clock-offset SECONDS]\n"
           "       zund_server admin [--data-dir DIR | --db PATH] [--seed FILE] COMMAND\n"
           "admin commands:\n"
           "  show\n"
           "  maintenance on [--remarks TEXT] [--until \"yyyy-MM-dd HH:mm:ss\"]\n"
           "  maintenance off\n"
           "  service-end on|off\n"
           "  release 9and10|11and12 \"yyyy-MM-dd HH:mm:ss\"|now\n"
           "  force-update on VERSION [\"yyyy-MM-dd HH:mm:ss\"]\n"
           "  force-update off\n"
           "  template set NAME VALUE | template remove NAME\n"
           "  user-state USER_KEY 0|1|2|3\n"
           "  gift add USER_KEY (--point-id N | --item-id N) --count N [--name TEXT] [--item-name TEXT]\n"
           "           [--from \"yyyy-MM-dd HH:mm:ss\"] [--until \"yyyy-MM-dd HH:mm:ss\"]\n"
           "  ad-frequency TYPE INDEX VALUE\n"
           "fault modes: status:PATH:N, delay:PATH:SECONDS, drop:PATH, http500:PATH, omit_status:PATH\n"
           "  (PATH is a request path, \"*\" or a prefix ending in \"*\")\n";
}

// One index runs over all arguments. The word admin counts only in first place: "admin --db x
// show" gives dbPath "x" and adminArgs {"show"}.
ServerOptions ServerOptions::Parse(const std::vector<std::string>& args) {
    ServerOptions o;
    size_t i = 0;
    if (!args.empty() && args[0] == "admin") {
        o.admin = true;
        i = 1;
    }
    // Takes the argument after the current one and moves the shared index onto it, so the loop's
    // own step then passes it. For "--port 80" at index 0 the index becomes 1 here and 2 in the
    // loop. At the end of the list it sets error, which ends the loop.
    auto value = [&](const std::string& name) -> std::string {
        if (i + 1 >= args.size()) {
            o.error = name + " needs a value";
            return {};
        }
        return args[++i];
    };
    for (; i < args.size() && o.error.empty(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--port") {
            std::string v = value(a);
            char* end = nullptr;
            long port = std::strtol(v.c_str(), &end, 10);
            // The test on *end rejects trailing text such as "80x". Empty text needs its own test,
            // because strtol then stops on the terminator as well.
            if (v.empty() || *end != '\0' || port < 0 || port > 65535) {
                o.error = "--port needs a number from 0 to 65535";
            }
            o.config.port = static_cast<int>(port);
        } else if (a == "--clock-offset") {
            std::string v = value(a);
            char* end = nullptr;
            const long long seconds = std::strtoll(v.c_str(), &end, 10);
            // A sign is accepted: -3600 sets the server's clock one hour back.
            if (v.empty() || *end != '\0') {
                o.error = "--clock-offset needs a whole number of seconds";
            }
            o.config.clockOffsetSeconds = seconds;
        } else if (a == "--bind") {
            o.config.bind = value(a);
        } else if (a == "--port-file") {
            o.portFile = value(a);
        } else if (a == "--data-dir") {
            o.dataDir = value(a);
        } else if (a == "--db") {
            o.config.dbPath = value(a);
            o.dbGiven_ = true;
        } else if (a == "--content-dir") {
            o.config.contentDir = value(a);
            o.contentGiven_ = true;
        } else if (a == "--seed") {
            o.seedFile = value(a);
        } else if (a == "--faults") {
            o.config.faultsFile = value(a);
        } else if (a == "--fault") {
            std::string ruleText = value(a);
            if (auto rule = FaultRule::FromText(ruleText)) {
                // The test on error keeps the "needs a value" message when the value itself was
                // missing.
                o.config.faults.push_back(*rule);
            } else if (o.error.empty()) {
                o.error = "cannot read the fault " + ruleText;
            }
        } else if (o.admin && (a.empty() || a[0] != '-')) {
            // Everything from the command word on belongs to the admin command.
            o.adminArgs.assign(args.begin() + static_cast<long>(i), args.end());
            // Leaves the loop because adminArgs already holds the command's own options, such as
            // --remarks, which would be refused here as unknown.
            break;
        } else {
            o.error = "unknown argument " + a;
        }
    }
    return o;
}

// The data folder is settled first, since the default database path and the fallback content
// folder are built from it. On false, error holds the reason.
bool ServerOptions::Resolve() {
    if (dataDir.empty()) {
        dataDir = engine::AppPaths::DataDir() + "/server";
    }
    if (!dbGiven_) {
        // With an error_code the call reports failure instead of throwing; a folder that already
        // exists is no error.
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        if (ec) {
            error = "cannot create the data folder " + dataDir;
            return false;
        }
        config.dbPath = dataDir + "/zund.sqlite3";
    }
    if (!contentGiven_) {
#ifdef ZUND_DEFAULT_CONTENT_DIR
        // The built-in folder is taken only when it exists; otherwise contentDir stays empty and
        // the data folder is used below.
        if (fs::is_directory(ZUND_DEFAULT_CONTENT_DIR)) {
            config.contentDir = ZUND_DEFAULT_CONTENT_DIR;
        }
#endif
        if (config.contentDir.empty()) {
            config.contentDir = dataDir + "/content";
        }
    }
    if (seedFile.empty()) {
#ifdef ZUND_DEFAULT_SEED
        seedFile = ZUND_DEFAULT_SEED;
#else
        seedFile = "server/seed.json";
#endif
    }
    std::optional<std::string> text = engine::FileBytes::Read(seedFile);
    if (!text) {
        error = "cannot read the seed file " + seedFile;
        return false;
    }
    // The last argument turns exceptions off. Broken JSON then gives a discarded value, which is
    // not an object either, so the one test below catches both syntax errors and, say, a top-level
    // array.
    config.seed = nlohmann::json::parse(*text, nullptr, false);
    if (!config.seed.is_object()) {
        error = "the seed file is not a JSON object: " + seedFile;
        return false;
    }
    return true;
}

} // namespace server
