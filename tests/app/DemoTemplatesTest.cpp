/*
 * Builds the templates under Prefabs/Demo/ after registering the components they use, and reports
 * the first error of a template that fails.
 */
#include "app/BackendStageScene.h"
#include "app/DemoScene.h"
#include "app/StoryStageScene.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/ui/UIComponents.h"
#include "engine/util/AppPaths.h"

#include <gtest/gtest.h>

// Every template of the demo builds with every field bound and every
// property and sprite found.
TEST(DemoTemplatesTest, EveryTemplateBindsCleanly) {
    engine::Engine::Reset();
    engine::UIComponents::RegisterAll();
    app::DemoScene::Register();
    app::StoryStageScene::Register();
    app::BackendStageScene::Register();
    int checked = 0;
    for (const std::string& path : engine::Templates::ListAll()) {
        // rfind with position 0 matches only at the start of the path.
        if (path.rfind("Prefabs/Demo/", 0) != 0) {
            continue;
        }
        ++checked;
        const auto errors = engine::Templates::Validate(path);
        // The message is built on failure alone, so front() is not reached with an empty list.
        EXPECT_TRUE(errors.empty()) << path << ": " << errors.front();
    }
    // Without a minimum count, an empty listing would pass.
    EXPECT_GE(checked, 2);
    engine::Engine::Reset();
    engine::AppPaths::Reset();
}
