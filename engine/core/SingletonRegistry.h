#pragma once

#include "engine/core/Handle.h"

#include <typeindex>

namespace engine {

class Component;

// The live instance of each lazily created singleton, by type.
class SingletonRegistry {
public:
    static Component* Find(std::type_index type);
    static void Set(std::type_index type, Component* instance);
    // Destroys every singleton's object at once and forgets them (tests).
    static void ResetAll();
};

} // namespace engine
