#pragma once

#include "game/framework/DialogManager.h"
#include "game/framework/NotificationCenter.h"

#include <functional>

namespace game {

// The controller of a built dialog, handed to its opener: closes it with the
// standard animation and a follow-up, and is the base of the dialogs with
// logic of their own, which hear of taps through the dialog notifications
// and react only to those of their own dialog.
class CustomDialogManager : public DialogManager {
public:
    using Notification = NotificationCenter::Notification;
    // Set-up of a dialog with content of its own (the debug date change).
    using CustomSetup = std::function<void(CustomDialogManager& dialog, const nlohmann::json& dialogInfo,
                                           const nlohmann::json& defaultDialogInfo)>;

    // The handlers of the two dialog notifications that are posted: the
    // bottom close button's and a centre button that posts its own (the
    // left, right and upper-right ones are posted by nothing).
    virtual void dialogActionCenterInDialog(const Notification& note);
    virtual void dialogActionCommonClose(const Notification& note);

    // Closes the dialog; action runs after 0.2 s, once the body has left the
    // screen. isFinishActionShowDialog: action opens another dialog, so the
    // dark overlay stays.
    void HideDialog(std::function<void()> action = nullptr, bool isFinishActionShowDialog = false);
    // Binds the left, right and close buttons to closing the dialog, for a
    // notice that offers no choice.
    void CloseOnEveryButton();

    // Called by the builder for every dialog it builds.
    void SetCustomDialog(int dialogID, const nlohmann::json& dialogInfo,
                         const nlohmann::json& defaultDialogInfo);
    // The code that owns such a dialog registers its set-up here.
    static void RegisterCustomSetup(int dialogID, CustomSetup setup);

    // Registers observer for the five dialog notifications.
    static void AddNotificationObserver(engine::Component* observer);
    // "dialogID" of the notification's data; 0 without data or key.
    static int GetParseNotificationDialogID(const Notification& note);
    bool IsClickDialog(int dialogID) const;

protected:
    void Awake() override;
};

} // namespace game
