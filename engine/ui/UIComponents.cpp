/*
 * Fills UI components from JSON and registers their types by name with the component factory.
 * RegisterAll pairs a name with an Apply function, which casts the component to its type and reads
 * the known keys through ParseEnum and the small Read helpers. A key that is absent leaves the
 * component's value as it was. Problems that are reported go into the error list with the object's
 * path, and reading carries on, so one bad key does not stop the rest. References to other objects
 * are passed on as path strings and not looked up here.
 */
#include "engine/ui/UIComponents.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/assets/JsonValues.h"
#include "engine/assets/Resources.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <array>
#include <string>
#include <utility>

namespace engine {
namespace {

using nlohmann::json;
using Errors = std::vector<std::string>;

// Looks the string up in a name table by exact, case-sensitive match. It returns true only when
// out was written; an absent key gives false without an error, while an unknown name or a value
// that is not a string adds one. As out is untouched on failure, a caller can set a property on
// true, or pass a component's field directly and ignore the result, as ApplyFitter does.
template <typename E, std::size_t N>
bool ParseEnum(const json& j, const char* key, const std::array<std::pair<const char*, E>, N>& names, E& out,
               Errors& errors, const Component& c) {
    if (!j.contains(key)) {
        return false;
    }
    if (j[key].is_string()) {
        const std::string text = j[key].get<std::string>();
        for (const auto& [name, value] : names) {
            if (text == name) {
                out = value;
                return true;
            }
        }
    }
    // dump writes the value as JSON, so the message also works for numbers and objects and keeps
    // the quotes around a string.
    errors.push_back("'" + c.GetGameObject()->Path() + "': " + c.TypeName() + "." + key +
                     " has an unknown value " + j[key].dump());
    return false;
}

// Calls set only with a vector that was parsed, so a bad value adds an error and leaves the
// component alone. Taking a callback lets one reader serve both setters and public fields.
void ReadVector(const json& j, const char* key, Errors& errors, const Component& c, auto&& set) {
    if (!j.contains(key)) {
        return;
    }
    Vector2 v;
    if (JsonValues::ReadVector2(j[key], v)) {
        set(v);
    } else {
        errors.push_back("'" + c.GetGameObject()->Path() + "': " + key + " needs [x, y]");
    }
}

// Follows the same contract as ReadVector; which colour notations are accepted is decided by
// JsonValues.
void ReadColor(const json& j, const char* key, Errors& errors, const Component& c, auto&& set) {
    if (!j.contains(key)) {
        return;
    }
    Color color;
    if (JsonValues::ReadColor(j[key], color)) {
        set(color);
    } else {
        errors.push_back("'" + c.GetGameObject()->Path() + "': " + key + " is not a colour");
    }
}

// An absent key or a value of another type leaves out untouched and adds no error. For properties
// behind setters, callers load a local with the current value, read over it and set it back. The
// number is converted to T, so 2.7 read into an int becomes 2.
template <typename T> void ReadNumber(const json& j, const char* key, T& out) {
    if (j.contains(key) && j[key].is_number()) {
        out = j[key].get<T>();
    }
}

// Takes only JSON true and false: a 1 or the string "true" is skipped without an error.
void ReadBool(const json& j, const char* key, auto&& set) {
    if (j.contains(key) && j[key].is_boolean()) {
        set(j[key].get<bool>());
    }
}

// The callback receives a temporary string, so callers take it by value and move it on without a
// copy.
void ReadString(const json& j, const char* key, auto&& set) {
    if (j.contains(key) && j[key].is_string()) {
        set(j[key].get<std::string>());
    }
}

// Null stands for two cases: no string under the key, which is silent, and a sprite that could not
// be loaded, which adds an error. Callers set a sprite only when the result is not null, so JSON
// cannot clear one that is already there.
std::shared_ptr<Sprite> ReadSprite(const json& j, const char* key, Errors& errors, const Component& c) {
    if (!j.contains(key) || !j[key].is_string()) {
        return nullptr;
    }
    const std::string path = j[key].get<std::string>();
    auto sprite = Resources::LoadSprite(path);
    if (!sprite) {
        errors.push_back("'" + c.GetGameObject()->Path() + "': sprite '" + path + "' not found");
    }
    return sprite;
}

// The count in the type must match the rows. A row too few would leave a null name at the end, and
// ParseEnum compares the text with every name until one matches.
const std::array<std::pair<const char*, AnchorPreset>, 16> kPresets{{
    {"TopLeft", AnchorPreset::TopLeft},
    {"TopCenter", AnchorPreset::TopCenter},
    {"TopRight", AnchorPreset::TopRight},
    {"MiddleLeft", AnchorPreset::MiddleLeft},
    {"MiddleCenter", AnchorPreset::MiddleCenter},
    {"MiddleRight", AnchorPreset::MiddleRight},
    {"BottomLeft", AnchorPreset::BottomLeft},
    {"BottomCenter", AnchorPreset::BottomCenter},
    {"BottomRight", AnchorPreset::BottomRight},
    {"StretchTop", AnchorPreset::StretchTop},
    {"StretchMiddle", AnchorPreset::StretchMiddle},
    {"StretchBottom", AnchorPreset::StretchBottom},
    {"StretchLeft", AnchorPreset::StretchLeft},
    {"StretchCenter", AnchorPreset::StretchCenter},
    {"StretchRight", AnchorPreset::StretchRight},
    {"StretchAll", AnchorPreset::StretchAll},
}};

// Keys are applied in the order written here, whatever their order in the JSON. The preset comes
// first, so explicit anchors, pivot, size and position are set after it and have the last word.
void ApplyRect(Component& component, const json& j, Errors& errors) {
    auto& rt = static_cast<RectTransform&>(component);
    AnchorPreset preset{};
    if (ParseEnum(j, "preset", kPresets, preset, errors, rt)) {
        rt.SetAnchorPreset(preset, true, true);
    }
    ReadVector(j, "anchorMin", errors, rt, [&](Vector2 v) { rt.SetAnchorMin(v); });
    ReadVector(j, "anchorMax", errors, rt, [&](Vector2 v) { rt.SetAnchorMax(v); });
    ReadVector(j, "pivot", errors, rt, [&](Vector2 v) { rt.SetPivot(v); });
    ReadVector(j, "sizeDelta", errors, rt, [&](Vector2 v) { rt.SetSizeDelta(v); });
    ReadVector(j, "anchoredPosition", errors, rt, [&](Vector2 v) { rt.SetAnchoredPosition(v); });
    // The offsets follow size and position, so where both describe the same edges the offsets are
    // applied last.
    ReadVector(j, "offsetMin", errors, rt, [&](Vector2 v) { rt.SetOffsetMin(v); });
    ReadVector(j, "offsetMax", errors, rt, [&](Vector2 v) { rt.SetOffsetMax(v); });
    ReadVector(j, "scale", errors, rt, [&](Vector2 v) { rt.GetTransform().SetLocalScale(v); });
    if (j.contains("rotation") && j["rotation"].is_number()) {
        rt.GetTransform().SetLocalRotation(j["rotation"].get<float>());
    }
}

// The error list is unused, as a wrong type is skipped silently by each reader called here. The
// parameter stays because all Apply functions share one signature for Register.
void ApplyCanvas(Component& component, const json& j, Errors&) {
    auto& c = static_cast<Canvas&>(component);
    ReadString(j, "sortingLayer", [&](std::string v) { c.SetSortingLayerName(std::move(v)); });
    // Starting from the current order means that an absent key writes back the same value. The
    // other number properties behind setters are read in this way too.
    int order = c.SortingOrder();
    ReadNumber(j, "sortingOrder", order);
    c.SetSortingOrder(order);
    ReadBool(j, "overrideSorting", [&](bool v) { c.SetOverrideSorting(v); });
}

void ApplyScaler(Component& component, const json& j, Errors& errors) {
    auto& s = static_cast<CanvasScaler&>(component);
    static const std::array<std::pair<const char*, CanvasScaler::ScaleMode>, 2> modes{{
        {"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
        {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize},
    }};
    // The empty value is only a place for ParseEnum to write to. SetMode is called only after a
    // match, so this start value never reaches the component.
    CanvasScaler::ScaleMode mode{};
    if (ParseEnum(j, "mode", modes, mode, errors, s)) {
        s.SetMode(mode);
    }
    ReadVector(j, "referenceResolution", errors, s, [&](Vector2 v) { s.SetReferenceResolution(v); });
    float match = s.MatchWidthOrHeight();
    ReadNumber(j, "match", match);
    s.SetMatchWidthOrHeight(match);
    float factor = s.ConstantScaleFactor();
    ReadNumber(j, "scaleFactor", factor);
    s.SetConstantScaleFactor(factor);
}

void ApplyGroup(Component& component, const json& j, Errors&) {
    auto& g = static_cast<CanvasGroup&>(component);
    float alpha = g.Alpha();
    ReadNumber(j, "alpha", alpha);
    // Alpha is passed on as read, with no range check at this point.
    g.SetAlpha(alpha);
    ReadBool(j, "interactable", [&](bool v) { g.SetInteractable(v); });
    ReadBool(j, "blocksRaycasts", [&](bool v) { g.SetBlocksRaycasts(v); });
    ReadBool(j, "ignoreParentGroups", [&](bool v) { g.SetIgnoreParentGroups(v); });
}

// Holds the keys that images, texts and particle systems have in common; their Apply functions
// call it before reading their own.
void ApplyGraphic(Graphic& g, const json& j, Errors& errors) {
    ReadColor(j, "color", errors, g, [&](Color c) { g.SetColor(c); });
    ReadBool(j, "raycastTarget", [&](bool v) { g.SetRaycastTarget(v); });
}

void ApplyImage(Component& component, const json& j, Errors& errors) {
    auto& image = static_cast<Image&>(component);
    ApplyGraphic(image, j, errors);
    // A sprite that fails to load leaves the image's present one in place, and the remaining keys
    // are still read.
    if (auto sprite = ReadSprite(j, "sprite", errors, image)) {
        image.SetSprite(sprite);
    }
    // The tables are static, so they are built once and not for each image that is loaded.
    static const std::array<std::pair<const char*, ImageType>, 3> types{
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}}};
    static const std::array<std::pair<const char*, FillMethod>, 5> methods{
        {{"Horizontal", FillMethod::Horizontal},
         {"Vertical", FillMethod::Vertical},
         {"Radial90", FillMethod::Radial90},
         {"Radial180", FillMethod::Radial180},
         {"Radial360", FillMethod::Radial360}}};
    ImageType type{};
    if (ParseEnum(j, "imageType", types, type, errors, image)) {
        image.SetType(type);
    }
    FillMethod method{};
    if (ParseEnum(j, "fillMethod", methods, method, errors, image)) {
        image.SetFillMethod(method);
    }
    int origin = image.FillOrigin();
    ReadNumber(j, "fillOrigin", origin);
    image.SetFillOrigin(origin);
    float amount = image.FillAmount();
    ReadNumber(j, "fillAmount", amount);
    image.SetFillAmount(amount);
    ReadBool(j, "fillClockwise", [&](bool v) { image.SetFillClockwise(v); });
    ReadBool(j, "fillCenter", [&](bool v) { image.SetFillCenter(v); });
    ReadBool(j, "preserveAspect", [&](bool v) { image.SetPreserveAspect(v); });
    // This is an action and not a stored flag: true calls SetNativeSize once, after the sprite and
    // the type have been applied, and false does nothing.
    ReadBool(j, "nativeSize", [&](bool v) {
        if (v) {
            image.SetNativeSize();
        }
    });
}

// Several setters here drop the text's layout even for an equal value. That stays cheap, because
// the layout is built only when something draws or measures the text.
void ApplyText(Component& component, const json& j, Errors& errors) {
    auto& text = static_cast<Text&>(component);
    ApplyGraphic(text, j, errors);
    ReadString(j, "text", [&](std::string v) { text.SetText(std::move(v)); });
    ReadString(j, "font", [&](std::string v) { text.SetFont(std::move(v)); });
    // SetFontSize turns 0 and negative sizes into 1, so a "fontSize" of -4 ends as 1 without an
    // error.
    int size = text.FontSize();
    ReadNumber(j, "fontSize", size);
    text.SetFontSize(size);
    float spacing = text.LineSpacing();
    ReadNumber(j, "lineSpacing", spacing);
    text.SetLineSpacing(spacing);
    static const std::array<std::pair<const char*, TextAnchor>, 9> anchors{
        {{"UpperLeft", TextAnchor::UpperLeft},
         {"UpperCenter", TextAnchor::UpperCenter},
         {"UpperRight", TextAnchor::UpperRight},
         {"MiddleLeft", TextAnchor::MiddleLeft},
         {"MiddleCenter", TextAnchor::MiddleCenter},
         {"MiddleRight", TextAnchor::MiddleRight},
         {"LowerLeft", TextAnchor::LowerLeft},
         {"LowerCenter", TextAnchor::LowerCenter},
         {"LowerRight", TextAnchor::LowerRight}}};
    TextAnchor anchor{};
    if (ParseEnum(j, "alignment", anchors, anchor, errors, text)) {
        text.SetAlignment(anchor);
    }
    static const std::array<std::pair<const char*, HorizontalWrapMode>, 2> wraps{
        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}}};
    // The two directions need separate tables because their modes differ: "Wrap" is known only for
    // horizontalOverflow and "Truncate" only for verticalOverflow, and either one under the other
    // key adds an error.
    static const std::array<std::pair<const char*, VerticalWrapMode>, 2> vwraps{
        {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}}};
    HorizontalWrapMode wrap{};
    if (ParseEnum(j, "horizontalOverflow", wraps, wrap, errors, text)) {
        text.SetHorizontalOverflow(wrap);
    }
    VerticalWrapMode vwrap{};
    if (ParseEnum(j, "verticalOverflow", vwraps, vwrap, errors, text)) {
        text.SetVerticalOverflow(vwrap);
    }
}

