/*
 * Creates the hearts picture from its template and, in Awake, swaps the sprite of each heart when
 * two heart-limit upgrades are owned. Create gives null when the template can't be instantiated or
 * lacks this component.
 */
#include "game/monetisation/shop/HeartLimitUpPurchasedImage.h"

#include "game/framework/Utility.h"
#include "game/gameplay/PlayerManager.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

HeartLimitUpPurchasedImage* HeartLimitUpPurchasedImage::Create(engine::GameObject* parent) {
    engine::GameObject* object = engine::Templates::Instantiate(kTemplate, parent);
    return object ? object->GetComponent<HeartLimitUpPurchasedImage>() : nullptr;
}

void HeartLimitUpPurchasedImage::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_transHearts", _transHearts);
}

void HeartLimitUpPurchasedImage::Awake() {
    engine::GameObject* hearts = _transHearts.Get();
    // With any count other than 2 the template's own sprites stay. The count is read only here, so
    // a later purchase doesn't change a picture already made.
    if (!hearts || PlayerManager::GetHaveCountHeartLimitUp() != 2) {
        return;
    }
    for (engine::GameObject* child : hearts->Children()) {
        if (auto* image = child->GetComponent<engine::Image>()) {
            Utility::SetImage(*image, "icon_power2", "Home");
        }
    }
}

} // namespace game
