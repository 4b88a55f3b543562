#include "game/framework/Utility.h"

#include "game/framework/GameRandom.h"
#include "game/framework/TextFontCheck.h"
#include "game/framework/Utf8Text.h"

#include "engine/core/GameObject.h"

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

void Utility::ChildAllDestroy(engine::GameObject& object) {
    for (engine::GameObject* child : object.Children()) {
        engine::Destroy(child);
    }
}

} // namespace game
