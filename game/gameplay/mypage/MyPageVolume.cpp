/*
 * Steps the stored volume of a channel round a small cycle and names the matching icon.
 */
#include "game/gameplay/mypage/MyPageVolume.h"

#include "game/framework/CommonManager.h"

#include <algorithm>

namespace game {

// Returns the stored value unclamped; Tap and IconName each bring it into range themselves.
int MyPageVolume::Step(Channel channel) {
    switch (channel) {
    case Channel::Bgm:
        return CommonManager::GetBgmVolumeScale();
    case Channel::Se:
        return CommonManager::GetSEVolumeScale();
    case Channel::Voice:
        return CommonManager::GetVoiceVolumeScale();
    }
    return 0;
}

int MyPageVolume::Tap(Channel channel) {
    // A stored step outside the table counts as the step it plays at.
    const int current = std::clamp(Step(channel), 0, kSteps - 1);
    // Step 3 gives (3 + 1) % 4 = 0; a stored 7 is first clamped to 3 and so also moves to 0, while
    // -2 clamps to 0 and moves to 1.
    const int next = (current + 1) % kSteps;
    switch (channel) {
    case Channel::Bgm:
        CommonManager::SaveBgmVolume(next);
        break;
    case Channel::Se:
        CommonManager::SaveSEVolume(next);
        break;
    case Channel::Voice:
        CommonManager::SaveViceVolume(next);
        break;
    }
    return next;
}

std::string MyPageVolume::IconName(int step) {
    return "mypage_option_sound" + std::to_string(std::clamp(step, 0, kSteps - 1));
}

} // namespace game
