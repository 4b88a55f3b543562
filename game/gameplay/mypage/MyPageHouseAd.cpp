/*
 * Shows one randomly drawn house ad as a banner. Create asks the source for the inventory, draws
 * an entry whose image can be loaded, fills a new template object from it and binds the tap, which
 * sends an analytics event and opens the link. The source and the sprite loader sit in static
 * slots that can be replaced and fall back to defaults. When there is no pick or no container, the
 * block around the heading is hidden.
 */
#include "game/gameplay/mypage/MyPageHouseAd.h"

#include "game/backend/ZundManager.h"
#include "game/framework/BaseButton.h"
#include "game/framework/CacheFileManager.h"
#include "game/framework/FileManager.h"
#include "game/framework/ScreenState.h"
#include "game/framework/seams/AnalyticsEvents.h"
#include "game/framework/seams/GameServices.h"
#include "game/framework/seams/IAnalyticsDispatch.h"

#include "platform/Services.h"
#include "platform/UrlFilter.h"

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

#include <random>

namespace game {
namespace {

MyPageHouseAd::Source DefaultSource() {
    // The manager is looked up at each call, not when the source is built, so building the source
    // does not need it yet.
    return {[] { return ZundManager::Instance()->GetHouseAdInfo(Zund::HouseAd::Wall); },
            [](const nlohmann::json& entry) { return ZundManager::Instance()->GetHouseAdURL(entry); }};
}

MyPageHouseAd::SpriteLoader DefaultLoader() {
    return
        [](const std::string& name) { return FileManager::Instance()->GetSpriteFromFile(name, 0.5f, 0.5f); };
}

MyPageHouseAd::Source& SourceSlot() {
    static MyPageHouseAd::Source source = DefaultSource();
    return source;
}

MyPageHouseAd::SpriteLoader& LoaderSlot() {
    static MyPageHouseAd::SpriteLoader loader = DefaultLoader();
    return loader;
}

// A missing key and a value that is not a string both give an empty text, so callers can use
// incomplete entries without a check.
std::string Member(const nlohmann::json& node, const char* key) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

void MyPageHouseAd::SetSource(Source source) {
    // A source without a wall function restores both defaults, so its link function is dropped as
    // well.
    SourceSlot() = source.wall ? std::move(source) : DefaultSource();
}

void MyPageHouseAd::SetSpriteLoader(SpriteLoader loader) {
    // An empty loader brings the default back.
    LoaderSlot() = loader ? std::move(loader) : DefaultLoader();
}

void MyPageHouseAd::BindFields(engine::FieldBinder& binder) {
    binder.Bind("_btnAdLink", _btnAdLink);
    binder.Bind("_imgBanner", _imgBanner);
    binder.Bind("_txtAdTitle", _txtAdTitle);
    binder.Bind("_txtAdMessage", _txtAdMessage);
}

std::string MyPageHouseAd::TextAdTitle() const {
    return _txtAdTitle ? _txtAdTitle->GetText() : std::string();
}

void MyPageHouseAd::SetTextAdTitle(const std::string& text) {
    // The text field is optional in the template; without it the setter does nothing and the
    // getter gives an empty string.
    if (_txtAdTitle) {
        _txtAdTitle->SetText(text);
    }
}

std::string MyPageHouseAd::TextAdMessage() const {
    return _txtAdMessage ? _txtAdMessage->GetText() : std::string();
}

void MyPageHouseAd::SetTextAdMessage(const std::string& text) {
    if (_txtAdMessage) {
        _txtAdMessage->SetText(text);
    }
}

std::optional<MyPageHouseAd::Pick> MyPageHouseAd::GetAdInventory(const nlohmann::json* adInventorys) {
    const nlohmann::json* list = nullptr;
    if (adInventorys && adInventorys->is_object()) {
        auto it = adInventorys->find("HouseAdInventory");
        // An empty array has to be refused here: size() - 1 is unsigned and would wrap around in
        // the distribution below.
        if (it != adInventorys->end() && it->is_array() && !it->empty()) {
            list = &*it;
        }
    }
    if (!list) {
        engine::Log::Warning("広告情報がありません");
        return std::nullopt;
    }
    // Seeded once and kept for later picks. Each entry is equally likely; with three entries the
    // index runs from 0 to 2.
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> index(0, list->size() - 1);
    const nlohmann::json& entry = (*list)[index(random)];
    const std::string name = entry.is_object() ? Member(entry, "banner_img_name") : std::string();
    // Only a plain file name of the download cache: no folders, no "..".
    std::shared_ptr<engine::Sprite> banner =
        CacheFileManager::IsSafeFileName(name) && LoaderSlot() ? LoaderSlot()(name) : nullptr;
    // Only the drawn entry is tried: if its image does not load, the result is empty whatever else
    // the list holds.
    if (!banner) {
        engine::Log::Warning("自社広告画像読み込めていません");
        return std::nullopt;
    }
    return Pick{entry, std::move(banner)};
}

MyPageHouseAd* MyPageHouseAd::Create(engine::Text* headTitle, engine::GameObject* container) {
    const nlohmann::json* group = SourceSlot().wall ? SourceSlot().wall() : nullptr;
    std::optional<Pick> pick = GetAdInventory(group);
    // The block is the parent of the heading, so switching it off also hides whatever else lies
    // under that parent.
    engine::GameObject* block = headTitle ? headTitle->GetGameObject()->Parent() : nullptr;
    if (!pick || !container) {
        if (headTitle) {
            headTitle->SetText("");
        }
        if (block) {
            block->SetActive(false);
        }
        return nullptr;
    }
    if (block) {
        // Switched on again explicitly, because an earlier call without a pick may have hidden it.
        block->SetActive(true);
    }
    if (headTitle) {
        // The group cannot be null here, since a pick comes only from an object. The key is tested
        // first because operator[] on a constant JSON object must not be given a missing one.
        const nlohmann::json* head =
            group->contains("GameHouseAdGroup") ? &(*group)["GameHouseAdGroup"] : nullptr;
        headTitle->SetText(head && head->is_object() ? Member(*head, "group_name") : std::string());
    }
    engine::GameObject* object = engine::Templates::Instantiate(kTemplate, container);
    auto* ad = object ? object->GetComponent<MyPageHouseAd>() : nullptr;
    if (!ad) {
        return nullptr;
    }
    if (ad->_imgBanner) {
        ad->_imgBanner->SetSprite(pick->banner);
    }
    ad->SetTextAdTitle(Member(pick->entry, "pr_title"));
    ad->SetTextAdMessage(Member(pick->entry, "pr_description"));
    // Stored on the component because the tap comes long after the local pick is gone. Without a
    // link function it stays empty.
    ad->_adLink = SourceSlot().link ? SourceSlot().link(pick->entry) : std::string();
    engine::Log::Info("MyPage house ad: " + Member(pick->entry, "pr_title"));
    if (BaseButton* button = ad->_btnAdLink.Get()) {
        button->OnClick([ad] { ad->OpenLink(); }, 100);
    }
    return ad;
}

void MyPageHouseAd::OpenLink() {
    const nlohmann::json parameters = {{AnalyticsEvents::ParamContent, AnalyticsEvents::TapHouseAd},
                                       {AnalyticsEvents::ParamScreen, static_cast<int>(ScreenState::MyPage)},
                                       {AnalyticsEvents::ParamLink, _adLink}};
    // Sent before the link opens, as opening it may move the app to the background.
    GameServices::Get<IAnalyticsDispatch>().Send(AnalyticsEvents::Other, parameters);
    // The log gets the filtered form of the link, while the event and the opening use it in full.
    engine::Log::Info("広告遷移:" + platform::UrlFilter::ForLog(_adLink));
    platform::Services::Intents().OpenLink(_adLink);
}

} // namespace game
