#pragma once

#include "engine/render/RenderVertex.h"
#include "engine/render/SpriteDraw.h"

#include <vector>

namespace engine {

// Triangles for an image: simple quads, nine slices, and horizontal,
// vertical or radial fills. Output is appended (vertices plus indices).
class SpriteMesh {
public:
    static void Build(const SpriteDraw& draw, std::vector<RenderVertex>& vertices, std::vector<int>& indices);

    // A quad over local rect with the given uv rect (normalised).
    static void AddQuad(const ScreenRect& rect, const ScreenRect& uv, const ScreenTransform& transform,
                        RenderColor color, std::vector<RenderVertex>& vertices, std::vector<int>& indices);

private:
    static void BuildSliced(const SpriteDraw& draw, const ScreenRect& uv, std::vector<RenderVertex>& vertices,
                            std::vector<int>& indices);
    static void BuildFilled(const SpriteDraw& draw, const ScreenRect& uv, std::vector<RenderVertex>& vertices,
                            std::vector<int>& indices);
};

} // namespace engine