// Holds the keys shared by buttons, toggles, input fields and scrollbars. It takes the Selectable
// itself, so each of their Apply functions does its own cast first.
void ApplySelectable(Selectable& s, const json& j, Errors& errors) {
    ReadBool(j, "interactable", [&](bool v) { s.SetInteractable(v); });
    static const std::array<std::pair<const char*, Selectable::Transition>, 3> transitions{
        {{"None", Selectable::Transition::None},
         {"ColorTint", Selectable::Transition::ColorTint},
         {"SpriteSwap", Selectable::Transition::SpriteSwap}}};
    Selectable::Transition t{};
    if (ParseEnum(j, "transition", transitions, t, errors, s)) {
        s.SetTransition(t);
    }
    if (j.contains("colors") && j["colors"].is_object()) {
        // Work starts on a copy of the current colours, so an object that names only "pressed"
        // changes that one and keeps the others. A bad colour adds an error and leaves its entry
        // as it was; the block is written back once at the end.
        Selectable::ColorBlock block = s.Colors();
        const json& c = j["colors"];
        ReadColor(c, "normal", errors, s, [&](Color v) { block.normal = v; });
        ReadColor(c, "highlighted", errors, s, [&](Color v) { block.highlighted = v; });
        ReadColor(c, "pressed", errors, s, [&](Color v) { block.pressed = v; });
        ReadColor(c, "disabled", errors, s, [&](Color v) { block.disabled = v; });
        ReadNumber(c, "colorMultiplier", block.colorMultiplier);
        s.SetColors(block);
    }
    if (auto sprite = ReadSprite(j, "pressedSprite", errors, s)) {
        s.SetPressedSprite(sprite);
    }
    if (auto sprite = ReadSprite(j, "disabledSprite", errors, s)) {
        s.SetDisabledSprite(sprite);
    }
    // Only the path is stored, so the child it names need not exist while this JSON is being read.
    ReadString(j, "targetGraphic", [&](std::string v) { s.SetTargetGraphicPath(std::move(v)); });
}

