#pragma once

#include <string>

namespace platform {

// One event of an ad, raised on the main thread by AdService::Pump.
struct AdEvent {
    enum class Type {
        Loaded,
        FailedToLoad, // message: the reason
        Opened,       // full-screen content shown
        FailedToShow, // message: the reason
        Impression,
        Clicked,
        Paid,     // value, currency
        Rewarded, // amount, rewardType
        Closed,
    };

    Type type = Type::Loaded;
    std::string message;
    double value = 0.0;
    std::string currency;
    int amount = 0;
    std::string rewardType;
};

const char* ToString(AdEvent::Type type);

} // namespace platform
