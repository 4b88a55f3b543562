#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Sprite;
}

namespace game {

// The chat photos by number: the picture-name table's "Thumb" and "Img"
// arrays name sprites under "Davo/Picture/". A number outside the table
// names nothing (and is logged), never an out-of-range read.
class ChatPictures {
public:
    static std::optional<std::string> Name(const char* list, int num);
    static std::shared_ptr<engine::Sprite> Thumb(int num);
    static std::shared_ptr<engine::Sprite> Img(int num);
};

} // namespace game
