#pragma once

#include "engine/assets/AssetBundle.h"

#include <memory>
#include <string>

namespace game {

// An opened asset bundle and the key it was registered under.
struct AssetBundleRef {
    std::shared_ptr<engine::AssetBundle> assetBundle;
    std::string keyName;
};

} // namespace game
