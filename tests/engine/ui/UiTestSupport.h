/*
 * Gives UI tests a fresh engine, a fixed screen size and short helpers for building canvases and
 * images. All of it is reached through static calls, so the state is shared by the whole process
 * and is reset both before and after a test. A test makes a canvas first, then passes its game
 * object as the parent of images.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

namespace uitest {

// An empty engine and a 540 x 960 screen.
class UiTest : public ::testing::Test {
protected:
    // A derived fixture has to call this before it builds anything, since the reset here empties
    // the engine.
    void SetUp() override {
        engine::Engine::Reset();
        engine::UISystem::SetScreenSize(540, 960);
        engine::UIComponents::RegisterAll();
        engine::UISystem::Install();
    }
    void TearDown() override { engine::Engine::Reset(); }
    static void StepFrames(int frames, float dt = 0.016f) {
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Step(dt);
        }
    }

    // A root canvas at scale 1 (world = screen pixels, y up).
    static engine::Canvas* MakeCanvas(const char* name, const char* layer = "Default", int order = 0) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->AddComponent<engine::RectTransform>();
        auto* canvas = o->AddComponent<engine::Canvas>();
        canvas->SetSortingLayerName(layer);
        canvas->SetSortingOrder(order);
        return canvas;
    }
    // An image at a pixel rectangle of its canvas (x, y from the bottom-left).
    static engine::Image* MakeImage(const char* name, engine::GameObject* parent, float x, float y, float w,
                                    float h, engine::Color color = engine::Color::White()) {
        engine::RectTransform* rt = engine::RectTransform::CreateObject(name, parent);
        // With both anchors and the pivot at the bottom-left corner, the position is the image's
        // own lower-left corner and the size delta is its full size: 100, 100, 200, 100 covers x
        // 100 to 300 and y 100 to 200.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({x, y});
        rt->SetSizeDelta({w, h});
        auto* image = rt->GetGameObject()->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }
};

} // namespace uitest
