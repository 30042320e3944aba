#pragma once

#include <string_view>
#include <vector>

#include "engine/navigation/NavigationMap.h"
#include "engine/object/ClassBuilder.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
    BRASK_RECORD(NavMeshPath)

    /// The start, each turn, and the end.
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

struct NavMeshHit {
    BRASK_RECORD(NavMeshHit)

    Vector3 position;
    Vector3 normal;
    float distance = 0;
    int mask = 0;  ///< The bit of the area from which the query started.
    bool hit = false;
};

struct NavMeshTriangulation : NavigationMap::Triangles {
    BRASK_RECORD(NavMeshTriangulation)
};

/// Queries on the maps of the enabled `NavMeshSurface`s. A query runs on the map that is nearest to its first point.
/// An area mask has a bit for each area that may be used. Main thread only.
class NavMesh {
    BRASK_CLASS(NavMesh)

public:
    static constexpr int kAllAreas = -1;
    /// How far from the ground a point may lie and still count as on it.
    static constexpr Vector3 kReach = {1, 3, 1};

    /// A place, and the map that it is on. The pointer is good for the rest of the frame.
    struct Footing {
        const NavigationMap* map = nullptr;
        NavigationMap::Place place;
    };

    static Footing Locate(const Vector3& position, const Vector3& extents, int areaMask);
    static NavigationMap::Filter FilterOf(int areaMask) { return {static_cast<uint16_t>(areaMask)}; }

    /// True for a complete or a partial path.
    static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    static bool SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance, int areaMask);
    /// True when a straight walk is stopped, as one that starts off the map is.
    static bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask);
    static bool FindClosestEdge(const Vector3& position, NavMeshHit& hit, int areaMask);
    /// Of all maps together.
    static NavMeshTriangulation CalculateTriangulation();

    /// "Walkable" is 0, "Not Walkable" 1 and "Jump" 2; surfaces name the others. -1 when there is none.
    static int GetAreaFromName(std::string_view name);
};

}  // namespace engine
