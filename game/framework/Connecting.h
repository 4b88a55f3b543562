#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// The modal busy overlay: a full-screen background that catches all input
// and an optional text, under the canvas tagged "ConnectingCanvas". Each
// Show makes one overlay and each Remove destroys one, so callers pair them.
class Connecting : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* TemplatePath = "Prefabs/Connecting/Connecting";
    static constexpr const char* name = "Connecting";
    static constexpr const char* CanvasTag = "ConnectingCanvas";

    // Null when there is no canvas to put it under or no template.
    static Connecting* Show();
    static Connecting* Show(engine::Color color, const std::string& txt);
    static void Remove();
    // Overlays shown and not yet removed.
    static int Count();

    void SetBackgroundColor(engine::Color color);
    void SetText(const std::string& text);
    engine::Image* Background() const { return _imgBackground.Get(); }
    engine::Text* Label() const { return _txt.Get(); }

    void BindFields(engine::FieldBinder& binder) override;

private:
    engine::Handle<engine::Image> _imgBackground;
    engine::Handle<engine::Text> _txt;
};

} // namespace game
