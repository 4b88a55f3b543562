#pragma once

#include "game/backend/ZundCatalogue.h"

#include <string>

namespace game {

// The backend client's values from the settings file ("/zund/..."): hosts,
// the cipher pair of the stored identity, the official page, the catalogues.
class ZundSettings {
public:
    static std::string ProductionHost();
    static std::string TestHost();
    // The plain-HTTP development server ("/backend/baseUrl").
    static std::string LocalBaseUrl();
    static std::string ProductionContentHost();
    static std::string TestContentHost();
    // The content server of a local run: "/zund/localContentHost", else the
    // local backend's own ("/contentServer/baseUrl", which --backend sets).
    static std::string LocalContentHost();
    static std::string OfficialSnsUrl();
    static std::string AesKey();
    static std::string AesIV();
    static double TimeoutSeconds();
    // "production", "test" or "local".
    static ZundCatalogue Catalogue(const std::string& server);
};

} // namespace game
