/*
 * Turns a character's chat state into the texts of his row. For picks the case by state; for Wait
 * and Send it looks up a line in the step data by the length of the choice history, puts in the
 * player's name and adds the time label. The end states show fixed words without a time.
 */
#include "game/gameplay/talklist/TalkRowText.h"

#include "game/framework/Constant.h"
#include "game/gameplay/talklist/TalkTimeLabel.h"

#include <string_view>

namespace game {

namespace {

// Only the first "{0}" is replaced, and a format without one comes back unchanged.
std::string FormatName(std::string_view format, const std::string& name) {
    std::string text(format);
    const auto at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, name);
    }
    return text;
}

// The player's answer at the step before the one now waited on.
std::string LastAnswerText(const TalkRowText::Input& input) {
    const int n = static_cast<int>(input.choiceHistory.size());
    if (n == 0) {
        return {};
    }
    const int choice = input.choiceHistory[static_cast<std::size_t>(n - 1)];
    // With a history of {0, 1}, n is 2 and this reads answer 1 of step 1, the last one answered.
    return input.steps[n - 1]["answer"][choice]["text"].AsString();
}

// His last message of the step now waiting for an answer.
std::string LastMessageText(const TalkRowText::Input& input) {
    const int n = static_cast<int>(input.choiceHistory.size());
    // The history length is also the index of the step not yet answered: two choices made lead to
    // step 2.
    const TalkManager::Node messages = input.steps[n]["message"];
    if (messages.Count() == 0) {
        return {};
    }
    const TalkManager::Node last = messages[messages.Count() - 1];
    // Any type other than 0 shows a fixed line with the character's name in place of the message's
    // own text.
    if (last["type"].AsInt() != 0) {
        return FormatName(Constant::ImgMessage, input.characterName);
    }
    return last["text"].AsString();
}

} // namespace

std::string TalkRowText::ReplaceName(std::string text, const std::string& name) {
    const std::string placeholder = kNamePlaceholder;
    // The search goes on behind the inserted name, so a name that itself contains the placeholder
    // is not replaced again and the loop ends.
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + name.size())) {
        text.replace(at, placeholder.size(), name);
    }
    return text;
}

TalkRowText::View TalkRowText::For(const Input& input) {
    View view;
    switch (input.state) {
    case TalkState::Wait:
        view.hideUnread = true;
        if (input.choiceHistory.empty()) {
            return view;
        }
        view.message = ReplaceName(LastAnswerText(input), input.playerName);
        view.time = TalkTimeLabel::ConfirmTime(input.latestTime, input.now);
        view.fitWithEllipsis = true;
        return view;
    case TalkState::Send:
        view.message = ReplaceName(LastMessageText(input), input.playerName);
        view.time = TalkTimeLabel::ConfirmTime(input.latestTime, input.now);
        view.fitWithEllipsis = true;
        return view;
    case TalkState::BadEnd1:
        view.message = "BAD END1";
        return view;
    case TalkState::BadEnd2:
        view.message = "BAD END2";
        return view;
    case TalkState::DateEnd:
        view.message = "HAPPY END";
        return view;
    case TalkState::None:
        return view;
    }
    return view;
}

} // namespace game
