/*
 * Turns triangles in world space into the encoded layers of a tiled map, by way of Recast. Boxes
 * and cylinders become prisms, prisms become meshes, and `AddMesh` puts all of them into two
 * parallel lists, so `Bake` knows triangles only. `Bake` checks the settings, measures the world,
 * and has one `TileBaker` work through a grid of square tiles in x and z. The layers gather in a
 * `MapFile`, whose encoding is the result.
 */
#include "engine/navigation/NavigationBake.h"

#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/base/Error.h"
#include "engine/navigation/NavigationMap.h"
#include "engine/navigation/internal/MapFile.h"

namespace engine {
namespace {

constexpr int kSide = MapFile::kTileCells;
constexpr float kEdgeErrorInCells = 1.3f;
/// The most cells that a column of the world may hold. Taller agents and steps would overflow the library's sums.
constexpr int kTallestInCells = RC_SPAN_MAX_HEIGHT;

// Recast reports failure by a false or null result; this makes an exception of either, so a bake
// gives a whole map or none.
void Require(bool succeeded) {
    if (!succeeded) {
        throw Error("A tile of the navigation map cannot be baked: it is too intricate for its cell size.");
    }
}

// Ties a Recast allocation to its release function, so that an exception halfway through a tile
// frees it. A null allocation throws before there is an owner.
template <class T>
std::unique_ptr<T, void (*)(T*)> Own(T* made, void (*release)(T*)) {
    Require(made);
    return {made, release};
}

/// Turns the triangles over one tile into its layers.
class TileBaker {
public:
    // Rounding goes against the agent: height and radius up, step down. With the default settings
    // that gives 18 cells of height, 2 of radius, 4 of step and a border of 5. The small addition
    // keeps a quotient such as 3.9999 from losing a whole cell of step.
    TileBaker(const NavigationSettings& settings, std::span<const Vector3> corners, std::span<const int> areas)
        : m_settings(settings),
          m_corners(corners),
          m_areas(areas),
          m_height(Mathf::CeilToInt(settings.agentHeight / settings.cellHeight)),
          m_climb(Mathf::FloorToInt(settings.stepHeight / settings.cellHeight + 1e-3f)),
          m_radius(Mathf::CeilToInt(settings.agentRadius / settings.cellSize)),
          m_border(m_radius + 3) {}

