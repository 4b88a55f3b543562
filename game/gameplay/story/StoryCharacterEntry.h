#pragma once

#include "game/gameplay/story/StoryJson.h"

namespace game {

// One entry of a story cell's "character" list: who, which pattern, where,
// which part animation over how long, and whether dimmed.
struct StoryCharacterEntry {
    int characterId = 0;
    int patternId = 0;
    int position = 0;
    int animation = 0;
    float duration = 0.0f;
    bool grayScale = false;

    static StoryCharacterEntry Read(const StoryJson::Json& node);
};

} // namespace game
