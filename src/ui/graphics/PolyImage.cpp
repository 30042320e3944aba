/*
 * Draws a sprite by its own triangles, which are kept in texture space and cut there before they
 * are placed. The sliced and filled forms cut a copy of the cached mesh, and every form then
 * carries the texture coordinates over to positions in the drawn rectangle. The cached mesh and
 * the cached outer UV rectangle belong together: SpriteMesh refreshes both, so it has to run
 * before anything reads _outerUV. Tiled images, and those without a sprite, are left to the base
 * class.
 */
#include "ui/graphics/PolyImage.h"

#include <cmath>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/VertexHelper.h"
#include "engine/canvas/sprites/Sprite.h"

using namespace engine;

namespace {

// A fill below this draws nothing at all.
constexpr float kSmallestFill = 0.001f;
constexpr float Epsilon = 0.000001f;

/// Where a radial fill turns, as a fraction of the sprite, and the angle at which a counter-clockwise one begins.
struct Sweep {
    // From 0 to 1 across the sprite's outer UV rectangle, so (0, 1) is its top left corner.
    Vector2 pivot;
    float startDegrees;
};

// By origin.
constexpr Sweep kQuarterSweeps[] = {{{0, 0}, 0}, {{0, 1}, 270}, {{1, 1}, 180}, {{1, 0}, 90}};
constexpr Sweep kHalfSweeps[] = {{{0.5f, 0}, 0}, {{0, 0.5f}, 270}, {{0.5f, 1}, 180}, {{1, 0.5f}, 90}};
constexpr Sweep kFullSweeps[] = {{{0.5f, 0.5f}, 270}, {{0.5f, 0.5f}, 0}, {{0.5f, 0.5f}, 90}, {{0.5f, 0.5f}, 180}};

// Keeps the part up to the edge, or from the far side the part beyond it. An amount of 0.3 cuts at
// 0.3 for origin 0, but at 0.7 for origin 1, where the triangles above 0.7 stay.
void CutStraight(UvMesh& polygon, const Rect& uv, int axis, const ImageFill& fill) {
    const bool fromFarEdge = fill.origin == 1;
    const float fraction = fromFarEdge ? 1 - fill.amount : fill.amount;
    const Vector2 edge = Rect::NormalizedToPoint(uv, {fraction, fraction});
    polygon.LineCut(edge, axis == 0 ? UvMesh::dir1 : UvMesh::dir2,
                    [&](Vector2 middle) { return (middle[axis] > edge[axis]) == fromFarEdge; });
}

void CutRadial(UvMesh& polygon, const Rect& uv, const Sweep (&sweeps)[4], float fullDegrees, const ImageFill& fill) {
    // The mask keeps the index within the four entries.
    const Sweep& sweep = sweeps[fill.origin & 3];
    const Vector2 pivot = Rect::NormalizedToPoint(uv, sweep.pivot);
    // Degrees are counted counter-clockwise from the start, so a clockwise fill keeps the end of
    // the sweep. A quarter of 360 keeps what lies beyond 270 when clockwise, and what lies up to
    // 90 otherwise.
    const float edgeDegrees = fullDegrees * (fill.clockwise ? 1 - fill.amount : fill.amount);
    const float edgeAngle = (sweep.startDegrees + edgeDegrees) * Mathf::kDeg2Rad;
    // A full sweep starts inside the sprite, along one of the axes. Without these cuts a triangle
    // could straddle the start, and its middle would decide for both ends of the sweep.
    if (fill.method == FillMethod::Radial360) {
        polygon.LineCut(pivot, UvMesh::dir1);
        polygon.LineCut(pivot, UvMesh::dir2);
    }
    polygon.LineCut(pivot, {std::cos(edgeAngle), std::sin(edgeAngle)}, [&](Vector2 middle) {
        // The angle is wrapped to count from the start of the sweep. With a start of 270, a middle
        // at -45 degrees gives -315, which wraps to 45.
        const float degrees = std::atan2(middle.y - pivot.y, middle.x - pivot.x) * Mathf::kRad2Deg;
        return (Mathf::Repeat(degrees - sweep.startDegrees, 360) > edgeDegrees) == fill.clockwise;
    });
}

void CutToFill(UvMesh& polygon, const Rect& uv, const ImageFill& fill) {
    switch (fill.method) {
        case FillMethod::Horizontal:
            return CutStraight(polygon, uv, 0, fill);
        case FillMethod::Vertical:
            return CutStraight(polygon, uv, 1, fill);
        case FillMethod::Radial90:
            return CutRadial(polygon, uv, kQuarterSweeps, 90, fill);
        case FillMethod::Radial180:
            return CutRadial(polygon, uv, kHalfSweeps, 180, fill);
        case FillMethod::Radial360:
            return CutRadial(polygon, uv, kFullSweeps, 360, fill);
    }
}

/// The four lines between which one axis has its three slices.
using SliceLines = std::array<float, 4>;

SliceLines TextureLines(const ImageSlices& slices, int axis) {
    return {slices.outerUv.Min()[axis], slices.innerUv.Min()[axis], slices.innerUv.Max()[axis],
            slices.outerUv.Max()[axis]};
}

SliceLines DrawnLines(const ImageSlices& slices, int axis) {
    const float low = slices.area.Min()[axis];
    const float high = slices.area.Max()[axis];
    // A border is at least as wide as the padding, so an inner line never comes before the outer
    // line on its side. An area from 0 to 100 with borders of 10 and padding of 2 gives 2, 10, 90
    // and 98.
    const Vector4 border = Vector4::Max(slices.border, slices.padding);
    return {low + slices.padding[axis], low + border[axis], high - border[axis + 2], high - slices.padding[axis + 2]};
}

/// Carries a texture coordinate to the same place in the same slice of `to`.
float MapSliced(float coordinate, const SliceLines& from, const SliceLines& to) {
    size_t slot = 0;
    while (slot < 2 && !(from[slot] < from[slot + 1] && coordinate <= from[slot + 1])) {
        ++slot;
    }
    return Mathf::Lerp(to[slot], to[slot + 1], Mathf::InverseLerp(from[slot], from[slot + 1], coordinate));
}

// The indices are passed on unshifted, so the polygon's points must be the first vertices in the
// helper.
void AddTriangles(VertexHelper& vh, const std::vector<int>& triangles) {
    for (size_t first = 0; first + 3 <= triangles.size(); first += 3) {
        vh.AddTriangle(triangles[first], triangles[first + 1], triangles[first + 2]);
    }
}

}  // namespace