// A button has no keys of its own. The wrapper is needed because the factory passes a Component,
// while ApplySelectable takes a Selectable.
void ApplyButton(Component& component, const json& j, Errors& errors) {
    ApplySelectable(static_cast<Button&>(component), j, errors);
}

void ApplyToggle(Component& component, const json& j, Errors& errors) {
    auto& toggle = static_cast<Toggle&>(component);
    ApplySelectable(toggle, j, errors);
    // Notification is off because loading the starting state is not a change that listeners should
    // hear about.
    ReadBool(j, "isOn", [&](bool v) { toggle.SetIsOn(v, false); });
    // Toggle::Awake reads this path and then shows the check to match the on state. It must
    // therefore be stored before Awake, but its order relative to "isOn" does not matter.
    ReadString(j, "checkGraphic", [&](std::string v) { toggle.SetCheckGraphicPath(std::move(v)); });
}

// This is the mask's single key, and a value that is not a boolean is skipped without an error.
void ApplyMask(Component& component, const json& j, Errors&) {
    ReadBool(j, "showMaskGraphic", [&](bool v) { static_cast<Mask&>(component).SetShowMaskGraphic(v); });
}

// Content, viewport and scrollbar are handed over as paths, so a path that leads nowhere adds no
// error here.
void ApplyScroll(Component& component, const json& j, Errors& errors) {
    auto& s = static_cast<ScrollRect&>(component);
    ReadString(j, "content", [&](std::string v) { s.SetContentPath(std::move(v)); });
    ReadString(j, "viewport", [&](std::string v) { s.SetViewportPath(std::move(v)); });
    ReadString(j, "verticalScrollbar", [&](std::string v) { s.SetVerticalScrollbarPath(std::move(v)); });
    ReadBool(j, "horizontal", [&](bool v) { s.SetHorizontal(v); });
    ReadBool(j, "vertical", [&](bool v) { s.SetVertical(v); });
    ReadBool(j, "inertia", [&](bool v) { s.SetInertia(v); });
    static const std::array<std::pair<const char*, ScrollRect::MovementType>, 3> types{
        {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
         {"Elastic", ScrollRect::MovementType::Elastic},
         {"Clamped", ScrollRect::MovementType::Clamped}}};
    ScrollRect::MovementType type{};
    if (ParseEnum(j, "movementType", types, type, errors, s)) {
        s.SetMovement(type);
    }
    // Both motion numbers are set even when their keys are absent, which only repeats the current
    // values.
    float elasticity = s.Elasticity();
    ReadNumber(j, "elasticity", elasticity);
    s.SetElasticity(elasticity);
    float rate = s.DecelerationRate();
    ReadNumber(j, "decelerationRate", rate);
    s.SetDecelerationRate(rate);
}

