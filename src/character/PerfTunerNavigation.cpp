/*
 * Answers path, sampling and line queries on the navigation mesh, for C++ callers and as Lua
 * tables. Most path queries write into one shared path, so its corners and status belong to the
 * latest query only. GetNavPathList does the main work: it takes a direct path or moves ends that
 * are off the mesh onto it and tries once more. LuaGetNavigationListShort then thins that path out
 * and reads the status left behind in the shared path.
 */
#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/GameObject.h"
#include "engine/script/LuaState.h"
#include "lua/LuaScriptMgr.h"

using namespace engine;
using BraskClient::LuaScriptMgr;

namespace {

constexpr float kMarkerScale = 0.5f;
constexpr int kRandomAngleLow = -90;
constexpr int kRandomAngleHigh = 90;

// Throws when there is no Lua host or state, so the table-returning queries fail loudly instead of
// returning nothing.
LuaState& HostState() {
    LuaScriptMgr* host = LuaScriptMgr::Instance();
    if (!host || !host->lua()) {
        throw std::runtime_error("the navigation queries that answer with a table need the Lua host");
    }
    return *host->lua();
}

/// A table of the points at keys 1 to n, converted in one pass.
LuaTable ToLuaTable(const std::vector<Vector3>& points) {
    return HostState().ToLua(points).As<LuaTable>();
}

std::string TextOf(const Vector3& point) {
    return Format("({0}, {1}, {2})", point.x, point.y, point.z);
}

void WarnPartial(const Vector3& start, const Vector3& end) {
    Debugger::LogWarning(Concat("GetNavPathList PathPartial   startPos ", TextOf(start), " endPos ", TextOf(end)));
}

// Recognises the miss marker of FindEdgePoint. Exact comparison is enough, as that method returns
// Vector3::Zero() itself and not a computed value.
bool IsZero(const Vector3& point) {
    return point.x == 0 && point.y == 0 && point.z == 0;
}

void DropMarker(PrimitiveType shape, const Vector3& position) {
    const Handle<GameObject> marker = GameObject::Create("NavPathMarker");
    marker->AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(shape));
    marker->AddComponent<MeshRenderer>();
    marker->GetTransform()->SetPosition(position);
    marker->GetTransform()->SetLocalScale(Vector3::One() * kMarkerScale);
}

}  // namespace

// Each query through this reference overwrites the last result, so copy what must survive the next
// one. Throws until Init has supplied the path.
NavMeshPath& PerfTuner::TempPath() {
    if (!tempPath) {
        throw std::logic_error("PerfTuner.Init has not run, so the navigation queries have no path");
    }
    return *tempPath;
}

// Accepts complete paths only, and uses a path of its own, so the shared one keeps its status.
std::vector<Vector3> PerfTuner::GetNavigationList(const Vector3& startPos, const Vector3& targetPos,
                                                  bool addInputTarget) {
    NavMeshPath path;
    if (!NavMesh::CalculatePath(startPos, targetPos, NavMesh::kAllAreas, path) ||
        path.status != NavMeshPathStatus::PathComplete || path.corners.empty()) {
        return {};
    }
    // Leaves out the first corner, where the path starts: corners S, A, T give A, T. The test for
    // empty corners above keeps begin() + 1 valid. With addInputTarget the last point becomes the
    // exact target.
    std::vector<Vector3> corners(path.corners.begin() + 1, path.corners.end());
    if (addInputTarget && !corners.empty()) {
        corners.back() = targetPos;
    }
    return corners;
}

LuaTable PerfTuner::LuaGetNavigationList(const Vector3& startPos, const Vector3& targetPos, bool addInputTarget) {
    return ToLuaTable(GetNavigationList(startPos, targetPos, addInputTarget));
}

// The two modes differ in strictness. With checkOutMesh, ends off the mesh are moved onto it and a
// partial path counts as well; without it, only a complete path between the given points does.
bool PerfTuner::LuaCheckIfCanReachPos(const Vector3& startPos, const Vector3& targetPos, bool checkOutMesh) {
    if (checkOutMesh) {
        return !GetNavPathList(startPos, targetPos, false).empty();
    }
    NavMeshPath& path = TempPath();
    return NavMesh::CalculatePath(startPos, targetPos, NavMesh::kAllAreas, path) &&
           path.status == NavMeshPathStatus::PathComplete;
}

std::vector<Vector3> PerfTuner::GetNavPathList(Vector3 startPos, Vector3 endPos, bool /*addInputTarget*/) {
    NavMeshPath& path = TempPath();
    // The return value is not needed, because the status tells the three outcomes apart.
    NavMesh::CalculatePath(startPos, endPos, NavMesh::kAllAreas, path);
    switch (path.status) {
        case NavMeshPathStatus::PathComplete:
            return path.corners;
        case NavMeshPathStatus::PathPartial:
            WarnPartial(startPos, endPos);
            return path.corners;
        case NavMeshPathStatus::PathInvalid:
            break;
    }
    // Both flags are taken before either point is moved, as they later tell which end was
    // repaired.
    const bool startOnMesh = CheckInMesh(startPos);
    const bool endOnMesh = CheckInMesh(endPos);
    if (!endOnMesh) {
        endPos = FindEdgePoint(endPos);
        if (IsZero(endPos)) {
            return {};
        }
    }
    if (!startOnMesh) {
        startPos = FindEdgePoint(startPos);
        if (IsZero(startPos)) {
            return {};
        }
    }
    // With both ends on the mesh nothing was moved, so a second calculation would repeat the
    // failed one.
    if (startOnMesh && endOnMesh) {
        return {};
    }
    // One repair only: the moved points are on the mesh, and a second miss means there is no way.
    NavMesh::CalculatePath(startPos, endPos, NavMesh::kAllAreas, path);
    if (path.status == NavMeshPathStatus::PathInvalid) {
        return {};
    }
    if (path.status == NavMeshPathStatus::PathPartial) {
        WarnPartial(startPos, endPos);
    }
    std::vector<Vector3> repaired;
    if (!startOnMesh && !path.corners.empty()) {
        repaired.push_back(startPos);
    }
    repaired.insert(repaired.end(), path.corners.begin(), path.corners.end());
    return repaired;
}

