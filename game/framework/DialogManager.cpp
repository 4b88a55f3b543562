/*
 * Builds dialogs from JSON definitions, animates their opening and closing, and gives openers
 * access to their texts, images and buttons. The class plays two parts: the singleton from
 * Instance holds the loaded definitions, while each dialog is a further instance sitting on an
 * instantiated skeleton. CreateDialog finds the definition, makes the skeleton, lets SetDialog
 * fill it part by part, then starts the opening. Parts are named by index or position type, and
 * the getters find them again by those names. endAnimation closes a dialog: it destroys the object
 * and then runs the queued follow-up actions.
 */
#include "game/framework/DialogManager.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tween/TweenProperty.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/util/Log.h"
#include "game/framework/AudioManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/BuiltInText.h"
#include "game/framework/Common.h"
#include "game/framework/CustomDialogManager.h"
#include "game/framework/DialogComponents.h"
#include "game/framework/DialogDefinition.h"
#include "game/framework/FileManager.h"
#include "game/framework/NotificationCenter.h"
#include "game/framework/StringExtension.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IDebugGate.h"

#include "engine/ui/Canvas.h"

#include <array>
#include <typeindex>
#include <utility>

namespace game {
namespace {

using nlohmann::json;
using D = DialogDefinition;

// Durations are in seconds and offsets in local units along y. The template duration belongs to
// RunEndAnimation, the others to startAnimation and endAnimation.
constexpr float kOpenSeconds = 0.15f;
constexpr float kCloseSeconds = 0.2f;
constexpr float kTemplateCloseSeconds = 0.25f;
constexpr float kOpenOffset = 300.0f;
constexpr float kCloseOffset = 1500.0f;
// Every channel is 63/255, about 0.247, alpha included, so the overlay ends as a dark tint at a
// quarter opacity.
const engine::Color kOverlayShown{63.0f / 255.0f, 63.0f / 255.0f, 63.0f / 255.0f, 63.0f / 255.0f};
const engine::Color kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};

// A function-local static is built on first use and returned by reference, which lets
// SetSpriteSource overwrite it. The default lambdas reach for FileManager only when a sprite is
// asked for, not when the source is set up.
DialogManager::SpriteSource& Source() {
    static DialogManager::SpriteSource source{
        [](const std::string& path) { return FileManager::Instance()->GetSpriteFromFile(path, 0.5f, 0.5f); },
        [](const std::string& path) { return FileManager::Instance()->GetSpriteAtlas(path); }};
    return source;
}

bool IsDebugBuild() {
    return GameServices::Get<IDebugGate>().IsDebugBuild();
}

// Empty until SetSoundPlayer stores something. While it is empty, PlaySEOneShot goes to
// AudioManager.
std::function<void(const std::string&)>& SoundPlayer() {
    static std::function<void(const std::string&)> player;
    return player;
}

// A one-shot effect that cuts one still playing.
void PlaySEOneShot(const std::string& path) {
    if (SoundPlayer()) {
        SoundPlayer()(path);
        return;
    }
    AudioManager::Instance()->PlaySEOneShot(path, nullptr, true);
}

// A button kind of the defaults file; anything else is Normal.
ButtonType ButtonTypeFromName(const std::string& name) {
    return EnumFromName<ButtonType>(name).value_or(ButtonType::Normal);
}

// A sprite by name in an atlas, or a sprite path when the atlas is empty.
std::shared_ptr<engine::Sprite> FindSprite(const std::string& atlasPath, const std::string& name) {
    // Either function of a replaced source may be empty, so each is tested before the call, and a
    // missing one yields no sprite just like a failed lookup.
    if (atlasPath.empty()) {
        return Source().spriteFromFile ? Source().spriteFromFile(name) : nullptr;
    }
    std::shared_ptr<engine::SpriteAtlas> atlas =
        Source().spriteAtlas ? Source().spriteAtlas(atlasPath) : nullptr;
    return atlas ? atlas->GetSprite(name) : nullptr;
}

// Replaces the first "{0}" only, the 3 being the length of that placeholder: "tab{0}Content" with
// 2 gives "tab2Content". Text without a placeholder comes back unchanged.
std::string Format(const char* format, int number) {
    std::string text = format;
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, std::to_string(number));
    }
    return text;
}

void SetLocal(engine::GameObject* object, engine::Vector2 position) {
    if (engine::RectTransform* rt = engine::RectTransform::Of(object)) {
        rt->SetLocalPosition(position);
    } else {
        object->GetTransform().SetLocalPosition(position);
    }
}

// Width and height are set one axis at a time. An object without a RectTransform has no size to
// set and is left alone.
void SetSize(engine::GameObject* object, engine::Vector2 size) {
    if (engine::RectTransform* rt = engine::RectTransform::Of(object)) {
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
    }
}

const std::array<std::pair<const char*, engine::TextAnchor>, 9> kAnchors{{
    {"UpperLeft", engine::TextAnchor::UpperLeft},
    {"UpperCenter", engine::TextAnchor::UpperCenter},
    {"UpperRight", engine::TextAnchor::UpperRight},
    {"MiddleLeft", engine::TextAnchor::MiddleLeft},
    {"MiddleCenter", engine::TextAnchor::MiddleCenter},
    {"MiddleRight", engine::TextAnchor::MiddleRight},
    {"LowerLeft", engine::TextAnchor::LowerLeft},
    {"LowerCenter", engine::TextAnchor::LowerCenter},
    {"LowerRight", engine::TextAnchor::LowerRight},
}};

