/*
 * Sends each analytics event to up to three services: attribution by token, engine analytics and
 * app analytics by name and parameters. The public senders choose the names and values and pass
 * them to the small helpers at the top, which make the platform calls. Which services an event
 * reaches differs from sender to sender, so check the helpers used before adding or moving an
 * event. The tokenKey arguments are tokens already looked up, not field names, and an empty one
 * only turns attribution off.
 */
#include "game/monetisation/AnalyzeSendManager.h"

#include "game/framework/EnumNames.h"
#include "game/framework/seams/GameServices.h"
#include "game/gameplay/PlayerManager.h"
#include "game/monetisation/AnalyticsConst.h"
#include "game/monetisation/FirebaseManager.h"

#include "platform/AppStandardEvents.h"
#include "platform/Services.h"

#include <algorithm>
#include <optional>

namespace game {

namespace {

using platform::AnalyticsParameters;
using platform::AnalyticsValue;
using Const = AnalyticsConst;
namespace Standard = platform::AppStandardEvents;

AnalyticsParameters One(const std::string& name, std::int64_t value) {
    return {{name, AnalyticsValue(value)}};
}

// The one gate for plain events without a token: callers pass whatever Token returned, and an
// empty result sends nothing to attribution.
void Attribution(const std::string& token) {
    if (!token.empty()) {
        platform::Services::Attribution().TrackEvent(token);
    }
}

void Engine(const std::string& name, const AnalyticsParameters& parameters) {
    platform::Services::EngineAnalytics().CustomEvent(name, parameters);
}

void App(const std::string& name, const AnalyticsParameters& parameters) {
    platform::Services::AppAnalytics().LogEvent(name, parameters);
}

void UserProperty(const std::string& name, const std::string& value) {
    platform::Services::AppAnalytics().SetUserProperty(name, value);
}

// The same parameters to the engine and the app analytics.
void Both(const std::string& name, const AnalyticsParameters& parameters) {
    Engine(name, parameters);
    App(name, parameters);
}

// extra's entries whose names are not in table yet, after table's.
void Merge(AnalyticsParameters& table, const AnalyticsParameters* extra) {
    if (!extra) {
        return;
    }
    for (const auto& entry : *extra) {
        // Names already in the table win. The search also covers entries added by this loop, so a
        // name repeated in extra keeps its first value.
        const bool present = std::any_of(table.begin(), table.end(),
                                         [&](const auto& existing) { return existing.first == entry.first; });
        if (!present) {
            table.push_back(entry);
        }
    }
}

// Text is returned as it is, because a JSON dump would put quotes around it; the integer 5 becomes
// "5", and any other kind of value goes out as its JSON text.
std::string AsText(const AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return std::to_string(*number);
    }
    return platform::ToJson(value).dump();
}

} // namespace

AnalyzeSendManager* AnalyzeSendManager::Instance() {
    // The base class must be named here: a plain Instance() would find this method again and
    // recurse without end.
    return engine::Singleton<AnalyzeSendManager>::Instance();
}

void AnalyzeSendManager::Initialized() {
    Instance();
    FirebaseManager::Instance()->Initialized();
}

// Item uses also reach SendItemUse through the UseItem route of AnalyticsDispatch, so a use must
// be reported by one path only or it counts twice. No earlier call is remembered here, so call
// this once per run.
void AnalyzeSendManager::ReportItemUse() {
    // For the rest of the run: the report belongs to no object.
    PlayerManager::ItemUsed().Add(engine::Owner(GameServices::ProgramToken()),
                                  [](Zund::Item item, int count) { SendItemUse(item, count); });
}

void AnalyzeSendManager::SendLogin() {
    if (!PlayerManager::IsVoiceCheckFinish()) {
        // Until the voice check is done every start counts as a first open.
        Attribution(Const::Token("Progress_FirstOpen"));
        Engine(Const::CustomEventName_Progress, One(Const::Content_FirstOpen, 1));
    }
    // Runs on each call, so a start before the voice check sends FirstOpen and Login both. Login
    // has no attribution token, and FirstOpen does not go to app analytics.
    Engine(Const::CustomEventName_Progress, One(Const::Content_Login, 1));
    App(Standard::Login, One(Const::Content_Login, 1));
}

