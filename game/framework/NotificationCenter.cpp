/*
 * Delivers named messages to registered components through their game objects. Observers sit in
 * per-name lists, each with a lifetime token that tells whether its raw pointer may still be used.
 * A shared slot remembers the default centre, and a scene load or the centre's destruction empties
 * the lists and gives up that slot. Posting tolerates handlers that change the lists or destroy
 * the centre.
 */
#include "game/framework/NotificationCenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Log.h"

#include <algorithm>

namespace game {
namespace {

struct DefaultSlot {
    NotificationCenter* center = nullptr;
    engine::LifetimeToken token;
};

DefaultSlot& Slot() {
    static DefaultSlot slot;
    return slot;
}

} // namespace

NotificationCenter* NotificationCenter::DefaultCenter() {
    DefaultSlot& slot = Slot();
    // The token is tested before the pointer is followed, since the centre may have been destroyed
    // with its scene. One already being destroyed is replaced too.
    if (slot.center && engine::IsAlive(slot.token) && !slot.center->IsDestroying()) {
        return slot.center;
    }
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    slot.center = object->AddComponent<NotificationCenter>();
    slot.token = slot.center->Token();
    return slot.center;
}

void NotificationCenter::Awake() {
    // Scene-owned: a load ends this centre's registrations even if its object
    // were kept by mistake.
    sceneLoadedListener_ =
        engine::SceneManager::SceneLoaded().Add(*this, [this](const std::string&) { Release(); });
}

void NotificationCenter::OnDestroy() {
    // The listener goes first, so no later scene load calls back into this centre.
    engine::SceneManager::SceneLoaded().Remove(sceneLoadedListener_);
    Release();
}

void NotificationCenter::Release() {
    notifications_.clear();
    // A newer centre may already hold the slot; clearing it unconditionally would drop that one.
    if (Slot().center == this) {
        Slot().center = nullptr;
    }
}

void NotificationCenter::AddObserver(engine::Component* observer, const std::string& name) {
    if (name.empty()) {
        engine::Log::Warning("Null name specified for notification in AddObserver.");
        return;
    }
    if (!observer) {
        return;
    }
    // The checks above come first because this lookup creates the list, and a rejected call must
    // not leave an empty one behind.
    std::vector<Observer>& list = notifications_[name];
    const bool present = std::any_of(list.begin(), list.end(), [&](const Observer& o) {
        // A dead entry with the same address does not count as a duplicate: a new component can be
        // allocated where an old one stood.
        return o.component == observer && engine::IsAlive(o.token);
    });
    if (!present) {
        list.push_back({observer, observer->Token()});
    }
}

void NotificationCenter::AddObserver(engine::Component* observer, const std::string& name,
                                     engine::Component*) {
    AddObserver(observer, name);
}

void NotificationCenter::RemoveObserver(engine::Component* observer, const std::string& name) {
    auto it = notifications_.find(name);
    if (it == notifications_.end()) {
        return;
    }
    std::erase_if(it->second, [&](const Observer& o) { return o.component == observer; });
    // Empty lists are erased, so a name without observers is reported as not found when posted.
    if (it->second.empty()) {
        notifications_.erase(it);
    }
}

void NotificationCenter::PostNotification(engine::Component* sender, const std::string& name) {
    PostNotification(Notification(sender, name));
}

void NotificationCenter::PostNotification(engine::Component* sender, const std::string& name,
                                          std::optional<Data> data) {
    PostNotification(Notification(sender, name, std::move(data)));
}

bool NotificationCenter::IsRegistered(const std::string& name, const engine::Component* component) const {
    auto it = notifications_.find(name);
    return it != notifications_.end() &&
           std::any_of(it->second.begin(), it->second.end(), [&](const Observer& o) {
               return o.component == component && engine::IsAlive(o.token);
           });
}

void NotificationCenter::PostNotification(const Notification& notification) {
    const std::string& name = notification.name;
    if (name.empty()) {
        engine::Log::Warning("Null name sent to PostNotification.");
        return;
    }
    auto it = notifications_.find(name);
    if (it == notifications_.end()) {
        engine::Log::Info("Notify list not found in PostNotification: " + name);
        return;
    }
    // Handlers may add or remove observers, or post, while this runs: deliver
    // to a copy, skipping those removed meanwhile; those added wait for the next post.
    const std::vector<Observer> snapshot = it->second;
    // Taken up front because a handler may destroy this centre; the token can still be tested
    // afterwards, members cannot.
    const engine::LifetimeToken self = Token();
    // One copy of the notification serves the whole delivery.
    const std::any argument = notification;
    bool sawDead = false;
    for (const Observer& observer : snapshot) {
        // Tested before each delivery, ahead of IsRegistered, which reads the member map.
        if (!engine::IsAlive(self)) {
            return;
        }
        if (!engine::IsAlive(observer.token)) {
            sawDead = true;
            continue;
        }
        // Looks in the current lists, not the snapshot, so an observer removed by an earlier
        // handler is skipped. After a Release during the loop the remaining ones are skipped as
        // well.
        if (!IsRegistered(name, observer.component)) {
            continue;
        }
        // The message goes to the object, so two observers of one name on the same object make its
        // handlers run twice.
        observer.component->GetGameObject()->SendMessage(name, argument);
    }
    if (!engine::IsAlive(self) || !sawDead) {
        return;
    }
    // Searched again because handlers may have erased the list and invalidated the first iterator.
    auto list = notifications_.find(name);
    if (list == notifications_.end()) {
        return;
    }
    std::erase_if(list->second, [](const Observer& o) { return !engine::IsAlive(o.token); });
    if (list->second.empty()) {
        notifications_.erase(list);
    }
}

std::size_t NotificationCenter::ObserverCount(const std::string& name) const {
    auto it = notifications_.find(name);
    return it == notifications_.end() ? 0 : it->second.size();
}

} // namespace game
