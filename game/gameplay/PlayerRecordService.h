#pragma once

#include "game/framework/seams/IPlayerRecord.h"

namespace game {

// The player record as the backend client asks it on pause and resume.
class PlayerRecordService : public IPlayerRecord {
public:
    bool IsTutorialFinish() override;
    bool IsTimeSale() override;
    void ResumeHeartTimer() override;
};

} // namespace game
