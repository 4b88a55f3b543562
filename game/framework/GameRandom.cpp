/*
 * Keeps one Mersenne Twister, seeded from the random device on first use.
 */
#include "game/framework/GameRandom.h"

namespace game {

std::mt19937& GameRandom::Engine() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

} // namespace game
