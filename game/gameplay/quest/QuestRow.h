#pragma once

#include "game/backend/Zund.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class BaseButton;

// One row of the quest screen: title, reward icon and amount, and the
// receive button, which shows whether the quest is cleared.
class QuestRow : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kTemplate = "Prefabs/Screen/QuestRow";
    static constexpr const char* kAtlas = "Quest";

    // The id and the received flag from the quest store.
    void Init(int questID);
    int QuestID() const { return _questID; }
    bool IsClear() const { return _isClear; }
    void SetIsClear(bool clear) { _isClear = clear; }
    bool IsReceived() const { return _isReceived; }
    void SetIsReceived(bool received) { _isReceived = received; }
    void SetTitle(const std::string& title);
    void SetCount(const std::string& count);
    void SetImage(Zund::Item item);
    // "pre_2" when cleared, else "pre_1".
    void SetButtonImage();
    void OnClick(std::function<void()> action);
    void HideButton();
    BaseButton* Button() const { return _btnGet.Get(); }

    void BindFields(engine::FieldBinder& binder) override;

private:
    int _questID = 0;
    bool _isClear = false;
    bool _isReceived = false;
    engine::Handle<engine::Text> _title;
    engine::Handle<engine::Text> _count;
    engine::Handle<engine::Image> _item;
    engine::Handle<BaseButton> _btnGet;
};

} // namespace game
