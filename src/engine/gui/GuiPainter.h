#pragma once

#include "engine/canvas/drawing/UIMesh.h"
#include "engine/canvas/graphics/VertexHelper.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/text/TextGenerator.h"

#include <deque>

namespace engine {

class Material;
class Texture;

/// Collects a frame's immediate-mode shapes, and draws them in order over the window. A frame like the one before
/// reuses its meshes. Rectangles are screen pixels from the bottom left.
class GuiPainter {
public:
    /// Without a texture it is a plain colour.
    void AddQuad(const Rect& area, const Rect& clip, const Color& color, Handle<Texture> texture = nullptr);
    /// The material's shader gets the texture as "_MainTex" and the colour as the vertices' colour.
    void AddQuad(const Rect& area, const Color& color, Handle<Texture> texture, Handle<Material> material);
    /// The settings' origin is the area's lower left corner.
    void AddText(const Rect& area, const Rect& clip, std::string_view text, const TextGenerationSettings& settings);
    void Draw();

    /// How many shapes have been added in this frame.
    size_t ShapeCount() const { return m_shapes.size(); }
    /// Puts the shapes added since `from` before those added since `mark`, so that they are drawn first.
    void MoveBefore(size_t mark, size_t from);

private:
    struct Shape {
        Rect area;
        Rect clip;
        Color color;
        Handle<Texture> texture;
        Handle<Material> material;  ///< None: the UI's own.
        std::string text;           ///< A quad has none.
        TextGenerationSettings settings;

        bool operator==(const Shape&) const = default;
    };

    struct Batch {
        UIMesh mesh;
        Handle<Material> material;
        MaterialPropertyBlock properties;
    };

    void Rebuild();
    void Tessellate(const Shape& shape, UIMesh& mesh);

    std::vector<Shape> m_shapes;
    std::vector<Shape> m_built;
    int m_atlasVersion = 0;
    std::deque<Batch> m_batches;
    TextGenerator m_generator;
    VertexHelper m_scratch;
};

}  // namespace engine
