/*
 * Imitates an ad service in memory, so that tests can script its answers and read back what was
 * asked of it. Accepted calls enter the journal at once, while the end of initialisation, load
 * results and fired events are queued with PostTask and take effect later. The state of each ad
 * sits in ads_ under its handle, and destroyed ads stay there, marked, so that the queries can
 * still answer for them. Calls on an unknown or destroyed ad leave no trace in the journal.
 */
#include "platform/FakeAds.h"

namespace platform {

void FakeAds::Initialize(std::function<void()> onComplete) {
    ++initializeCount_;
    Record({AdCall::Kind::Initialize, 0, AdFormat::Banner, {}, {}, AdPosition::Bottom, 0.0f});
    // Only one callback is held, so a second Initialize before completion replaces the first. In
    // manual mode it waits here until the test calls CompleteInitialize.
    pendingInitialize_ = std::move(onComplete);
    if (!manualInitialize_) {
        CompleteInitialize();
    }
}

void FakeAds::CompleteInitialize() {
    PostTask([this] {
        // Taken out and cleared before it runs, so the callback may call Initialize again without
        // its new callback being lost, and a second completion finds nothing to call.
        auto done = std::move(pendingInitialize_);
        pendingInitialize_ = nullptr;
        if (done) {
            done();
        }
    });
}

void FakeAds::SetApplicationVolume(float volume) {
    volume_ = volume;
    Record({AdCall::Kind::SetVolume, 0, AdFormat::Banner, {}, {}, AdPosition::Bottom, volume});
}

AdHandle FakeAds::Track(AdFormat format, const std::string& unitId, AdListener listener) {
    const AdHandle handle = NewHandle(std::move(listener));
    ads_[handle] = Ad{format, unitId};
    return handle;
}

AdHandle FakeAds::CreateBannerView(AdFormat format, const std::string& unitId, AdSize size,
                                   AdPosition position, AdListener listener) {
    const AdHandle handle = Track(format, unitId, std::move(listener));
    // Journalled after Track because the record carries the new handle.
    Record({AdCall::Kind::CreateBannerView, handle, format, unitId, size, position, 0.0f});
    return handle;
}

void FakeAds::LoadBanner(AdHandle banner) {
    if (RecordOnLive(AdCall::Kind::LoadBanner, banner)) {
        StartLoad(banner);
    }
}

AdHandle FakeAds::LoadInterstitial(const std::string& unitId, AdListener listener) {
    const AdHandle handle = Track(AdFormat::Interstitial, unitId, std::move(listener));
    Record({AdCall::Kind::LoadInterstitial,
            handle,
            AdFormat::Interstitial,
            unitId,
            {},
            AdPosition::Center,
            0.0f});
    StartLoad(handle);
    return handle;
}

AdHandle FakeAds::LoadRewarded(const std::string& unitId, AdListener listener) {
    const AdHandle handle = Track(AdFormat::Rewarded, unitId, std::move(listener));
    Record({AdCall::Kind::LoadRewarded, handle, AdFormat::Rewarded, unitId, {}, AdPosition::Center, 0.0f});
    StartLoad(handle);
    return handle;
}

// Unused fields of the record get fixed fillers, so size and position mean nothing for calls
// journalled here. The returned pointer leads into ads_.
FakeAds::Ad* FakeAds::RecordOnLive(AdCall::Kind kind, AdHandle ad) {
    auto found = ads_.find(ad);
    if (found == ads_.end() || found->second.destroyed) {
        return nullptr;
    }
    Record({kind, ad, found->second.format, found->second.unitId, {}, AdPosition::Bottom, 0.0f});
    return &found->second;
}

void FakeAds::StartLoad(AdHandle ad) {
    const AdFormat format = ads_[ad].format;
    // The outcome is settled when the load is asked for, not when it is delivered. Queue one
    // failure for Rewarded and start two loads: the first takes the failure, the second finds the
    // queue empty and follows defaultFill_ as it stands at that moment.
    bool fill = defaultFill_;
    std::string error = "No fill";
    auto& queued = results_[format];
    if (!queued.empty()) {
        fill = queued.front().first;
        error = queued.front().second;
        queued.pop_front();
    }
    PostTask([this, ad, fill, error] {
        // Looked up again because the ad may have been destroyed between the request and this
        // task; its load then ends without an event.
        auto found = ads_.find(ad);
        if (found == ads_.end() || found->second.destroyed) {
            return;
        }
        if (fill) {
            found->second.loaded = true;
            // A banner view shows itself once filled unless it was hidden.
            if (found->second.format == AdFormat::Banner || found->second.format == AdFormat::Rectangle) {
                found->second.visible = true;
            }
            Deliver(ad, AdEvent{AdEvent::Type::Loaded, {}, 0.0, {}, 0, {}});
        } else {
            Deliver(ad, AdEvent{AdEvent::Type::FailedToLoad, error, 0.0, {}, 0, {}});
        }
    });
}

void FakeAds::QueueLoadResult(AdFormat format, bool fill, const std::string& error) {
    results_[format].emplace_back(fill, error);
}

bool FakeAds::CanShow(AdHandle ad) const {
    auto found = ads_.find(ad);
    if (found == ads_.end() || found->second.destroyed) {
        return false;
    }
    // -1 means no override, so the ad's own state decides; 0 and 1 are the test's forced answers
    // and win even over an ad that never loaded.
    if (found->second.canShowOverride >= 0) {
        return found->second.canShowOverride == 1;
    }
    return found->second.loaded && !found->second.shown;
}

void FakeAds::SetCanShow(AdHandle ad, bool canShow) {
    auto found = ads_.find(ad);
    if (found != ads_.end()) {
        found->second.canShowOverride = canShow ? 1 : 0;
    }
}

void FakeAds::Show(AdHandle ad) {
    Ad* found = RecordOnLive(AdCall::Kind::Show, ad);
    if (!found) {
        return;
    }
    Ad& state = *found;
    if (state.format == AdFormat::Interstitial || state.format == AdFormat::Rewarded) {
        // Nothing resets shown, so without an override CanShow stays false for this handle from
        // here on, and another showing needs a new load.
        state.shown = true;
        fullScreen_ = ad;
    } else {
        state.visible = true;
    }
}

void FakeAds::Hide(AdHandle ad) {
    if (Ad* found = RecordOnLive(AdCall::Kind::Hide, ad)) {
        found->visible = false;
    }
}

void FakeAds::Destroy(AdHandle ad) {
    Ad* found = RecordOnLive(AdCall::Kind::Destroy, ad);
    if (!found) {
        return;
    }
    // The entry is marked rather than erased, so IsDestroyed and FormatOf keep working on the old
    // handle.
    found->destroyed = true;
    found->visible = false;
    if (fullScreen_ == ad) {
        fullScreen_ = 0;
    }
    ForgetHandle(ad);
}

void FakeAds::Fire(AdHandle ad, AdEvent event) {
    PostTask([this, ad, event] {
        // Cleared before delivery, so a listener that reacts to the close already sees no
        // full-screen ad.
        if (event.type == AdEvent::Type::Closed && fullScreen_ == ad) {
            fullScreen_ = 0;
        }
        Deliver(ad, event);
    });
}

// Queues the events in the order a listener should see them, with the reward ahead of the close.
// An unearned reward is simply left out: opened, impression, closed.
void FakeAds::PlayThrough(AdHandle ad, bool earnReward) {
    Fire(ad, AdEvent::Type::Opened);
    Fire(ad, AdEvent::Type::Impression);
    if (earnReward) {
        Fire(ad, AdEvent{AdEvent::Type::Rewarded, {}, 0.0, {}, 1, "Reward"});
    }
    Fire(ad, AdEvent::Type::Closed);
}

std::vector<AdCall> FakeAds::Calls(AdCall::Kind kind) const {
    std::vector<AdCall> calls;
    for (const AdCall& call : journal_) {
        if (call.kind == kind) {
            calls.push_back(call);
        }
    }
    return calls;
}

bool FakeAds::IsLoaded(AdHandle ad) const {
    auto found = ads_.find(ad);
    return found != ads_.end() && found->second.loaded && !found->second.destroyed;
}

bool FakeAds::IsVisible(AdHandle ad) const {
    auto found = ads_.find(ad);
    return found != ads_.end() && found->second.visible;
}

bool FakeAds::IsDestroyed(AdHandle ad) const {
    auto found = ads_.find(ad);
    return found != ads_.end() && found->second.destroyed;
}

AdFormat FakeAds::FormatOf(AdHandle ad) const {
    auto found = ads_.find(ad);
    return found == ads_.end() ? AdFormat::Banner : found->second.format;
}

// Searches from the highest handle down, which finds the newest ad as long as NewHandle gives out
// rising numbers. Destroyed ads count too.
AdHandle FakeAds::Latest(AdFormat format) const {
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
        if (it->second.format == format) {
            return it->first;
        }
    }
    return 0;
}

bool FakeAds::AnyVisible(AdFormat format) const {
    for (const auto& [handle, ad] : ads_) {
        // Being visible is not enough: a banner shown before its load has filled does not count
        // until it is loaded.
        if (ad.format == format && ad.visible && ad.loaded && !ad.destroyed) {
            return true;
        }
    }
    return false;
}

} // namespace platform
