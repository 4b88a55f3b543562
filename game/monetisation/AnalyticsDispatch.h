#pragma once

#include "game/framework/seams/IAnalyticsDispatch.h"

namespace game {

// What lower layers report by name (the names of AnalyticsEvents), each event
// routed by a closed table to its sender of AnalyzeSendManager; an unknown
// event, content or malformed parameter is logged and dropped.
class AnalyticsDispatch : public IAnalyticsDispatch {
public:
    void Send(const std::string& eventName, const nlohmann::json& parameters) override;
};

} // namespace game
