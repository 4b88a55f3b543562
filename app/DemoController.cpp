/*
 * Lays out the demo's list and wires its two buttons once, in Start. Row positions are computed by
 * hand from the row height, and the content is then sized to their sum so that the scroll range
 * matches the rows.
 */
#include "app/DemoController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace app {

void DemoController::BindFields(engine::FieldBinder& b) {
    b.Bind("_btnTap", _btnTap);
    b.Bind("_btnPressed", _btnPressed);
    b.Bind("_txtCount", _txtCount);
    b.Bind("_scroll", _scroll);
    b.Bind("_content", _content);
    b.Bind("_rows", _rows);
    b.Value("_rowHeight", _rowHeight);
}

void DemoController::Start() {
    float y = 0.0f;
    int number = 0;
    for (engine::RectTransform* row : _rows) {
        if (!row) {
            // An unbound row takes neither a number nor space, so the list stays without gaps.
            continue;
        }
        ++number;
        if (auto* label = row->GetComponentInChildren<engine::Text>()) {
            label->SetText("第 " + std::to_string(number) + " 則訊息");
        }
        // Anchored across the parent's top edge, so y runs downwards as negative values. With a
        // row height of 110, each row is 100 high and the first three sit at -5, -115 and -225, in
        // a content 330 high.
        row->SetAnchors({0, 1}, {1, 1});
        row->SetPivot({0.5f, 1});
        row->SetSizeDelta({-20, _rowHeight - 10});
        row->SetAnchoredPosition({0, -y - 5});
        y += _rowHeight;
    }
    if (_content) {
        _content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, y);
    }
    if (_btnTap) {
        _btnTap->OnClick().AddListener(*this, [this] {
            ++taps_;
            if (_txtCount) {
                _txtCount->SetText("點擊次數：" + std::to_string(taps_));
            }
        });
    }
    if (_btnPressed) {
        engine::PointerEventData press;
        _btnPressed->OnPointerDown(press); // shown held down
    }
}

} // namespace app
