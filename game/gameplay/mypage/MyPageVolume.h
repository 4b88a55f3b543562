#pragma once

#include <string>

namespace game {

// The three volume buttons of My Page: each tap moves its channel to the
// next of the four steps (0 to 3, then back to 0), saves it and applies it.
class MyPageVolume {
public:
    enum class Channel { Bgm, Se, Voice };
    static constexpr int kSteps = 4;
    static constexpr const char* kAtlas = "MyPage";

    static int Step(Channel channel);
    // Saves and applies the next step; returns it.
    static int Tap(Channel channel);
    // The button's icon sprite for a step: "mypage_option_sound" + step.
    static std::string IconName(int step);
};

} // namespace game