// Matching is exact and case-sensitive. An unknown or empty name gives nullopt, and the callers
// then keep the alignment the template came with.
std::optional<engine::TextAnchor> AnchorFromName(const std::string& name) {
    for (const auto& [text, anchor] : kAnchors) {
        if (name == text) {
            return anchor;
        }
    }
    return std::nullopt;
}

// A descendant named name, not looking into the subtree skip.
engine::GameObject* FindOutside(engine::GameObject* root, const std::string& name,
                                const engine::GameObject* skip) {
    // Depth first: a child is compared before its own descendants are searched, and the first
    // match wins. Objects already marked for destruction are passed over together with everything
    // below them.
    for (engine::GameObject* child : root->Children()) {
        if (child == skip || child->IsDestroying()) {
            continue;
        }
        if (child->Name() == name) {
            return child;
        }
        if (engine::GameObject* found = FindOutside(child, name, skip)) {
            return found;
        }
    }
    return nullptr;
}

// Accepts a null parent, so callers can hand over the Get() of an unbound field without testing it
// first.
engine::GameObject* DirectChild(engine::GameObject* parent, const std::string& name) {
    if (!parent) {
        return nullptr;
    }
    for (engine::GameObject* child : parent->Children()) {
        if (child->Name() == name && !child->IsDestroying()) {
            return child;
        }
    }
    return nullptr;
}

float LocalY(const engine::RectTransform& rt) {
    return rt.GetTransform().LocalPosition().y;
}

// Reads x afresh on each write, so a y tween leaves the horizontal position as it finds it.
void SetLocalY(engine::RectTransform& rt, float y) {
    rt.SetLocalPosition({rt.GetTransform().LocalPosition().x, y});
}

engine::Tween MoveLocalY(engine::RectTransform* rt, float to, float seconds) {
    return engine::TweenProperty(rt, &LocalY, &SetLocalY, to, seconds);
}

} // namespace

void DialogManager::SetSpriteSource(SpriteSource source) {
    Source() = std::move(source);
}

void DialogManager::SetSoundPlayer(std::function<void(const std::string& path)> player) {
    SoundPlayer() = std::move(player);
}

bool DialogManager::IsDebugBuild() {
    return game::IsDebugBuild();
}

// The registry is asked first, so the object is made once and later calls return the same one.
// RegisterAll runs here because CreateDialog starts with Instance, which puts the registration
// ahead of the first skeleton it instantiates. The object is kept across scene changes, and the
// definitions with it.
DialogManager* DialogManager::Instance() {
    if (engine::Component* existing = engine::SingletonRegistry::Find(typeid(DialogManager))) {
        return static_cast<DialogManager*>(existing);
    }
    DialogComponents::RegisterAll();
    engine::GameObject* object = engine::GameObject::Create("DialogManager");
    engine::SceneManager::DontDestroyOnLoad(object);
    DialogManager* instance = object->AddComponentWith<DialogManager>(
        [](DialogManager& self) { engine::SingletonRegistry::Set(typeid(DialogManager), &self); });
    instance->definitions_.LoadAll();
    return instance;
}

// Reads the definition files again but not the defaults, which stay as LoadAll left them.
// Definitions whose key is in none of the files stay in the store too.
void DialogManager::LoadDialogInfos() {
    for (const EnumMember& member : EnumMembers(DialogsJson{})) {
        DebugDialogJsonLoad(static_cast<DialogsJson>(member.value));
    }
}

void DialogManager::DebugDialogJsonLoad(DialogsJson dialogsJson) {
    definitions_.Load(dialogsJson);
}

bool DialogManager::HasDefinition(Dialog::Name dialogID) const {
    return definitions_.Has(dialogID);
}

// Object references go through Bind and the template paths through Value. The tab and debug fields
// are bound with false, and the code that uses them copes with their being null.
void DialogManager::BindFields(engine::FieldBinder& b) {
    b.Bind("_imgBg", _imgBg);
    b.Bind("_txtTitle", _txtTitle);
    b.Bind("_imgDialogBase", _imgDialogBase);
    b.Bind("_texts", _texts);
    b.Bind("_images", _images);
    b.Bind("_buttons", _buttons);
    b.Bind("_btnClose", _btnClose);
    b.Bind("_tabs", _tabs, false);
    b.Bind("_tabButtons", _tabButtons, false);
    b.Value("_templateTextTitle", _templateTextTitle);
    b.Value("_templateText", _templateText);
    b.Value("_templateTextGacha", _templateTextGacha);
    b.Value("_templateTextSystemFont", _templateTextSystemFont);
    b.Value("_templateImage", _templateImage);
    b.Value("_templateButton", _templateButton);
    b.Bind("_txtDebugDialogID", _txtDebugDialogID, false);
    b.Bind("_btnDebugNextDialog", _btnDebugNextDialog, false);
    b.Bind("_btnDebugPrevDialog", _btnDebugPrevDialog, false);
    b.Bind("_rtDialog", _rtDialog);
}

