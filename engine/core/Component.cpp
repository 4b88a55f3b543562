/*
 * Connects a component to its object, the world and the coroutine scheduler. Its name and activity
 * are worked out from the owning object on each call, while the enabled flag and the message
 * handlers are kept here. Changes of the flag are passed on to World, and tasks go to the
 * scheduler with this component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/util/Log.h"

#include "engine/core/TypeName.h"

#include <typeinfo>

namespace engine {

Component::~Component() {
    if (World::ShuttingDown()) {
        return; // other engine statics may already be gone
    }
    // Tasks keep a raw pointer to their owner, so they have to stop before it is gone.
    CoroutineScheduler::Get().StopAll(this);
    World::Get().Unregister(this);
}

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

const std::string& Component::Name() const {
    return gameObject_->Name();
}

std::string Component::LogName() const {
    return TypeName() + " on " + (gameObject_ ? gameObject_->LogName() : std::string("no object"));
}

std::string Component::TypeName() const {
    // Component is polymorphic, so typeid yields the most derived class, not Component itself.
    return ShortTypeName(typeid(*this));
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    World::Get().ComponentEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

CoroutineId Component::StartCoroutine(Coroutine routine) {
    // The object's activity counts here, not enabled_: a disabled component on an active object
    // can still start tasks.
    if (!gameObject_ || !gameObject_->ActiveInHierarchy() || destroyRequested_) {
        Log::Warning("StartCoroutine: '" + (gameObject_ ? gameObject_->Path() : std::string("?")) +
                     "' is inactive; the task was not started");
        return 0;
    }
    return CoroutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopCoroutine(CoroutineId id) {
    CoroutineScheduler::Get().Stop(id);
}

void Component::StopAllCoroutines() {
    CoroutineScheduler::Get().StopAll(this);
}

void Component::RegisterMessage(std::string name, MessageHandler handler) {
    // A second handler under the same name replaces the first.
    messages_[std::move(name)] = std::move(handler);
}

void Component::UnregisterMessage(const std::string& name) {
    messages_.erase(name);
}

bool Component::HasMessage(std::string_view name) const {
    return messages_.find(name) != messages_.end();
}

bool Component::InvokeMessage(std::string_view name, const std::any& arg) {
    auto it = messages_.find(name);
    if (it == messages_.end()) {
        return false;
    }
    MessageHandler handler = it->second; // the handler may unregister itself
    handler(arg);
    return true;
}

} // namespace engine
