/*
 * Creates and destroys blocker objects without keeping a list of them: the scene's root objects,
 * found by name, are the only record. Show therefore has to give its object the common name, or
 * Remove and Count would miss it.
 */
#include "game/framework/BlockScreen.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

namespace game {

namespace {

// Root objects named like the blocker that are not already on their way out.
std::vector<engine::GameObject*> LiveBlockers() {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* root : engine::GameObject::RootObjects()) {
        // A destroyed object may still be listed for a while; skipping it makes two quick Remove
        // calls take two different blockers.
        if (root->Name() == BlockScreen::ObjectName && !root->IsDestroying()) {
            out.push_back(root);
        }
    }
    return out;
}

} // namespace

void BlockScreen::Show() {
    engine::GameObject* block = engine::Templates::Instantiate(TemplatePath);
    if (!block) {
        engine::Log::Error("BlockCanvasが作れません");
        return;
    }
    block->SetName(ObjectName);
}

void BlockScreen::Remove() {
    std::vector<engine::GameObject*> blockers = LiveBlockers();
    if (!blockers.empty()) {
        engine::Destroy(blockers.back());
    }
}

int BlockScreen::Count() {
    return static_cast<int>(LiveBlockers().size());
}

} // namespace game
