#pragma once

#include <string>
#include <vector>

namespace game {

// One consumable item of the item catalogue.
struct ZundItemData {
    int ID = 0; // names the item's count key; 0 = an empty entry
    std::string Name;
    std::string FileName; // sprite in "SpriteAtlas/Items"
    std::string Description;
};

// One point kind of the point catalogue.
struct ZundPointData {
    int ID = 0;           // the backend's point id
    std::string PointKey; // key in the backend's balances and requests
    std::string Name;
    std::string FileName;
    std::string Description;
    int Max = -1; // highest balance a player may hold; -1 = no cap
};

// The item and point catalogues of one server.
struct ZundCatalogue {
    std::vector<ZundItemData> items;
    std::vector<ZundPointData> points;
};

} // namespace game
