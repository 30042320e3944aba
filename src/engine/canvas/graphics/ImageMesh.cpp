/*
 * Builds the quads of images and cuts positions and texture coordinates by the same proportions.
 * `AddTiled` cuts each axis into strips and draws a quad where a column crosses a row; `AddSliced`
 * is the same with a single stretched middle. `AddFilled` draws nothing, the whole quad, one
 * linear part, or one part for each quarter turn that the fill has entered. Borders should have
 * gone through `FitBorders` before they get here, as `Image::Slices` does.
 */
#include "engine/canvas/graphics/ImageMesh.h"

#include "engine/canvas/graphics/VertexHelper.h"

#include <algorithm>

namespace engine::ImageMesh {
namespace {

/// Beyond this, tiles grow instead of multiplying.
constexpr float kMaxTilesPerAxis = 256;
constexpr float kSmallestFill = 0.001f;

/// A column or a row of an image's grid.
struct Strip {
    float start = 0;
    float end = 0;
    float uvStart = 0;
    float uvEnd = 0;
    bool isMiddle = false;
};

/// A `tile` of 0 stretches the middle.
std::vector<Strip> CutAxis(const ImageSlices& slices, int axis, float tile) {
    const float low = slices.area.Min()[axis];
    const float high = slices.area.Max()[axis];
    // Axis 0 pairs left with right (indices 0 and 2), axis 1 bottom with top (1 and 3). Where the
    // padding is wider than the border, the middle starts at the padding.
    const Strip middle{low + std::max(slices.border[axis], slices.padding[axis]),
                       high - std::max(slices.border[axis + 2], slices.padding[axis + 2]), slices.innerUv.Min()[axis],
                       slices.innerUv.Max()[axis], true};
    const float length = middle.end - middle.start;
    // A middle of 1024 units with tiles of 1 gets a step of 4, and so 256 tiles.
    const float step = tile > 0 ? std::max(tile, length / kMaxTilesPerAxis) : length;

    std::vector<Strip> strips{{low + slices.padding[axis], middle.start, slices.outerUv.Min()[axis], middle.uvStart}};
    // A middle without length gets no strips, which also keeps 0 from being divided by 0 when it
    // stretches.
    const int count = length > 0 ? Mathf::CeilToInt(length / step) : 0;
    for (int i = 0; i < count; ++i) {
        const float start = middle.start + static_cast<float>(i) * step;
        const float end = std::min(start + step, middle.end);
        // The last tile is cut, not squeezed: a middle of 80 with a step of 30 gives 30, 30 and
        // 20, and the last shows two thirds of the inner texture range.
        strips.push_back(
            {start, end, middle.uvStart, Mathf::Lerp(middle.uvStart, middle.uvEnd, (end - start) / step), true});
    }
    strips.push_back({middle.end, high - slices.padding[axis + 2], middle.uvEnd, slices.outerUv.Max()[axis]});
    // An outer strip is empty where the border is no wider than the padding.
    std::erase_if(strips, [](const Strip& strip) { return strip.end <= strip.start; });
    return strips;
}

/// Adds a quad whose corners are given as fractions of the area.
void AddPart(VertexHelper& mesh, const Rect& area, const Rect& uv, const Vector2 (&fractions)[4], Color32 color) {
    UIVertex corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = {Vector3(Rect::NormalizedToPoint(area, fractions[i])), color,
                      Rect::NormalizedToPoint(uv, fractions[i])};
    }
    mesh.AddUIVertexQuad(corners);
}

void AddLinearFill(VertexHelper& mesh, const Rect& area, const Rect& uv, const ImageFill& fill, Color32 color) {
    const int axis = fill.method == FillMethod::Horizontal ? 0 : 1;
    Vector2 low = Vector2::Zero();
    Vector2 high = Vector2::One();
    if (fill.origin == 0) {
        high[axis] = fill.amount;
    } else {
        // An amount of 0.25 from the right starts at 0.75. The texture is cut at the same
        // fraction, so the picture is uncovered and not squeezed.
        low[axis] = 1 - fill.amount;
    }
    AddPart(mesh, area, uv, {low, {low.x, high.y}, high, {high.x, low.y}}, color);
}

/// A radial fill in the unit square, as it runs counter-clockwise.
struct Sweep {
    Vector2 pivot;
    int firstAxis = 0;  ///< In quarter turns from the right.
    int quarters = 0;
};

Sweep SweepOf(const ImageFill& fill) {
    // Both tables follow the order of `Origin90` and `Origin180`. The mask below keeps any integer
    // origin inside them.
    constexpr Vector2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    constexpr Vector2 kEdgeMiddles[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    const int origin = fill.origin & 3;
    switch (fill.method) {
        case FillMethod::Radial90:
            // Each step of the origin goes one corner clockwise, so the first axis goes back a
            // quarter turn: from the top left corner, -1 is down, and the sweep runs from there to
            // the right.
            return {kCorners[origin], -origin, 1};
        case FillMethod::Radial180:
            return {kEdgeMiddles[origin], -origin, 2};
        default:
            return {{0.5f, 0.5f}, origin - 1, 4};
    }
}

/// From the pivot to the edge of the unit square, after that many quarter turns from the right.
Vector2 Spoke(Vector2 pivot, int quarterTurns) {
    const Vector2 spokes[] = {{1 - pivot.x, 0}, {0, 1 - pivot.y}, {-pivot.x, 0}, {0, -pivot.y}};
    return spokes[quarterTurns & 3];
}

void AddRadialFill(VertexHelper& mesh, const Rect& area, const Rect& uv, const ImageFill& fill, Color32 color) {
    const Sweep sweep = SweepOf(fill);
    const int turn = fill.clockwise ? -1 : 1;
    // Clockwise starts at the far end of the same sweep and walks back, so both directions cover
    // the same quarters.
    const int firstAxis = sweep.firstAxis + (fill.clockwise ? sweep.quarters : 0);
    const float filledQuarters = fill.amount * static_cast<float>(sweep.quarters);
    for (int quarter = 0; static_cast<float>(quarter) < filledQuarters; ++quarter) {
        const Vector2 from = Spoke(sweep.pivot, firstAxis + turn * quarter);
        const Vector2 to = Spoke(sweep.pivot, firstAxis + turn * (quarter + 1));
        // The filled share of this quarter's angle. A Radial360 amount of 0.4 is 1.6 quarters: the
        // first quad gets 1, the second 0.6.
        const float part = Mathf::Clamp01(filledQuarters - static_cast<float>(quarter));
        // Up to half a quarter the outline ends on the first edge, and the last two corners
        // coincide. Past half it goes round the outer corner and back along the second edge: a
        // part of 0.6 leaves tan(36°), about 0.73, of that edge uncovered.
        const float alongFirstEdge = std::tan(std::min(part, 0.5f) * Mathf::kPi / 2);
        const float leftOfSecondEdge = std::tan(std::min(1 - part, 0.5f) * Mathf::kPi / 2);
        const Vector2 side = sweep.pivot + to * alongFirstEdge;
        AddPart(mesh, area, uv, {sweep.pivot, sweep.pivot + from, side + from, side + from * leftOfSecondEdge}, color);
    }
}

}  // namespace

void AddSliced(VertexHelper& mesh, const ImageSlices& slices, Color32 color) {
    AddTiled(mesh, slices, Vector2::Zero(), color);
}

void AddTiled(VertexHelper& mesh, const ImageSlices& slices, Vector2 tileSize, Color32 color) {
    const std::vector<Strip> rows = CutAxis(slices, 1, tileSize.y);
    for (const Strip& column : CutAxis(slices, 0, tileSize.x)) {
        for (const Strip& row : rows) {
            if (slices.fillCenter || !column.isMiddle || !row.isMiddle) {
                mesh.AddQuad(Rect::MinMaxRect(column.start, row.start, column.end, row.end), color,
                             Rect::MinMaxRect(column.uvStart, row.uvStart, column.uvEnd, row.uvEnd));
            }
        }
    }
}

void AddFilled(VertexHelper& mesh, const Rect& area, const Rect& uv, const ImageFill& fill, Color32 color) {
    // Written as a negation so that NaN draws nothing either.
    if (!(fill.amount >= kSmallestFill)) {
        return;
    }
    if (fill.amount >= 1) {
        mesh.AddQuad(area, color, uv);
    } else if (fill.method == FillMethod::Horizontal || fill.method == FillMethod::Vertical) {
        AddLinearFill(mesh, area, uv, fill, color);
    } else {
        AddRadialFill(mesh, area, uv, fill, color);
    }
}

Vector4 FitBorders(Vector4 border, Vector2 size) {
    for (int axis = 0; axis < 2; ++axis) {
        const float both = border[axis] + border[axis + 2];
        // Borders of 20 and 40 in a size of 30 are halved to 10 and 20. A negative size counts as
        // 0, and a sum of 0 is never divided by.
        if (both > 0 && size[axis] < both) {
            const float scale = std::max(size[axis], 0.0f) / both;
            border[axis] *= scale;
            border[axis + 2] *= scale;
        }
    }
    return border;
}

}  // namespace engine::ImageMesh
