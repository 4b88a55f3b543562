/*
 * Declares a gallery tile whose button and image are filled in by name through the field binder,
 * so it needs binding before use.
 */
#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>

namespace engine {
class Button;
class Image;
} // namespace engine

namespace game {

// One tile of the special-illustration gallery.
class IllustContent : public engine::Component, public engine::TemplateBindable {
public:
    void OnTapIllust(std::function<void()> action);
    void UnLockAfterStory(bool unLock, int charaNum);
    // Callers must allow for null, which is what they get while no image is bound.
    engine::Image* ImgIllust() const { return _imgIllust.Get(); }
    void BindFields(engine::FieldBinder& binder) override;

private:
    engine::Handle<engine::Button> _btnIllust;
    engine::Handle<engine::Image> _imgIllust;
};

} // namespace game
