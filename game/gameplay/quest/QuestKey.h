#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// The quest conditions the reward's analytics event names.
GAME_ENUM(QuestKey, None = -1, LoginDayCount = 0, ShareCount = 1, IsShowDateStory = 2, IsShowAfterStory = 3)

} // namespace game
