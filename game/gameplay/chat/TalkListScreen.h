#pragma once

#include "game/framework/ScreenBase.h"

#include "engine/core/Handle.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The list of chats on the Talk tab, in its plainest form: one row per
// unlocked character (face, name, his latest line, an unread mark) that
// opens his chat.
class TalkListScreen : public ScreenBase {
public:
    void Show() override;
    void Hide() override;
    void BindFields(engine::FieldBinder& binder) override;

private:
    void Rebuild();

    engine::Handle<engine::GameObject> _row;
    engine::Handle<engine::GameObject> _content;
    std::vector<engine::Handle<engine::GameObject>> rows_;
};

} // namespace game
