/*
 * Keeps one process-wide table from type name to a pair of functions, one that adds the component
 * and one that reads its properties. A type has to be registered before Make can create it.
 */
#include "engine/assets/ComponentFactory.h"

#include <map>

namespace engine {
namespace {

struct Entry {
    ComponentFactory::Create create;
    ComponentFactory::Apply apply;
};

// A local static is built on first use, so registration works even during the start-up of other
// static objects.
std::map<std::string, Entry>& Entries() {
    static std::map<std::string, Entry> entries;
    return entries;
}

} // namespace

void ComponentFactory::Register(const std::string& type, Create create, Apply apply) {
    // Registering a name again replaces the earlier pair.
    Entries()[type] = {std::move(create), std::move(apply)};
}

bool ComponentFactory::IsRegistered(const std::string& type) {
    return Entries().count(type) > 0;
}

Component* ComponentFactory::Make(const std::string& type, GameObject& object) {
    auto it = Entries().find(type);
    return it == Entries().end() ? nullptr : it->second.create(object);
}

void ComponentFactory::ApplyProperties(const std::string& type, Component& component,
                                       const nlohmann::json& json, std::vector<std::string>& errors) {
    auto it = Entries().find(type);
    // Calling an empty function would throw, and apply is optional. An unknown type is skipped
    // without adding an error.
    if (it != Entries().end() && it->second.apply) {
        it->second.apply(component, json, errors);
    }
}

} // namespace engine
