#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "game/framework/Dialog.h"
#include "game/framework/DialogDefinitions.h"
#include "game/framework/DialogsJson.h"

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
struct Sprite;
class SpriteAtlas;
} // namespace engine

namespace game {

class CustomDialogManager;
class BaseButton;

// The data-driven dialog builder. One class, two roles: the persistent
// singleton holds the definitions store (DialogDefinitions: definitions and
// per-skeleton defaults) and the parameter table; the component on every
// dialog skeleton knows the skeleton's parts and builds the dialog into them.
//
//   auto* dialog = DialogManager::Instance()->CreateDialog(Dialog::Name::GoToTitle, nullptr);
//   if (dialog) {
//       dialog->AddAction(nullptr, [dialog] { dialog->HideDialog(nullptr, false); },
//                         [dialog] { dialog->HideDialog(CommonManager::TitleBack, false); }, nullptr);
//   }
class DialogManager : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* TemplateDirectory = "Prefabs/Dialog/";
    static constexpr float lineSpace = 1.4f;
    static constexpr const char* DialogCanvasTag = "DialogCanvas";
    static constexpr double TapSpanMilliSec = 100.0;

    // Where sprites and atlases come from; by default the asset lookup
    // (FileManager).
    struct SpriteSource {
        std::function<std::shared_ptr<engine::Sprite>(const std::string& path)> spriteFromFile;
        std::function<std::shared_ptr<engine::SpriteAtlas>(const std::string& path)> spriteAtlas;
    };
    static void SetSpriteSource(SpriteSource source);
    // Plays the tab taps' one-shot effect; by default the sound player (AudioManager).
    static void SetSoundPlayer(std::function<void(const std::string& path)> player);
    // The debug gate (IDebugGate): shows the debug label and paging buttons.
    static bool IsDebugBuild();

    // The builder singleton: made on first use with every definition file and
    // the defaults loaded, kept across scene loads.
    static DialogManager* Instance();

    void LoadDialogInfos();
    void DebugDialogJsonLoad(DialogsJson dialogsJson);

    // Opens a dialog under parent (null: the canvas tagged "DialogCanvas").
    // Null, and nothing made, when the dialog has no definition.
    CustomDialogManager* CreateDialog(Dialog::Name dialogID, engine::GameObject* parent = nullptr);

    // Binds actions to the standard buttons (a null action is skipped):
    // centre to "CenterInDialog", else "CenterInDialogGray", else
    // "BigCenterInDialog"; left "LeftInDialog"; right "RightInDialog"; close
    // the bottom close button. A binding adds to earlier ones and does not
    // close the dialog. A button the definition lacks is logged and skipped.
    void AddAction(std::function<void()> actionCenter, std::function<void()> actionLeft,
                   std::function<void()> actionRight, std::function<void()> actionClose);

    // Parts of a built dialog. Openers fill texts and images through GetText
    // and GetImage, which stay right when children are moved or added.
    engine::Text* TxtTitle() const { return _txtTitle.Get(); }
    engine::GameObject* ImgDialogBase() const { return _imgDialogBase.Get(); }
    engine::GameObject* Texts() const { return _texts.Get(); }
    engine::GameObject* Images() const { return _images.Get(); }
    engine::GameObject* Buttons() const { return _buttons.Get(); }
    BaseButton* BtnClose() const { return _btnClose.Get(); }
    engine::GameObject* Tabs() const { return _tabs.Get(); }
    engine::GameObject* TabButtons() const { return _tabButtons.Get(); }
    engine::RectTransform* TransDialog() const { return _rtDialog.Get(); }
    engine::Image* ImgBg() const { return _imgBg.Get(); }
    Dialog::Name DialogName() const { return _dialogName; }

    // The i-th built text of the body, by its name "Text{i}", found below
    // Texts wherever an opener has moved it (text groups), else anywhere in
    // the dialog outside the tabs. Null when there is none.
    engine::Text* GetText(int index) const;
    // The i-th built text of tab number tabNo (from 1).
    engine::Text* GetTabText(int tabNo, int index) const;
    // The i-th built image of the body, by its name "Image{i}" below Images
    // (else the i-th child of Images).
    engine::Image* GetImage(int index) const;
    // The button named by its "PositionType" (a direct child of Buttons).
    BaseButton* GetButton(const std::string& positionType) const;

