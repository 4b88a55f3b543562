/*
 * Shows and removes busy overlays without keeping a list or counter: the canvas's children are the
 * only record. Show clones the template under the tagged canvas and gives it a fixed name, and
 * Count and Remove find overlays again by scanning for that name.
 */
#include "game/framework/Connecting.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace game {

namespace {

// Returns matches in child order, or an empty list when the canvas is missing, so Count then gives
// 0 and Remove does nothing. Objects already being destroyed are skipped, so Remove does not pick
// them again.
std::vector<engine::GameObject*> LiveOverlays() {
    std::vector<engine::GameObject*> out;
    engine::GameObject* canvas = engine::GameObject::FindWithTag(Connecting::CanvasTag, true);
    if (!canvas) {
        return out;
    }
    for (engine::GameObject* child : canvas->Children()) {
        if (child->Name() == Connecting::name && !child->IsDestroying()) {
            out.push_back(child);
        }
    }
    return out;
}

} // namespace

void Connecting::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_imgBackground", _imgBackground);
    binder.Bind("_txt", _txt);
}

Connecting* Connecting::Show() {
    engine::GameObject* canvas = engine::GameObject::FindWithTag(CanvasTag, true);
    if (!canvas) {
        engine::Log::Warning("Connecting: no object tagged ConnectingCanvas");
        return nullptr;
    }
    engine::GameObject* object = engine::Templates::Instantiate(TemplatePath, canvas);
    if (!object) {
        return nullptr;
    }
    // LiveOverlays matches this exact name; under another one, Count and Remove would miss the
    // overlay.
    object->SetName(name);
    return object->GetComponent<Connecting>();
}

Connecting* Connecting::Show(engine::Color color, const std::string& txt) {
    Connecting* connecting = Show();
    if (connecting) {
        connecting->SetBackgroundColor(color);
        connecting->SetText(txt);
    }
    return connecting;
}

void Connecting::Remove() {
    std::vector<engine::GameObject*> overlays = LiveOverlays();
    if (!overlays.empty()) {
        engine::Destroy(overlays.back());
    }
}

int Connecting::Count() {
    return static_cast<int>(LiveOverlays().size());
}

void Connecting::SetBackgroundColor(engine::Color color) {
    if (_imgBackground) {
        _imgBackground->SetColor(color);
    }
}

void Connecting::SetText(const std::string& text) {
    if (_txt) {
        _txt->SetText(text);
    }
}

} // namespace game
