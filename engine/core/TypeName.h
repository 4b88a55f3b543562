#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The class name without its namespaces, e.g. "SaveManager" for
// game::SaveManager.
std::string ShortTypeName(const std::type_info& type);

} // namespace engine
