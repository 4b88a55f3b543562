#pragma once

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenValueTraits.h"
#include "engine/util/Log.h"

#include <functional>
#include <utility>

namespace engine::detail {

// A tween of one value reached through a getter and a setter. The start
// value is read when the tween starts (after its delay), unless given.
template <class T> class TweenerCore : public TweenCore {
public:
    using Traits = TweenValueTraits<T>;

    TweenerCore(std::function<T()> getter, std::function<void(const T&)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}

    void SetStart(T start) {
        start_ = std::move(start);
        hasStart_ = true;
    }

protected:
    void Startup() override {
        if (!hasStart_ && getter_)
            start_ = getter_();
        if (relative) {
            if constexpr (Traits::kCanAdd)
                end_ = start_ + end_;
            else
                Log::Warning(
                    "Tween: a relative end needs a value type with + and -; the end is used as given");
        }
    }

    void Apply(int iteration, double /*from*/, double to, bool /*silent*/) override {
        // A dead target must not be written to; the manager kills the tween.
        if (!setter_ || !OwnersAlive())
            return;
        const bool backwards = loopType == LoopType::Yoyo && iteration % 2 == 1;
        const double pos = backwards ? duration - to : to;
        const float eased = EasedFraction(pos);
        if constexpr (Traits::kCanAdd) {
            if (loopType == LoopType::Incremental && iteration > 0) {
                const T change = end_ - start_;
                T offset = start_;
                if constexpr (requires { change * 1.0f; }) {
                    offset = start_ + change * static_cast<float>(iteration);
                } else {
                    for (int i = 0; i < iteration; ++i)
                        offset = offset + change;
                }
                setter_(Traits::Lerp(offset, offset + change, eased));
                return;
            }
        }
        setter_(Traits::Lerp(start_, end_, eased));
    }

private:
    std::function<T()> getter_;
    std::function<void(const T&)> setter_;
    T start_{};
    T end_;
    bool hasStart_ = false;
};

} // namespace engine::detail