// Returns null when there is no definition, the skeleton cannot be made or it carries no
// CustomDialogManager. A missing canvas alone only logs a warning, and the dialog is then made
// without a parent.
CustomDialogManager* DialogManager::CreateDialog(Dialog::Name dialogID, engine::GameObject* parent) {
    DialogManager* store = Instance();
    if (!store->HasDefinition(dialogID)) {
        return nullptr;
    }
    const std::string key = EnumToName(dialogID);
    // A reference into the singleton's store, not a copy, so the definitions must not be reloaded
    // while this dialog is being built.
    const json& info = store->definitions_.Of(dialogID);
    if (!parent) {
        if (engine::Canvas* canvas = Common::GetActiveSceneCanvas(DialogCanvasTag)) {
            parent = canvas->GetGameObject();
        }
    }
    if (!parent) {
        engine::Log::Warning("Dialog " + key + ": no canvas tagged \"" + std::string(DialogCanvasTag) +
                             "\"; it is made outside any canvas");
    }
    const std::string basePrefab = D::Text(info, "BasePrefab");
    engine::GameObject* object = engine::Templates::Instantiate(TemplateDirectory + basePrefab, parent);
    if (!object) {
        engine::Log::Error("Dialog " + key + ": skeleton '" + basePrefab + "' could not be made");
        return nullptr;
    }
    auto* dialog = object->GetComponent<CustomDialogManager>();
    if (!dialog) {
        engine::Log::Error("Dialog " + key + ": skeleton '" + basePrefab + "' has no CustomDialogManager");
        // The skeleton already exists at this point, so it has to be destroyed here or it would
        // stay on the canvas.
        engine::Destroy(object);
        return nullptr;
    }
    // Must be set before SetDialog, which uses it for the debug label, the error messages and the
    // number passed to SetCustomDialog.
    dialog->_dialogName = dialogID;
    dialog->SetDialog(info, store->definitions_.DefaultsOf(basePrefab));
    dialog->SetDebugPaging(parent);
    // Comes last because it moves the dialog and its close button away from their places and needs
    // their final positions to animate back to.
    dialog->startAnimation();
    return dialog;
}

// Fills the skeleton from the definition, with the defaults filling gaps in titles, texts, buttons
// and tabs. A missing list reads as empty and adds nothing.
void DialogManager::SetDialog(const json& info, const json& defaults) {
    const int number = static_cast<int>(_dialogName);
    if (_txtDebugDialogID) {
        _txtDebugDialogID->SetText("No. " + std::to_string(number) + ":" + EnumToName(_dialogName));
    }
    SetTitle(info, defaults);
    SetTexts(D::List(info, "Texts"), _texts.Get(), defaults);
    SetImages(D::List(info, "Images"), _images.Get(), false);
    SetButtons(D::List(info, "Buttons"), _buttons.Get(), defaults);
    // Without a "Tabs" entry, SetTab is not called at all and the skeleton's tab objects keep the
    // state they came with.
    if (D::Has(info, "Tabs") && _tabs && _tabButtons) {
        SetTab(D::List(info, "Tabs"), defaults, 1);
    }
    SetCloseButton(D::Flag(info, "EnableBottomCenterCloseButton"));
    // The derived class gets its turn after all the common parts exist, so it can look them up
    // with GetText, GetButton and the like.
    if (auto* custom = dynamic_cast<CustomDialogManager*>(this)) {
        custom->SetCustomDialog(number, info, defaults);
    }
}

void DialogManager::SetTitle(const json& info, const json& defaults) {
    if (!_txtTitle) {
        return;
    }
    const json& title = D::Child(info, "Title");
    const json& defaultTitle = D::Child(defaults, "Title");
    const std::string font = FontOfTemplate(_templateTextTitle);
    if (!font.empty()) {
        _txtTitle->SetFont(font);
    }
    _txtTitle->SetText(D::Text(title, "Name"));
    _txtTitle->SetColor(
        StringExtension::ToColor(D::ColorCode(D::Text(title, "Color"), D::Text(defaultTitle, "Color"))));
    // 0 stands for "not given": an entry without FontSize takes the default, so with a default of
    // 30 the title is set at 30.
    const int size = D::Integer(title, "FontSize");
    _txtTitle->SetFontSize(size != 0 ? size : D::Integer(defaultTitle, "FontSize"));
}

// Reads the font out of a template's JSON without instantiating it: the first component of type
// "Text" decides. The cache is static and so shared by all dialogs.
std::string DialogManager::FontOfTemplate(const std::string& path) const {
    static std::map<std::string, std::string> cache;
    if (path.empty()) {
        return {};
    }
    if (auto it = cache.find(path); it != cache.end()) {
        return it->second;
    }
    std::string font;
    const json node = engine::Resources::LoadJson(path);
    for (const json& component : D::List(node, "components")) {
        if (D::Text(component, "type") == "Text") {
            font = D::Text(component, "font");
            break;
        }
    }
    // An empty result is stored as well, so a template without a font is read only once. Callers
    // take "" to mean that the current font stays.
    return cache[path] = font;
}

