/*
 * Puts sprites on images, draws random hits, cuts strings and drives small effects on texts and
 * objects. Each SetImage overload finds its sprite by path, atlas name or atlas object and ends in
 * Apply, which sets it and warns when it is missing. Atlas names pass through AtlasPath first, so
 * lookups and warnings use the same full path.
 */
#include "game/framework/Utility.h"

#include "game/framework/FileManager.h"
#include "game/framework/GameRandom.h"
#include "game/framework/TextFontCheck.h"
#include "game/framework/Utf8Text.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace game {

namespace {

constexpr std::string_view kAtlasFolder = "SpriteAtlas/";

// "Ui" becomes "SpriteAtlas/Ui", while "SpriteAtlas/Ui" stays unchanged, so the prefix is not
// added twice.
std::string AtlasPath(const std::string& atlasName) {
    return atlasName.starts_with(kAtlasFolder) ? atlasName : std::string(kAtlasFolder) + atlasName;
}

// A missing sprite leaves the image without one, as the caller asked; the
// warning names what was not found.
void Apply(engine::Image& image, std::shared_ptr<engine::Sprite> sprite, bool nativeSize,
           const std::string& what) {
    if (!sprite) {
        engine::Log::Warning("Utility.SetImage: no sprite " + what);
    }
    image.SetSprite(std::move(sprite));
    // Comes after SetSprite because the size is taken from the sprite just set.
    if (nativeSize) {
        image.SetNativeSize();
    }
}

std::shared_ptr<engine::Sprite> FromAtlas(const std::shared_ptr<engine::SpriteAtlas>& atlas,
                                          const std::string& name) {
    // A missing atlas gives a null sprite, the same result callers handle for a missing name.
    return atlas ? atlas->GetSprite(name) : nullptr;
}

} // namespace

void Utility::SetImage(engine::Image& image, const std::string& path, bool nativeSize) {
    Apply(image, FileManager::Instance()->GetSpriteFromFile(path, 0.5f, 0.5f), nativeSize, path);
}

void Utility::SetImage(engine::Image& image, const std::string& name, const std::string& atlasName,
                       bool nativeSize) {
    Apply(image, GetSprite(name, atlasName), nativeSize, AtlasPath(atlasName) + ":" + name);
}

void Utility::SetImage(engine::Image& image, const std::string& name,
                       const std::shared_ptr<engine::SpriteAtlas>& atlas, bool nativeSize) {
    Apply(image, FromAtlas(atlas, name), nativeSize,
          (atlas ? atlas->Name() : std::string("(no atlas)")) + ":" + name);
}

std::shared_ptr<engine::Sprite> Utility::GetSprite(const std::string& path) {
    return FileManager::Instance()->GetSpriteFromFile("Sprites/" + path, 0.5f, 0.5f);
}

std::shared_ptr<engine::Sprite> Utility::GetSprite(const std::string& name, const std::string& atlasName) {
    return FromAtlas(FileManager::Instance()->GetSpriteAtlas(AtlasPath(atlasName)), name);
}

bool Utility::IsHitRandomly(int frequency) {
    // A frequency of 30 hits on the draws 0 to 29, so 30 in 100; 0 or less never hits and 100 or
    // more always does.
    return GameRandom::Range(0, 99) < frequency;
}

std::string Utility::SubstringAtCount(std::string_view text, int count) {
    // A negative count gives an empty string; cast directly, it would become a huge unsigned count
    // and keep the whole text.
    return Utf8Text::Prefix(text, count < 0 ? 0 : static_cast<std::size_t>(count));
}

std::string Utility::SubstringAtByte(std::string_view text, int bytes) {
    std::string out;
    int used = 0;
    for (char32_t cp : Utf8Text::Decode(text)) {
        std::string one;
        Utf8Text::Append(one, cp);
        const int n = TextFontCheck::GetSJISByteCount(one);
        // Stops before the character that would pass the limit, so none is cut in half. With a
        // limit of 3 and two characters of 2 bytes each, the first brings used to 2, the second
        // would make 4, and only the first is returned.
        if (used + n > bytes) {
            break;
        }
        used += n;
        out += one;
    }
    return out;
}

engine::Sequence Utility::TextFlash(engine::Text& text, const engine::Color& colour, int count,
                                    std::function<void()> callback) {
    constexpr float kStep = 0.1f;
    // Read once at the call, so each flash returns to the same colour.
    const engine::Color original = text.GetColor();
    engine::Text* target = &text;
    engine::Sequence sequence = engine::TweenManager::Default().CreateSequence(text);
    // Each round lasts two steps, so a count of 3 takes 0.6 s. A count of 0 or less adds no
    // flashes and leaves just the callback, if there is one.
    for (int i = 0; i < count; ++i) {
        sequence.AppendCallback([target, colour] { target->SetColor(colour); });
        sequence.AppendInterval(kStep);
        sequence.AppendCallback([target, original] { target->SetColor(original); });
        sequence.AppendInterval(kStep);
    }
    if (callback) {
        // Appended after the last interval, so it runs once the final pause is over.
        sequence.AppendCallback(std::move(callback));
    }
    return sequence;
}

void Utility::ChildAllDestroy(engine::GameObject& object) {
    for (engine::GameObject* child : object.Children()) {
        engine::Destroy(child);
    }
}

} // namespace game
