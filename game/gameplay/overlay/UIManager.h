#pragma once

#include "game/gameplay/overlay/BaseUI.h"
#include "game/gameplay/overlay/UI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/util/Log.h"

#include <string>
#include <type_traits>

namespace game {

// Finds, makes, shows, hides and removes the overlays (header, footer, help)
// by UI::State. They are children of the scene object tagged "UICanvas",
// named after their state.
class UIManager : public engine::Singleton<UIManager> {
public:
    static constexpr const char* CanvasTag = "UICanvas";
    static constexpr const char* TemplateDirectory = "Prefabs/UI/";

    static UIManager* Instance();

    static engine::GameObject* Canvas();
    static bool IsExistUI(UI::State state);
    // The overlay's object (T = GameObject) or its component T; a warning and
    // null when it does not exist.
    template <class T> static T* Get(UI::State state) {
        engine::GameObject* object = Find(state);
        if (!object) {
            engine::Log::Warning(EnumToName(state) + "が存在しません");
            return nullptr;
        }
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return object;
        } else {
            return object->GetComponent<T>();
        }
    }
    static engine::GameObject* CreateUI(UI::State state);
    static void Show(UI::State state);
    static void Hide(UI::State state);
    static bool IsShow(UI::State state);
    static void Remove(UI::State state);
    static void Apply(UI::State state);
    static void ClearAll();

private:
    static engine::GameObject* Find(UI::State state);
};

} // namespace game
