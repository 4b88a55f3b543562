#pragma once

#include "game/backend/ZundManager.h"

#include "engine/core/Component.h"

#include <string>

namespace game {

// The title scene's configuration of the backend client: server choice,
// user-id mode, the catalogues of that server, the content host and the log
// switch. Its values come from the settings ("/zund/config/..."); it applies
// them when it is created.
class ZundConfig : public engine::Component {
public:
    ZundManager::ZundConnectServer zundConnectServer = ZundManager::ZundConnectServer::LocalhostServer;
    ZundManager::ZundUserIDIssue zundUserIDIssue = ZundManager::ZundUserIDIssue::Yes;
    std::string omvelCacheFileRemotePath = "/";
    std::string _omvelCacheFileConnectServer;
    std::string debugVersion;
    bool isLogEnabled = true;

    // Applies the values to the client (also run by Awake).
    void Apply();

protected:
    void Awake() override;
};

} // namespace game