void AnalyzeSendManager::SendTutorialBegin() {
    Attribution(Const::Token("Progress_TutorialBegin"));
    Engine(Const::CustomEventName_Progress, One(Const::Content_TutorialBegin, 1));
    // App analytics gets the platform's standard event name, while the engine gets the game's own
    // Progress event; the parameter is the same for both.
    App(Standard::TutorialBegin, One(Const::Content_TutorialBegin, 1));
}

void AnalyzeSendManager::SendTutorialComplete() {
    Attribution(Const::Token("Progress_TutorialComplete"));
    Engine(Const::CustomEventName_Progress, One(Const::Content_TutorialComplete, 1));
    App(Standard::TutorialComplete, One(Const::Content_TutorialComplete, 1));
}

// The value is both the event's parameter and a user property: a value of 3 sends CharaClear = 3
// to both analytics services and then sets the property to the text "3".
void AnalyzeSendManager::SendProgressStoryClear(const std::string& tokenKey, int value) {
    Attribution(tokenKey);
    Both(Const::CustomEventName_Progress, One(Const::Content_CharaClear, value));
    UserProperty(Const::Content_CharaClear, std::to_string(value));
}

void AnalyzeSendManager::SendProgressStoryAfter(const std::string& tokenKey, int value) {
    Attribution(tokenKey);
    Both(Const::CustomEventName_Progress, One(Const::Content_CharaAfter, value));
    UserProperty(Const::Content_CharaAfter, std::to_string(value));
}

void AnalyzeSendManager::SendAdvertisement(const std::string& tokenKey, const std::string& content) {
    Attribution(tokenKey);
    // The content serves as the parameter's name with a fixed value of 1, so each kind of
    // advertisement is counted under its own name.
    Both(Const::CustomEventName_Advertisement, One(content, 1));
}

void AnalyzeSendManager::SendShare(const std::string& contentType, int itemId) {
    std::string token;
    if (contentType == Const::Content_Friend) {
        token = Const::Token("Share_Friend");
    } else if (contentType == Const::Content_Still) {
        token = Const::Token("Share_Still");
    } else {
        // An unknown content type leaves before the first send, so no service gets a partial
        // report. A known type without a token setting still reaches both analytics services.
        return;
    }
    Attribution(token);
    // The engine gets a single parameter, the content type holding the item id; app analytics gets
    // the two apart under their standard names.
    Engine(Const::CustomEventName_Share, One(contentType, itemId));
    App(Standard::Share, {{Standard::ContentType, AnalyticsValue(contentType)},
                          {Standard::ItemId, AnalyticsValue(static_cast<std::int64_t>(itemId))}});
}

void AnalyzeSendManager::SendQuest(const std::string& content) {
    Both(Const::CustomEventName_GetQuestReward, One(content, 1));
}

void AnalyzeSendManager::SendItemUse(Zund::Item item, int useCount) {
    // The item's name is the parameter and the count its value, so different items add up
    // separately under one event.
    Both(Const::CustomEventName_UseItem, One(EnumToName(item), useCount));
}

void AnalyzeSendManager::SendShowReviewDialog() {
    // The empty token keeps this event out of attribution; both analytics services still get it.
    Other(Const::Content_ShowReviewDialog, "");
}
void AnalyzeSendManager::SendMoveReviewPage() {
    Other(Const::Content_MoveReviewPage, "");
}

void AnalyzeSendManager::SendTapHouseAd(ScreenState screen, const std::string& link) {
    // Content, screen and link are joined by dots into one parameter name, so taps are counted for
    // each pair of screen and link.
    Other(std::string(Const::Content_TapHouseAd) + "." + EnumToName(screen) + "." + link, "");
}

void AnalyzeSendManager::SendLogEventForTwitter() {
    Other(Const::Content_OfficialTwitter, Const::Token("Other_Twitter"));
}

void AnalyzeSendManager::SendLogEventForTwitterShare() {
    Other(Const::Content_OfficialTwitterShare, Const::Token("Other_TwitterShare"));
}

void AnalyzeSendManager::SendLogEventForInstagramShare() {
    Other(Const::Content_OfficialInstagramShare, Const::Token("Other_InstagramShare"));
}

void AnalyzeSendManager::SendLogEventForFacebookShare() {
    Other(Const::Content_OfficialFacebookShare, Const::Token("Other_FacebookShare"));
}

void AnalyzeSendManager::SendOfficialTwitterReward() {
    // Rewards go to engine analytics alone, with the text "Candy" as the value where the matching
    // link and share events send 1.
    Engine(Const::CustomEventName_Other, {{Const::Content_OfficialTwitterReward, AnalyticsValue("Candy")}});
}

