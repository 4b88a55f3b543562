#pragma once

#include <random>

namespace game {

// The one random source of the game helpers; tests seed it.
class GameRandom {
public:
    static std::mt19937& Engine();
    static void Seed(unsigned seed) { Engine().seed(seed); }
    // Uniform in [min, max].
    static int Range(int min, int max) { return std::uniform_int_distribution<int>(min, max)(Engine()); }
};

} // namespace game
