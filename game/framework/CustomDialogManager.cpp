/*
 * Connects a dialog to the notification names that its buttons post and to set-up code registered
 * by dialog number. Awake subscribes the instance to two of the names, and their handlers here
 * only log, leaving the reaction to overriding classes. The set-up table is shared by the whole
 * program, so a set-up has to be registered before SetCustomDialog runs for its number.
 */
#include "game/framework/CustomDialogManager.h"

#include "engine/util/Log.h"

#include <any>
#include <map>
#include <utility>

namespace game {
namespace {

// Created on first use, so registrations made during static initialisation find a ready map.
std::map<int, CustomDialogManager::CustomSetup>& Setups() {
    static std::map<int, CustomDialogManager::CustomSetup> setups;
    return setups;
}

const char* const kNotifications[] = {"dialogActionRightInDialog", "dialogActionLeftInDialog",
                                      "dialogActionCenterInDialog", "dialogActionDialogUpperRight",
                                      "dialogActionCommonClose"};

// The pointer form of any_cast gives null for an argument of another type, where the reference
// form would throw.
const CustomDialogManager::Notification* NoteOf(const std::any& arg) {
    return std::any_cast<CustomDialogManager::Notification>(&arg);
}

} // namespace

void CustomDialogManager::Awake() {
    DialogManager::Awake();
    using Handler = void (CustomDialogManager::*)(const Notification&);
    // Both handlers are virtual, and a call through a member pointer still reaches the override,
    // so a derived dialog need not register again.
    const std::pair<const char*, Handler> handlers[] = {
        {"dialogActionCenterInDialog", &CustomDialogManager::dialogActionCenterInDialog},
        {"dialogActionCommonClose", &CustomDialogManager::dialogActionCommonClose},
    };
    for (const auto& [name, handler] : handlers) {
        // The handler is copied into a capture of its own because a structured binding cannot be
        // captured directly before C++20.
        RegisterMessage(name, [this, handler = handler](const std::any& arg) {
            if (const Notification* note = NoteOf(arg)) {
                (this->*handler)(*note);
            }
        });
    }
}

void CustomDialogManager::dialogActionCenterInDialog(const Notification&) {
    engine::Log::Info("dialogActionCenterInDialog");
}

void CustomDialogManager::dialogActionCommonClose(const Notification&) {
    engine::Log::Info("dialogActionCommonClose");
}

void CustomDialogManager::HideDialog(std::function<void()> action, bool isFinishActionShowDialog) {
    endAnimation(std::move(action), isFinishActionShowDialog);
}

void CustomDialogManager::CloseOnEveryButton() {
    // The buttons keep a handle, not a bare pointer, and test it when tapped, in case the dialog
    // is gone by then.
    engine::Handle<CustomDialogManager> self(this);
    auto hide = [self] {
        if (self) {
            self->HideDialog();
        }
    };
    AddAction(nullptr, hide, hide, hide);
}

// A number without a registered set-up, or with an empty one, leaves the dialog as it was built.
void CustomDialogManager::SetCustomDialog(int dialogID, const nlohmann::json& dialogInfo,
                                          const nlohmann::json& defaultDialogInfo) {
    auto it = Setups().find(dialogID);
    if (it != Setups().end() && it->second) {
        it->second(*this, dialogInfo, defaultDialogInfo);
    }
}

// A second registration for the same number replaces the first.
void CustomDialogManager::RegisterCustomSetup(int dialogID, CustomSetup setup) {
    Setups()[dialogID] = std::move(setup);
}

void CustomDialogManager::AddNotificationObserver(engine::Component* observer) {
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    for (const char* name : kNotifications) {
        center->AddObserver(observer, name);
    }
}

// any_cast needs the exact stored type, so int and long are tried in turn; a number stored as
// another type or as text also gives 0.
int CustomDialogManager::GetParseNotificationDialogID(const Notification& note) {
    if (!note.data) {
        return 0;
    }
    auto it = note.data->find("dialogID");
    if (it == note.data->end()) {
        return 0;
    }
    if (const int* number = std::any_cast<int>(&it->second)) {
        return *number;
    }
    if (const long* number = std::any_cast<long>(&it->second)) {
        return static_cast<int>(*number);
    }
    return 0;
}

bool CustomDialogManager::IsClickDialog(int dialogID) const {
    return dialogID == static_cast<int>(_dialogName);
}

} // namespace game
