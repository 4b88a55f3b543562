#pragma once

#include "game/framework/Dialog.h"
#include "game/framework/DialogsJson.h"

#include <nlohmann/json.hpp>

namespace game {

// The dialog definitions store: every built-in definition file (a later file
// replaces a whole definition of the same name) and the per-skeleton
// defaults of "infos/DialogSettings". The dialog builder's singleton holds
// one (DialogManager keeps the names LoadDialogInfos, DebugDialogJsonLoad,
// HasDefinition, DialogInfos and DialogSettings as a thin face).
class DialogDefinitions {
public:
    // Every definition file, then the defaults.
    void LoadAll();
    // One definition file ("infos/" + its name); a missing one is skipped.
    void Load(DialogsJson file);
    void LoadSettings();

    bool Has(Dialog::Name dialogID) const;
    // The definition of dialogID; null json without one.
    const nlohmann::json& Of(Dialog::Name dialogID) const;
    // The defaults of a skeleton; null json without any.
    const nlohmann::json& DefaultsOf(const std::string& basePrefab) const;

    const nlohmann::json& Infos() const { return infos_; }
    const nlohmann::json& Settings() const { return settings_; }

private:
    nlohmann::json infos_ = nlohmann::json::object();
    nlohmann::json settings_ = nlohmann::json::object();
};

} // namespace game
