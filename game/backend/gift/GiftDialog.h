#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

// The gift box: the backend's gifts and the local ones, newest first, each
// received on its own or all at once. The backend client grants what a
// receive brings on its reply, so closing the box meanwhile loses nothing.
class GiftDialog : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/GiftDialog/GiftDialog";

    void BindFields(engine::FieldBinder& binder) override;
    void BuildList();

    // Notification handlers.
    void GiftReceived();
    void GiftReceivedDialogUpdate();
    void ErrorGiftReceived();

    // Rows ask the box, which checks the backend's state and the transfer first.
    void ReceiveOne(int giftID, const std::string& primaryKey, bool isLocal, engine::Button* button);
    void ReceiveAll();
    int RowCount() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Close();

    engine::Handle<engine::Button> _btnAllReceive;
    engine::Handle<engine::Button> _btnClose;
    engine::Handle<engine::GameObject> _content;
    engine::Handle<engine::GameObject> _txtEmpty;
};

class GiftDialogCreator {
public:
    // Under parent (none: the "DialogCanvas" canvas).
    static GiftDialog* CreateDialog(engine::GameObject* parent);
};

} // namespace game
