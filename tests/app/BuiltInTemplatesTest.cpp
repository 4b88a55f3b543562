#include "app/GameBootstrap.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIComponents.h"
#include "engine/util/AppPaths.h"

#include <gtest/gtest.h>

// Every template under the game's content builds with every field bound and
// every component, property and sprite found.
TEST(BuiltInTemplatesTest, EveryGameTemplateBindsCleanly) {
    engine::Engine::Reset();
    engine::UIComponents::RegisterAll();
    app::GameBootstrap::RegisterComponents();
    int checked = 0;
    for (const std::string& path : engine::Templates::ListAll()) {
        if (path.rfind("Prefabs/Demo/", 0) == 0) {
            continue; // the engine demo's own templates have their own test
        }
        ++checked;
        const auto errors = engine::Templates::Validate(path);
        EXPECT_TRUE(errors.empty()) << path << ": " << (errors.empty() ? "" : errors.front());
    }
    EXPECT_GE(checked, 10);
    engine::Engine::Reset();
    engine::AppPaths::Reset();
}