    /// `low` is the tile's lowest corner, and `top` the height of the world's highest point.
    void Bake(int x, int z, const Vector3& low, float top, std::vector<MapFile::Layer>& layers) {
        // The field is wider than its tile by the border on all four sides, so that erosion and
        // the ledge filter see the ground beyond the tile's edge and neighbouring tiles agree
        // there.
        const float margin = static_cast<float>(m_border) * m_settings.cellSize;
        const float span = kSide * m_settings.cellSize + margin;
        const Vector3 from = low - Vector3(margin, 0, margin);
        const Vector3 to(low.x + span, top + m_settings.agentHeight, low.z + span);
        const auto solid = Own(rcAllocHeightfield(), rcFreeHeightField);
        Require(rcCreateHeightfield(&m_context, *solid, kSide + 2 * m_border, kSide + 2 * m_border, &from.x, &to.x,
                                    m_settings.cellSize, m_settings.cellHeight));
        Rasterise(*solid);

        const auto open = Own(rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
        const auto storeys = Own(rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
        Require(rcBuildCompactHeightfield(&m_context, m_height, m_climb, *solid, *open));
        // Erosion takes the agent's radius off the walkable ground, so that paths can treat the
        // agent as a point. It must precede the layers, which copy the areas as they then stand.
        Require(rcErodeWalkableArea(&m_context, m_radius, *open));
        // Floors above one another, such as a bridge and the road below it, come out as separate
        // layers. This also strips the border, which leaves grids of `kSide` by `kSide`. A tile
        // without walkable ground adds no layer.
        Require(rcBuildHeightfieldLayers(&m_context, *open, m_border, m_height, *storeys));
        for (int storey = 0; storey < storeys->nlayers; ++storey) {
            layers.push_back(ToLayer(storeys->layers[storey], x, z, storey));
        }
    }

private:
    void Rasterise(rcHeightfield& solid) {
        const float leastUpness = std::cos(m_settings.maxSlope * Mathf::kDeg2Rad);
        for (size_t triangle = 0; triangle < m_areas.size(); ++triangle) {
            const Vector3* corner = &m_corners[3 * triangle];
            const Vector3 normal = Vector3::Cross(corner[1] - corner[0], corner[2] - corner[0]);
            // The absolute value accepts either winding. Multiplying by the length, not dividing
            // by it, lets a triangle without area fail the test quietly. At a limit of 45 degrees
            // the least upness is about 0.71, so a slope of 30 degrees, with 0.87, passes.
            const bool isLevel = std::abs(normal.y) > leastUpness * normal.Magnitude();
            const bool isWalkable = isLevel && m_areas[triangle] != NavigationMap::kNotWalkable;
            // Recast's null area is 0, so areas move up by one: 0 is stored as 1, and 3 as 4.
            // Triangles that cannot be walked on are still rasterised, as they block the way and
            // take headroom.
            const auto area = static_cast<unsigned char>(isWalkable ? m_areas[triangle] + 1 : RC_NULL_AREA);
            Require(rcRasterizeTriangle(&m_context, &corner[0].x, &corner[1].x, &corner[2].x, area, solid, 1));
        }
        // The order matters: this filter makes low obstacles walkable again when they are within a
        // step of walkable ground, and the ledge filter must be able to overrule it.
        rcFilterLowHangingWalkableObstacles(&m_context, m_climb, solid);
        rcFilterLedgeSpans(&m_context, m_height, m_climb, solid);
        rcFilterWalkableLowHeightSpans(&m_context, m_height, solid);
    }

    // Copies the grids, because the layer set that owns them is freed when the tile is done.
    static MapFile::Layer ToLayer(const rcHeightfieldLayer& storey, int x, int z, int index) {
        const auto grid = [](const unsigned char* cells) { return std::string(cells, cells + kSide * kSide); };
        MapFile::Layer layer = {{}, grid(storey.heights), grid(storey.areas), grid(storey.cons)};
        dtTileCacheLayerHeader& header = layer.header;
        // The padding is stored too, and a bake must always give the same bytes.
        std::memset(&header, 0, sizeof(header));
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = x;
        // Tiles lie in the x and z plane, so what Detour calls y in a tile's position and in the
        // usable range below is the world's z.
        header.ty = z;
        header.tlayer = index;
        rcVcopy(header.bmin, storey.bmin);
        rcVcopy(header.bmax, storey.bmax);
        header.hmin = storey.hmin;
        header.hmax = storey.hmax;
        header.width = header.height = kSide;
        header.minx = storey.minx;
        header.maxx = storey.maxx;
        header.miny = storey.miny;
        header.maxy = storey.maxy;
        return layer;
    }

    // The settings and both spans are borrowed, so a baker must not outlive them, nor may the
    // lists grow while it works.
    const NavigationSettings& m_settings;
    std::span<const Vector3> m_corners;
    std::span<const int> m_areas;
    rcContext m_context{false};
    // In cells.
    int m_height;
    int m_climb;
    int m_radius;
    // Computed from `m_radius` in the constructor, so it has to stay declared after it.
    int m_border;
};

}  // namespace

void NavigationBake::AddMesh(std::span<const Vector3> vertices, std::span<const int> indices, const Matrix4x4& toWorld,
                             int area) {
    if (area < 0 || area >= NavigationMap::kAreaCount) {
        throw Error("There is no navigation area {}: they run from 0 to {}.", area, NavigationMap::kAreaCount - 1);
    }
    // One or two indices left over at the end are ignored: of 7, the first 6 are read.
    for (const int index : indices.first(indices.size() / 3 * 3)) {
        // The cast turns a negative index into a huge one, so a single comparison refuses both
        // kinds. It has to come first, since the second test reads the vertex.
        if (static_cast<size_t>(index) >= vertices.size() || !toWorld.MultiplyPoint3x4(vertices[index]).IsFinite()) {
            throw Error("A triangle for the navigation map has a corner that is nowhere.");
        }
        m_corners.push_back(toWorld.MultiplyPoint3x4(vertices[index]));
    }
    // Only the new triangles get `area`: growing from 2 entries to 4 leaves the first two as they
    // were.
    m_areas.resize(m_corners.size() / 3, area);
}

void NavigationBake::AddBox(const Matrix4x4& toWorld, int area) {
    constexpr Vector2 kSquare[] = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
    AddPrism(kSquare, toWorld, area);
}

void NavigationBake::AddCylinder(const Matrix4x4& toWorld, int area) {
    std::vector<Vector2> circle;
    // Twelve corners on a circle of radius 0.5, so the flat sides lie slightly inside the true
    // cylinder.
    for (float degrees = 0; degrees < 360; degrees += 30) {
        circle.push_back(Vector2(std::cos(degrees * Mathf::kDeg2Rad), std::sin(degrees * Mathf::kDeg2Rad)) / 2);
    }
    AddPrism(circle, toWorld, area);
}

// Extrudes an outline from -0.5 to 0.5 in y. The caps are fans around the first corner, so the
// outline must be convex.
void NavigationBake::AddPrism(std::span<const Vector2> outline, const Matrix4x4& toWorld, int area) {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    const int count = static_cast<int>(outline.size());
    for (int side = 0; side < count; ++side) {
        vertices.insert(vertices.end(),
                        {{outline[side].x, -0.5f, outline[side].y}, {outline[side].x, 0.5f, outline[side].y}});
        // Each corner owns two vertices, the lower at an even index and the upper right after it.
        // The last side wraps round: for a box, side 3 joins vertices 6 and 7 to 0 and 1.
        const int here = 2 * side;
        const int next = 2 * ((side + 1) % count);
        // Two triangles for the wall, then one for each cap. At the first and last sides the cap
        // triangles repeat a corner and have no area, which leaves a box 12 real triangles out of
        // 16.
        indices.insert(indices.end(),
                       {here, here + 1, next + 1, next + 1, next, here, 0, here, next, 1, here + 1, next + 1});
    }
    AddMesh(vertices, indices, toWorld, area);
}

std::string NavigationBake::Bake(const NavigationSettings& settings) const {
    // The checks here ask whether a value is good and then negate the answer, so that NaN is
    // refused too.
    const bool hasCells = settings.cellSize >= 0.01f && settings.cellHeight >= 0.01f;
    if (!hasCells || !(settings.agentRadius >= 0 && settings.agentRadius < kSide * settings.cellSize)) {
        throw Error("A navigation map needs cells of 0.01 or more, and an agent narrower than {} of them.", kSide);
    }
    const float tallest = kTallestInCells * settings.cellHeight;
    const bool hasHeights = settings.agentHeight > 0 && settings.agentHeight <= tallest && settings.stepHeight >= 0 &&
                            settings.stepHeight <= tallest;
    if (!hasHeights || !(settings.maxSlope >= 0 && settings.maxSlope <= 90)) {
        throw Error(
            "A navigation agent needs a height above 0 and a step of 0 or more, both up to {} cells, and a "
            "slope of 0 to 90 degrees.",
            kTallestInCells);
    }
    // Starting from a real corner keeps the origin out of the bounds. Without triangles the extent
    // in x and z is zero, no tile is baked, and the map has no layers.
    Vector3 low = m_corners.empty() ? Vector3::Zero() : m_corners.front();
    Vector3 high = low;
    for (const Vector3& corner : m_corners) {
        low = Vector3::Min(low, corner);
        high = Vector3::Max(high, corner);
    }
    // A surface that lies on a cell's top would be lifted to the next.
    low.y -= settings.cellHeight * 0.95f;
    const float tileSize = kSide * settings.cellSize;
    const Vector3 tiles = (high - low) / tileSize;
    // Compared as floats, before anything is converted to int, because a huge world would overflow
    // the product. An extent of 10.2 by 5.5 tiles counts as 66.
    if (std::ceil(tiles.x) * std::ceil(tiles.z) > MapFile::kMostLayers) {
        throw Error("The world is too large for navigation cells of {}.", settings.cellSize);
    }

    // The map's origin must be the same lowered corner from which the tiles below are placed.
    MapFile file = {{{low.x, low.y, low.z},
                     settings.cellSize,
                     settings.cellHeight,
                     kSide,
                     kSide,
                     settings.agentHeight,
                     settings.agentRadius,
                     settings.stepHeight,
                     kEdgeErrorInCells}};
    TileBaker baker(settings, m_corners, m_areas);
    for (int z = 0; z < Mathf::CeilToInt(tiles.z); ++z) {
        for (int x = 0; x < Mathf::CeilToInt(tiles.x); ++x) {
            baker.Bake(x, z, low + Vector3(static_cast<float>(x), 0, static_cast<float>(z)) * tileSize, high.y,
                       file.layers);
        }
    }
    return file.Encode();
}

void NavigationSettings::Describe(ClassBuilder<NavigationSettings>& type) {
    using S = NavigationSettings;
    // `SettingsOf` in the importer looks settings up by these names, so renaming one breaks the
    // files that use it.
    type.Field("agentRadius", &S::agentRadius, Saved)
        .Field("agentHeight", &S::agentHeight, Saved)
        .Field("stepHeight", &S::stepHeight, Saved)
        .Field("maxSlope", &S::maxSlope, Saved)
        .Field("cellSize", &S::cellSize, Saved)
        .Field("cellHeight", &S::cellHeight, Saved)
        .Field("layerMask", &S::layerMask, Saved);
}

}  // namespace engine
