/*
 * Recolours a graphic's mesh by unpacking it into a triangle stream, changing the vertex colours
 * and building it again. `ModifyVertices` picks the mode. One mode multiplies each vertex by a
 * gradient across the whole extent, while the other two paint each glyph's edges by vertex
 * position in the stream. Those two therefore rely on six vertices a glyph, in a fixed order.
 */
#include "ui/effects/GradientColor.h"

#include "core/Debugger.h"
#include "core/lifetime/Pools.h"
#include "engine/canvas/graphics/VertexHelper.h"

namespace UiEffect {

using namespace engine;

namespace {

/// Which of a glyph's six stream vertices lie on an edge.
using GlyphEdge = std::array<bool, 6>;
// Vertices 0 and 5 are on both edges, so they are the top left corner, shared by the two
// triangles. Vertex 1 is on the top only, 4 on the left only, and 2 and 3 on neither.
constexpr GlyphEdge kTopEdge = {true, true, false, false, false, true};
constexpr GlyphEdge kLeftEdge = {true, false, false, false, true, true};

void PaintGlyphs(GradientColor::Stream& list, const GlyphEdge& edge, Color32 onEdge, Color32 opposite) {
    for (size_t index = 0; index < list.size(); ++index) {
        // Vertex 7 is the second of the second glyph, as 7 % 6 = 1, and so lies on the top edge. A
        // stray vertex in the stream would shift the pattern for all that follow.
        list[index].color = edge[index % edge.size()] ? onEdge : opposite;
    }
}

void Whiten(GradientColor::Stream& list) {
    for (UIVertex& vertex : list) {
        vertex.color = Color::White();
    }
}

float AsDivisor(float extent) {
    // The extent holds the origin, so a zero width means that x is 0 throughout. Dividing by 1
    // then gives the fraction 0, the left or bottom colour.
    if (extent == 0) {
        Debugger::LogError("Error 0 is used as a divisor !!!");
        return 1;
    }
    return extent;
}

}  // namespace

void GradientColor::ModifyMesh(VertexHelper& mesh) {
    if (!IsActive()) {
        return;
    }
    const ListPool<UIVertex>::Borrowed stream;
    mesh.GetUIVertexStream(*stream);
    ModifyVertices(*stream);
    // The stream already holds the whole mesh, so the old triangles must go before it is added
    // back.
    mesh.Clear();
    mesh.AddUIVertexTriangleStream(*stream);
}

void GradientColor::ModifyVertices(Stream& list) const {
    // Spares `DefaultDraw` two logged errors for the zero width and height of an empty list.
    if (list.empty()) {
        return;
    }
    switch (showtype) {
        case SHOWTYPE::All:
            return DefaultDraw(list);
        case SHOWTYPE::SingleRow:
            return SingleRowDraw(list);
        case SHOWTYPE::SingleColum:
            return SingleColumDraw(list);
    }
}

void GradientColor::DefaultDraw(Stream& list) const {
    Vector2 min;
    Vector2 max;
    for (const UIVertex& vertex : list) {
        // As both corners start at the origin, vertices from x = 10 to x = 30 span 0 to 30. The
        // leftmost then gets the fraction 0.33, not 0.
        min = Vector2::Min(min, vertex.position.XY());
        max = Vector2::Max(max, vertex.position.XY());
    }
    const float width = AsDivisor(max.x - min.x);
    const float height = AsDivisor(max.y - min.y);
    for (UIVertex& vertex : list) {
        const Color own = vertex.color;
        const Color tinted = own * TintAt({(vertex.position.x - min.x) / width, (vertex.position.y - min.y) / height});
        // The product also scales alpha, so the vertex's own alpha is put back unless `Alpha` asks
        // for the fade.
        vertex.color = Alpha ? tinted : tinted.WithAlpha(own.a);
    }
}

void GradientColor::SingleRowDraw(Stream& list) const {
    if (direction == DIRECTION::Vertical) {
        PaintGlyphs(list, kTopEdge, colorTop, colorBottom);
    } else {
        Whiten(list);
    }
}

void GradientColor::SingleColumDraw(Stream& list) const {
    if (direction == DIRECTION::Horizontal) {
        PaintGlyphs(list, kLeftEdge, colorLeft, colorRight);
    } else {
        Whiten(list);
    }
}

Color GradientColor::TintAt(Vector2 fraction) const {
    const Color vertical = Color::Lerp(colorBottom, colorTop, fraction.y);
    const Color horizontal = Color::Lerp(colorLeft, colorRight, fraction.x);
    // A white end leaves the other gradient unchanged: with the default colours, the top edge
    // shows plain red to blue.
    if (direction == DIRECTION::Both) {
        return vertical * horizontal;
    }
    return direction == DIRECTION::Horizontal ? horizontal : vertical;
}

void GradientColor::Describe(ClassBuilder<GradientColor>& type) {
    using Self = GradientColor;
    constexpr MemberFlags kOpen = Saved | Scripted;
    BRASK_ENUM(DIRECTION, Vertical, Horizontal, Both);
    BRASK_ENUM(SHOWTYPE, All, SingleRow, SingleColum);
    type.Field("direction", &Self::direction, kOpen)
        .Field("showtype", &Self::showtype, kOpen)
        .Field("colorTop", &Self::colorTop, kOpen)
        .Field("colorBottom", &Self::colorBottom, kOpen)
        .Field("colorLeft", &Self::colorLeft, kOpen)
        .Field("colorRight", &Self::colorRight, kOpen)
        .Field("Alpha", &Self::Alpha, kOpen)
        .Method("ModifyMesh", &Self::ModifyMesh, Scripted)
        .Method("ModifyVertices", &Self::ModifyVertices, Scripted)
        .Method("Refresh", &Self::Refresh, Scripted)
        .Method("DefaultDraw", &Self::DefaultDraw, Scripted)
        .Method("SingleRowDraw", &Self::SingleRowDraw, Scripted)
        .Method("SingleColumDraw", &Self::SingleColumDraw, Scripted);
}

}  // namespace UiEffect
