/*
 * Runs the first-run tutorial as separate steps, with the position stored by PlayerManager and
 * TutorialStart choosing the step to run. The name change leads on to the new message, and the
 * heart help to the end, each through a short delayed call; the new-message and message-send steps
 * only move the stored progress and leave the next start to another caller. A dialog that cannot
 * open takes the same way forward as a tapped one, so progress is not held up.
 */
#include "game/gameplay/player/TutorialScript.h"

#include "game/framework/CommonManager.h"
#include "game/framework/Constant.h"
#include "game/framework/DateTimeServer.h"
#include "game/framework/ScreenFade.h"
#include "game/framework/ScreenManager.h"
#include "game/framework/seams/AnalyticsEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"
#include "game/framework/seams/ILoginBonus.h"
#include "game/gameplay/PlayerManager.h"
#include "game/gameplay/player/PlayerDialogs.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/util/Log.h"

namespace game {
namespace {

bool Open(const CommonManager::DialogRequest& request) {
    if (CommonManager::OpenDialog(request)) {
        return true;
    }
    engine::Log::Error("tutorial: dialog " + std::to_string(request.dialogNo) +
                       " could not be opened; step passed");
    return false;
}

void ToHome() {
    if (ScreenManager::IsExist()) {
        ScreenManager::Instance()->Change(ScreenState::Home, Transition::Fade, TutorialScript::kHomeFade,
                                          false);
    }
}

ScreenFade* Fade() {
    engine::GameObject* object = engine::GameObject::FindWithTag(ScreenManager::ScreenFadeTag, true);
    return object ? object->GetComponent<ScreenFade>() : nullptr;
}

// Kept apart from the fade so that IsInputBlocked can answer even when no fade object is found.
bool blocked = false;

} // namespace

// A plain switch, not a counter: one call with false lifts the block however many calls with true
// came before.
void TutorialScript::BlockInput(bool block) {
    blocked = block;
    if (ScreenFade* fade = Fade()) {
        fade->SetBlock(block);
    }
}

bool TutorialScript::IsInputBlocked() {
    return blocked;
}

bool TutorialScript::IsNextTutorial(Tutorial step) {
    return PlayerManager::GetTutorialProgress() == step;
}

// Adds one to the stored step, so the Tutorial values must be consecutive and in playing order.
// TutorialStart does nothing for a value it has no case for.
void TutorialScript::TutorialNext() {
    PlayerManager::SaveTutorialProgress(
        static_cast<Tutorial>(static_cast<int>(PlayerManager::GetTutorialProgress()) + 1));
}

void TutorialScript::TutorialFinish() {
    PlayerManager::SaveTutorialFinish();
    GameServices::Get<IAnalyticsDispatch>().Send(AnalyticsEvents::TutorialComplete, nlohmann::json::object());
}

void TutorialScript::Later(float seconds, void (*step)()) {
    // The owner is the program-wide token, not an object of the current screen. The step is a
    // plain function pointer, so only lambdas without captures can be passed.
    engine::TweenManager::Default().DelayedCall(engine::Owner(GameServices::ProgramToken()), seconds, step);
}

void TutorialScript::TutorialStart(Tutorial step) {
    switch (step) {
    case Tutorial::NameChange:
        StartNameChange();
        break;
    case Tutorial::NewMessage:
        StartNewMessage();
        break;
    case Tutorial::MessageSend:
        StartMessageSend();
        break;
    case Tutorial::HomeHelp:
        StartHomeHelp();
        break;
    case Tutorial::End:
        StartEnd();
        break;
    }
}

void TutorialScript::StartNameChange() {
    CommonManager::ShowNameChangeDialog([] {
        // Progress is saved before the delay, so it is kept even if the delayed start never comes
        // to run.
        TutorialNext();
        Later(kNextDelay, [] { TutorialStart(Tutorial::NewMessage); });
    });
}

void TutorialScript::StartNewMessage() {
    BlockInput(true);
    Later(kBlockSeconds, [] {
        // The block has to be lifted before the dialog opens, or the fade would catch the tap on
        // its button.
        BlockInput(false);
        CommonManager::DialogRequest request;
        request.dialogNo = PlayerDialogs::kTutorialReleaseCharacter;
        request.center = [](const CommonManager::Closer& close) {
            // Progress moves once on either path: here on the tap, or below when there is no
            // dialog to tap.
            TutorialNext();
            close(nullptr, false);
        };
        if (!Open(request)) {
            TutorialNext();
        }
    });
}

void TutorialScript::StartMessageSend() {
    // Moved on before the dialog opens, unlike the other steps, so the stored progress already
    // stands at the next step when ToHome changes the screen.
    TutorialNext();
    CommonManager::DialogRequest request;
    request.dialogNo = PlayerDialogs::kConfirmLoveGauge;
    request.center = [](const CommonManager::Closer& close) {
        // Blocks further taps from the moment the button is pressed until the dialog has closed;
        // the follow-up action lifts the block just before going home.
        BlockInput(true);
        close(
            [] {
                BlockInput(false);
                ToHome();
            },
            true);
    };
    if (!Open(request)) {
        ToHome();
    }
}

void TutorialScript::StartHomeHelp() {
    BlockInput(true);
    Later(kBlockSeconds, [] {
        BlockInput(false);
        // Used both as the help's closed action and as the fallback below. ShowHomeHelpDialog does
        // not call it when it returns false, so the step is passed only once.
        auto next = [] {
            TutorialNext();
            Later(kNextDelay, [] { TutorialStart(Tutorial::End); });
        };
        if (!PlayerDialogs::ShowHomeHelpDialog(next)) {
            engine::Log::Error("tutorial: the heart help could not be opened; step passed");
            next();
        }
    });
}

void TutorialScript::StartEnd() {
    // The finish and the sale are stored before the dialog is tried, so neither depends on it
    // opening. The login bonus hangs on the dialog's button and is shown only if it is due.
    TutorialFinish();
    CommonManager::SetTimeSaleEndHour(Constant::TimeSalePeriodHour, Constant::TimeSaleType::PrologueFinish);
    CommonManager::DialogRequest request;
    request.dialogNo = PlayerDialogs::kTutorialEnd;
    request.center = [](const CommonManager::Closer& close) {
        close(
            [] {
                ILoginBonus& bonus = GameServices::Get<ILoginBonus>();
                if (bonus.CanShow()) {
                    bonus.Show(nullptr);
                }
            },
            false);
    };
    Open(request);
}

} // namespace game
