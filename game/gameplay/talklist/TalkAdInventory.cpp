/*
 * Draws one house ad at random and hands it over only when its icon loads. The data, the click
 * address and an optional icon loader are set from outside and kept in two static slots, so
 * SetSource has to run before GetAdInventory can return anything. Each way of failing ends in an
 * empty result and a logged warning, with no second draw.
 */
#include "game/gameplay/talklist/TalkAdInventory.h"

#include "game/framework/FileManager.h"
#include "game/framework/GameRandom.h"

#include "engine/util/Log.h"

namespace game {

namespace {

TalkAdInventory::Source& SourceSlot() {
    static TalkAdInventory::Source source;
    return source;
}

TalkAdInventory::SpriteLoader& LoaderSlot() {
    static TalkAdInventory::SpriteLoader loader;
    return loader;
}

std::shared_ptr<engine::Sprite> LoadIcon(const std::string& name) {
    if (LoaderSlot()) {
        return LoaderSlot()(name);
    }
    return FileManager::Instance()->GetSpriteFromFile(name, 0.5f, 0.5f);
}

// A missing key or a value that is not a string gives empty text, so incomplete backend data
// cannot make the json conversion throw.
std::string Text(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

void TalkAdInventory::SetSource(Source source) {
    SourceSlot() = std::move(source);
}

void TalkAdInventory::SetSpriteLoader(SpriteLoader loader) {
    LoaderSlot() = std::move(loader);
}

bool TalkAdInventory::IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // Read as unsigned char, so the bytes of UTF-8 names lie above 0x7f and pass instead of
    // turning negative and counting as control characters.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c <= ' ' || c == 0x7f) {
            return false;
        }
    }
    return true;
}

std::optional<TalkAdInventory::Pick> TalkAdInventory::GetAdInventory() {
    const nlohmann::json* info = SourceSlot().iconNative ? SourceSlot().iconNative() : nullptr;
    const nlohmann::json* inventory = nullptr;
    if (info && info->is_object()) {
        auto it = info->find("HouseAdInventory");
        if (it != info->end() && it->is_array() && !it->empty()) {
            inventory = &*it;
        }
    }
    if (!inventory) {
        engine::Log::Warning("広告情報がありません");
        return std::nullopt;
    }
    // The bounds are the first and last index, 0 and 2 for three entries. The empty check above
    // keeps the upper one from being -1.
    const int index = GameRandom::Range(0, static_cast<int>(inventory->size()) - 1);
    const nlohmann::json& entry = (*inventory)[static_cast<std::size_t>(index)];
    if (!entry.is_object()) {
        engine::Log::Warning("広告情報がありません");
        return std::nullopt;
    }
    const std::string iconName = Text(entry, "icon_img_name");
    // The name is checked before any loader sees it, so "a/b.png" ends as a missing icon.
    std::shared_ptr<engine::Sprite> icon = IsPlainFileName(iconName) ? LoadIcon(iconName) : nullptr;
    if (!icon) {
        engine::Log::Warning("自社広告画像読み込めていません");
        return std::nullopt;
    }
    Pick pick;
    // A copy, so the pick does not depend on the source's json staying alive.
    pick.entry = entry;
    pick.icon = std::move(icon);
    pick.title = Text(entry, "pr_title");
    pick.message = Text(entry, "pr_description");
    pick.link = SourceSlot().link ? SourceSlot().link(entry) : std::string();
    return pick;
}

} // namespace game
