#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Tween.h"
#include "game/framework/EnumNames.h"

namespace engine {
class Image;
}

namespace game {

// The tutorial's pointing hand, on the dialog canvas: bobs at the header, or
// taps in a dialog and pops a heart after each tap.
class ArrowHand : public engine::Component, public engine::TemplateBindable {
public:
    GAME_NESTED_ENUM(Place, Header = 0, InDialog = 1, InHomeHelpDialog = 2)

    static constexpr const char* TemplatePath = "Prefabs/Common/ArrowHand";
    static constexpr const char* DialogCanvasTag = "DialogCanvas";
    // The header hand's place, from the top centre of the dialog canvas.
    static constexpr engine::Vector2 HeaderPosition{-20.0f, -270.0f};

    // Null when no object tagged "DialogCanvas" exists.
    static ArrowHand* Create(Place place);

    void Run();
    void Active();
    void Hide();
    void SetAlpha(float alpha);
    // Removes the whole hand from the dialog canvas, so nothing is left
    // behind that would read as an open dialog.
    void Destroy();

    Place GetPlace() const { return _place; }
    engine::Image* Arrow() const { return _arrow.Get(); }

    void BindFields(engine::FieldBinder& binder) override;

private:
    Place _place = Place::Header;
    engine::Handle<engine::Image> _arrow;
    engine::Tween _tween;
};

} // namespace game
