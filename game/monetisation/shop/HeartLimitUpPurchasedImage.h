#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

// The hearts picture of the heart-limit completion dialog: once both
// upgrades are owned its hearts are the upgraded ones.
class HeartLimitUpPurchasedImage : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/Shop/HeartLimitUpPurchasedImage";

    static HeartLimitUpPurchasedImage* Create(engine::GameObject* parent);

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void Awake() override;

private:
    engine::Handle<engine::GameObject> _transHearts;
};

} // namespace game