void DialogManager::SetTexts(const json& entries, engine::GameObject* container, const json& defaults) {
    if (!container) {
        return;
    }
    const json& defaultText = D::Child(defaults, "Text");
    const int defaultSize = D::Integer(defaultText, "FontSize");
    const std::string defaultColor = D::Text(defaultText, "Color");
    int counter = 0;
    for (const json& entry : entries) {
        engine::GameObject* object = engine::Templates::Instantiate(_templateText, container);
        engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        if (!text) {
            engine::Log::Error("Dialog " + EnumToName(_dialogName) + ": text template '" + _templateText +
                               "' makes no text");
            // A failed entry still uses up its number, so the entry at index 2 is named Text2 even
            // when the one before it could not be made.
            ++counter;
            continue;
        }
        // Only these two names change the font; with any other value the text keeps the font of
        // its template.
        const std::string fontPrefab = D::Text(entry, "FontPrefab");
        std::string font;
        if (fontPrefab == "TextTitle") {
            font = FontOfTemplate(_templateTextTitle);
        } else if (fontPrefab == "TextGacha") {
            font = FontOfTemplate(_templateTextGacha);
        }
        if (!font.empty()) {
            text->SetFont(font);
        }
        object->SetName("Text" + std::to_string(counter));
        text->SetText(D::Text(entry, "Name"));
        // First the general spacing, then the entry's own further down. That later test asks
        // whether the key exists, not whether it is non-zero, so an explicit LineSpacing of 0
        // takes effect.
        text->SetLineSpacing(lineSpace);
        if (auto anchor = AnchorFromName(D::Text(entry, "TextAnchor"))) {
            text->SetAlignment(*anchor);
        }
        SetLocal(object, {D::Number(entry, "PosX"), D::Number(entry, "PosY")});
        text->SetColor(StringExtension::ToColor(D::ColorCode(D::Text(entry, "Color"), defaultColor)));
        const int size = D::Integer(entry, "FontSize");
        text->SetFontSize(size != 0 ? size : defaultSize);
        if (D::Has(entry, "LineSpacing")) {
            text->SetLineSpacing(D::Number(entry, "LineSpacing"));
        }
        ++counter;
    }
}

// Builds one image per entry and names it by index. SetDialog, SetTab and SetButtons all use it
// with different containers, and the numbering starts at Image0 in each call.
void DialogManager::SetImages(const json& entries, engine::GameObject* container, bool isFirstSibling) {
    if (!container) {
        return;
    }
    int counter = 0;
    for (const json& entry : entries) {
        engine::GameObject* object = engine::Templates::Instantiate(_templateImage, container);
        engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
        if (!image) {
            engine::Log::Error("Dialog " + EnumToName(_dialogName) + ": image template '" + _templateImage +
                               "' makes no image");
            continue;
        }
        // The counter moves on only for images that were made, so the names in a container run
        // without gaps.
        object->SetName("Image" + std::to_string(counter++));
        // Each new image goes in front of its siblings, so the entries A, B end up in the order B,
        // A, ahead of the children the container already had.
        if (isFirstSibling) {
            object->SetAsFirstSibling();
        }
        const std::string fileName = D::Text(entry, "FileName");
        engine::Log::Info("SetImages:FileName" + fileName);
        // Without a file name the template's own sprite stays. A name that cannot be resolved
        // hides the whole image instead of showing the template's picture.
        if (!fileName.empty()) {
            if (auto sprite = FindSprite(D::Text(entry, "SpriteAtlas"), fileName)) {
                image->SetSprite(sprite);
            } else {
                object->SetActive(false);
            }
        }
        if (D::Has(entry, "Color")) {
            image->SetColor(StringExtension::ToColor("#" + D::Text(entry, "Color")));
        }
        // The keys are lower case here, while button entries use "X" and "Y". Without a Size the
        // sprite's native size is used, which is why the sprite has to be set first.
        if (auto size = D::Pair(entry, "Size", "x", "y")) {
            SetSize(object, *size);
        } else {
            image->SetNativeSize();
        }
        // Width overrides whatever was chosen above. Height is read along with it and counts as 0
        // when absent, so the two belong together in an entry.
        if (D::Has(entry, "Width")) {
            SetSize(object, {D::Number(entry, "Width"), D::Number(entry, "Height")});
        }
        // Unlike a button, an image does not fall back to the template's scale: a missing Scale is
        // applied as 0, so image entries need to state one.
        object->GetTransform().SetLocalScale(D::Scale(entry));
        SetLocal(object, {D::Number(entry, "PosX"), D::Number(entry, "PosY")});
    }
}

