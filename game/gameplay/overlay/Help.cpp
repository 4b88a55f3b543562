/*
 * Shows the hint page that matches the current screen and hides its siblings. Init makes the whole
 * choice once, at creation; a tap then has UIManager destroy the overlay, so the next opening
 * measures the screen again.
 */
#include "game/gameplay/overlay/Help.h"

#include "game/framework/ResolutionManager.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAdController.h"
#include "game/framework/seams/Questions.h"
#include "game/gameplay/overlay/Header.h"
#include "game/gameplay/overlay/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

namespace {

// Moves one balloon vertically and keeps its x. Balloons are addressed by child order in the page,
// and an index past the last child does nothing.
void PlaceBalloon(engine::GameObject& page, std::size_t index, float y) {
    const std::vector<engine::GameObject*> balloons = page.Children();
    if (index < balloons.size()) {
        engine::Transform& t = balloons[index]->GetTransform();
        t.SetLocalPosition({t.LocalPosition().x, y});
    }
}

} // namespace

bool Help::IsShowHelp() {
    return UIManager::IsShow(UI::State::Help);
}

void Help::Init() {
    // The answer uses the active state in the hierarchy, so a hidden help, or one under an
    // inactive parent, does not count as covering the screen.
    Questions::ScreenCovered().Answer(*this, [this] { return GetGameObject()->ActiveInHierarchy(); });
    if (engine::Button* button = GetGameObject()->GetComponent<engine::Button>()) {
        button->OnClick().AddListener(*this, [this] { OnClick(); });
    }
    const ScreenState current = ScreenManager::Instance()->CurrentScreen();
    const std::string pageName = "Help" + EnumToName(current);
    const float h = ResolutionManager::GetDisplayAreaHeight();
    for (engine::GameObject* page : GetGameObject()->Children()) {
        const bool shown = page->Name() == pageName;
        page->SetActive(shown);
        if (!shown) {
            continue;
        }
        if (current == ScreenState::Quest) {
            PlaceBalloon(*page, 0, h / 2 - 120);
        } else if (current == ScreenState::TalkDetail) {
            bool removed = false;
            if (auto flag = GameServices::Get<IAdController>().IsAdDeleteProperty()) {
                // Reads the flag once: the subscription is disposed in the same statement because
                // its callback refers to a local variable. Without a value delivered by then,
                // removed stays false.
                flag->Subscribe(*this, [&removed](bool value) { removed = value; }).Dispose();
            }
            Header* header =
                UIManager::IsExistUI(UI::State::Header) ? UIManager::Get<Header>(UI::State::Header) : nullptr;
            const float keyboard = header && header->isTalkDetailKeyboradOpen() ? 550.0f : 0.0f;
            PlaceBalloon(*page, 0, h / 2 - 120);
            PlaceBalloon(*page, 1, h / 2 - 270);
            // Measured up from the bottom edge: with h = 1334, ads present and the keyboard open,
            // y = 356 - 667 + 550 = 239.
            PlaceBalloon(*page, 2, (removed ? 180.0f : 356.0f) - h / 2 + keyboard);
        }
    }
}

void Help::OnClick() {
    UIManager::Remove(UI::State::Help);
}

} // namespace game
