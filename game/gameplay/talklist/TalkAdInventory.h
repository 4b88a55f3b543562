#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
struct Sprite;
}

namespace game {

// The house-ad entries the talk list may show: one element of the
// "HouseAdInventory" of the backend's icon placement whose icon picture
// loads. The backend's data and its click address come through Source
// (nothing until the backend's house-ad data is connected).
class TalkAdInventory {
public:
    struct Source {
        // The house-ad data of the icon placement, or null.
        std::function<const nlohmann::json*()> iconNative;
        // The click address of an entry.
        std::function<std::string(const nlohmann::json& entry)> link;
    };
    using SpriteLoader = std::function<std::shared_ptr<engine::Sprite>(const std::string& name)>;
    struct Pick {
        nlohmann::json entry;
        std::shared_ptr<engine::Sprite> icon;
        std::string title;
        std::string message;
        std::string link;
    };

    static void SetSource(Source source);
    // Default: the downloaded picture of that name through FileManager.
    static void SetSpriteLoader(SpriteLoader loader);

    // One entry drawn at random with its icon loaded, or nothing (logged):
    // no data, an empty inventory, a picture name that is not a plain file
    // name, or a picture that does not load.
    static std::optional<Pick> GetAdInventory();
    // A name without folders, "." or "..", blanks or control characters.
    static bool IsPlainFileName(const std::string& name);
};

} // namespace game
