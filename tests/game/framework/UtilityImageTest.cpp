/*
 * Checks how sprites are found and put on an image: as loose files, by atlas name or path, or from
 * an atlas already loaded. SetUp writes real pictures and an atlas description into the test's
 * content and cache folders, then creates an image whose rectangle fits none of them. The sprite's
 * width tells which picture was found, and the size of the rectangle tells whether the native size
 * was applied.
 */
#include "FileManagerTestSupport.h"

#include "game/framework/FileManager.h"
#include "game/framework/Utility.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

class UtilityImageTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // A 24 x 12 built-in atlas with two sprites.
        WritePng(contentDir_ + "/SpriteAtlas/Home.png", 24, 12);
        // The two sprites differ in width and height, so a mix-up shows in the numbers.
        const nlohmann::json atlas = {{"sheet", "Home.png"},
                                      {"width", 24},
                                      {"height", 12},
                                      {"sprites",
                                       {{{"name", "tile"}, {"x", 0}, {"y", 0}, {"w", 8}, {"h", 6}},
                                        {{"name", "wide"}, {"x", 8}, {"y", 0}, {"w", 16}, {"h", 4}}}}};
        WriteBytes(contentDir_ + "/SpriteAtlas/Home.json", atlas.dump());
        WritePng(contentDir_ + "/Sprites/Davo/Picture/p1.png", 30, 20);
        // This picture goes into the cache folder, while the other files lie in the content
        // folder.
        WritePng(cacheDir_ + "/banner.png", 40, 10);
        engine::GameObject* object = engine::GameObject::Create("Icon");
        rect_ = object->AddComponent<engine::RectTransform>();
        // No test picture is 100 x 100, so an unchanged size cannot be mistaken for a native one.
        rect_->SetSizeDelta({100, 100});
        image_ = object->AddComponent<engine::Image>();
    }

    engine::Vector2 Size() const { return rect_->SizeDelta(); }

    engine::RectTransform* rect_ = nullptr;
    engine::Image* image_ = nullptr;
};

TEST_F(UtilityImageTest, LooseFileSpriteWithAndWithoutNativeSize) {
    // The name has neither a folder nor an extension, and the picture is still found in the cache
    // folder.
    Utility::SetImage(*image_, "banner", false);
    ASSERT_NE(image_->GetSprite(), nullptr);
    EXPECT_EQ(image_->GetSprite()->Width(), 40);
    EXPECT_FLOAT_EQ(image_->GetSprite()->pivotX, 0.5f);
    EXPECT_FLOAT_EQ(image_->GetSprite()->pivotY, 0.5f);
    EXPECT_EQ(Size(), engine::Vector2(100, 100)) << "the size stays without nativeSize";
    Utility::SetImage(*image_, "banner", true);
    EXPECT_EQ(Size(), engine::Vector2(40, 10));
}

TEST_F(UtilityImageTest, GetSpriteAddsTheSpritesFolder) {
    // Reaches Sprites/Davo/Picture/p1.png in the content folder; the caller leaves out both
    // "Sprites/" and ".png".
    auto sprite = Utility::GetSprite("Davo/Picture/p1");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Width(), 30);
    EXPECT_EQ(Utility::GetSprite("Davo/Picture/none"), nullptr);
}

// Both an atlas's short name and its full path reach the same atlas.
TEST_F(UtilityImageTest, AtlasByNameOrPath) {
    struct Case {
        const char* name;
        const char* atlas;
        int width;
    };
    for (const Case& c : {Case{"tile", "Home", 8}, Case{"wide", "SpriteAtlas/Home", 16}}) {
        auto sprite = Utility::GetSprite(c.name, std::string(c.atlas));
        ASSERT_NE(sprite, nullptr) << c.atlas;
        EXPECT_EQ(sprite->Width(), c.width);
        // The atlas is passed here as a plain C string, while GetSprite above gets a std::string;
        // both forms must find it.
        Utility::SetImage(*image_, c.name, c.atlas, true);
        ASSERT_NE(image_->GetSprite(), nullptr) << c.atlas;
        EXPECT_EQ(Size().x, static_cast<float>(c.width));
    }
}

TEST_F(UtilityImageTest, StringLiteralAtlasIsNotTakenForNativeSize) {
    // In C++ a string literal converts to bool more readily than to std::string. With only those
    // two overloads "Home" would mean nativeSize = true, and "tile" would be sought as a loose
    // file.
    Utility::SetImage(*image_, "tile", "Home");
    ASSERT_NE(image_->GetSprite(), nullptr);
    EXPECT_EQ(image_->GetSprite()->Width(), 8);
    EXPECT_EQ(Size(), engine::Vector2(100, 100));
}

TEST_F(UtilityImageTest, GivenAtlas) {
    auto atlas = FileManager::Instance()->GetSpriteAtlas("SpriteAtlas/Home");
    ASSERT_NE(atlas, nullptr);
    // The native size of "wide" is its own 16 x 4, not the 24 x 12 of the whole sheet.
    Utility::SetImage(*image_, "wide", atlas, true);
    EXPECT_EQ(Size(), engine::Vector2(16, 4));
}

// Nothing found: the image is left without a sprite and keeps its size.
TEST_F(UtilityImageTest, MissingSpriteClearsAndKeepsSize) {
    // Sets a sprite first, so that the null after the next call shows it was cleared.
    Utility::SetImage(*image_, "tile", "Home");
    Utility::SetImage(*image_, "nothing", "Home", true);
    EXPECT_EQ(image_->GetSprite(), nullptr);
    // The empty pointer is typed so that the call picks the overload for a given atlas.
    Utility::SetImage(*image_, "tile", std::shared_ptr<engine::SpriteAtlas>{}, true);
    EXPECT_EQ(image_->GetSprite(), nullptr);
    Utility::SetImage(*image_, "nofile", true);
    EXPECT_EQ(image_->GetSprite(), nullptr);
    // Native size was asked for in all three failed calls, but without a sprite there is no size
    // to apply.
    EXPECT_EQ(Size(), engine::Vector2(100, 100));
    EXPECT_EQ(Utility::GetSprite("tile", "Missing"), nullptr);
}

} // namespace
} // namespace game::test
