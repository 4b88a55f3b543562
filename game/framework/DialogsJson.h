#pragma once

#include "game/framework/EnumNames.h"

namespace game {

// The dialog definition files "infos/" + member name, loaded in this order;
// a later file replaces an earlier file's definition of the same dialog.
GAME_ENUM(DialogsJson, Dialogs = 1, Dialogs_Ulvar = 2, Dialogs_Pesq = 3, Dialogs_Morv = 4, Dialogs_Tiblen = 5,
          Dialogs_Rozk = 6)

} // namespace game