void AnalyzeSendManager::SendOfficialTwitterRewardNew() {
    Engine(Const::CustomEventName_Other,
           {{Const::Content_OfficialTwitterShareReward, AnalyticsValue("Candy")}});
}

void AnalyzeSendManager::SendOfficialInstagramReward() {
    Engine(Const::CustomEventName_Other,
           {{Const::Content_OfficialInstagramShareReward, AnalyticsValue("Candy")}});
}

void AnalyzeSendManager::SendOfficialFacebookReward() {
    Engine(Const::CustomEventName_Other,
           {{Const::Content_OfficialFacebookShareReward, AnalyticsValue("Candy")}});
}

void AnalyzeSendManager::Other(const std::string& parameter, const std::string& tokenKey) {
    Attribution(tokenKey);
    Both(Const::CustomEventName_Other, One(parameter, 1));
}

// Reports a purchase in a different shape to each service: attribution gets price and currency,
// the engine the full table, and app analytics a fixed set of standard fields. What the caller
// adds in parameters and custom therefore reaches only the engine.
void AnalyzeSendManager::SendPriceEvent(double price, const std::string& currency,
                                        const std::string& itemName, const std::string& productType,
                                        const std::string& tokenKey, const std::string& parameters,
                                        const AnalyticsParameters* custom) {
    // Revenue does not pass through Attribution(), so the empty token has to be caught here as
    // well.
    if (!tokenKey.empty()) {
        platform::Services::Attribution().TrackRevenue(tokenKey, price, currency);
    }
    AnalyticsParameters table = {{itemName, AnalyticsValue(parameters)},
                                 {"currency", AnalyticsValue(currency)},
                                 {"product_type", AnalyticsValue(productType)},
                                 {"item_price", AnalyticsValue(price)}};
    // Merged after the fixed entries are in place, so a custom "currency" or "item_price" cannot
    // replace the real one.
    Merge(table, custom);
    Engine(Const::CustomEventName_PurchaseItem, table);
    App(Standard::Purchase, {{Standard::Currency, AnalyticsValue(currency)},
                             {Standard::Items, AnalyticsValue(itemName)},
                             {Standard::PaymentType, AnalyticsValue(productType)},
                             {Standard::Value, AnalyticsValue(price)}});
    // Holds only the item's name, so the price and currency have to be read from the events.
    UserProperty(Const::CustomEventName_PurchaseItem, itemName);
}

// Sends a free-form event to the services chosen by status, a number from
// AnalyticsConst::eventStatus. For example, 1 reaches attribution only, 2 the engine and app
// analytics, 3 the engine only, while 0, -1 and 5 reach all three. A service that is chosen can
// still get nothing: attribution needs a token, the other two an event name.
void AnalyzeSendManager::SendNormalEvent(int status, const std::string& eventName,
                                         const std::string& tokenKey, const std::string& parameters,
                                         const AnalyticsParameters* custom) {
    AnalyticsParameters table;
    if (!parameters.empty()) {
        table.emplace_back("parameters", AnalyticsValue(parameters));
    }
    Merge(table, custom);
    // App analytics gets a copy with each value turned to text; the engine keeps the original
    // types.
    AnalyticsParameters texts;
    for (const auto& [name, value] : table) {
        texts.emplace_back(name, AnalyticsValue(AsText(value)));
    }
    // 0 and any value outside the table send everywhere.
    using Status = AnalyticsConst::eventStatus;
    // True when status names the given service, names the optional group it belongs to, or lies
    // outside 1 to 4. With status 2, attribution matches nothing, while engine and app both match
    // through engineAndApp.
    const auto to = [status](Status only, std::optional<Status> also = std::nullopt) {
        return status == static_cast<int>(only) || (also && status == static_cast<int>(*also)) ||
               status <= 0 || status > static_cast<int>(Status::appAnalytics);
    };
    const bool attribution = to(Status::attribution);
    const bool engine = to(Status::engineAnalytics, Status::engineAndApp);
    const bool app = to(Status::appAnalytics, Status::engineAndApp);
    if (attribution) {
        Attribution(tokenKey);
    }
    // Comes after attribution on purpose of order: that service goes by token alone, so an event
    // without a name can still be tracked there.
    if (eventName.empty()) {
        return;
    }
    if (engine) {
        Engine(eventName, table);
    }
    if (app) {
        App(eventName, texts);
    }
}

} // namespace game
