#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reactive/IObservable.h"

#include <functional>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace game {

// The heart that rises and fades after each tap of the pointing hand; it
// removes itself when it has faded or when the dialog it belongs to closed.
class TapHeart : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* TemplatePath = "Prefabs/Common/TapHeart";
    static constexpr float kSeconds = 0.55f;

    // The player record's signals: the home-help dialog's page and the
    // dialog-closed flag (both deliver their current value on subscribe).
    // Nothing (null) when no object tagged "DialogCanvas" exists.
    static TapHeart* Create(bool isHelpDialog);
    void Run();

    void BindFields(engine::FieldBinder& binder) override;

private:
    void Remove();

    engine::Handle<engine::CanvasGroup> _heartCanvasGroup;
    engine::Handle<engine::GameObject> _heart;
};

} // namespace game