// Padding is all or nothing: it takes an array of exactly four numbers, and anything else leaves p
// unchanged without an error. [10, 20, 5, 8] gives left 10, right 20, top 5 and bottom 8. The
// values fill RectOffset by position, so this order must agree with how that type takes them.
void ReadPadding(const json& j, RectOffset& p) {
    if (j.contains("padding") && j["padding"].is_array() && j["padding"].size() == 4) {
        const json& a = j["padding"]; // left, right, top, bottom
        if (a[0].is_number() && a[1].is_number() && a[2].is_number() && a[3].is_number()) {
            p = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>(), a[3].get<float>()};
        }
    }
}

// ApplyText has a table of its own with the same names, so a new anchor has to be added in both
// places.
const std::array<std::pair<const char*, TextAnchor>, 9> kAnchors{{{"UpperLeft", TextAnchor::UpperLeft},
                                                                  {"UpperCenter", TextAnchor::UpperCenter},
                                                                  {"UpperRight", TextAnchor::UpperRight},
                                                                  {"MiddleLeft", TextAnchor::MiddleLeft},
                                                                  {"MiddleCenter", TextAnchor::MiddleCenter},
                                                                  {"MiddleRight", TextAnchor::MiddleRight},
                                                                  {"LowerLeft", TextAnchor::LowerLeft},
                                                                  {"LowerCenter", TextAnchor::LowerCenter},
                                                                  {"LowerRight", TextAnchor::LowerRight}}};

