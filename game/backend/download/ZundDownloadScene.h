#pragma once

#include "engine/assets/FieldBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

class Scroller;

// The content download scene: fetches the content sets this device lacks,
// one after another, with a gauge, a counter and a carousel of tips, then
// returns to the title. A set that fails offers to try again or to go on.
class ZundDownloadScene : public engine::Component, public engine::TemplateBindable {
public:
    static constexpr const char* kSceneName = "ZundDownloadScene";
    static constexpr const char* kTemplate = "Prefabs/Download/ZundDownloadScene";
    static constexpr const char* kTipsPageTemplate = "Prefabs/Download/TipsPage";
    static constexpr int kDownloadCompleteDialog = 15;
    static constexpr float kTipsPagePitch = 860.0f;

    struct Parameter {
        std::vector<int> _targetCacheFileNO{1};
        bool _isAll = true;
        bool _isForce = false;
        bool _isAuto = true;
    };

    // The sets to fetch, in order: every set of the index (isAll) or the
    // targets, each when it is missing or isForce.
    static std::vector<int> FetchList(const Parameter& param, int indexSize,
                                      const std::function<bool(int)>& exists);
    static std::string CounterText(int progress, int count);
    // How many tips are shown: all of them when there are fewer than the most.
    static int TipsCount(int available, int maxCount) { return available < maxCount ? available : maxCount; }

    // The scene with its template (registered once).
    static void RegisterScene();

    void BindFields(engine::FieldBinder& binder) override;

    Parameter Param;
    int _tipsMaxCount = 10;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void MakeTips();
    void ShowTipTitle();
    void SetCounter();
    void DownloadStep();
    void Failed();
    void Retry();

    engine::Handle<engine::Text> _txtMessage;
    engine::Handle<engine::Text> _txtCounter;
    engine::Handle<engine::Text> _txtTipsTitle;
    engine::Handle<engine::Button> _btnBack;
    engine::Handle<engine::Button> _btnRetry;
    engine::Handle<engine::Image> _imgGauge;
    engine::Handle<Scroller> _scroller;
    engine::Handle<engine::GameObject> _scrollerContainer;
    engine::Handle<engine::GameObject> _pagers;

    std::vector<int> _targetCacheFileNO;
    int _progress = 0;
    std::vector<std::pair<std::string, std::string>> _tips; // title, description
    int _tipsPage = 0;
    bool failed_ = false;
    bool done_ = false;
};

} // namespace game
