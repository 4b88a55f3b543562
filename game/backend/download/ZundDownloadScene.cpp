/*
 * Downloads a list of numbered content sets one at a time while the player pages through randomly
 * picked tips. Awake builds the tip pages, then Start wires the buttons, fixes the list of sets
 * and begins the first download. From there Update polls the status CacheFileManager shares: a
 * success moves _progress on and starts the next set, an error stops polling until Retry. An
 * exhausted list leads back to the title, directly or through a closing dialog.
 */
#include "game/backend/download/ZundDownloadScene.h"

#include "game/backend/ZundConfig.h"
#include "game/framework/CacheFileManager.h"
#include "game/framework/Common.h"
#include "game/framework/CommonManager.h"
#include "game/framework/DialogManager.h"
#include "game/framework/DialogRequest.h"
#include "game/framework/JsonManager.h"
#include "game/framework/Scroller.h"

#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"

namespace game {

using Status = CacheFile::StatusCode;

// Set numbers start at 1. With an index of 3 where only set 2 exists, the result is 1, 3; with
// _isForce it is 1, 2, 3. Explicit targets keep their order and duplicates and are not compared
// with indexSize.
std::vector<int> ZundDownloadScene::FetchList(const Parameter& param, int indexSize,
                                              const std::function<bool(int)>& exists) {
    std::vector<int> list;
    if (param._isAll) {
        for (int n = 1; n <= indexSize; ++n) {
            if (param._isForce || !exists(n)) {
                list.push_back(n);
            }
        }
        return list;
    }
    for (int n : param._targetCacheFileNO) {
        if (param._isForce || !exists(n)) {
            list.push_back(n);
        }
    }
    return list;
}

std::string ZundDownloadScene::CounterText(int progress, int count) {
    // progress counts finished sets, so the text names the one in work: 0 of 3 gives (1/3). The
    // min keeps the end at (3/3) instead of (4/3), and an empty list gives (0/0).
    return "(" + std::to_string(std::min(progress + 1, count)) + "/" + std::to_string(count) + ")";
}

void ZundDownloadScene::RegisterScene() {
    if (engine::SceneManager::IsRegistered(kSceneName)) {
        return;
    }
    engine::SceneManager::Register(kSceneName, [] {
        // The content host comes from the same configuration the title applies.
        engine::GameObject::Create("ZundConfig")->AddComponent<ZundConfig>();
        if (!engine::Templates::Instantiate(kTemplate)) {
            engine::Log::Error(std::string("download scene cannot be made: ") + kTemplate);
        }
    });
}

void ZundDownloadScene::BindFields(engine::FieldBinder& b) {
    b.Bind("_txtMessage", _txtMessage);
    b.Bind("_txtCounter", _txtCounter);
    b.Bind("_txtTipsTitle", _txtTipsTitle);
    b.Bind("_btnBack", _btnBack);
    b.Bind("_btnRetry", _btnRetry);
    b.Bind("_imgGauge", _imgGauge);
    b.Bind("_scroller", _scroller);
    b.Bind("_scrollerContainer", _scrollerContainer);
    b.Bind("_pagers", _pagers);
}

void ZundDownloadScene::Awake() {
    MakeTips();
}

void ZundDownloadScene::MakeTips() {
    JsonManager::Tree tree = JsonManager::Load("Tips", false);
    std::vector<std::pair<std::string, std::string>> all;
    if (tree && tree->is_array()) {
        for (const auto& tip : *tree) {
            if (tip.is_object()) {
                all.emplace_back(tip.value("title", std::string()), tip.value("description", std::string()));
            }
        }
    }
    const int count = TipsCount(static_cast<int>(all.size()), _tipsMaxCount);
    // Without tips the upper bound of the random range would be -1, so the draw is skipped.
    if (count > 0) {
        for (int index : Common::GetRandNumbers(0, static_cast<int>(all.size()) - 1, count)) {
            _tips.push_back(all[static_cast<std::size_t>(index)]);
        }
    }
    for (std::size_t i = 0; i < _tips.size() && _scrollerContainer; ++i) {
        engine::GameObject* page =
            engine::Templates::Instantiate(kTipsPageTemplate, _scrollerContainer.Get());
        if (!page) {
            // A page that cannot be made leaves its place empty; later pages keep their offset, so
            // page number and tip index still match.
            continue;
        }
        if (auto* rect = page->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({kTipsPagePitch * static_cast<float>(i), 0.0f});
        }
        if (engine::GameObject* text = page->Find("Text")) {
            if (auto* label = text->GetComponent<engine::Text>()) {
                label->SetText(_tips[i].second);
            }
        }
    }
    // Page markers beyond the tips shown stay hidden.
    if (_pagers) {
        for (engine::GameObject* marker : _pagers->Children()) {
            const std::string name = marker->Name();
            // The number follows the four letters of the prefix: page2 gives 2 and is shown once
            // there are three tips. A name without the prefix gives -1 and is hidden.
            const int n = name.rfind("page", 0) == 0 ? std::atoi(name.c_str() + 4) : -1;
            marker->SetActive(n >= 0 && n < static_cast<int>(_tips.size()));
        }
    }
}

void ZundDownloadScene::ShowTipTitle() {
    if (_txtTipsTitle) {
        _txtTipsTitle->SetText(_tipsPage >= 0 && _tipsPage < static_cast<int>(_tips.size())
                                   ? _tips[static_cast<std::size_t>(_tipsPage)].first
                                   : std::string());
    }
    if (!_pagers) {
        return;
    }
    for (engine::GameObject* marker : _pagers->Children()) {
        if (engine::GameObject* highlight = marker->Find("imgHighlight")) {
            // Comparing whole names leaves at most the marker of the current page lit, and page1
            // is not confused with page10.
            highlight->SetActive(marker->Name() == "page" + std::to_string(_tipsPage));
        }
    }
}

void ZundDownloadScene::Start() {
    if (_scroller) {
        _scroller->Init();
        _scroller->Use(true);
        // The moved action is registered without an owner, so it holds a handle and checks it
        // before touching the scene.
        engine::Handle<ZundDownloadScene> self(this);
        _scroller->AddMovedAction([self] {
            if (self && self->_scroller) {
                self->_tipsPage = self->_scroller->Page();
                self->ShowTipTitle();
            }
        });
        if (!_tips.empty()) {
            _scroller->ChangePage(0, 0.0f);
        }
    }
    // Sets the first title and marker without relying on a move being reported; with no tips the
    // title is cleared.
    ShowTipTitle();
    if (_btnBack) {
        _btnBack->OnClick().AddListener(*this, [] { CommonManager::TitleBack(); });
        _btnBack->GetGameObject()->SetActive(false);
    }
    if (_btnRetry) {
        _btnRetry->OnClick().AddListener(*this, [this] { Retry(); });
        _btnRetry->GetGameObject()->SetActive(false);
    }
    CacheFileManager& manager = *CacheFileManager::Instance();
    // The list is fixed here once. Later steps index into it by _progress, so it must not change
    // while downloads run.
    _targetCacheFileNO = FetchList(Param, static_cast<int>(manager.CacheFileList().size()),
                                   [&manager](int n) { return manager.Exists(n); });
    SetCounter();
    // Must come last: with an empty list this finishes at once and may already leave for the
    // title.
    DownloadStep();
}

void ZundDownloadScene::SetCounter() {
    if (_txtCounter) {
        _txtCounter->SetText(CounterText(_progress, static_cast<int>(_targetCacheFileNO.size())));
    }
}

void ZundDownloadScene::DownloadStep() {
    if (_progress >= static_cast<int>(_targetCacheFileNO.size())) {
        // Stops Update from polling while the dialog is open or the scene is being left.
        done_ = true;
        if (Param._isAuto) {
            CommonManager::TitleBack();
            return;
        }
        DialogRequest request;
        request.dialogNo = kDownloadCompleteDialog;
        request.center = [](const DialogCloser&) { CommonManager::TitleBack(); };
        CommonManager::OpenDialog(request);
        return;
    }
    CacheFileManager::Instance()->Download(_targetCacheFileNO[static_cast<std::size_t>(_progress)]);
}

void ZundDownloadScene::Update() {
    if (done_ || failed_) {
        return;
    }
    CacheFileManager& manager = *CacheFileManager::Instance();
    switch (manager.GetStatus()) {
    case Status::CONNECTING:
        if (_imgGauge) {
            // Progress is a percentage and the fill a fraction: 45 becomes 0.45.
            _imgGauge->SetFillAmount(static_cast<float>(manager.GetProgress()) / 100.0f);
        }
        if (_txtMessage) {
            _txtMessage->SetText(std::to_string(manager.GetProgress()) + "%");
        }
        break;
    case Status::SUCCESS:
        // Cleared before DownloadStep, since clearing afterwards could wipe the status of the
        // download just started.
        manager.ResetStatus();
        ++_progress;
        SetCounter();
        if (_txtMessage) {
            _txtMessage->SetText("ダウンロード完了");
        }
        DownloadStep();
        break;
    case Status::ERROR:
        Failed();
        break;
    case Status::WAIT:
        break;
    }
}

// The set stays where it is; the player tries again or goes on to the title.
void ZundDownloadScene::Failed() {
    // _progress is left alone, so it still points at the failed set and Retry asks for that one
    // again; sets already finished are not repeated.
    failed_ = true;
    CacheFileManager::Instance()->ResetStatus();
    if (_txtMessage) {
        _txtMessage->SetText("下載失敗，請確認網路連線");
    }
    if (_btnRetry) {
        _btnRetry->GetGameObject()->SetActive(true);
    }
    if (_btnBack) {
        _btnBack->GetGameObject()->SetActive(true);
    }
}

void ZundDownloadScene::Retry() {
    // Lets Update poll again; without it the new download would run with its result unread.
    failed_ = false;
    if (_btnRetry) {
        _btnRetry->GetGameObject()->SetActive(false);
    }
    if (_btnBack) {
        _btnBack->GetGameObject()->SetActive(false);
    }
    DownloadStep();
}

} // namespace game
