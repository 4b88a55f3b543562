#pragma once

#include <string>

namespace game {

// The first visit of each official social page from My Page's dialog gives
// one candy, once per network; later visits report a share. Every tap opens
// the network's page (an address of the settings, through the link filter).
class MyPageSnsReward {
public:
    enum class Network { Twitter, Facebook, Instagram };

    static constexpr const char* kPageSettings = "/links/officialSnsPages/";

    static const char* Name(Network network);
    // What a tap reports as an "Other" analytics event: the reward or the share of its network.
    static const char* AnalyticsContent(Network network, bool reward);
    static bool IsTaken(Network network);
    // True when this tap took the reward.
    static bool Tap(Network network);
    static std::string PageUrl(Network network);

private:
    static void SaveTaken(Network network);
};

} // namespace game
