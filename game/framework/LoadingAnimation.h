#pragma once

#include "engine/core/Component.h"

namespace game {

// The busy overlay's spinner: shows "loading_1" to "loading_7" of the atlas
// "SpriteAtlas/Loading" at native size, one every 0.2 s, round and round.
class LoadingAnimation : public engine::Component {
public:
    static constexpr const char* AtlasPath = "SpriteAtlas/Loading";
    static constexpr int kFrameCount = 7;
    static constexpr float kFrameSeconds = 0.2f;

    // The frame shown last (1 to 7; 0 before the first).
    int Frame() const { return _frame; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowNext();

    int _frame = 0;
    float _elapsed = 0.0f;
};

} // namespace game