// Counts a position as on the mesh when a closest edge can be found for it; the hit itself is not
// used.
bool PerfTuner::CheckInMesh(const Vector3& position) {
    NavMeshHit hit;
    return NavMesh::FindClosestEdge(position, hit, NavMesh::kAllAreas);
}

// Looks for the nearest mesh point within maxDistance. The zero vector means none was found, and
// callers must test for it.
Vector3 PerfTuner::FindEdgePoint(const Vector3& position) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(position, hit, maxDistance, NavMesh::kAllAreas) ? hit.position : Vector3::Zero();
}

LuaTable PerfTuner::LuaGetNavigationListShort(const Vector3& startPos, const Vector3& targetPos, bool addInputTarget) {
    const std::vector<Vector3> path = GetNavPathList(startPos, targetPos, false);
    if (path.empty()) {
        return HostState().NewTable();
    }
    std::vector<Vector3> kept;
    kept.reserve(path.size());
    NavMeshHit hit;
    for (size_t i = 0; i < path.size();) {
        kept.push_back(path[i]);
        // Raycast returns true when something blocks the line, so a point is skipped only if the
        // next but one is in clear reach. For five points with 0 to 2 clear and 2 to 4 blocked,
        // points 0, 2, 3 and 4 are kept.
        const bool skips = i + 2 < path.size() && !NavMesh::Raycast(path[i], path[i + 2], hit, NavMesh::kAllAreas);
        if (skips && debugNavPath) {
            DebugLines::Add(path[i], path[i + 2], Color::Green());
        }
        i += skips ? 2 : 1;
    }
    if (addInputTarget) {
        // The loop cannot step past the last point, so the last kept entry is the path's end and
        // may be replaced by the target.
        kept.back() = targetPos;
    }
    LuaTable table = ToLuaTable(kept);
    // Still the status of the GetNavPathList call above, since nothing in between calculates a
    // path. A "status" key appears only for a path that is not complete.
    if (const NavMeshPathStatus status = TempPath().status; status != NavMeshPathStatus::PathComplete) {
        table.Set("status", static_cast<int>(status));
    }
    if (debugNavPath) {
        for (size_t i = 1; i < path.size(); ++i) {
            DropMarker(PrimitiveType::Capsule, path[i]);
            DebugLines::Add(path[i - 1], path[i], Color::Red());
        }
        for (const Vector3& point : kept) {
            DropMarker(PrimitiveType::Cube, point);
        }
        Debugger::LogError("LuaGetNavigationList pathCorners.Length {0}  优化后 {1}  finalPath {2}", path.size(),
                           kept.size(), kept.size());
    }
    return table;
}

// On a miss the outputs are all -1, which could also be a real position, so the return value is
// what tells the two apart.
bool PerfTuner::SamplePosition(float x, float y, float z, float distance, float& outX, float& outY, float& outZ) {
    NavMeshHit hit;
    const bool found = NavMesh::SamplePosition({x, y, z}, hit, distance, NavMesh::kAllAreas);
    const Vector3 point = found ? hit.position : Vector3(-1, -1, -1);
    outX = point.x;
    outY = point.y;
    outZ = point.z;
    return found;
}

// True means the line is blocked, and the outputs then give the point of the hit. On a clear line
// they give the end point.
bool PerfTuner::IsMeshRaycast(float startX, float startY, float startZ, float endX, float endY, float endZ, int mask,
                              float& outX, float& outY, float& outZ) {
    NavMeshHit hit;
    const bool blocked = NavMesh::Raycast({startX, startY, startZ}, {endX, endY, endZ}, hit, mask);
    const Vector3 point = blocked ? hit.position : Vector3(endX, endY, endZ);
    outX = point.x;
    outY = point.y;
    outZ = point.z;
    return blocked;
}

int PerfTuner::GetNavAreaMask(std::string_view areaName) {
    const int area = NavMesh::GetAreaFromName(areaName);
    // Folds any area number into 0 to 31, negative ones included: 3 stays 3 and gives mask 8,
    // while -1 becomes 31. The shift is done on an unsigned 1 so that bit 31 is well defined.
    const int bit = ((area % 32) + 32) % 32;
    return static_cast<int>(1u << bit);
}

// Picks a point at the given radius around the target, on the side facing selfGo, because the
// direction is turned by no more than 90 degrees either way. With the target at the origin, selfGo
// at (10, 0, 0), radius 3 and angle 0 it is (3, 0, 0). The point is not checked against the
// navigation mesh.
Vector3 PerfTuner::GetRandomNavigationSkillDestination(GameObject& selfGo, GameObject& targetGo, float radius) {
    const float angle = static_cast<float>(Random::Range(kRandomAngleLow, kRandomAngleHigh));
    const Transform& target = *targetGo.GetTransform();
    const Vector3 away = selfGo.GetTransform()->Position() - target.Position();
    const Vector3 turned = (Quaternion::AngleAxis(angle, target.Up()) * away).Normalized();
    return target.Position() + turned * radius;
}
