#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
} // namespace engine

namespace game {

// The data transfer dialog: send (upload, then the user id, the transfer
// password and its validity) or receive (typed id and password, install,
// completion, back to the title). It reacts to the transfer client's
// notifications; every request it starts is answered before it can close.
class InheritanceDialog : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/InheritanceDialog";
    enum class TitleType { BigDialog = 0, SmallDialog = 1 };
    static constexpr float kBigTitleY = 496.0f;
    static constexpr float kSmallTitleY = 341.0f;
    static constexpr float kTitleBackDelay = 3.5f;

    void BindFields(engine::FieldBinder& binder) override;
    void Reset();

    // Notification handlers of the transfer flow.
    void AddInheritance();
    void ErrorInheritance();
    void ErrorConnect();
    void ReceiveInheritanceData();
    void ReceiveErrorSameUser();
    void ErrorCodeMissing();
    void ErrorUserMissing();

    int _inheritanceType = 0;
    int _actionType = 0;
    bool _isConnecting = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetTitle(const std::string& text, TitleType type);
    void OnChoiceSend();
    void OnChoiceReceive();
    void OnRuleYes();
    void OnRuleNo();
    void OnSend();
    void Send();
    void OnRetry();
    void OnReceive();
    void OnClose();
    void Complete();
    void Close();
    static void Show(const engine::Handle<engine::GameObject>& panel, bool shown);
    static bool IsShown(const engine::Handle<engine::GameObject>& panel);

    engine::Handle<engine::Button> _btnClose;
    engine::Handle<engine::Text> _txtTitle;
    engine::Handle<engine::GameObject> _choices;
    engine::Handle<engine::Button> _btnChoiceSend;
    engine::Handle<engine::Button> _btnChoiceReceive;
    engine::Handle<engine::Button> _btnChoiceRestore;
    engine::Handle<engine::GameObject> _rules;
    engine::Handle<engine::Button> _btnRuleYes;
    engine::Handle<engine::Button> _btnRuleNo;
    engine::Handle<engine::GameObject> _sends;
    engine::Handle<engine::Button> _btnSend;
    engine::Handle<engine::GameObject> _sendComplete;
    engine::Handle<engine::Text> _txtClientUserId;
    engine::Handle<engine::Text> _txtClientPassword;
    engine::Handle<engine::Text> _txtTimeLimit;
    engine::Handle<engine::GameObject> _sendFailed;
    engine::Handle<engine::Button> _btnSendFailedRetry;
    engine::Handle<engine::GameObject> _receives;
    engine::Handle<engine::Text> _txtReceiveMessage;
    engine::Handle<engine::InputField> _inputFieldUserId;
    engine::Handle<engine::InputField> _inputFieldPassword;
    engine::Handle<engine::Button> _btnReceive;
    engine::Handle<engine::GameObject> _txtReceiveAlert;
    engine::Handle<engine::GameObject> _txtReceiveErrorConnect;
    engine::Handle<engine::GameObject> _txtReceiveErrorDifferentPlatform;
    engine::Handle<engine::GameObject> _receiveErrorSameUser;
    engine::Handle<engine::GameObject> _receiveComplete;
    engine::Handle<engine::GameObject> _txtReceiving;
    engine::Handle<engine::GameObject> _txtReceiveComplete;
    // The completion was not confirmed: the player is told and may send it again.
    engine::Handle<engine::GameObject> _txtCompleteFailed;
    engine::Handle<engine::Button> _btnCompleteRetry;
};

// Makes the dialog from its template under parent (none: the scene's "UICanvas").
class InheritanceDialogCreator {
public:
    static InheritanceDialog* CreateDialog(engine::GameObject* parent = nullptr);
};

} // namespace game
