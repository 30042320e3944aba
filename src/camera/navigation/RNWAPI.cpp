/*
 * Wraps the native navigation library for the game and its scripts, mirroring x on the way in and
 * out because the two sides disagree on its sign. The library keeps the latest result for a map
 * id, so the calls come in pairs: `FindPath`, then `Smooth`, then `GetPathSmooth`;
 * `SamplePosition` before `GetSamplePosition`; `Raycast` before `GetHitPosition`. Results are
 * copied out, and many failures become an empty value. Obstacle maps can also come from the asset
 * system, where `recastMapRefSet` and `s_loadCallbacks` hold the pending load of an id, and a
 * newer load or `FreeMap` ends it.
 */
#include "camera/navigation/RNWAPI.h"

#include "assets/ResourcesManager.h"
#include "core/Debugger.h"
#include "engine/content/TextAsset.h"

using namespace engine;
using namespace BraskEngine;

namespace RecastNavWrapper {
namespace {

constexpr float kSlop = 0.01f;
constexpr float kRetryRadius = 10;

template <class... Args>
void LogFailure(std::string_view format, const Args&... arguments) {
    // The text is formatted only while the log is open, so a closed log costs just this test.
    if (RNWAPI::logOpen) {
        Debugger::LogError("错误:" + Format(format, arguments...));
    }
}

/// Runs a call into the library and the copy of its result; a failure there is logged with `complaint` and gives
/// `empty`, so that no caller sees it.
template <class Result, class Copy>
Result CopyOut(std::string_view complaint, Result empty, Copy copy) {
    try {
        return copy();
    } catch (const std::exception& failure) {
        LogFailure(complaint, failure.what());
        return empty;
    }
}

/// The same, logging whether or not the log is open.
template <class Result, class Copy>
Result CopyOutLoudly(Result empty, Copy copy) {
    try {
        return copy();
    } catch (const std::exception& failure) {
        Debugger::LogError(std::string("错误:") + failure.what());
        return empty;
    }
}

/// Logs a status that has failed, and returns whether it is a good one.
bool Check(dtStatus status, int id, std::string_view format) {
    if (RNWAPI::dtStatusFailed(status)) {
        // The mask strips the bits that say failed or succeeded, leaving the reason to be named.
        LogFailure(format, EnumName(static_cast<dtStatus>(status & DT_STATUS_DETAIL_MASK)), id);
    }
    return !RNWAPI::dtStatusFailed(status);
}

/// A sequence that is too short gives a point that is on no map.
Vector3 ToVector(const RNWAPI::Position& position) {
    return position.size() >= 3 ? Vector3(position[0], position[1], position[2]) : Vector3::One() * NAN;
}

Vector3 ToLibrary(const RNWAPI::Position& position) {
    // Mirrors x, so (3, 0, 5) becomes (-3, 0, 5). A NaN point stays NaN. `ToGame` undoes this for
    // the points that come back.
    return Vector3::Scale(ToVector(position), {-1, 1, 1});
}

std::optional<RNWAPI::Point> ToGame(const std::optional<Vector3>& point) {
    return point ? std::optional(RNWAPI::Point{-point->x, point->y, point->z}) : std::nullopt;
}

void DropToGround(int id, RNWAPI::Position& position, std::string_view complaint) {
    if (const auto ground = RNWAPI::FixPosition(id, position)) {
        // Only the height is taken over: {3, 10, 5} over ground found at (3.2, 1, 5) becomes {3,
        // 1, 5}. When no ground is found the position stays as it was, and the search goes ahead
        // with it.
        position[1] = (*ground)[1];
    } else {
        const Vector3 given = ToVector(position);
        LogFailure(complaint, given.x, given.y, given.z, id);
    }
}

RNWAPI::Points SmoothedPath(int id, float step) {
    int count = 0;
    // Works on the path that the library holds for the id, so a successful `FindPath` must come
    // just before.
    RNWAPI::Smooth(id, step, kSlop);
    return RNWAPI::GetPathSmooth(id, count);
}

std::optional<RNWAPI::Position> SampleNear(int id, const RNWAPI::Position& position) {
    // The sampled point is read only after a success; otherwise it would not belong to this
    // position.
    const auto point =
        RNWAPI::SamplePosition(id, position, kRetryRadius) ? RNWAPI::GetSamplePosition(id) : std::nullopt;
    return point ? std::optional(RNWAPI::Position(point->begin(), point->end())) : std::nullopt;
}

bool FindPathFromNearby(int id, const RNWAPI::Position& spos, const RNWAPI::Position& epos, dtStatus& status) {
    auto start = SampleNear(id, spos);
    auto end = start ? SampleNear(id, epos) : std::nullopt;
    // If either end has no ground nearby, `status` keeps the error of the first search. The
    // sampled ends are copies, so the caller's positions are not moved to them.
    return end && RNWAPI::FindPath(id, *start, *end, status);
}

}  // namespace

bool RNWAPI::Init() {
    if (logOpen) {
        Debugger::Log("recast_init");
    }
    return recast_init();
}

void RNWAPI::Finished() {
    if (logOpen) {
        Debugger::Log("recast_uninit");
    }
    recast_uninit();
}

bool RNWAPI::LoadMap(int id, std::string_view path) {
    return !path.empty() && recast_loadmap(id, path);
}

bool RNWAPI::LoadObstaclesMap(int id, std::string_view path) {
    return !path.empty() && recast_loadobstaclesmap(id, path);
}

bool RNWAPI::LoadMapByBytes(int id, std::string_view bytes) {
    return !bytes.empty() && recast_loadmapbybytes(id, bytes);
}

bool RNWAPI::LoadObstaclesMapByBytes(int id, std::string_view bytes, int length) {
    return !bytes.empty() && recast_loadobstaclesmapbybytes(id, bytes, length);
}

void RNWAPI::LoadObstaclesMapByAssetBundle(int id, std::string_view resName, const Action<bool>& callback) {
    const Handle<ResourcesManager> resources = ResourcesManager::Instance();
    // Without the resource manager the caller is told at once, and an earlier load of the id is
    // left running.
    if (!resources) {
        callback(false);
        return;
    }
    // The earlier load's callback is taken out here but answered only at the end, once the new
    // load is registered. A callback that frees or reloads the id then acts on the new state
    // instead of being overwritten by it.
    const Action<bool> overtaken = ReleaseAssets(id);
    // Both entries are in place before the load starts, because its completion compares
    // `references` with the entry to tell whether it is still the current load. The pointer serves
    // as the load's identity.
    const RefSetPtr references = recastMapRefSet[id] = RefSet::New();
    s_loadCallbacks[id] = callback;
    resources->StartLoadResource(resName, references, [=](AssetLoaderPtr loader, const ResourcesManager::DataArray&) {
        // A later load of the id, or its `FreeMap`, overtook this one and has answered its caller.
        const auto current = recastMapRefSet.find(id);
        if (current == recastMapRefSet.end() || current->second != references) {
            return;
        }
        const Handle<TextAsset> text = loader ? loader->AssetAs<TextAsset>() : nullptr;
        // The bytes must reach the library before `ReleaseAssets` below gives up the reference
        // that the load was made with. A missing loader or asset counts as a failed load.
        const bool hasLoaded =
            text && LoadObstaclesMapByBytes(id, text->Bytes(), static_cast<int>(text->Bytes().size()));
        const Action<bool> answer = ReleaseAssets(id);
        // The entries are already gone when the caller hears the result, so the callback may start
        // another load of the same id.
        answer(hasLoaded);
    });
    AnswerOvertaken(overtaken);
}

Action<bool> RNWAPI::ReleaseAssets(int id) {
    // `extract` takes the entry out of the map and gives an empty node when there is none, so a
    // second call for the id releases nothing and returns an empty action.
    if (const auto entry = recastMapRefSet.extract(id)) {
        entry.mapped()->ReleaseRef();
    }
    const auto waiting = s_loadCallbacks.extract(id);
    return waiting ? waiting.mapped() : Action<bool>();
}

void RNWAPI::AnswerOvertaken(const Action<bool>& callback) {
    // Its failure is the caller's own, and must not undo the free or the load that overtook it.
    try {
        callback(false);
    } catch (const std::exception& failure) {
        Debugger::LogException(failure);
    }
}

bool RNWAPI::FreeMap(int id) {
    // The release may end a load, which then never completes: its caller hears here that nothing was loaded.
    const Action<bool> overtaken = ReleaseAssets(id);
    // Freed before the overtaken caller is answered, so that a callback which loads the id again
    // does not lose its new map.
    const bool isFreed = recast_freemap(id);
    AnswerOvertaken(overtaken);
    return isFreed;
}

NavMeshOutData RNWAPI::GetClientNavMeshData(int id) {
    try {
        const NavMeshOutData* data = recast_getClientNavMeshData(id);
        // The structure is returned by value. A null pointer and an exception both give a default
        // one, without a log.
        return data ? *data : NavMeshOutData();
    } catch (const std::exception&) {
        return {};
    }
}

bool RNWAPI::FindPath(int id, Position& spos, Position& epos, dtStatus& status) {
    // Both positions are changed in place: the caller gets them back with the ground's height. A
    // position without ground is logged but does not stop the search.
    DropToGround(id, spos, "Recast寻路 FindPath Error：- 起点非法 - spos:<{0},{1},{2}> - MapId:{3}");
    DropToGround(id, epos, "Recast寻路 FindPath Error：- 终点非法 - epos:<{0},{1},{2}> - MapId:{3}");
    status = recast_findpath(id, ToLibrary(spos), ToLibrary(epos));
    // A path that ends short of the goal still passes as long as the failure bit is not set, so
    // callers that care must test `DT_PARTIAL_RESULT` themselves.
    return Check(status, id, "Recast寻路 FindPath Error：寻路失败！错误码<{0}> - MapId:{1}");
}

std::optional<std::vector<int>> RNWAPI::GetPathPoly(int id, int& polyCount) {
    using Result = std::optional<std::vector<int>>;
    Result polygons = CopyOut("RecstInterface GetPathPoly Exception! - {0}", Result(), [&]() -> Result {
        polyCount = recast_getcountpoly(id);
        const uint32_t* found = recast_getpathpoly(id);
        return found ? std::optional(std::vector<int>(found, found + polyCount)) : std::nullopt;
    });
    // The count may have been set before the result proved null or an exception struck, so it is
    // reset to match the empty result.
    if (!polygons) {
        polyCount = 0;
    }
    return polygons;
}

RNWAPI::Points RNWAPI::GetPathSmooth(int id, int& smoothCount, float fixHeightOffset) {
    Points points = CopyOut("RecstInterface GetPathSmooth Exception! - {0}", Points(), [&]() -> Points {
        smoothCount = recast_getcountsmooth(id);
        const Vector3* path = recast_getpathsmooth(id);
        if (!path) {
            return std::nullopt;
        }
        std::vector<Point> copied;
        copied.reserve(smoothCount);
        for (const Vector3& point : std::span(path, smoothCount)) {
            // Mirrors x back and lowers the point: (-3, 2, 5) with an offset of 0.5 becomes {3,
            // 1.5, 5}.
            copied.push_back({-point.x, point.y - fixHeightOffset, point.z});
        }
        return copied;
    });
    if (!points) {
        smoothCount = 0;
    }
    return points;
}

RNWAPI::Points RNWAPI::GetRecastList(int id, Position& spos, Position& epos, float step) {
    dtStatus status{};
    // A partial path is refused here, whereas `GetRecastListShort` returns it and reports it
    // through `pathPartial`.
    const bool isComplete = FindPath(id, spos, epos, status) && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    return isComplete ? SmoothedPath(id, step) : std::nullopt;
}

RNWAPI::Points RNWAPI::GetRecastListShort(int id, Position& spos, Position& epos, float step, bool& pathPartial) {
    dtStatus status{};
    // Only invalid coordinates earn a second try, from points sampled within `kRetryRadius` of
    // both ends; other failures end here. The retry overwrites `status`, so the partial flag below
    // describes the search that succeeded.
    const bool isFound = FindPath(id, spos, epos, status) ||
                         (dtStatusDetail(status, DT_COORD_INVALID) && FindPathFromNearby(id, spos, epos, status));
    pathPartial = isFound && dtStatusDetail(status, DT_PARTIAL_RESULT);
    return isFound ? SmoothedPath(id, step) : std::nullopt;
}

std::optional<RNWAPI::Point> RNWAPI::FixPosition(int id, const Position& pos) {
    return CopyOut("RecstInterface FixPosition Exception! - {0}", std::optional<Point>(),
                   [&] { return ToGame(recast_getfixposition(id, ToLibrary(pos))); });
}

bool RNWAPI::SamplePosition(int id, const Position& pos, float radius) {
    // Returns only whether a point was found; the point itself waits in the library for
    // `GetSamplePosition`.
    return Check(recast_sampleposition(id, ToLibrary(pos), radius), id,
                 "Recast寻路 SamplePosition Error：采样失败！错误码<{0}> - MapId:{1}");
}

std::optional<RNWAPI::Point> RNWAPI::GetSamplePosition(int id) {
    return CopyOut("RecstInterface GetSamplePosition Exception! - {0}", std::optional<Point>(),
                   [&] { return ToGame(recast_getSamplePosition(id)); });
}

bool RNWAPI::Raycast(int id, const Position& spos, const Position& epos) {
    return recast_raycast(id, ToLibrary(spos), ToLibrary(epos));
}

std::optional<RNWAPI::Point> RNWAPI::GetHitPosition(int id) {
    return CopyOut("RecstInterface GetHitPosition Exception! - {0}", std::optional<Point>(),
                   [&] { return ToGame(recast_gethitposition(id)); });
}

int RNWAPI::GetPolyFlags(int id) {
    // An exception gives 0, which a caller cannot tell from a polygon without flags.
    return CopyOut("RecstInterface GetPolyFlags Exception! - {0}", 0, [&] { return int{recast_getPolyFlags(id)}; });
}

bool RNWAPI::IsReachable(int id, const Position& spos, const Position& epos, const Position& extents) {
    // The extents are sizes and not a place, so they are not mirrored: {2, 4, 2} would otherwise
    // get a negative width.
    return recast_isReachable(id, ToLibrary(spos), ToLibrary(epos), ToVector(extents));
}

bool RNWAPI::IsPointExists(int id, const Position& pos, const Position& extents) {
    return recast_isPointExists(id, ToLibrary(pos), ToVector(extents));
}

bool RNWAPI::AddCylinderObstacle(int mapId, const Position& pos, float radius, float height, uint32_t& result) {
    const bool isAdded = Check(recast_addCylinderObstacle(mapId, ToLibrary(pos), radius, height), mapId,
                               "AddCylinderObstacle Error！错误码<{0}> - MapId:{1}");
    // The reference is asked for by map alone, so it must be read before another obstacle is added
    // to that map. A refused obstacle gives 0.
    result = isAdded ? recast_getObstacleRef(mapId) : 0;
    return isAdded;
}

bool RNWAPI::AddBoxObstacle(int mapId, const Position& bmin, const Position& bmax, uint32_t& result) {
    // Negating x swaps its bounds.
    Vector3 min = ToLibrary(bmin);
    Vector3 max = ToLibrary(bmax);
    // For example, x from 2 to 5 becomes -2 and -5, and the swap restores the order as -5 to -2.
    // The y and z bounds are not affected.
    std::swap(min.x, max.x);
    const bool isAdded =
        Check(recast_addBoxObstacle(mapId, min, max), mapId, "AddBoxObstacle Error！错误码<{0}> - MapId:{1}");
    result = isAdded ? recast_getObstacleRef(mapId) : 0;
    return isAdded;
}

bool RNWAPI::RemoveDynamicObstacle(int mapId, uint32_t refer) {
    // `refer` is the value that one of the add methods gave in `result` for the same map.
    return Check(recast_removeDynamicObstacle(mapId, refer), mapId,
                 "RemoveDynamicObstacle Error！错误码<{0}> - MapId:{1}");
}

std::optional<std::vector<int64_t>> RNWAPI::GetBoxPolyRefs(int id, const std::vector<Vector3>& points) {
    // The points are passed on as given, without mirroring x. Failures are logged even while the
    // error log is closed.
    return CopyOutLoudly(std::optional<std::vector<int64_t>>(),
                         [&] { return recast_getPloyRefsByBoxPoints(id, points); });
}

bool RNWAPI::Setfilter(int id, const std::vector<uint64_t>& polyIds, uint16_t includeflags, uint16_t excludeFlags) {
    // The library takes the flags before the polygons, the reverse of this method's order.
    return CopyOutLoudly(false, [&] { return recast_setfilter(id, includeflags, excludeFlags, polyIds); });
}

void RNWAPI::Describe(ClassBuilder<RNWAPI>& type) {
    BRASK_ENUM(dtStatus, DT_FAILURE, DT_SUCCESS, DT_IN_PROGRESS, DT_STATUS_DETAIL_MASK, DT_WRONG_MAGIC,
               DT_WRONG_VERSION, DT_OUT_OF_MEMORY, DT_INVALID_PARAM, DT_BUFFER_TOO_SMALL, DT_OUT_OF_NODES,
               DT_PARTIAL_RESULT, DT_ALREADY_OCCUPIED, DT_COORD_INVALID);
    type.Method("GetPathSmooth", &GetPathSmooth, Scripted).Defaults({kPathDrop});
    // A script that leaves out the flags gets all 16 bits included and none excluded.
    type.Method("Setfilter", &Setfilter, Scripted).Defaults({0xFFFF, 0});
    type.Constructor<>()
        .Field("logOpen", &logOpen, Scripted)
        .Method("OpenErrorLog", &OpenErrorLog, Scripted)
        .Method("CloseErrorLog", &CloseErrorLog, Scripted)
        .Method("Init", &Init, Scripted)
        .Method("Finished", &Finished, Scripted)
        .Method("LoadMap", &LoadMap, Scripted)
        .Method("LoadObstaclesMap", &LoadObstaclesMap, Scripted)
        .Method("LoadMapByBytes", &LoadMapByBytes, Scripted)
        .Method("LoadObstaclesMapByBytes", &LoadObstaclesMapByBytes, Scripted)
        .Method("LoadObstaclesMapByAssetBundle", &LoadObstaclesMapByAssetBundle, Scripted)
        .Method("FreeMap", &FreeMap, Scripted)
        .Method("FindPath", &FindPath, Scripted)
        .Method("Smooth", &Smooth, Scripted)
        .Method("Raycast", &Raycast, Scripted)
        .Method("SamplePosition", &SamplePosition, Scripted)
        .Method("GetSamplePosition", &GetSamplePosition, Scripted)
        .Method("GetPolyFlags", &GetPolyFlags, Scripted)
        .Method("GetHitPosition", &GetHitPosition, Scripted)
        .Method("FixPosition", &FixPosition, Scripted)
        .Method("GetPathPoly", &GetPathPoly, Scripted)
        .Method("IsReachable", &IsReachable, Scripted)
        .Method("IsPointExists", &IsPointExists, Scripted)
        .Method("PrepareClientNavMeshData", &PrepareClientNavMeshData, Scripted)
        .Method("GetClientNavMeshData", &GetClientNavMeshData, Scripted)
        .Method("dtStatusSucceed", &dtStatusSucceed, Scripted)
        .Method("dtStatusFailed", &dtStatusFailed, Scripted)
        .Method("dtStatusInProgress", &dtStatusInProgress, Scripted)
        .Method("dtStatusDetail", &dtStatusDetail, Scripted)
        .Method("AddCylinderObstacle", &AddCylinderObstacle, Scripted)
        .Method("AddBoxObstacle", &AddBoxObstacle, Scripted)
        .Method("RemoveDynamicObstacle", &RemoveDynamicObstacle, Scripted)
        .Method("GetBoxPolyRefs", &GetBoxPolyRefs, Scripted)
        .Method("GetRecastList", &GetRecastList, Scripted)
        .Method("GetRecastListShort", &GetRecastListShort, Scripted);
}

}  // namespace RecastNavWrapper
