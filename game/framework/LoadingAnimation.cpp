/*
 * Steps a sprite animation by accumulated frame time, carrying the remainder over so the pace
 * holds at uneven frame rates.
 */
#include "game/framework/LoadingAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "game/framework/FileManager.h"

namespace game {

void LoadingAnimation::Awake() {
    ShowNext();
}

void LoadingAnimation::Update() {
    _elapsed += engine::Time::DeltaTime();
    // A long frame takes several steps: 0.5 s elapsed advances two frames and leaves about 0.1 s.
    while (_elapsed >= kFrameSeconds) {
        _elapsed -= kFrameSeconds;
        ShowNext();
    }
}

void LoadingAnimation::ShowNext() {
    // Cycles 1 to 7: 0 gives 1, 6 gives 7, 7 gives 1.
    _frame = _frame % kFrameCount + 1;
    engine::Image* image = GetComponent<engine::Image>();
    if (!image) {
        return;
    }
    if (auto atlas = FileManager::Instance()->GetSpriteAtlas(AtlasPath)) {
        if (auto sprite = atlas->GetSprite("loading_" + std::to_string(_frame))) {
            image->SetSprite(sprite);
            image->SetNativeSize();
        }
    }
}

} // namespace game