// Builds one button per entry. Its PositionType serves both as the key into the defaults and as
// the object name GetButton searches for.
void DialogManager::SetButtons(const json& entries, engine::GameObject* container, const json& defaults) {
    if (!container) {
        return;
    }
    const json& defaultButtons = D::Child(defaults, "Buttons");
    for (const json& entry : entries) {
        engine::GameObject* object = engine::Templates::Instantiate(_templateButton, container);
        BaseButton* button = object ? object->GetComponent<BaseButton>() : nullptr;
        if (!button) {
            engine::Log::Error("Dialog " + EnumToName(_dialogName) + ": button template '" + _templateButton +
                               "' makes no button");
            continue;
        }
        engine::GameObject* wrapper = object->Find("Wrapper");
        engine::GameObject* labelObject = object->Find("Wrapper/Text");
        engine::Text* label = labelObject ? labelObject->GetComponent<engine::Text>() : nullptr;
        const std::string positionType = D::Text(entry, "PositionType");
        object->SetName(positionType);
        // Null JSON when the defaults do not know this position type. The reads below then give a
        // Normal button, position 0, 0 and no image.
        const json& own = D::Child(defaultButtons, positionType.c_str());
        button->SetType(ButtonTypeFromName(D::Text(own, "BaseButtonType")));
        if (auto size = D::Pair(entry, "Size", "X", "Y")) {
            SetSize(object, *size);
        }
        // The entry's position is taken as a whole or not at all: once it is an object, the
        // default PosX and PosY are not consulted.
        if (auto position = D::Pair(entry, "Position", "X", "Y")) {
            SetLocal(object, *position);
        } else {
            SetLocal(object, {D::Number(own, "PosX"), D::Number(own, "PosY")});
        }
        if (auto scale = D::Pair(entry, "Scale", "X", "Y")) {
            object->GetTransform().SetLocalScale(*scale);
        }
        if (label && D::Has(entry, "TextFontSize")) {
            label->SetFontSize(D::Integer(entry, "TextFontSize"));
        }
        // Placed as first siblings, these images come before the children the wrapper already has.
        // A template without a "Wrapper" takes them directly under the button.
        SetImages(D::List(entry, "Images"), wrapper ? wrapper : object, true);
        engine::Image* face = object->GetComponent<engine::Image>();
        // A transparent button keeps its Image component but loses the sprite and turns fully
        // clear, and its visible content comes from TransparentChild. This branch also means that
        // ImageFileName is ignored.
        if (D::Flag(entry, "IsTransparent")) {
            if (auto* layout = object->GetComponent<engine::HorizontalLayoutGroup>()) {
                if (auto anchor = AnchorFromName(D::Text(entry, "ChildAlignment"))) {
                    layout->childAlignment = *anchor;
                }
                layout->childControlWidth = false;
            }
            if (face) {
                face->SetSprite(nullptr);
                face->SetAlpha(0.0f);
            }
            SetImages(D::List(entry, "TransparentChild"), object, false);
        } else if (!D::Text(entry, "ImageFileName").empty() || !D::Text(own, "ImageFileName").empty()) {
            // Atlas and file name come from the same record and are never mixed. An entry naming a
            // file but no atlas is looked up as a sprite path, even if the defaults name an atlas.
            const json& source = D::Text(entry, "ImageFileName").empty() ? own : entry;
            if (face) {
                face->SetSprite(
                    FindSprite(D::Text(source, "ImageSpriteAtlas"), D::Text(source, "ImageFileName")));
                // Native size is taken from the sprite, so it is applied only when one was found.
                // It then replaces the size set from the entry above.
                if (face->GetSprite()) {
                    face->SetNativeSize();
                }
            }
        }
        if (label) {
            label->SetText(D::Text(entry, "Name"));
        }
    }
}

// Fills the skeleton's numbered tabs, counted from 1: the first entry goes to tab1Content and
// btnTab1. The two colours are stored in the dialog because ShowTabView needs them again on later
// clicks.
void DialogManager::SetTab(const json& entries, const json& defaults, int firstViewTab) {
    const json& tabDefaults = D::Child(defaults, "Tabs");
    _colorTabDefault = StringExtension::ToColor("#" + D::Text(tabDefaults, "ColorDefault"));
    _colorTabSelected = StringExtension::ToColor("#" + D::Text(tabDefaults, "ColorSelected"));
    const int fontSize = D::Integer(tabDefaults, "FontSize");
    int tabNo = 0;
    for (const json& entry : entries) {
        ++tabNo;
        engine::GameObject* content = DirectChild(_tabs.Get(), Format("tab{0}Content", tabNo));
        engine::GameObject* tabButton = DirectChild(_tabButtons.Get(), Format("btnTab{0}", tabNo));
        if (!content || !tabButton) {
            engine::Log::Error("Dialog " + EnumToName(_dialogName) + ": the skeleton has no tab " +
                               std::to_string(tabNo) + "; its entry is skipped");
            // tabNo has already moved on, so the next entry still goes to the tab that matches its
            // place in the list.
            continue;
        }
        if (engine::Button* button = tabButton->GetComponent<engine::Button>()) {
            // A copy for the lambda: tabNo keeps counting, while each button must remember its own
            // number. The handle lets a click do nothing once the dialog is gone.
            const int selected = tabNo;
            engine::Handle<DialogManager> self(this);
            button->OnClick().AddListener(*this, [self, selected] {
                if (self) {
                    PlaySEOneShot("Sounds/se_ui_button1");
                    self->ShowTabView(selected);
                }
            });
            // The button of the open tab is not clickable, and SetTabColor reads that very state
            // to pick the colour, so this has to happen before the call at the end of the loop.
            button->SetInteractable(tabNo != firstViewTab);
        }
        if (engine::GameObject* labelObject = tabButton->Find("Text")) {
            if (auto* label = labelObject->GetComponent<engine::Text>()) {
                label->SetText(D::Text(D::Child(entry, "Title"), "Name"));
                label->SetFontSize(fontSize);
            }
        }
        // Numbering starts again at Text0 in every tab. GetTabText therefore searches one tab
        // only, and GetText leaves the tabs out.
        SetTexts(D::List(entry, "Texts"), content, defaults);
        SetImages(D::List(entry, "Images"), content, false);
        SetButtons(D::List(entry, "Buttons"), content, defaults);
        content->SetActive(tabNo == firstViewTab);
        SetTabColor(tabButton, _colorTabDefault, _colorTabSelected);
    }
    // Tabs of the skeleton that the definition does not fill stay out of sight.
    for (int extra = tabNo + 1;; ++extra) {
        engine::GameObject* content = DirectChild(_tabs.Get(), Format("tab{0}Content", extra));
        engine::GameObject* tabButton = DirectChild(_tabButtons.Get(), Format("btnTab{0}", extra));
        // The search ends at the first number with neither content nor button, so tab numbers must
        // run without gaps. With 2 entries and 4 tabs in the skeleton, 3 and 4 are hidden and the
        // loop stops at 5.
        if (!content && !tabButton) {
            break;
        }
        if (content) {
            content->SetActive(false);
        }
        if (tabButton) {
            tabButton->SetActive(false);
        }
    }
    selectedTab_ = firstViewTab;
}

