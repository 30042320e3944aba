#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/ClassBuilder.h"

/// The navigation library's entry points. Positions are in the library's space, whose x is the game's negated. Maps are
/// the mirrored ones that the packer makes from ".navmap" files. Each map keeps the results of its last queries, and
/// what is returned of them is good until the next. An id without a map fails everything. Main thread only.
namespace RecastNavWrapper {

enum dtStatus : uint32_t {
    DT_FAILURE = 0x80000000,
    DT_SUCCESS = 0x40000000,
    DT_IN_PROGRESS = 0x20000000,
    DT_STATUS_DETAIL_MASK = 0x00FFFFFF,
    DT_WRONG_MAGIC = 0x1,
    DT_WRONG_VERSION = 0x2,
    DT_OUT_OF_MEMORY = 0x4,
    DT_INVALID_PARAM = 0x8,
    DT_BUFFER_TOO_SMALL = 0x10,
    DT_OUT_OF_NODES = 0x20,
    DT_PARTIAL_RESULT = 0x40,
    DT_ALREADY_OCCUPIED = 0x80,
    DT_COORD_INVALID = 0x2000,
};

/// A map's triangles. All zero means no data.
struct NavMeshOutData {
    BRASK_RECORD(NavMeshOutData)

    int numOfV = 0;
    int numOfF = 0;
    std::vector<float> verts;  ///< Three for each vertex.
    std::vector<int> faces;    ///< Three for each face.
};

using engine::Vector3;

bool recast_init();
void recast_uninit();

/// Every map can take obstacles. A failed load leaves the id's former map in place.
bool recast_loadmap(int id, std::string_view path);
bool recast_loadobstaclesmap(int id, std::string_view path);
bool recast_loadmapbybytes(int id, std::string_view bytes);
bool recast_loadobstaclesmapbybytes(int id, std::string_view bytes, int length);
bool recast_freemap(int id);

dtStatus recast_findpath(int id, const Vector3& start, const Vector3& end);
bool recast_smooth(int id, float stepSize, float slop);
int recast_getcountpoly(int id);
int recast_getcountsmooth(int id);
const uint32_t* recast_getpathpoly(int id);
const Vector3* recast_getpathsmooth(int id);

/// True when the walk is stopped.
bool recast_raycast(int id, const Vector3& start, const Vector3& end);
std::optional<Vector3> recast_gethitposition(int id);
std::optional<Vector3> recast_getfixposition(int id, const Vector3& position);
dtStatus recast_sampleposition(int id, const Vector3& position, float radius);
std::optional<Vector3> recast_getSamplePosition(int id);
/// Of the polygon that was sampled last.
uint16_t recast_getPolyFlags(int id);
bool recast_isReachable(int id, const Vector3& start, const Vector3& end, const Vector3& extents);
bool recast_isPointExists(int id, const Vector3& position, const Vector3& extents);

dtStatus recast_addCylinderObstacle(int id, const Vector3& position, float radius, float height);
dtStatus recast_addBoxObstacle(int id, const Vector3& min, const Vector3& max);
dtStatus recast_removeDynamicObstacle(int id, uint32_t obstacle);
/// Of the obstacle that was added last.
uint32_t recast_getObstacleRef(int id);

/// The polygons in the box round the points.
std::optional<std::vector<int64_t>> recast_getPloyRefsByBoxPoints(int id, std::span<const Vector3> points);
/// Sets the filter of all later queries. The listed polygons get the excluded flags, and those listed before lose them.
bool recast_setfilter(int id, uint16_t includeFlags, uint16_t excludeFlags, std::span<const uint64_t> polygons);

bool recast_prepareClientNavMeshData(int id);
const NavMeshOutData* recast_getClientNavMeshData(int id);

}  // namespace RecastNavWrapper
