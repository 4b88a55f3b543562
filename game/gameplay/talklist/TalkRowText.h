#pragma once

#include "game/gameplay/TalkManager.h"
#include "game/gameplay/TalkState.h"

#include <string>
#include <vector>

namespace game {

// What a talk-list row shows for a chat state: the latest line, its time
// label and whether the unread mark goes away. A history that points at no
// step (empty while waiting, or damaged) shows neither line nor time.
struct TalkRowText {
    struct Input {
        TalkState state = TalkState::None;
        std::vector<int> choiceHistory;
        TalkManager::Node steps;
        std::string characterName;
        std::string playerName;
        std::string latestTime;
        std::string now;
    };
    struct View {
        std::string message;
        std::string time;
        // Wait and Send lines are fitted to the row with an ellipsis.
        bool fitWithEllipsis = false;
        bool hideUnread = false;
    };
    static constexpr const char* kNamePlaceholder = "●●●";
    static View For(const Input& input);
    static std::string ReplaceName(std::string text, const std::string& name);
};

} // namespace game
