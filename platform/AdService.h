#pragma once

#include "platform/AdEvent.h"
#include "platform/AdFormat.h"
#include "platform/AdPosition.h"
#include "platform/AdSize.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace platform {

// An ad held by the service; 0 is "no ad".
using AdHandle = int;

using AdListener = std::function<void(const AdEvent&)>;

// The mobile ads service: banner views (banner and medium rectangle),
// interstitials and rewarded ads. Every result and event is queued and
// delivered to the ad's listener from Pump, which the main loop calls once a
// frame, so handlers always run on the main thread. A destroyed ad delivers
// nothing more.
class AdService {
public:
    virtual ~AdService() = default;

    // Starts the service; onComplete runs from a later Pump.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // Kept for callers that ask for main-thread events; events are always
    // delivered on the main thread here.
    void SetRaiseEventsOnMainThread(bool on) { raiseOnMainThread_ = on; }
    bool RaisesEventsOnMainThread() const { return raiseOnMainThread_; }

    // Volume of ad sound, 0 (muted) to 1.
    virtual void SetApplicationVolume(float volume) = 0;
    virtual float ApplicationVolume() const = 0;

    // The anchored adaptive banner size for the full screen width in portrait.
    virtual AdSize AdaptiveBannerSize() const = 0;
    static AdSize MediumRectangleSize() { return {300, 250}; }
    static AdSize StandardBannerSize() { return {320, 50}; }
    // Pixels per density-independent unit.
    virtual float DeviceScale() const = 0;

    // A banner view (banner or rectangle); nothing shows before LoadBanner fills.
    virtual AdHandle CreateBannerView(AdFormat format, const std::string& unitId, AdSize size,
                                      AdPosition position, AdListener listener) = 0;
    virtual void LoadBanner(AdHandle banner) = 0;
    // Loads an interstitial or rewarded ad; Loaded or FailedToLoad follows.
    virtual AdHandle LoadInterstitial(const std::string& unitId, AdListener listener) = 0;
    virtual AdHandle LoadRewarded(const std::string& unitId, AdListener listener) = 0;

    virtual bool CanShow(AdHandle ad) const = 0;
    // Banner views: makes the view visible. Full-screen ads: opens them.
    virtual void Show(AdHandle ad) = 0;
    virtual void Hide(AdHandle ad) = 0;
    virtual void Destroy(AdHandle ad) = 0;

    // Advances the service's own timers and raises the queued events, in the
    // order they were posted. Call once per frame on the main thread.
    void Pump(float unscaledDeltaTime = 0.0f);

protected:
    // Queues an ad event; safe from any thread.
    void Post(AdHandle ad, AdEvent event);
    void Post(AdHandle ad, AdEvent::Type type) { Post(ad, AdEvent{type, {}, 0.0, {}, 0, {}}); }
    // Raises an event at once (main thread, from a queued task).
    void Deliver(AdHandle ad, const AdEvent& event);
    // Queues any main-thread work (the initialisation completion).
    void PostTask(std::function<void()> task);
    AdHandle NewHandle(AdListener listener);
    void ForgetHandle(AdHandle ad);
    bool IsLive(AdHandle ad) const;
    virtual void Advance(float unscaledDeltaTime) { (void)unscaledDeltaTime; }

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    std::map<AdHandle, AdListener> listeners_;
    AdHandle nextHandle_ = 1;
    bool raiseOnMainThread_ = true;
};

} // namespace platform
