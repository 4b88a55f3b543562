#pragma once

namespace game {

// The daily login bonus: its panel and card components and ILoginBonus.
struct LoginBonusModule {
    static void Register();
    // The template components alone (template checks).
    static void RegisterComponents();
};

} // namespace game
