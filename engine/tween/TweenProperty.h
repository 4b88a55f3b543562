#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Owner.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// Tweens one property of an object on the default manager: get reads it
// when the tween starts, set writes each step. get and set are member
// functions (&RectTransform::SizeDelta, &RectTransform::SetSizeDelta) or
// callables taking the object. The object owns the tween, so neither runs
// once it is gone; the returned tween chains the rest (SetEase, OnComplete...).
template <HasLifetime Object, class Get, class Set>
Tween TweenProperty(Object& object, Get get, Set set, std::decay_t<std::invoke_result_t<Get&, Object&>> end,
                    float seconds) {
    using Value = std::decay_t<std::invoke_result_t<Get&, Object&>>;
    Object* target = &object;
    return TweenManager::Default().To<Value>(
        object, [target, get] { return static_cast<Value>(std::invoke(get, *target)); },
        [target, set](const Value& value) { std::invoke(set, *target, value); }, std::move(end), seconds);
}

// The same for an object that may be missing: no object, no tween (the
// returned handle is inactive and ignores every call).
template <HasLifetime Object, class Get, class Set>
Tween TweenProperty(Object* object, Get get, Set set, std::decay_t<std::invoke_result_t<Get&, Object&>> end,
                    float seconds) {
    if (!object)
        return Tween();
    return TweenProperty(*object, std::move(get), std::move(set), std::move(end), seconds);
}

} // namespace engine