void DialogManager::SetTabColor(engine::GameObject* tabButton, engine::Color colorDefault,
                                engine::Color colorSelected) {
    engine::Button* button = tabButton->GetComponent<engine::Button>();
    engine::GameObject* labelObject = tabButton->Find("Text");
    engine::Text* label = labelObject ? labelObject->GetComponent<engine::Text>() : nullptr;
    if (button && label) {
        // A clickable button belongs to a tab that is not open and gets the default colour; a
        // blocked one marks the selected tab.
        label->SetColor(button->Interactable() ? colorDefault : colorSelected);
    }
}

// Shows one tab by comparing every child's name with the wanted one, so the others are hidden in
// the same pass. A number without a matching tab hides all contents and leaves all buttons
// clickable.
void DialogManager::OnTab(int tabNo, engine::Color colorDefault, engine::Color colorSelected) {
    if (!_tabs || !_tabButtons) {
        return;
    }
    const std::string contentName = Format("tab{0}Content", tabNo);
    for (engine::GameObject* content : _tabs->Children()) {
        content->SetActive(content->Name() == contentName);
    }
    const std::string buttonName = Format("btnTab{0}", tabNo);
    for (engine::GameObject* tabButton : _tabButtons->Children()) {
        if (engine::Button* button = tabButton->GetComponent<engine::Button>()) {
            // Only the clickable state changes here, not the visibility, so buttons that SetTab
            // hid stay hidden.
            button->SetInteractable(tabButton->Name() != buttonName);
        }
        SetTabColor(tabButton, colorDefault, colorSelected);
    }
    selectedTab_ = tabNo;
}

// Relies on the colours that SetTab stored, so a dialog built without tabs has nothing meaningful
// to pass here.
void DialogManager::ShowTabView(int tabNo) {
    OnTab(tabNo, _colorTabDefault, _colorTabSelected);
}

// The click action is bound even when the button starts hidden, so code that shows it later need
// not bind a close action itself.
void DialogManager::SetCloseButton(bool enabled) {
    if (!_btnClose) {
        return;
    }
    _btnClose->GetGameObject()->SetActive(enabled);
    engine::Handle<DialogManager> self(this);
    _btnClose->OnClick(
        [self] {
            if (self) {
                self->CloseByButton();
            }
        },
        TapSpanMilliSec);
}

// The notification is posted before closing starts, while the dialog object still exists. Its data
// carries the dialog's number under "dialogID".
void DialogManager::CloseByButton() {
    NotificationCenter::Data data{{"dialogID", static_cast<int>(_dialogName)}};
    NotificationCenter::DefaultCenter()->PostNotification(this, "dialogActionCommonClose", data);
    endAnimation(nullptr, false);
}

// Sets up the previous and next buttons that step through dialogs by number. They and the ID label
// are hidden outside debug builds.
void DialogManager::SetDebugPaging(engine::GameObject* parent) {
    const bool debug = IsDebugBuild();
    if (_txtDebugDialogID) {
        _txtDebugDialogID->GetGameObject()->SetActive(debug);
    }
    const int number = static_cast<int>(_dialogName);
    engine::Handle<DialogManager> self(this);
    engine::Handle<engine::GameObject> under(parent);
    auto page = [&](BaseButton* button, int target) {
        if (!button) {
            return;
        }
        // The definitions are asked of the singleton, since LoadAll runs on that instance and not
        // on the dialog. Only the direct neighbour counts: if number + 1 has no definition, the
        // button is hidden and no further number is tried.
        const bool exists = debug && IsEnumMember<Dialog::Name>(target) &&
                            Instance()->HasDefinition(static_cast<Dialog::Name>(target));
        button->GetGameObject()->SetActive(exists);
        if (!exists) {
            return;
        }
        // The click lambda outlives this call, so it holds its own copies: handles to the dialog
        // and its parent, and the target number. Only the outer lambda, used right here, may
        // capture by reference.
        button->OnClick(
            [self, under, target] {
                if (!self) {
                    return;
                }
                // The neighbour is made before this dialog starts to close, so both are under the
                // parent while one slides out and the other in.
                Instance()->CreateDialog(static_cast<Dialog::Name>(target), under.Get());
                self->endAnimation(nullptr, false);
            },
            TapSpanMilliSec);
    };
    page(_btnDebugNextDialog.Get(), number + 1);
    page(_btnDebugPrevDialog.Get(), number - 1);
}

