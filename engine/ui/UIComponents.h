#pragma once

namespace engine {

// Registers the UI component types and their template properties with the
// component factory (once; call before instantiating templates).
class UIComponents {
public:
    static void RegisterAll();
};

} // namespace engine
