#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace game {

class GiftDialog;

// One row of the gift box: a backend gift (by id) or a local one (by key).
class GiftListParts : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/GiftDialog/GiftListParts";
    static constexpr const char* kLocalTemplate = "Prefabs/GiftDialog/LocalGiftListParts";

    void BindFields(engine::FieldBinder& binder) override;
    // False when the gift is not there (any more).
    bool Init(int giftID, GiftDialog* box);
    bool InitLocal(const std::string& primaryKey, GiftDialog* box);

    int giftID = 0;
    std::string primaryKey;
    bool isLocal = false;

private:
    void Bind(GiftDialog* box);

    engine::Handle<engine::Button> _btnReceive;
    engine::Handle<engine::Text> _txtTitle;
    engine::Handle<engine::Text> _txtReason;
    engine::Handle<engine::Text> _txtLimit;
    engine::Handle<engine::Text> _txtItemCount;
};

// Makes the rows from their templates under parent.
class GiftListPartsCreator {
public:
    static GiftListParts* CreateParts(int giftID, engine::GameObject* parent, GiftDialog* box);
    static GiftListParts* CreateLocalParts(const std::string& primaryKey, engine::GameObject* parent,
                                           GiftDialog* box);
};

} // namespace game