// Binds the opener's actions to the standard buttons. An empty action leaves the button's present
// binding alone, so passing none for close keeps CloseByButton.
void DialogManager::AddAction(std::function<void()> actionCenter, std::function<void()> actionLeft,
                              std::function<void()> actionRight, std::function<void()> actionClose) {
    auto bind = [this](BaseButton* button, std::function<void()> action, const char* which) {
        if (!action) {
            return;
        }
        if (!button) {
            engine::Log::Warning("Dialog " + EnumToName(_dialogName) + " has no " + which +
                                 " button; its action is not bound");
            return;
        }
        button->OnClick(std::move(action), TapSpanMilliSec);
    };
    // The centre button can go by three names, tried in this order; the first one present gets the
    // action.
    BaseButton* center = GetButton("CenterInDialog");
    if (!center) {
        center = GetButton("CenterInDialogGray");
    }
    if (!center) {
        center = GetButton("BigCenterInDialog");
    }
    bind(center, std::move(actionCenter), "centre");
    bind(GetButton("LeftInDialog"), std::move(actionLeft), "left");
    bind(GetButton("RightInDialog"), std::move(actionRight), "right");
    bind(_btnClose.Get(), std::move(actionClose), "close");
}

// Looks in the text container first, then in the rest of the dialog apart from the tabs, whose
// texts reuse the same names. Null when there is no such object or it has no Text.
engine::Text* DialogManager::GetText(int index) const {
    const std::string name = "Text" + std::to_string(index);
    engine::GameObject* found = nullptr;
    if (_texts) {
        found = _texts->FindDeep(name);
    }
    if (!found && GetGameObject()) {
        found = FindOutside(GetGameObject(), name, _tabs.Get());
    }
    return found ? found->GetComponent<engine::Text>() : nullptr;
}

// Tabs count from 1 and texts from 0, so (2, 0) is the first text of the second tab. The tab need
// not be the visible one.
engine::Text* DialogManager::GetTabText(int tabNo, int index) const {
    engine::GameObject* content = DirectChild(_tabs.Get(), Format("tab{0}Content", tabNo));
    engine::GameObject* found = content ? content->FindDeep("Text" + std::to_string(index)) : nullptr;
    return found ? found->GetComponent<engine::Text>() : nullptr;
}

engine::Image* DialogManager::GetImage(int index) const {
    if (!_images || index < 0) {
        return nullptr;
    }
    // By its built name first, so pictures an opener adds do not shift the others.
    if (engine::GameObject* named = _images->FindDeep("Image" + std::to_string(index))) {
        return named->GetComponent<engine::Image>();
    }
    // The fallback goes by place among the children, for pictures that do not carry a built name.
    // The bound is checked first because GetChild is given the index directly.
    if (static_cast<std::size_t>(index) >= _images->ChildCount()) {
        return nullptr;
    }
    return _images->GetChild(static_cast<std::size_t>(index))->GetComponent<engine::Image>();
}

// Searches direct children only, so buttons that SetTab built inside a tab are not found here. If
// two entries share a position type, the first is returned.
BaseButton* DialogManager::GetButton(const std::string& positionType) const {
    engine::GameObject* object = DirectChild(_buttons.Get(), positionType);
    return object ? object->GetComponent<BaseButton>() : nullptr;
}

// Counts any child of the tagged canvas, including a dialog still sliding out, because that one is
// destroyed only when its animation ends.
bool DialogManager::IsExistDialog() {
    engine::GameObject* canvas = engine::GameObject::FindWithTag(DialogCanvasTag);
    return canvas && canvas->ChildCount() > 0;
}

engine::GameObject* DialogManager::AddScrollView(engine::GameObject* parent,
                                                 const std::string& templateName) {
    return engine::Templates::Instantiate(TemplateDirectory + templateName, parent);
}

void DialogManager::KillTweens() {
    for (engine::Tween& tween : tweens_) {
        tween.Kill();
    }
    tweens_.clear();
}

