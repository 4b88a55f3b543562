#include "game/framework/Utility.h"

#include "game/framework/GameRandom.h"
#include "game/framework/TextFontCheck.h"
#include "game/framework/Utf8Text.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

namespace game {

bool Utility::IsHitRandomly(int frequency) { return GameRandom::Range(0, 99) < frequency; }

std::string Utility::SubstringAtCount(std::string_view text, int count) {
    return Utf8Text::Prefix(text, count < 0 ? 0 : static_cast<std::size_t>(count));
}

std::string Utility::SubstringAtByte(std::string_view text, int bytes) {
    std::string out;
    int used = 0;
    for (char32_t cp : Utf8Text::Decode(text)) {
        std::string one;
        Utf8Text::Append(one, cp);
        const int n = TextFontCheck::GetSJISByteCount(one);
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
    const engine::Color original = text.GetColor();
    engine::Text* target = &text;
    engine::Sequence sequence = engine::TweenManager::Default().CreateSequence();
    for (int i = 0; i < count; ++i) {
        sequence.AppendCallback([target, colour] { target->SetColor(colour); });
        sequence.AppendInterval(kStep);
        sequence.AppendCallback([target, original] { target->SetColor(original); });
        sequence.AppendInterval(kStep);
    }
    if (callback) {
        sequence.AppendCallback(std::move(callback));
    }
    sequence.SetLink(text);
    return sequence;
}

void Utility::ChildAllDestroy(engine::GameObject& object) {
    for (engine::GameObject* child : object.Children()) {
        engine::Destroy(child);
    }
}

} // namespace game
