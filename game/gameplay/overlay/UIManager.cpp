/*
 * Creates, finds and removes overlays by name, keeping no list of its own. Every lookup goes
 * through Find, which searches the live scene, so an overlay's object name has to stay equal to
 * its enum name. Creation reuses an existing object, and hiding keeps the object while removing
 * destroys it.
 */
#include "game/gameplay/overlay/UIManager.h"

#include "game/framework/ScreenManager.h"

#include "engine/assets/Templates.h"

namespace game {

UIManager* UIManager::Instance() {
    return engine::Singleton<UIManager>::Instance();
}

engine::GameObject* UIManager::Canvas() {
    return engine::GameObject::FindWithTag(CanvasTag, true);
}

engine::GameObject* UIManager::Find(UI::State state) {
    engine::GameObject* canvas = Canvas();
    const std::string name = EnumToName(state);
    if (canvas) {
        for (engine::GameObject* child : canvas->Children()) {
            // Objects already being destroyed are skipped, so an overlay removed a moment ago does
            // not block building a new one.
            if (!child->IsDestroying() && child->Name() == name) {
                return child;
            }
        }
    }
    // The footer lives under the talk screen while a chat screen shows.
    if (state == UI::State::Footer && ScreenManager::IsExist()) {
        if (engine::GameObject* talk =
                ScreenManager::Instance()->Get<engine::GameObject>(ScreenState::Talk)) {
            for (engine::GameObject* child : talk->Children()) {
                if (!child->IsDestroying() && child->Name() == name) {
                    return child;
                }
            }
        }
    }
    return nullptr;
}

bool UIManager::IsExistUI(UI::State state) {
    return Find(state) != nullptr;
}

// Returns the existing overlay untouched, so Init runs only on a newly built one. Null means no
// canvas, the None state or a template that could not be instantiated.
engine::GameObject* UIManager::CreateUI(UI::State state) {
    if (engine::GameObject* existing = Find(state)) {
        return existing;
    }
    engine::GameObject* canvas = Canvas();
    if (!canvas || state == UI::State::None) {
        engine::Log::Warning("UIManager: no UICanvas for " + EnumToName(state));
        return nullptr;
    }
    Instance();
    engine::GameObject* object =
        engine::Templates::Instantiate(TemplateDirectory + EnumToName(state), canvas);
    if (!object) {
        return nullptr;
    }
    // Find matches by this name, so it is set before Init, which may look the overlay up.
    object->SetName(EnumToName(state));
    if (BaseUI* ui = object->GetComponent<BaseUI>()) {
        ui->Init();
    }
    return object;
}

void UIManager::Show(UI::State state) {
    if (engine::GameObject* object = CreateUI(state)) {
        object->SetActive(true);
    }
}

void UIManager::Hide(UI::State state) {
    if (engine::GameObject* object = Find(state)) {
        object->SetActive(false);
    }
}

// Looks at the object's own flag only: a footer under an inactive talk screen still counts as
// shown.
bool UIManager::IsShow(UI::State state) {
    engine::GameObject* object = Find(state);
    return object && object->ActiveSelf();
}

void UIManager::Remove(UI::State state) {
    if (engine::GameObject* object = Find(state)) {
        engine::Destroy(object);
    }
}

// Does nothing for an overlay that does not exist; unlike Show, it never creates one.
void UIManager::Apply(UI::State state) {
    if (engine::GameObject* object = Find(state)) {
        if (BaseUI* ui = object->GetComponent<BaseUI>()) {
            ui->Apply();
        }
    }
}

// Destroys every child of the canvas, whatever its name. A footer that sits under the talk screen
// at that moment is not reached.
void UIManager::ClearAll() {
    if (engine::GameObject* canvas = Canvas()) {
        for (engine::GameObject* child : canvas->Children()) {
            engine::Destroy(child);
        }
    }
}

} // namespace game