// Writes straight into the group's public fields. The result of ParseEnum can be ignored, since a
// failed match leaves childAlignment as it was.
void ApplyLayoutGroupBase(LayoutGroup& g, const json& j, Errors& errors) {
    ReadPadding(j, g.padding);
    ParseEnum(j, "childAlignment", kAnchors, g.childAlignment, errors, g);
}

// Serves both the vertical and the horizontal group by casting to their common base, so the two
// accept the same keys.
void ApplyLinear(Component& component, const json& j, Errors& errors) {
    auto& g = static_cast<HorizontalOrVerticalLayoutGroup&>(component);
    ApplyLayoutGroupBase(g, j, errors);
    // Spacing is a single number here, while ApplyGrid reads the same key as an [x, y] pair.
    ReadNumber(j, "spacing", g.spacing);
    ReadBool(j, "childControlWidth", [&](bool v) { g.childControlWidth = v; });
    ReadBool(j, "childControlHeight", [&](bool v) { g.childControlHeight = v; });
    ReadBool(j, "childForceExpandWidth", [&](bool v) { g.childForceExpandWidth = v; });
    ReadBool(j, "childForceExpandHeight", [&](bool v) { g.childForceExpandHeight = v; });
}

void ApplyGrid(Component& component, const json& j, Errors& errors) {
    auto& g = static_cast<GridLayoutGroup&>(component);
    ApplyLayoutGroupBase(g, j, errors);
    ReadVector(j, "cellSize", errors, g, [&](Vector2 v) { g.cellSize = v; });
    ReadVector(j, "spacing", errors, g, [&](Vector2 v) { g.spacing = v; });
    static const std::array<std::pair<const char*, GridLayoutGroup::Constraint>, 3> constraints{
        {{"Flexible", GridLayoutGroup::Constraint::Flexible},
         {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
         {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}}};
    // The constraint and its count are read independently, so a count is stored even when the
    // constraint is absent or unknown.
    ParseEnum(j, "constraint", constraints, g.constraint, errors, g);
    ReadNumber(j, "constraintCount", g.constraintCount);
}

// The numbers go directly into public fields, so no local is needed to hold the current value:
// ReadNumber leaves a field alone when its key is absent or not a number.
void ApplyElement(Component& component, const json& j, Errors&) {
    auto& e = static_cast<LayoutElement&>(component);
    ReadNumber(j, "minWidth", e.minWidth);
    ReadNumber(j, "minHeight", e.minHeight);
    ReadNumber(j, "preferredWidth", e.preferredWidth);
    ReadNumber(j, "preferredHeight", e.preferredHeight);
    ReadNumber(j, "flexibleWidth", e.flexibleWidth);
    ReadNumber(j, "flexibleHeight", e.flexibleHeight);
    ReadBool(j, "ignoreLayout", [&](bool v) { e.ignoreLayout = v; });
}

void ApplyFitter(Component& component, const json& j, Errors& errors) {
    auto& f = static_cast<ContentSizeFitter&>(component);
    // One table serves both axes, which are parsed separately: a bad horizontalFit adds an error
    // and verticalFit is still applied.
    static const std::array<std::pair<const char*, ContentSizeFitter::FitMode>, 3> modes{
        {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
         {"MinSize", ContentSizeFitter::FitMode::MinSize},
         {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}}};
    ParseEnum(j, "horizontalFit", modes, f.horizontalFit, errors, f);
    ParseEnum(j, "verticalFit", modes, f.verticalFit, errors, f);
}

void ApplyInputField(Component& component, const json& j, Errors& errors) {
    auto& f = static_cast<InputField&>(component);
    ApplySelectable(f, j, errors);
    // The limit is set before the text further down, so SetText runs with the new limit already in
    // force. Moving this below the text would apply the old limit to it.
    int limit = f.CharacterLimit();
    ReadNumber(j, "characterLimit", limit);
    f.SetCharacterLimit(limit);
    ReadString(j, "textComponent", [&](std::string v) { f.SetTextComponentPath(std::move(v)); });
    ReadString(j, "placeholder", [&](std::string v) { f.SetPlaceholderPath(std::move(v)); });
    ReadString(j, "text", [&](std::string v) { f.SetText(std::move(v)); });
}

void ApplySpriteRenderer(Component& component, const json& j, Errors& errors) {
    auto& s = static_cast<SpriteRenderer&>(component);
    // The sprite comes through ReadSprite, so a failed load adds an error and keeps the present
    // sprite.
    if (auto sprite = ReadSprite(j, "sprite", errors, s)) {
        s.SetSprite(sprite);
    }
    ReadColor(j, "color", errors, s, [&](Color c) { s.SetColor(c); });
    // The name is stored without a check. An unknown layer shows up only when
    // SortingLayers::IndexOf looks it up, which logs it and ranks it as Default.
    ReadString(j, "sortingLayer", [&](std::string v) { s.SetSortingLayerName(std::move(v)); });
    int order = s.SortingOrder();
    ReadNumber(j, "sortingOrder", order);
    s.SetSortingOrder(order);
    // A size with a zero or negative side is stored as given, and DrawSize then uses the sprite's
    // pixel size instead.
    ReadVector(j, "size", errors, s, [&](Vector2 v) { s.SetSize(v); });
    ReadBool(j, "flipX", [&](bool v) { s.SetFlipX(v); });
}

// "clips": inline clip objects or content paths of clip files.
void ApplyAnimation(Component& component, const json& j, Errors& errors) {
    auto& a = static_cast<Animation&>(component);
    if (j.contains("clips") && j["clips"].is_array()) {
        for (const auto& entry : j["clips"]) {
            // The entry is const and may have to be replaced by the contents of a file, so work
            // goes on with a copy. Whatever the load returns is handed to FromJson, which decides
            // whether it is a usable clip.
            json clipJson = entry;
            if (entry.is_string()) {
                clipJson = Resources::LoadJson(entry.get<std::string>());
            }
            // A fresh clip and error for each entry keep one entry's data out of the next. A clip
            // that fails adds an error, and the following ones are still tried.
            AnimationClip clip;
            std::string error;
            if (AnimationClip::FromJson(clipJson, clip, error)) {
                a.AddClip(std::move(clip));
            } else {
                errors.push_back("'" + a.GetGameObject()->Path() + "': " + error);
            }
        }
    }
    // This key takes a string and not a flag: a JSON true is skipped without an error.
    ReadString(j, "playAutomatically", [&](std::string v) { a.SetAutoPlay(std::move(v)); });
    float speed = a.Speed();
    ReadNumber(j, "speed", speed);
    a.SetSpeed(speed);
}

// Apart from the shared graphic keys, values go straight into public fields. Numbers and booleans
// of the wrong type are skipped silently, while bad vectors, colours, sprites and curves add
// errors.
void ApplyParticles(Component& component, const json& j, Errors& errors) {
    auto& p = static_cast<ParticleSystem&>(component);
    ApplyGraphic(p, j, errors);
    ReadNumber(j, "duration", p.duration);
    ReadBool(j, "looping", [&](bool v) { p.looping = v; });
    ReadBool(j, "playOnAwake", [&](bool v) { p.playOnAwake = v; });
    ReadNumber(j, "startLifetime", p.startLifetime);
    ReadNumber(j, "startSpeedMin", p.startSpeedMin);
    ReadNumber(j, "startSpeedMax", p.startSpeedMax);
    ReadNumber(j, "startSize", p.startSize);
    ReadNumber(j, "direction", p.direction);
    ReadNumber(j, "spread", p.spread);
    ReadNumber(j, "rateOverTime", p.rateOverTime);
    ReadNumber(j, "maxParticles", p.maxParticles);
    ReadBool(j, "useUnscaledTime", [&](bool v) { p.useUnscaledTime = v; });
    ReadVector(j, "gravity", errors, p, [&](Vector2 v) { p.gravity = v; });
    ReadColor(j, "startColor", errors, p, [&](Color c) { p.startColor = c; });
    ReadColor(j, "endColor", errors, p, [&](Color c) { p.endColor = c; });
    if (auto sprite = ReadSprite(j, "sprite", errors, p)) {
        p.sprite = sprite;
    }
    if (j.contains("bursts") && j["bursts"].is_array()) {
        for (const auto& b : j["bursts"]) {
            // A burst must be an array of exactly two numbers; other entries are skipped without
            // an error. The second is converted to int, so [0.5, 10.9] becomes 0.5 and 10. Entries
            // are added to the bursts the component already has, and do not replace them.
            if (b.is_array() && b.size() == 2 && b[0].is_number() && b[1].is_number()) {
                p.bursts.push_back({b[0].get<float>(), b[1].get<int>()});
            }
        }
    }
    // Only the key's presence is tested here. FromJson judges the value's form, and its message is
    // put after the object's path and the key.
    if (j.contains("sizeOverLifetime")) {
        std::string error;
        if (!AnimationCurve::FromJson(j["sizeOverLifetime"], p.sizeOverLifetime, error)) {
            errors.push_back("'" + p.GetGameObject()->Path() + "': sizeOverLifetime: " + error);
        }
    }
}

void ApplyScrollbar(Component& component, const json& j, Errors& errors) {
    auto& b = static_cast<Scrollbar&>(component);
    ApplySelectable(b, j, errors);
    static const std::array<std::pair<const char*, Scrollbar::Direction>, 4> directions{
        {{"LeftToRight", Scrollbar::Direction::LeftToRight},
         {"RightToLeft", Scrollbar::Direction::RightToLeft},
         {"BottomToTop", Scrollbar::Direction::BottomToTop},
         {"TopToBottom", Scrollbar::Direction::TopToBottom}}};
    Scrollbar::Direction d{};
    if (ParseEnum(j, "direction", directions, d, errors, b)) {
        b.SetDirection(d);
    }
    float v = b.Value();
    ReadNumber(j, "value", v);
    // The starting value is set without notifying, as with a toggle's on state, since loading is
    // not a user's scroll.
    b.SetValueWithoutNotify(v);
    float size = b.Size();
    ReadNumber(j, "size", size);
    b.SetSize(size);
    // The lambda's v is a string of its own and hides the float v above.
    ReadString(j, "handleRect", [&](std::string v) { b.SetHandleRectPath(std::move(v)); });
}

} // namespace

