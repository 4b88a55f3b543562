#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
} // namespace engine

namespace game {

// The backend's notice page in the in-app web view, over the dialog's area
// tagged "Webview"; opening it counts as reading the notices. The page
// closes with the dialog, however the dialog goes.
class ZundNoticeDialog : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/ZundNoticeDialog";
    static constexpr const char* kWebViewTag = "Webview";
    static constexpr const char* kSound = "Sounds/se_ui_button1";

    void BindFields(engine::FieldBinder& binder) override;
    void Close();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Button> _btnClose;
    engine::Handle<engine::RectTransform> _rectTransform;
};

// Makes the notice dialog from its template under parent (none: the "DialogCanvas" canvas).
class ZundNoticeDialogCreator {
public:
    static ZundNoticeDialog* CreateDialog(engine::GameObject* parent = nullptr);
};

} // namespace game
