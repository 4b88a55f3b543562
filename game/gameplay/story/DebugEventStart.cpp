/*
 * Runs a small panel that picks a character and a chapter and launches that story. Start wires the
 * buttons; the arrow handlers change _character or _chapter and then call ShowLabels, so the texts
 * follow the stored choice. The start button reads both values at the moment of the click.
 */
#include "game/gameplay/story/DebugEventStart.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/NuvaNuvaKunManager.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IDebugGate.h"
#include "game/gameplay/story/StoryScreen.h"

#include <cstdio>

namespace game {

void DebugEventStart::BindFields(engine::FieldBinder& b) {
    b.Bind("_panel", _panel);
    b.Bind("_btnShowHide", _btnShowHide);
    b.Bind("_txtCharacterName", _txtCharacterName);
    b.Bind("_btnCharacterLeft", _btnCharacterLeft);
    b.Bind("_btnCharacterRight", _btnCharacterRight);
    b.Bind("_txtChapter", _txtChapter);
    b.Bind("_btnChapterLeft", _btnChapterLeft);
    b.Bind("_btnChapterRight", _btnChapterRight);
    b.Bind("_btnStart", _btnStart);
}

void DebugEventStart::Start() {
    // Outside debug builds the whole object goes, and the return keeps the buttons from being
    // wired.
    if (!GameServices::Get<IDebugGate>().IsDebugBuild()) {
        engine::Destroy(GetGameObject());
        return;
    }
    auto step = [this](int by) {
        const int count = NuvaNuvaKunManager::kCharacterCount;
        // Wraps in the 1-based range 1..count. Adding count keeps the left operand of % from going
        // negative: from 1, a step of -1 gives (0 - 1 + count) % count + 1 = count, and from count
        // a step of 1 gives 1.
        _character = (_character - 1 + by + count) % count + 1;
        ShowLabels();
    };
    // With two chapters, left and right do the same thing, so both arrows share this handler.
    auto toggleChapter = [this] {
        _chapter = _chapter == 0 ? 1 : 0;
        ShowLabels();
    };
    if (_btnShowHide) {
        _btnShowHide->OnClick().AddListener(*this, [this] { SetShown(!_isShown); });
    }
    if (_btnCharacterLeft) {
        _btnCharacterLeft->OnClick().AddListener(*this, [step] { step(-1); });
    }
    if (_btnCharacterRight) {
        _btnCharacterRight->OnClick().AddListener(*this, [step] { step(1); });
    }
    if (_btnChapterLeft) {
        _btnChapterLeft->OnClick().AddListener(*this, toggleChapter);
    }
    if (_btnChapterRight) {
        _btnChapterRight->OnClick().AddListener(*this, toggleChapter);
    }
    if (_btnStart) {
        _btnStart->OnClick().AddListener(*this, [this] {
            if (StoryScreen* story = StoryScreen::CreateStoryScreen(GetGameObject())) {
                story->Init(_character, _chapter, false, nullptr);
            }
        });
    }
    // Applies the starting state to the panel itself, as _isShown alone changes nothing on screen.
    SetShown(true);
    ShowLabels();
}

void DebugEventStart::SetShown(bool shown) {
    _isShown = shown;
    if (_panel) {
        _panel->SetAlpha(shown ? 1.0f : 0.0f);
        _panel->SetBlocksRaycasts(shown);
        _panel->SetInteractable(shown);
    }
}

void DebugEventStart::ShowLabels() {
    if (_txtChapter) {
        _txtChapter->SetText(_chapter == 0 ? "date" : "after");
    }
    if (_txtCharacterName) {
        char name[16];
        // Pads to two digits: 3 gives "chara03".
        std::snprintf(name, sizeof name, "chara%02d", _character);
        _txtCharacterName->SetText(name);
    }
}

} // namespace game
