#pragma once

#include "game/framework/seams/IAnalyticsDispatch.h"

namespace game {

// What lower layers report by name, each name sent by its sender of
// AnalyzeSendManager; an unknown name is logged and dropped.
class AnalyticsDispatch : public IAnalyticsDispatch {
public:
    void Send(const std::string& eventName, const nlohmann::json& parameters) override;

private:
    static void SendMyPageSns(bool reward, const std::string& network);
};

} // namespace game
