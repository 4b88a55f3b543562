#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine

namespace game {

class BaseButton;

// The title's small menu: the terms of service and the privacy policy that
// the backend delivers. Hidden (transparent, moved down) between uses.
class TitleMenuDialog : public engine::Component {
public:
    static constexpr float kOffset = 1500.0f;
    static constexpr int kTextDialog = 35;
    static constexpr const char* kTermsTitle = "服務條款";
    static constexpr const char* kPrivacyTitle = "個人隱私相關條例";

    void SetStartAnimation();
    void SetEndAnimation(bool isFade, bool isNextDialog, std::function<void()> onCompleteAction);
    bool IsOpen() const;

protected:
    void Start() override;

private:
    void ShowText(const std::string& title, const char* gameKey);

    engine::Handle<engine::CanvasGroup> _canvasGroup;
    engine::Handle<engine::Image> _imgBg;
    engine::Handle<engine::RectTransform> _trContent;
};

} // namespace game
