/*
 * Shows one character at a time with a picture, a description, a page number and page dots, and
 * plays that character's voice sample on a tap. SetDialog moves the current character and redraws
 * the panel, and TapVoice plays the sample that belongs to it. The microphone object marks a
 * running sample: it is shown when one starts and hidden when it ends or the page changes.
 */
#include "game/gameplay/player/VoiceCheckContent.h"

#include "game/framework/AudioManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/Utility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace game {

namespace {

void SetInteractable(BaseButton* button, bool on) {
    if (engine::Button* b = button->GetButton()) {
        b->SetInteractable(on);
    }
}

} // namespace

// The code below checks these fields for null before use, so a panel with some of them unbound
// still works without those parts.
void VoiceCheckContent::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_imgCharacterDesc", _imgCharacterDesc);
    binder.Bind("_imgCharacter", _imgCharacter);
    binder.Bind("_txtPage", _txtPage);
    binder.Bind("_transPagePoints", _transPagePoints);
    binder.Bind("_btnVoice", _btnVoice);
    binder.Bind("_objMic", _objMic);
}

void VoiceCheckContent::Awake() {
    ShowMic(false);
    // Draws the starting character without moving. The paging buttons belong to the dialog and are
    // not known yet, so null is passed and they are left alone.
    SetDialog(VoiceCheckButtonType::None, nullptr, nullptr);
    if (_btnVoice) {
        _btnVoice->OnClick().AddListener(*this, [this] { TapVoice(); });
    }
}

bool VoiceCheckContent::IsMicShown() const {
    return _objMic && _objMic->ActiveSelf();
}

void VoiceCheckContent::ShowMic(bool shown) {
    if (_objMic) {
        _objMic->SetActive(shown);
    }
}

void VoiceCheckContent::SetDialog(VoiceCheckButtonType type, BaseButton* btnPrev, BaseButton* btnNext) {
    // The old character's sample and microphone are ended before the page changes, so the voice
    // does not run on under another picture.
    ShowMic(false);
    AudioManager::Instance()->StopVoice();
    // Numbers run from 1 to kCharacterCount and stop at both ends without wrapping: Next on 1
    // gives 2, Prev on 1 stays at 1, and None changes nothing.
    int number = CharacterNumber(_currentCharacter);
    if (type == VoiceCheckButtonType::Next && number < kCharacterCount) {
        ++number;
    } else if (type == VoiceCheckButtonType::Prev && number > 1) {
        --number;
    }
    _currentCharacter = CharacterFromNumber(number);
    if (btnPrev && btnNext) {
        SetInteractable(btnPrev, number != 1);
        SetInteractable(btnNext, number != kCharacterCount);
    }
    if (_imgCharacter) {
        Utility::SetImage(*_imgCharacter, "Sprites/Davo/Character/chara_dialog_" + std::to_string(number),
                          true);
    }
    if (_imgCharacterDesc) {
        Utility::SetImage(*_imgCharacterDesc, "Sprites/VoiceCheck/voice_chara" + std::to_string(number),
                          true);
    }
    if (_txtPage) {
        _txtPage->SetText(std::to_string(number) + " / " + std::to_string(kCharacterCount));
    }
    if (_transPagePoints) {
        // Dots are matched by their order among the children, the first being page 1. A child
        // without an image still counts, so the later dots keep their numbers.
        int page = 1;
        for (engine::GameObject* dot : _transPagePoints->Children()) {
            if (auto* image = dot->GetComponent<engine::Image>()) {
                Utility::SetImage(*image, page == number ? "voice_scroll_circle1" : "voice_scroll_circle2",
                                  "SpriteAtlas/VoiceCheck");
            }
            ++page;
        }
    }
}

void VoiceCheckContent::TapVoice() {
    AudioManager::Instance()->StopVoice();
    if (IsMicShown()) {
        // The stopped sample's end hides the microphone.
        return;
    }
    // Character numbers start at 1 and the lists at 0, so character 1 uses entry 0. VoiceList and
    // VoiceStartTimeList must both follow the character order and have an entry for each.
    const auto index = static_cast<std::size_t>(CharacterNumber(_currentCharacter) - 1);
    // Shown before playing starts, so an end callback that comes early still has the last word and
    // hides it.
    ShowMic(true);
    // The panel may be destroyed with its dialog before the sample ends, so the callback holds a
    // handle and checks it.
    engine::Handle<VoiceCheckContent> self(this);
    const bool playing = AudioManager::Instance()->PlayVoice(
        VoiceList[index],
        [self] {
            if (self) {
                self->ShowMic(false);
            }
            engine::Log::Info("ボイス再生終わり");
        },
        VoiceStartTimeList[index]);
    if (!playing) {
        // No clip anywhere: no sample to wait for, so the button stays usable.
        ShowMic(false);
    }
}

} // namespace game