// Slides the dialog up into place while the overlay takes on its tint. Skeletons lacking the
// overlay or the dialog body appear without animation.
void DialogManager::startAnimation() {
    if (!_imgBg || !_rtDialog) {
        return;
    }
    engine::GameObject* canvas = engine::GameObject::FindWithTag(DialogCanvasTag);
    // The new dialog is already a child of the canvas, so a count of 1 means it is alone. With
    // others present, the overlay starts from the skeleton's colour instead.
    if (!canvas || canvas->ChildCount() <= 1) {
        _imgBg->SetColor(kClearWhite); // alone on screen: fade in from nothing
    }
    tweens_.push_back(engine::TweenColor(_imgBg.Get(), kOverlayShown, kOpenSeconds));
    const float x = _rtDialog->GetTransform().LocalPosition().x;
    // Starts 300 below and always ends at y 0, whatever y the skeleton had; x is kept.
    _rtDialog->SetLocalPosition({x, -kOpenOffset});
    tweens_.push_back(MoveLocalY(_rtDialog.Get(), 0.0f, kOpenSeconds).SetEase(engine::Ease::OutSine));
    if (_btnClose) {
        if (auto* rt = engine::RectTransform::Of(_btnClose->GetGameObject())) {
            // Unlike the dialog body, the close button returns to its own place: with y at -400 it
            // starts at -700 and rises to -400.
            const engine::Vector2 place = rt->GetTransform().LocalPosition();
            rt->SetLocalPosition({place.x, place.y - kOpenOffset});
            tweens_.push_back(MoveLocalY(rt, place.y, kOpenSeconds).SetEase(engine::Ease::OutSine));
        }
    }
    _tweener = tweens_.back();
}

// Closes the dialog and runs finishAction once it is gone. Calls during the closing only add their
// action to the queue, so the slide is not restarted and each queued action runs at the same
// finish. Pass true when the action opens another dialog, so the overlay does not fade in between.
void DialogManager::endAnimation(std::function<void()> finishAction, bool isFinishActionShowDialog) {
    if (finishAction) {
        finishActions_.push_back(std::move(finishAction));
    }
    if (closing_) {
        // The follow-up opens a dialog: keep the overlay dark after all.
        if (isFinishActionShowDialog && overlayCloseTween_.IsActive()) {
            overlayCloseTween_.Kill();
            if (_imgBg) {
                _imgBg->SetColor(overlayColorAtClose_);
            }
        }
        return;
    }
    closing_ = true;
    // Opening tweens may still be running and would pull the same positions and colour the other
    // way.
    KillTweens();
    engine::Handle<DialogManager> self(this);
    auto finish = [self] {
        if (!self) {
            return;
        }
        // The queue is moved into a local first, so running the actions does not depend on the
        // dialog, whose destruction has been requested by then.
        std::vector<std::function<void()>> actions = std::move(self->finishActions_);
        self->finishActions_.clear();
        engine::Destroy(self->GetGameObject());
        for (auto& action : actions) {
            action();
        }
    };
    // Nothing to slide, so the dialog closes within this call and the actions run before it
    // returns.
    if (!_rtDialog) {
        finish();
        return;
    }
    if (!isFinishActionShowDialog && _imgBg) {
        // The colour is remembered before the fade begins, so that a later call with a follow-up
        // dialog can stop the fade and put it back.
        overlayColorAtClose_ = _imgBg->GetColor();
        overlayCloseTween_ = engine::TweenColor(_imgBg.Get(), kClearWhite, kCloseSeconds);
        tweens_.push_back(overlayCloseTween_);
    }
    if (_btnClose && _btnClose->GetGameObject()->ActiveSelf()) {
        if (auto* rt = engine::RectTransform::Of(_btnClose->GetGameObject())) {
            tweens_.push_back(
                MoveLocalY(rt, rt->GetTransform().LocalPosition().y - kCloseOffset, kCloseSeconds));
        }
    }
    // The end of the slide triggers the finish; the fade and the close button's move last equally
    // long, 0.2 seconds. The body goes to y -1500 itself, while the button moves 1500 down from
    // where it is.
    tweens_.push_back(MoveLocalY(_rtDialog.Get(), -kCloseOffset, kCloseSeconds).OnComplete(finish));
    _tweener = tweens_.back();
}

// Fades out and destroys an object without using any DialogManager state. For a null dialog it
// returns at once and does not run finishAction.
void DialogManager::RunEndAnimation(engine::GameObject* dialog, std::function<void()> finishAction) {
    if (!dialog) {
        return;
    }
    engine::Handle<engine::GameObject> target(dialog);
    auto finish = [target, finishAction = std::move(finishAction)] {
        // The object may have been destroyed by other code during the fade; finishAction runs in
        // either case.
        if (target) {
            engine::Destroy(target.Get());
        }
        if (finishAction) {
            finishAction();
        }
    };
    if (engine::Image* image = dialog->GetComponent<engine::Image>()) {
        engine::TweenColor(image, kClearWhite, kTemplateCloseSeconds);
    }
    engine::CanvasGroup* group = dialog->GetComponent<engine::CanvasGroup>();
    // A group added just now fades at once and ends after 0.25 seconds. One that was already there
    // waits 0.1 first and ends after 0.35, while the image fade takes 0.25.
    const bool added = group == nullptr;
    if (added) {
        group = dialog->AddComponent<engine::CanvasGroup>();
    }
    // The group fade ends last in both cases, so it carries the finish.
    engine::TweenProperty(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 0.0f,
                          kTemplateCloseSeconds)
        .SetDelay(added ? 0.0f : 0.1f)
        .OnComplete(finish);
}

} // namespace game
