/*
 * Makes the screen and widget components known to the component factory under fixed names, after
 * the engine's UI components. Call it before building anything that looks these names up.
 */
#include "game/framework/ScreenComponents.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/ui/UIComponents.h"
#include "game/framework/ArrowHand.h"
#include "game/framework/BaseButton.h"
#include "game/framework/Connecting.h"
#include "game/framework/LoadingAnimation.h"
#include "game/framework/ResolutionManager.h"
#include "game/framework/ScreenBase.h"
#include "game/framework/ScreenFade.h"
#include "game/framework/Screens.h"
#include "game/framework/ScrollContent.h"
#include "game/framework/ScrollViewCommon.h"
#include "game/framework/Scroller.h"
#include "game/framework/TapEffect.h"
#include "game/framework/TapHeart.h"

namespace game {

void ScreenComponents::RegisterAll() {
    engine::UIComponents::RegisterAll();
    // One name stands for the whole group: "ScreenBase" is registered first below, so finding it
    // means an earlier call has done the rest. A new type belongs after this check, and
    // registering "ScreenBase" elsewhere beforehand would make this method skip the others.
    if (engine::ComponentFactory::IsRegistered("ScreenBase")) {
        return;
    }
    // The string is the lookup key and is independent of the class name, so renaming a class need
    // not change it.
    engine::ComponentFactory::Register<ScreenBase>("ScreenBase");
    engine::ComponentFactory::Register<ScreenFade>("ScreenFade");
    engine::ComponentFactory::Register<Screens>("Screens");
    engine::ComponentFactory::Register<BaseButton>("BaseButton");
    engine::ComponentFactory::Register<Connecting>("Connecting");
    engine::ComponentFactory::Register<LoadingAnimation>("LoadingAnimation");
    engine::ComponentFactory::Register<ResolutionManager>("ResolutionManager");
    engine::ComponentFactory::Register<ArrowHand>("ArrowHand");
    engine::ComponentFactory::Register<TapHeart>("TapHeart");
    engine::ComponentFactory::Register<TapEffect>("TapEffect");
    engine::ComponentFactory::Register<Scroller>("Scroller");
    engine::ComponentFactory::Register<ScrollContent>("ScrollContent");
    engine::ComponentFactory::Register<ScrollViewCommon>("ScrollViewCommon");
}

} // namespace game
