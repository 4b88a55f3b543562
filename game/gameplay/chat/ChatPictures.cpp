/*
 * Turns a photo number into a sprite in two steps: Name finds the picture name in the chosen list,
 * and Thumb or Img adds the folder and loads it.
 */
#include "game/gameplay/chat/ChatPictures.h"

#include "game/framework/Utility.h"
#include "game/gameplay/TalkManager.h"

#include "engine/util/Log.h"

namespace game {

std::optional<std::string> ChatPictures::Name(const char* list, int num) {
    const TalkManager::Node names = TalkManager::LimeImgName()[list];
    // With five names, 0 to 4 pass and 5 is refused. The negative check comes before the cast to
    // an unsigned type.
    if (num < 0 || static_cast<std::size_t>(num) >= names.Count()) {
        engine::Log::Error(std::string("chat photo ") + std::to_string(num) + " is not in the \"" + list +
                           "\" list of " + TalkManager::kLimeImgName + "; no picture shown");
        return std::nullopt;
    }
    return names[num].AsString();
}

std::shared_ptr<engine::Sprite> ChatPictures::Thumb(int num) {
    const auto name = Name("Thumb", num);
    // Without a name no load is attempted and the caller gets null.
    return name ? Utility::GetSprite(std::string(TalkManager::kPicturePath) + *name) : nullptr;
}

std::shared_ptr<engine::Sprite> ChatPictures::Img(int num) {
    const auto name = Name("Img", num);
    return name ? Utility::GetSprite(std::string(TalkManager::kPicturePath) + *name) : nullptr;
}

} // namespace game
