/*
 * Edits single components of a RectTransform by reading the current vector, replacing or adding to
 * one axis and writing it back. Edge setters work on the offsets, size helpers on the size delta,
 * and SetAnchor picks anchors from a table. Left, Right, Top and Bottom return the same transform
 * so that calls can be nested.
 */
#include "game/framework/RectTransformExtension.h"

#include "engine/ui/RectTransform.h"

namespace game {

using engine::RectTransform;
using engine::Vector2;

RectTransform& RectTransformExtension::Left(RectTransform& r, float x) {
    r.SetOffsetMin({x, r.OffsetMin().y});
    return r;
}
RectTransform& RectTransformExtension::Right(RectTransform& r, float x) {
    // Right and top insets are given as positive distances inward but stored negated: 20 becomes
    // an OffsetMax x of -20.
    r.SetOffsetMax({-x, r.OffsetMax().y});
    return r;
}
RectTransform& RectTransformExtension::Top(RectTransform& r, float y) {
    r.SetOffsetMax({r.OffsetMax().x, -y});
    return r;
}
RectTransform& RectTransformExtension::Bottom(RectTransform& r, float y) {
    r.SetOffsetMin({r.OffsetMin().x, y});
    return r;
}
// Adds to the stored offset, so repeated calls accumulate, unlike Left.
void RectTransformExtension::AddLeft(RectTransform& r, float x) {
    r.SetOffsetMin(r.OffsetMin() + Vector2{x, 0});
}
void RectTransformExtension::AddBottom(RectTransform& r, float y) {
    r.SetOffsetMin(r.OffsetMin() + Vector2{0, y});
}
void RectTransformExtension::AnchoredPositionX(RectTransform& r, float x) {
    r.SetAnchoredPosition({x, r.AnchoredPosition().y});
}
void RectTransformExtension::AnchoredPositionY(RectTransform& r, float y) {
    r.SetAnchoredPosition({r.AnchoredPosition().x, y});
}
void RectTransformExtension::AddAnchoredPositionX(RectTransform& r, float x) {
    r.SetAnchoredPosition(r.AnchoredPosition() + Vector2{x, 0});
}
void RectTransformExtension::AddAnchoredPositionY(RectTransform& r, float y) {
    r.SetAnchoredPosition(r.AnchoredPosition() + Vector2{0, y});
}
float RectTransformExtension::GetWidth(const RectTransform& r) {
    // This is the size delta as stored, not a size worked out from the parent or the anchors.
    return r.SizeDelta().x;
}
float RectTransformExtension::GetHeight(const RectTransform& r) {
    return r.SizeDelta().y;
}
void RectTransformExtension::SetWidth(RectTransform& r, float width) {
    r.SetSizeDelta({width, r.SizeDelta().y});
}
void RectTransformExtension::SetHeight(RectTransform& r, float height) {
    r.SetSizeDelta({r.SizeDelta().x, height});
}
void RectTransformExtension::SetSize(RectTransform& r, float width, float height) {
    r.SetSizeDelta({width, height});
}

void RectTransformExtension::SetAnchor(RectTransform& r, AnchorPresets preset, float offsetX, float offsetY) {
    // Applied before the preset is checked, so a preset without anchors still moves the rectangle.
    r.SetAnchoredPosition({offsetX, offsetY});
    struct Anchors {
        Vector2 min;
        Vector2 max;
    };
    // Indexed by the numeric value of AnchorPresets, so rows must keep the order of that enum.
    // Each row is the minimum then the maximum anchor, with y = 1 at the top; equal pairs pin to a
    // point, differing ones stretch along that axis. Index 4, for example, gives {0.5, 0.5} twice,
    // the centre. The BottomStretch row holds its place so that later rows keep their index.
    static constexpr Anchors kTable[] = {
        {{0, 1}, {0, 1}},       {{0.5f, 1}, {0.5f, 1}},
        {{1, 1}, {1, 1}}, // top
        {{0, 0.5f}, {0, 0.5f}}, {{0.5f, 0.5f}, {0.5f, 0.5f}},
        {{1, 0.5f}, {1, 0.5f}}, // middle
        {{0, 0}, {0, 0}},       {{0.5f, 0}, {0.5f, 0}},
        {{1, 0}, {1, 0}}, // bottom
        {{0, 0}, {0, 0}}, // BottomStretch: unused
        {{0, 0}, {0, 1}},       {{1, 0}, {1, 1}},
        {{0.5f, 0}, {0.5f, 1}}, // vertical stretch
        {{0, 1}, {1, 1}},       {{0, 0.5f}, {1, 0.5f}},
        {{0, 0}, {1, 0}}, // horizontal stretch
        {{0, 0}, {1, 1}}, // all
    };
    const int index = static_cast<int>(preset);
    // BottomStretch and values outside the table leave the present anchors unchanged.
    if (preset == AnchorPresets::BottomStretch || index < 0 || index >= static_cast<int>(std::size(kTable))) {
        return;
    }
    r.SetAnchors(kTable[index].min, kTable[index].max);
}

void RectTransformExtension::SetStretchedRectOffset(RectTransform& r, float left, float top, float right,
                                                    float bottom) {
    // Insets of left 10, top 20, right 30 and bottom 40 give OffsetMin {10, 40} and OffsetMax
    // {-30, -20}. The anchors are not touched, so a stretching preset has to be set separately.
    r.SetOffsetMin({left, bottom});
    r.SetOffsetMax({-right, -top});
}

} // namespace game
