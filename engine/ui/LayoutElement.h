#pragma once

#include "engine/core/Component.h"

namespace engine {

// Overrides the sizes a layout group reads from an object; a negative value
// means "not set". ignoreLayout takes the object out of its parent's layout.
class LayoutElement : public Component {
public:
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    bool ignoreLayout = false;
};

} // namespace engine
