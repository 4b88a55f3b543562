#pragma once

#include <functional>

namespace game {

// The rewarded video and the interstitial as the gameplay offers them
// (monetisation's ad controller). Unregistered: the neutral answers below,
// nothing can be shown and every continuation is left unrun.
class IVideoAds {
public:
    using Action = std::function<void()>;
    virtual ~IVideoAds() = default;
    // A rewarded video is loaded and can be played now.
    virtual bool IsReadyPlayMovie() { return false; }
    // finish runs when the reward is earned, skip when closed without it,
    // failed when nothing could be played.
    virtual void PlayMovie(Action finish, Action skip, Action failed) {
        (void)finish;
        (void)skip;
        if (failed) {
            failed();
        }
    }
    virtual bool CanShowInterstitial() { return false; }
    // onClosed runs when the interstitial closed (or could not show).
    virtual void ShowInterstitial(Action onClosed) {
        if (onClosed) {
            onClosed();
        }
    }
    // A rewarded video is on screen.
    virtual bool IsVideoAdPlaying() { return false; }
};

} // namespace game
