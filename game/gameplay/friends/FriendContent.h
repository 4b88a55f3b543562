/*
 * Declares a row that only shows what it is given: Friend binds the tap actions and pushes gauge,
 * story and favourite changes through the update methods, while the getters let it write the name
 * and switch the badges directly.
 */
#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace game {

// One row of the friends screen: his name, best gauge, the date and after
// story buttons with their not-yet-watched badges, and the favourite mark.
class FriendContent : public engine::Component, public engine::TemplateBindable {
public:
    using Action = std::function<void()>;
    // Tints of the favourite button, as hex RGB strings that StringExtension::ToColor turns into
    // colours.
    static constexpr const char* kFavoriteColor = "#E9A535";
    static constexpr const char* kNotFavoriteColor = "#AFA7A7";

    void OnTapCharaIcon(Action action);
    void OnTapDateStory(Action action);
    void OnTapAfterStory(Action action);
    void OnTapFavorite(Action action);

    // percent is a fraction, not a value from 0 to 100: 0.5 shows as 50%.
    void UpdateMaxLoveGauge(float percent);
    void UnLockDateStory(bool unLock);
    void UnLockAfterStory(bool unLock);
    void UpdateFavorite(bool fav);

    // The getters return null when the view is not bound, so callers test the result before use.
    engine::Text* TextName() const { return _txtCharaName.Get(); }
    engine::Text* TextMaxLoveGauge() const { return _txtMaxLoveGauge.Get(); }
    engine::Image* ImgBatchDateStory() const { return _imgBatchDateStory.Get(); }
    engine::Image* ImgBatchAfterStory() const { return _imgBatchAfterStory.Get(); }
    engine::Button* BtnFavorite() const { return _btnFavorite.Get(); }

    void BindFields(engine::FieldBinder& binder) override;

private:
    engine::Handle<engine::Button> _btnCharaIcon;
    engine::Handle<engine::Button> _btnDateStory;
    engine::Handle<engine::Button> _btnAfterStory;
    engine::Handle<engine::Button> _btnFavorite;
    engine::Handle<engine::Text> _txtCharaName;
    engine::Handle<engine::Text> _txtMaxLoveGauge;
    engine::Handle<engine::Image> _imgBatchDateStory;
    engine::Handle<engine::Image> _imgBatchAfterStory;
};

} // namespace game
