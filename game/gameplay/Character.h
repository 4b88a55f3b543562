#pragma once

#include "game/framework/EnumNames.h"

#include <array>
#include <string>

namespace game {

// The twelve characters. The member name keys them in the master data; the
// number suffixes their save keys and picture names. There is no member 0.
GAME_ENUM(Character, Chara1Quellin = 1, Chara2Dravisk = 2, Chara3Ombrel = 3, Chara4Quellin = 4,
          Chara5Fennick = 5, Chara6Grallow = 6, Chara7Wyndel = 7, Chara8Parvo = 8, Chara9Lisket = 9,
          Chara10Corvey = 10, Chara11Idrane = 11, Chara12Ebbert = 12)

inline constexpr int kCharacterCount = 12;

// Every character in ascending order, the order of every loop over them.
inline constexpr std::array<Character, kCharacterCount> kAllCharacters = {
    Character::Chara1Quellin, Character::Chara2Dravisk, Character::Chara3Ombrel,  Character::Chara4Quellin,
    Character::Chara5Fennick, Character::Chara6Grallow, Character::Chara7Wyndel,  Character::Chara8Parvo,
    Character::Chara9Lisket,  Character::Chara10Corvey, Character::Chara11Idrane, Character::Chara12Ebbert};

inline constexpr int CharacterNumber(Character character) {
    return static_cast<int>(character);
}
inline constexpr Character CharacterFromNumber(int number) {
    return static_cast<Character>(number);
}
inline constexpr bool IsCharacterNumber(int number) {
    return number >= 1 && number <= kCharacterCount;
}

} // namespace game
