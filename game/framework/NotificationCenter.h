#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/util/Lifetime.h"

#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The named-notification bus. A component registers as an observer of a
// name; a post delivers at once, in registration order, to every live
// component of each observer's object that has a message handler of that
// name (engine::Component::RegisterMessage), passing the Notification.
// The default centre lives on a scene object: a scene load drops it and
// every registration, so observers register again after each load.
class NotificationCenter : public engine::Component {
public:
    using Data = std::map<std::string, std::any>;

    // What a handler receives (as the std::any argument of its message).
    struct Notification {
        engine::Component* sender = nullptr;
        std::string name;
        std::optional<Data> data;

        Notification() = default;
        Notification(engine::Component* aSender, std::string aName, std::optional<Data> aData = std::nullopt)
            : sender(aSender), name(std::move(aName)), data(std::move(aData)) {}
    };

    static constexpr const char* kObjectName = "Default Notification Center";

    // The live default centre, created when there is none.
    static NotificationCenter* DefaultCenter();

    void AddObserver(engine::Component* observer, const std::string& name);
    // The sender is ignored.
    void AddObserver(engine::Component* observer, const std::string& name, engine::Component* sender);
    void RemoveObserver(engine::Component* observer, const std::string& name);

    void PostNotification(engine::Component* sender, const std::string& name);
    void PostNotification(engine::Component* sender, const std::string& name, std::optional<Data> data);
    void PostNotification(const Notification& notification);

    // Observers registered for a name (dead ones included until the next post).
    std::size_t ObserverCount(const std::string& name) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Observer {
        engine::Component* component = nullptr;
        engine::LifetimeToken token;
    };
    bool IsRegistered(const std::string& name, const engine::Component* component) const;
    // Drops every registration and stops being the default centre.
    void Release();

    std::map<std::string, std::vector<Observer>> notifications_;
    engine::Event<const std::string&>::Id sceneLoadedListener_ = 0;
};

} // namespace game