void PolyImage::SetGammaColor(const Color& linear) {
    _GammaColor = linear;
    SetColor(linear.Gamma());
}

void PolyImage::AdjustPivot() {
    // SpritePivot dereferences the sprite, so without one the pivot stays as it is.
    if (ActiveSprite()) {
        GetRectTransform()->SetPivot(SpritePivot());
    }
}

Vector2 PolyImage::SpritePivot() const {
    const Vector2 pivot = ActiveSprite()->Pivot();
    const Vector2 size = ActiveSprite()->GetRect().Size() / PixelsPerUnit();
    return {pivot.x / size.x, pivot.y / size.y};
}

void PolyImage::OnPopulateMesh(VertexHelper& mesh) {
    if (!ActiveSprite() || GetType() == Type::Tiled) {
        Image::OnPopulateMesh(mesh);
    } else if (GetType() == Type::Filled) {
        GenerateFilledPolySprite(mesh);
    } else if (GetType() == Type::Sliced && HasBorder()) {
        GenerateSlicedPolySprite(mesh);
    } else {
        // A sliced image without a border comes here too, but is stretched without regard to its
        // aspect.
        GenerateSimplePolySprite(mesh, GetType() == Type::Simple && PreserveAspect());
    }
}

const UvMesh& PolyImage::SpriteMesh() {
    // Needs a sprite, which OnPopulateMesh has checked. The comparison is by handle, so a change
    // within the same sprite is not noticed.
    if (const Handle<Sprite> sprite = ActiveSprite(); sprite != _currentSprite) {
        const std::vector<uint16_t> triangles = sprite->Triangles();
        // The indices are widened to int, the type in which cuts number their added points.
        m_spriteMesh = {sprite->UV(), {triangles.begin(), triangles.end()}};
        _outerUV = sprite->OuterUV();
        _currentSprite = sprite;
    }
    return m_spriteMesh;
}

void PolyImage::GenerateSimplePolySprite(VertexHelper& vh, bool preserveAspect) {
    AddStretched(vh, SpriteMesh(), preserveAspect);
}

