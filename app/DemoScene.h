#pragma once

namespace app {

// The engine's UI demo (--demo): a screen built from the templates under
// app/demo/Prefabs/Demo/ with wrapped Chinese text, a sliced panel, a button
// held in its pressed colour, a masked scroll list, a faded canvas group and
// a 40 % filled gauge.
class DemoScene {
public:
    static constexpr const char* kName = "EngineDemo";
    // Adds the demo templates' folder to the content roots and registers the scene.
    static void Register();
};

} // namespace app
