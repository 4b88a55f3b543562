/*
 * Loads the backend client's configuration and hands it to the parts that use it. Awake overlays
 * the settings on the component's fields and then calls Apply, which passes the server choice,
 * user-id mode, catalogues and debug version to ZundManager, the content host to CacheFileManager
 * and the log switch to the log. Apply reads only the fields for these choices, so it can be run
 * again after they are changed.
 */
#include "game/backend/ZundConfig.h"

#include "game/backend/ZundSettings.h"
#include "game/framework/CacheFileManager.h"

#include "engine/util/Log.h"
#include "engine/util/Settings.h"

namespace game {

void ZundConfig::Awake() {
    const engine::Settings& settings = engine::Settings::Current();
    // The field's present value is the fallback, so a setting that is absent leaves it as it was.
    zundConnectServer = static_cast<ZundManager::ZundConnectServer>(
        settings.GetInt("/zund/config/connectServer", static_cast<int>(zundConnectServer)));
    zundUserIDIssue = static_cast<ZundManager::ZundUserIDIssue>(
        settings.GetInt("/zund/config/userIdIssue", static_cast<int>(zundUserIDIssue)));
    omvelCacheFileRemotePath = settings.GetString("/zund/config/contentRemotePath", omvelCacheFileRemotePath);
    debugVersion = settings.GetString("/zund/config/debugVersion", debugVersion);
    isLogEnabled = settings.GetBool("/log/enabled", isLogEnabled);
    Apply();
}

void ZundConfig::Apply() {
    ZundManager* client = ZundManager::Instance();
    client->SetConnectUrlServer(zundConnectServer);
    client->SetUserIDIssue(zundUserIDIssue);
    std::string server;
    switch (zundConnectServer) {
    case ZundManager::ZundConnectServer::LocalhostServer:
        server = "local";
        // The local backend serves the content sets too; an outside host is
        // not reachable from a run against this machine.
        _omvelCacheFileConnectServer = ZundSettings::LocalContentHost();
        break;
    case ZundManager::ZundConnectServer::TestServer:
        server = "test";
        _omvelCacheFileConnectServer = ZundSettings::TestContentHost();
        break;
    case ZundManager::ZundConnectServer::ProductionServer:
        server = "production";
        _omvelCacheFileConnectServer = ZundSettings::ProductionContentHost();
        break;
    // The setting is cast from a plain number, so a value outside the three servers can arrive
    // here. The server name then stays empty, and the client's catalogues and the content host are
    // left as they were.
    default:
        break;
    }
    if (!server.empty()) {
        ZundCatalogue catalogue = ZundSettings::Catalogue(server);
        client->SetPointData(std::move(catalogue.points));
        client->SetItemData(std::move(catalogue.items));
    }
    CacheFileManager::SetServer(_omvelCacheFileConnectServer, omvelCacheFileRemotePath);
    client->_debugVersion = debugVersion;
    engine::Log::SetEnabled(isLogEnabled);
}

} // namespace game
