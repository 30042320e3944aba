#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/object/Object.h"

#include <vector>

namespace engine {

class Texture2D;

/// A picture within a texture. An atlas leaves out its transparent margins, which the sprite remembers as padding.
/// Measures are in texels, and margins run left, bottom, right, top.
class Sprite : public Object {
    BRASK_CLASS(Sprite, Object)

public:
    /// `pivot` is a fraction of `rect`. Throws when that does not lie in the texture.
    static Handle<Sprite> Create(Texture2D& texture, const Rect& rect, Vector2 pivot = {0.5f, 0.5f},
                                 float pixelsPerUnit = 100, const Vector4& border = {});

    Handle<Texture2D> GetTexture() const { return m_texture; }
    /// What the texture holds of the picture.
    Rect TextureRect() const { return m_textureRect; }
    /// The whole picture, padding included.
    Rect GetRect() const;
    Vector4 Padding() const { return m_padding; }
    /// The nine-slice borders, from the edges of the whole picture.
    Vector4 Border() const { return m_border; }
    /// From the lower left of the whole picture.
    Vector2 Pivot() const { return Vector2::Scale(m_pivot, GetRect().Size()); }
    float PixelsPerUnit() const { return m_pixelsPerUnit; }

    /// The texture rectangle, and its part inside the borders.
    Rect OuterUV() const;
    Rect InnerUV() const;

    /// The mesh that covers what is visible: a polygon, or else a quad of 6 indices. Its vertices and bounds are in
    /// units from the pivot.
    std::vector<Vector2> Vertices() const;
    std::vector<Vector2> UV() const;
    std::vector<uint16_t> Triangles() const;
    Bounds GetBounds() const;

private:
    std::vector<Vector2> OutlineInTexture() const;
    Vector2 ToUnits(Vector2 texel) const;
    Vector2 ToUv(Vector2 texel) const;

    Handle<Texture2D> m_texture;
    Rect m_textureRect;
    Vector4 m_padding;
    Vector4 m_border;
    Vector2 m_pivot{0.5f, 0.5f};
    float m_pixelsPerUnit = 100;
    std::vector<Vector2> m_outline;  ///< Convex and clockwise, from the texture rectangle's corner. Empty for a quad.
};

}  // namespace engine
