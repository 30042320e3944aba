/*
 * Creates sprites and derives their rectangles, texture coordinates and mesh from a few stored
 * fields. The outline is first brought into the texture's texels, and from there the same points
 * are turned into units for the vertices or into UVs. Vertices, UVs and triangle indices therefore
 * match by position, as long as all of them start from that one outline.
 */
#include "engine/canvas/sprites/Sprite.h"

#include "engine/base/Error.h"
#include "engine/graphics/Texture2D.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

Handle<Sprite> Sprite::Create(Texture2D& texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit,
                              const Vector4& border) {
    // Stated as what must hold, so a NaN in the rectangle fails too. Touching the far edges of the
    // texture is allowed, and so is an empty rectangle.
    const bool fits = rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
                      rect.XMax() <= static_cast<float>(texture.Width()) &&
                      rect.YMax() <= static_cast<float>(texture.Height());
    if (!fits) {
        throw Error("A sprite of {} x {} at ({}, {}) does not lie in a texture of {} x {}.", rect.width, rect.height,
                    rect.x, rect.y, texture.Width(), texture.Height());
    }
    // The negated form also refuses NaN, which `<= 0` would let pass. `ToUnits` divides by this
    // number.
    if (!(pixelsPerUnit > 0)) {
        throw Error("A sprite's pixels per unit must be above 0, not {}.", pixelsPerUnit);
    }
    // Padding and outline keep their defaults, so the whole picture equals `rect` and the mesh is
    // a quad.
    const Handle<Sprite> sprite = CreateObject<Sprite>();
    sprite->m_texture = &texture;
    sprite->m_textureRect = rect;
    sprite->m_pivot = pivot;
    sprite->m_pixelsPerUnit = pixelsPerUnit;
    sprite->m_border = border;
    return sprite;
}

Rect Sprite::GetRect() const {
    // Adds back what was trimmed: a texture rectangle from x 10 to 30 with 3 padding on the left
    // and 5 on the right spans 7 to 35. In an atlas this can reach over neighbours or below 0, so
    // use it for measuring and not for sampling.
    return Rect::FromMinMax(m_textureRect.Min() - m_padding.XY(), m_textureRect.Max() + m_padding.ZW());
}

Rect Sprite::OuterUV() const {
    return Rect::FromMinMax(ToUv(m_textureRect.Min()), ToUv(m_textureRect.Max()));
}

Rect Sprite::InnerUV() const {
    // Borders count from the whole picture, so padding uses up part of them. A border of 8 with
    // padding 3 leaves 5 texels, while with padding 10 it leaves 0 and not -2, which would point
    // outside the texture rectangle.
    const Vector4 inset = Vector4::Max(m_border - m_padding, Vector4::Zero());
    return Rect::FromMinMax(ToUv(m_textureRect.Min() + inset.XY()), ToUv(m_textureRect.Max() - inset.ZW()));
}

std::vector<Vector2> Sprite::Vertices() const {
    std::vector<Vector2> points = OutlineInTexture();
    for (Vector2& point : points) {
        point = ToUnits(point);
    }
    return points;
}

std::vector<Vector2> Sprite::UV() const {
    std::vector<Vector2> points = OutlineInTexture();
    for (Vector2& point : points) {
        point = ToUv(point);
    }
    return points;
}

std::vector<uint16_t> Sprite::Triangles() const {
    std::vector<uint16_t> indices;
    const size_t corners = OutlineInTexture().size();
    // A fan around corner 0, which covers the shape only because the outline is convex. Four
    // corners give 0 1 2 and 0 2 3, and fewer than three give nothing.
    for (size_t corner = 2; corner < corners; ++corner) {
        indices.insert(indices.end(), {0, static_cast<uint16_t>(corner - 1), static_cast<uint16_t>(corner)});
    }
    return indices;
}

Bounds Sprite::GetBounds() const {
    // Spans the texture rectangle and not the outline, so cut corners do not shrink the bounds.
    return Bounds::FromMinMax(Vector3(ToUnits(m_textureRect.Min())), Vector3(ToUnits(m_textureRect.Max())));
}

std::vector<Vector2> Sprite::OutlineInTexture() const {
    const auto [width, height] = m_textureRect.Size();
    std::vector<Vector2> points = m_outline;
    if (points.empty()) {
        // Clockwise from the lower left, the same order as a stored outline.
        points = {{0, 0}, {0, height}, {width, height}, {width, 0}};
    }
    for (Vector2& point : points) {
        point += m_textureRect.Min();
    }
    return points;
}

Vector2 Sprite::ToUnits(Vector2 texel) const {
    // Measures from the whole picture, so trimming does not shift a sprite. With 100 texels of
    // width, a centred pivot and 100 pixels per unit, the left edge lies at -0.5.
    return (texel - GetRect().Min() - Pivot()) / m_pixelsPerUnit;
}

Vector2 Sprite::ToUv(Vector2 texel) const {
    // Without a texture there is no size to divide by, so every point becomes zero.
    return m_texture ? Vector2::Scale(texel, m_texture->TexelSize()) : Vector2::Zero();
}

void Sprite::Describe(ClassBuilder<Sprite>& type) {
    constexpr MemberFlags kFixed = Saved | Scripted | ReadOnly;
    // The sprite importers write the saved fields by these names, so a rename must be made in both
    // places.
    type.Field("texture", &Sprite::m_texture, kFixed)
        .Field("textureRect", &Sprite::m_textureRect, kFixed)
        .Field("padding", &Sprite::m_padding, kFixed)
        .Field("border", &Sprite::m_border, kFixed)
        .Field("pixelsPerUnit", &Sprite::m_pixelsPerUnit, kFixed)
        .Field("normalizedPivot", &Sprite::m_pivot, Saved)
        .Field("outline", &Sprite::m_outline, Saved)
        .Property("rect", &Sprite::GetRect, Scripted)
        .Property("pivot", &Sprite::Pivot, Scripted)
        .Property("bounds", &Sprite::GetBounds, Scripted)
        .Property("vertices", &Sprite::Vertices, Scripted)
        .Property("uv", &Sprite::UV, Scripted)
        .Property("triangles", &Sprite::Triangles, Scripted)
        .Method("Create", &Sprite::Create, Scripted)
        .Defaults({Vector2(0.5f, 0.5f), 100.0f, nullptr});
}

}  // namespace engine
