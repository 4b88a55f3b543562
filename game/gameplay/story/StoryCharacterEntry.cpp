/*
 * Turns one JSON node into an entry returned by value. Read assigns all six fields, so the
 * StoryJson helpers' results replace the struct's defaults.
 */
#include "game/gameplay/story/StoryCharacterEntry.h"

namespace game {

StoryCharacterEntry StoryCharacterEntry::Read(const StoryJson::Json& node) {
    StoryCharacterEntry e;
    e.characterId = StoryJson::Int(node, "character_id");
    e.patternId = StoryJson::Int(node, "pattern_id");
    e.position = StoryJson::Int(node, "position");
    e.animation = StoryJson::Int(node, "animation");
    e.duration = StoryJson::Float(node, "duration");
    e.grayScale = StoryJson::Bool(node, "grayScale");
    return e;
}

} // namespace game
