/*
 * Lays children out in equal cells, with everything derived from the column count. Measuring and
 * placing both call Columns and round the rows up the same way, so the two have to stay in step.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::Columns(std::size_t count) const {
    // An empty group counts as one child, which keeps the clamp range below valid.
    const int n = static_cast<int>(std::max<std::size_t>(count, 1));
    switch (constraint) {
    case Constraint::FixedColumnCount:
        return std::max(1, constraintCount);
    case Constraint::FixedRowCount: {
        const int rows = std::max(1, constraintCount);
        // Rounds up, so 7 children in 3 rows need 3 columns. Filling goes by rows, so fewer may be
        // used: 4 children give 2 columns and just 2 rows.
        return std::max(1, (n + rows - 1) / rows);
    }
    case Constraint::Flexible:
        break;
    }
    const RectTransform* rect = Rect();
    const float inner = rect ? rect->Size().x - MinSize(0) : cellSize.x;
    // A row has one gap fewer than cells, so one spacing is added before dividing: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps an exact fit from
    // rounding down to 2.
    const int fit = static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    return std::clamp(fit, 1, n);
}

float GridLayoutGroup::PreferredSize(int axis) {
    const std::size_t count = LayoutChildren().size();
    const int columns = Columns(count);
    const int rows = count == 0 ? 0 : static_cast<int>((count + columns - 1) / columns);
    if (axis == 0) {
        // Columns without a child take no width: 2 children in 5 columns measure as 2 cells and 1
        // gap.
        const int used = static_cast<int>(std::min<std::size_t>(count, columns));
        return MinSize(0) + used * cellSize.x + std::max(0, used - 1) * spacing.x;
    }
    return MinSize(1) + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rect = Rect();
    if (!rect) {
        return;
    }
    const auto children = LayoutChildren();
    const int columns = Columns(children.size());
    const int rows = children.empty() ? 0 : static_cast<int>((children.size() + columns - 1) / columns);
    const int usedColumns = static_cast<int>(std::min<std::size_t>(children.size(), columns));
    const float blockW = usedColumns * cellSize.x + std::max(0, usedColumns - 1) * spacing.x;
    const float blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    // Spare space is floored at zero, so a block too big for the rectangle starts at the padding
    // and runs over the far side.
    const float startX =
        padding.left + std::max(0.0f, rect->Size().x - MinSize(0) - blockW) * AlignmentFactor(0);
    const float startY =
        padding.top + std::max(0.0f, rect->Size().y - MinSize(1) - blockH) * AlignmentFactor(1);
    for (std::size_t i = 0; i < children.size(); ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1, counting from zero.
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        Place(*children[i], startX + col * (cellSize.x + spacing.x), startY + row * (cellSize.y + spacing.y),
              cellSize.x, cellSize.y);
    }
}

} // namespace engine