void PolyImage::GenerateSlicedPolySprite(VertexHelper& vh) {
    const ImageSlices slices = Slices();
    const Rect centre = Rect::FromMinMax(slices.innerUv.Min() - Vector2(Epsilon, Epsilon),
                                         slices.innerUv.Max() + Vector2(Epsilon, Epsilon));
    // A copy, because the cuts must not reach the cached mesh.
    UvMesh polygon = SpriteMesh();
    polygon.LineCut(slices.innerUv.Min(), UvMesh::dir1);
    polygon.LineCut(slices.innerUv.Min(), UvMesh::dir2);
    polygon.LineCut(slices.innerUv.Max(), UvMesh::dir1);
    // Only after this fourth cut does each triangle lie within a single slice, so the centre can
    // be dropped no earlier. The rectangle is widened by Epsilon so that rounding does not leave
    // slivers along its edge.
    polygon.LineCut(slices.innerUv.Max(), UvMesh::dir2,
                    [&](Vector2 middle) { return slices.fillCenter || !centre.Contains(middle); });

    const SliceLines us = TextureLines(slices, 0);
    const SliceLines vs = TextureLines(slices, 1);
    const SliceLines xs = DrawnLines(slices, 0);
    const SliceLines ys = DrawnLines(slices, 1);
    // A sprite stored with a quarter turn has its v axis running from right to left on screen, and
    // its u axis running upwards.
    const SliceLines xsBackwards = {xs[3], xs[2], xs[1], xs[0]};
    for (const Vector2 uv : polygon.uvs) {
        const Vector3 position = m_SpriteRotation == SpriteRotation::CCW90
                                     ? Vector3(MapSliced(uv.y, vs, xsBackwards), MapSliced(uv.x, us, ys), 0)
                                     : Vector3(MapSliced(uv.x, us, xs), MapSliced(uv.y, vs, ys), 0);
        vh.AddVert(position, GetColor(), uv);
    }
    AddTriangles(vh, polygon.triangles);
}

void PolyImage::GenerateFilledPolySprite(VertexHelper& vh) {
    if (FillAmount() < kSmallestFill) {
        return;
    }
    UvMesh polygon = SpriteMesh();
    if (FillAmount() < 1) {
        // _outerUV is up to date here because SpriteMesh ran just before.
        CutToFill(polygon, _outerUV, {GetFillMethod(), FillOrigin(), FillAmount(), FillClockwise()});
    }
    AddStretched(vh, polygon, false);
}

void PolyImage::AddStretched(VertexHelper& vh, const UvMesh& polygon, bool preserveAspect) const {
    const Rect area = DrawingRect(preserveAspect);
    for (const Vector2 uv : polygon.uvs) {
        const Vector2 stored = Rect::PointToNormalized(_outerUV, uv);
        // Only the position is turned upright; the vertex keeps its stored texture coordinate. The
        // stored place (0.2, 0.1) is drawn at (0.9, 0.2).
        const Vector2 upright = m_SpriteRotation == SpriteRotation::CCW90 ? Vector2(1 - stored.y, stored.x) : stored;
        vh.AddVert(Vector3(Rect::NormalizedToPoint(area, upright)), GetColor(), uv);
    }
    AddTriangles(vh, polygon.triangles);
}

void PolyImage::Describe(ClassBuilder<PolyImage>& type) {
    using Self = PolyImage;
    BRASK_ENUM(SpriteRotation, NONE, CCW90);
    // The field _GammaColor holds just the value, while the property m_GammaColor goes through the
    // setter and so recolours the image as well.
    type.Field("atlasName", &Self::atlasName, Saved | Scripted)
        .Field("spriteName", &Self::spriteName, Saved | Scripted)
        .Field("_GammaColor", &Self::_GammaColor, Saved | Scripted)
        .Field("m_SpriteRotation", &Self::m_SpriteRotation, Saved)
        .Property("m_GammaColor", &Self::GammaColor, &Self::SetGammaColor, Scripted)
        .Property("spriteRotation", &Self::GetSpriteRotation, &Self::SetSpriteRotation, Scripted)
        .Method("Cross", &UvMesh::Cross, Scripted)
        .Method("AdjustPivot", &Self::AdjustPivot, Scripted);
}
