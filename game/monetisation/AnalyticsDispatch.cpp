/*
 * Routes named events with JSON parameters to the typed senders of AnalyzeSendManager. Send picks
 * a router by event name; the router reads and checks its fields, then calls the sender or drops
 * the event with a warning. Events named E::Other take a second step, where the content picks the
 * sender from another table. No state is kept between events, so each one stands or falls by its
 * own parameters.
 */
#include "game/monetisation/AnalyticsDispatch.h"

#include "game/framework/seams/AnalyticsEvents.h"
#include "game/monetisation/AnalyticsConst.h"
#include "game/monetisation/AnalyzeSendManager.h"

#include "engine/util/Log.h"

#include <optional>
#include <string_view>

namespace game {

namespace {

using Json = nlohmann::json;
using E = AnalyticsEvents;

// A missing key and a value that is not a string both read as empty, so a router needs one check
// for both.
std::string Text(const Json& parameters, const char* key) {
    const auto it = parameters.find(key);
    return it != parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only JSON integers count: 3 is taken, 3.0 and "3" are not. The optional keeps a real 0 apart
// from a missing value.
std::optional<int> Number(const Json& parameters, const char* key) {
    const auto it = parameters.find(key);
    if (it == parameters.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    return it->get<int>();
}

void Drop(const std::string& what) {
    engine::Log::Warning("analytics: no sender for " + what);
}

void RouteAdvertisement(const Json& p) {
    const std::string content = Text(p, E::ParamContent);
    if (content.empty()) {
        return Drop("an advertisement without content");
    }
    // Only the content is required. Without a token field Token returns empty, and the sender then
    // skips attribution but still reports to both analytics services.
    AnalyzeSendManager::SendAdvertisement(AnalyticsConst::Token(Text(p, E::ParamToken)), content);
}

void RouteProgress(const Json& p) {
    const std::string content = Text(p, E::ParamContent);
    const std::optional<int> value = Number(p, E::ParamValue);
    // Tested before the content, so progress without a value is dropped even when its content is
    // known.
    if (!value) {
        return Drop("progress \"" + content + "\" without a value");
    }
    const std::string token = AnalyticsConst::Token(Text(p, E::ParamToken));
    if (content == E::CharaClear) {
        AnalyzeSendManager::SendProgressStoryClear(token, *value);
    } else if (content == E::CharaAfter) {
        AnalyzeSendManager::SendProgressStoryAfter(token, *value);
    } else {
        Drop("progress \"" + content + "\"");
    }
}

void RouteShare(const Json& p) {
    const std::optional<int> value = Number(p, E::ParamValue);
    if (!value) {
        return Drop("a share without an item");
    }
    AnalyzeSendManager::SendShare(Text(p, E::ParamContent), *value);
}

void RouteQuest(const Json& p) {
    const std::string content = Text(p, E::ParamContent);
    if (content.empty()) {
        return Drop("a quest reward without content");
    }
    AnalyzeSendManager::SendQuest(content);
}

void RouteItemUse(const Json& p) {
    const std::optional<int> item = Number(p, E::ParamItem);
    const std::optional<int> count = Number(p, E::ParamValue);
    // The item is compared as a number before the cast, so only Candy and HintGlasses become a
    // Zund::Item here; the count goes on as it is.
    if (!item || !count ||
        (*item != static_cast<int>(Zund::Item::Candy) &&
         *item != static_cast<int>(Zund::Item::HintGlasses))) {
        return Drop("an item use without a known item and count");
    }
    AnalyzeSendManager::SendItemUse(static_cast<Zund::Item>(*item), *count);
}

void RouteTapHouseAd(const Json& p) {
    const std::optional<int> screen = Number(p, E::ParamScreen);
    const std::string link = Text(p, E::ParamLink);
    if (!screen || link.empty()) {
        return Drop("a house-ad tap without screen and link");
    }
    AnalyzeSendManager::SendTapHouseAd(static_cast<ScreenState>(*screen), link);
}

struct OtherRoute {
    std::string_view content;
    void (*send)(const Json&);
};

// Fits a sender without arguments to the table's signature and ignores the parameters. The sender
// is a template argument, so each use is an ordinary function whose address a constexpr table can
// hold.
template <void (*Sender)()> void Plain(const Json&) {
    Sender();
}

constexpr OtherRoute kOtherRoutes[] = {
    {E::ShowReviewDialog, Plain<AnalyzeSendManager::SendShowReviewDialog>},
    {E::MoveReviewPage, Plain<AnalyzeSendManager::SendMoveReviewPage>},
    {E::TapHouseAd, RouteTapHouseAd},
    {E::OfficialTwitter, Plain<AnalyzeSendManager::SendLogEventForTwitter>},
    {E::OfficialTwitterReward, Plain<AnalyzeSendManager::SendOfficialTwitterReward>},
    {E::OfficialTwitterShare, Plain<AnalyzeSendManager::SendLogEventForTwitterShare>},
    {E::OfficialTwitterShareReward, Plain<AnalyzeSendManager::SendOfficialTwitterRewardNew>},
    {E::OfficialInstagramShare, Plain<AnalyzeSendManager::SendLogEventForInstagramShare>},
    {E::OfficialInstagramShareReward, Plain<AnalyzeSendManager::SendOfficialInstagramReward>},
    {E::OfficialFacebookShare, Plain<AnalyzeSendManager::SendLogEventForFacebookShare>},
    {E::OfficialFacebookShareReward, Plain<AnalyzeSendManager::SendOfficialFacebookReward>},
};

// The match is exact and the first hit ends the search, so a new content needs its own row in
// kOtherRoutes or it is dropped here.
void RouteOther(const Json& p) {
    const std::string content = Text(p, E::ParamContent);
    for (const OtherRoute& route : kOtherRoutes) {
        if (route.content == content) {
            return route.send(p);
        }
    }
    Drop("other \"" + content + "\"");
}

struct EventRoute {
    std::string_view event;
    void (*send)(const Json&);
};

constexpr EventRoute kEventRoutes[] = {
    {E::Advertisement, RouteAdvertisement},
    {E::Progress, RouteProgress},
    {E::Share, RouteShare},
    {E::GetQuestReward, RouteQuest},
    {E::UseItem, RouteItemUse},
    {E::Other, RouteOther},
    {E::Initialized, Plain<AnalyzeSendManager::Initialized>},
    {E::TutorialBegin, Plain<AnalyzeSendManager::SendTutorialBegin>},
    {E::TutorialComplete, Plain<AnalyzeSendManager::SendTutorialComplete>},
};

} // namespace

void AnalyticsDispatch::Send(const std::string& eventName, const nlohmann::json& parameters) {
    for (const EventRoute& route : kEventRoutes) {
        if (route.event == eventName) {
            // Anything but an object, null included, becomes an empty object: events that need no
            // parameters still go out, while the others fail their own field checks and are
            // dropped.
            return route.send(parameters.is_object() ? parameters : Json::object());
        }
    }
    Drop("\"" + eventName + "\"");
}

} // namespace game
