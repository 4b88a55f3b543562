#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

#include <functional>

namespace engine {
class Image;
}

namespace game {

// The full-screen fade of screen changes and of the return to the title:
// covers the screen, holds, runs the middle action, uncovers. The fade
// colour comes from the template; the image catches input while it covers.
class ScreenFade : public engine::Component, public engine::TemplateBindable {
public:
    using Action = std::function<void()>;

    void PlayFade(Action middleAction, float _fadeDuration, float waitTime, Action endAction);
    // Blocks (or stops blocking) input with the blocking image, without a fade.
    void SetBlock(bool block);
    // Code-built scenes (tests) set the images the template would bind.
    void SetImages(engine::Image* back, engine::Image* block);

    engine::Image* ImgBack() const { return _imgBack.Get(); }
    engine::Image* ImgBlock() const { return _imgBlock.Get(); }
    bool IsPlaying() const { return _sequence.IsActive(); }

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Awake() override;

private:
    engine::Handle<engine::Image> _imgBack;
    engine::Handle<engine::Image> _imgBlock;
    engine::Sequence _sequence;
};

} // namespace game
