#pragma once

#include "game/framework/Dialog.h"

#include <functional>
#include <string>

namespace game {

// One notice dialog of the roster (a release, a new character, a special
// illustration) with the pictures it shows. Empty picture names keep the
// pictures the dialog is laid out with.
struct CharacterNotice {
    Dialog::Name dialog = Dialog::Name::NewReleaseCharacter;
    std::string atlas;
    std::string firstPicture;
    std::string secondPicture;
    // The first picture alone, moved to the centre, the second hidden.
    bool single = false;

    bool operator==(const CharacterNotice&) const = default;

    // Opens it through the dialog builder; its centre button hides it and
    // then runs next. When it cannot be opened, next runs at once.
    static void Open(const CharacterNotice& notice, std::function<void()> next);
};

} // namespace game
