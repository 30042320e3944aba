#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"

class dtNavMeshQuery;

namespace engine {

/// The walkable ground of one world, as polygons, with obstacles that can be cut out of it. One thread at a time.
class NavigationMap {
public:
    static constexpr int kAreaCount = 16;
    static constexpr int kNotWalkable = 1;

    using Polygon = uint32_t;

    /// A polygon counts when its flags share a bit with `include` and none with `exclude`. It starts with its area's
    /// bit.
    struct Filter {
        uint16_t include = 0xFFFF;
        uint16_t exclude = 0;
    };

    /// A point on the map.
    struct Place {
        Polygon polygon = 0;
        Vector3 position;
    };

    /// The polygons that a path crosses. A partial one ends as near to its goal as it gets.
    struct Corridor {
        std::vector<Polygon> polygons;
        Vector3 start;
        Vector3 end;
        bool isPartial = false;
    };

    struct Edge {
        Vector3 position;
        Vector3 normal;
    };

    struct Triangles {
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        std::vector<int> areas;  ///< One for each triangle.
    };

    /// Takes what `NavigationBake` made. Throws on anything else.
    explicit NavigationMap(std::string_view bytes);
    ~NavigationMap();

    /// Within a box of these half sizes.
    std::optional<Place> Nearest(const Vector3& position, const Vector3& extents, Filter filter) const;

    /// Fills `corridor`, whose memory is used again.
    void FindCorridor(const Place& from, const Place& to, Filter filter, Corridor& corridor) const;
    /// The start, each turn, and the end.
    void FindCorners(const Corridor& corridor, std::vector<Vector3>& corners) const;
    /// Points on the ground along the path: at each turn, and otherwise `step` apart. None is within `slop` of the
    /// last.
    void Smooth(const Corridor& corridor, float step, float slop, std::vector<Vector3>& points) const;

    /// Where a straight walk is stopped; nothing when it arrives.
    std::optional<Edge> Raycast(const Place& from, const Vector3& to, Filter filter) const;
    std::optional<Edge> NearestEdge(const Place& from, Filter filter) const;
    /// A short walk that slides along edges.
    Place MoveAlong(const Place& from, const Vector3& to, Filter filter) const;

    Triangles Triangulate() const;
    std::vector<Polygon> PolygonsIn(const Bounds& box) const;
    /// 0 for an unknown polygon.
    uint16_t FlagsOf(Polygon polygon) const;
    /// Holds until an obstacle changes the polygon's tile.
    bool SetFlags(Polygon polygon, uint16_t flags);

    /// These take effect at once. They return the obstacle, or 0 when it is too large or there are too many.
    uint32_t AddCylinderObstacle(const Vector3& base, float radius, float height);
    uint32_t AddBoxObstacle(const Vector3& min, const Vector3& max);
    bool RemoveObstacle(uint32_t obstacle);

    /// A way between two points that paths may take though no ground joins them, such as a jump or a ladder. It
    /// counts once both ends lie within `radius` of the ground. These take effect at once; a link is never 0.
    uint32_t AddLink(const Vector3& start, const Vector3& end, float radius, bool isBidirectional);
    /// False for an unknown link.
    bool MoveLink(uint32_t link, const Vector3& start, const Vector3& end);
    bool RemoveLink(uint32_t link);

    /// For comparisons with the bare library.
    const dtNavMeshQuery& Query() const;

private:
    class Tiles;
    std::unique_ptr<Tiles> m_tiles;
};

}  // namespace engine