    // Some dialog is open: the object tagged "DialogCanvas" has a child.
    static bool IsExistDialog();
    // The scroll-view template TemplateDirectory + templateName under parent.
    engine::GameObject* AddScrollView(engine::GameObject* parent, const std::string& templateName);
    // Selects a tab as its button does, without the sound.
    void ShowTabView(int tabNo);
    int SelectedTab() const { return selectedTab_; }
    // The close fade of dialogs made from their own templates.
    static void RunEndAnimation(engine::GameObject* dialog, std::function<void()> finishAction);

    // Singleton tables.
    const nlohmann::json& DialogInfos() const { return definitions_.Infos(); }
    const nlohmann::json& DialogSettings() const { return definitions_.Settings(); }
    std::map<std::string, std::any>& HashParams() { return _hashParams; }
    bool HasDefinition(Dialog::Name dialogID) const;

    // True from the start of the closing animation.
    bool IsClosing() const { return closing_; }

    void BindFields(engine::FieldBinder& binder) override;

protected:
    void startAnimation();
    // Runs the closing animation; finishAction runs once the body has left,
    // then the object is destroyed. A second call while closing adds its
    // action to the same close, so every finish action runs exactly once.
    void endAnimation(std::function<void()> finishAction, bool isFinishActionShowDialog);

    Dialog::Name _dialogName = Dialog::Name::DebugModeSwitch;
    // The definitions store (meaningful on the singleton).
    DialogDefinitions definitions_;
    std::map<std::string, std::any> _hashParams;
    engine::Handle<engine::Image> _imgBg;
    engine::Tween _tweener;
    engine::Handle<engine::Text> _txtTitle;
    engine::Handle<engine::GameObject> _imgDialogBase;
    engine::Handle<engine::GameObject> _texts;
    engine::Handle<engine::GameObject> _images;
    engine::Handle<engine::GameObject> _buttons;
    engine::Handle<BaseButton> _btnClose;
    engine::Handle<engine::GameObject> _tabs;
    engine::Handle<engine::GameObject> _tabButtons;
    std::string _templateTextTitle;
    std::string _templateText;
    std::string _templateTextGacha;
    std::string _templateTextSystemFont;
    std::string _templateImage;
    std::string _templateButton;
    engine::Handle<engine::Text> _txtDebugDialogID;
    engine::Handle<BaseButton> _btnDebugNextDialog;
    engine::Handle<BaseButton> _btnDebugPrevDialog;
    engine::Handle<engine::RectTransform> _rtDialog;
    engine::Color _colorTabDefault;
    engine::Color _colorTabSelected;

private:
    void SetDialog(const nlohmann::json& info, const nlohmann::json& defaults);
    void SetTitle(const nlohmann::json& info, const nlohmann::json& defaults);
    void SetTexts(const nlohmann::json& entries, engine::GameObject* container,
                  const nlohmann::json& defaults);
    void SetImages(const nlohmann::json& entries, engine::GameObject* container, bool isFirstSibling);
    void SetButtons(const nlohmann::json& entries, engine::GameObject* container,
                    const nlohmann::json& defaults);
    void SetTab(const nlohmann::json& entries, const nlohmann::json& defaults, int firstViewTab);
    void OnTab(int tabNo, engine::Color colorDefault, engine::Color colorSelected);
    void SetTabColor(engine::GameObject* tabButton, engine::Color colorDefault, engine::Color colorSelected);
    void SetCloseButton(bool enabled);
    void SetDebugPaging(engine::GameObject* parent);
    void CloseByButton();
    void KillTweens();
    std::string FontOfTemplate(const std::string& path) const;

    std::vector<engine::Tween> tweens_;
    std::vector<std::function<void()>> finishActions_;
    engine::Color overlayColorAtClose_;
    engine::Tween overlayCloseTween_;
    bool closing_ = false;
    int selectedTab_ = 0;
};

} // namespace game