// Can be called more than once: the static flag makes later calls return before anything is
// registered again.
void UIComponents::RegisterAll() {
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // The casts in the Apply functions are not checked at run time, so each type must be paired
    // with a function that casts to it or to one of its bases. The quoted name is the one given to
    // the factory, so changing it also means changing the data that uses it.
    ComponentFactory::Register<RectTransform>("RectTransform", ApplyRect, true);
    ComponentFactory::Register<Canvas>("Canvas", ApplyCanvas, true);
    ComponentFactory::Register<CanvasScaler>("CanvasScaler", ApplyScaler);
    ComponentFactory::Register<CanvasGroup>("CanvasGroup", ApplyGroup);
    ComponentFactory::Register<Image>("Image", ApplyImage);
    ComponentFactory::Register<Text>("Text", ApplyText);
    // Registered without an Apply function, as no keys are read for it.
    ComponentFactory::Register<RectMask2D>("RectMask2D");
    ComponentFactory::Register<Mask>("Mask", ApplyMask);
    ComponentFactory::Register<Button>("Button", ApplyButton);
    ComponentFactory::Register<Toggle>("Toggle", ApplyToggle);
    ComponentFactory::Register<ScrollRect>("ScrollRect", ApplyScroll);
    ComponentFactory::Register<InputField>("InputField", ApplyInputField);
    ComponentFactory::Register<Scrollbar>("Scrollbar", ApplyScrollbar);
    ComponentFactory::Register<SpriteRenderer>("SpriteRenderer", ApplySpriteRenderer);
    ComponentFactory::Register<Animation>("Animation", ApplyAnimation);
    ComponentFactory::Register<ParticleSystem>("ParticleSystem", ApplyParticles);
    // Both linear groups share ApplyLinear, which works because it casts only to their common
    // base.
    ComponentFactory::Register<VerticalLayoutGroup>("VerticalLayoutGroup", ApplyLinear);
    ComponentFactory::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup", ApplyLinear);
    ComponentFactory::Register<GridLayoutGroup>("GridLayoutGroup", ApplyGrid);
    ComponentFactory::Register<LayoutElement>("LayoutElement", ApplyElement);
    ComponentFactory::Register<ContentSizeFitter>("ContentSizeFitter", ApplyFitter);
}

} // namespace engine
