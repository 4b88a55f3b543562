#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

// A small scrolling text body that openers place into a dialog for long
// texts (legal indications, privacy policy, terms of service).
class DialogSmallInnerScrollView : public engine::Component, public engine::TemplateBindable {
public:
    engine::GameObject* Content() const { return _content.Get(); }
    engine::Text* TextView() const { return _text.Get(); }
    std::string Text() const;
    void SetText(const std::string& text);

    void BindFields(engine::FieldBinder& binder) override;

private:
    engine::Handle<engine::GameObject> _content;
    engine::Handle<engine::Text> _text;
};

} // namespace game
