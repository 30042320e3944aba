#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/RefSet.h"
#include "camera/navigation/RecastBackEnd.h"

namespace RecastNavWrapper {

/// The scripts' way to navigation maps, each under an id of their choosing. Positions are sequences {x, y, z} in the
/// game's space. Nothing here throws: a failure gives false or nothing, and is logged while `logOpen` is set.
class RNWAPI {
    BRASK_CLASS(RNWAPI)

public:
    using Position = std::vector<float>;
    using Point = std::array<float, 3>;
    using Points = std::optional<std::vector<Point>>;

    static constexpr float kPathDrop = 0.1f;
    static inline bool logOpen = false;

    static void OpenErrorLog() { logOpen = true; }
    static void CloseErrorLog() { logOpen = false; }
    static bool Init();
    static void Finished();

    static bool LoadMap(int id, std::string_view path);
    static bool LoadObstaclesMap(int id, std::string_view path);
    static bool LoadMapByBytes(int id, std::string_view bytes);
    static bool LoadObstaclesMapByBytes(int id, std::string_view bytes, int length);
    /// Calls back once, with whether it loaded. A load that `FreeMap` or a later load of the id overtakes loads
    /// nothing, and answers false at once.
    static void LoadObstaclesMapByAssetBundle(int id, std::string_view resName, const engine::Action<bool>& callback);
    static bool FreeMap(int id);
    static bool PrepareClientNavMeshData(int id) { return recast_prepareClientNavMeshData(id); }
    static NavMeshOutData GetClientNavMeshData(int id);

    /// Writes the ground's height into both positions.
    static bool FindPath(int id, Position& spos, Position& epos, dtStatus& status);
    static bool Smooth(int id, float stepSize, float slop) { return recast_smooth(id, stepSize, slop); }
    static std::optional<std::vector<int>> GetPathPoly(int id, int& polyCount);
    /// The points are lowered by the offset.
    static Points GetPathSmooth(int id, int& smoothCount, float fixHeightOffset = kPathDrop);
    /// A complete path, or nothing.
    static Points GetRecastList(int id, Position& spos, Position& epos, float step);
    /// Also a partial path, and one whose ends lie some way off the map.
    static Points GetRecastListShort(int id, Position& spos, Position& epos, float step, bool& pathPartial);

    static std::optional<Point> FixPosition(int id, const Position& pos);
    static bool SamplePosition(int id, const Position& pos, float radius);
    static std::optional<Point> GetSamplePosition(int id);
    static int GetPolyFlags(int id);
    static bool Raycast(int id, const Position& spos, const Position& epos);
    static std::optional<Point> GetHitPosition(int id);
    static bool IsReachable(int id, const Position& spos, const Position& epos, const Position& extents);
    static bool IsPointExists(int id, const Position& pos, const Position& extents);

    static bool AddCylinderObstacle(int mapId, const Position& pos, float radius, float height, uint32_t& result);
    static bool AddBoxObstacle(int mapId, const Position& bmin, const Position& bmax, uint32_t& result);
    static bool RemoveDynamicObstacle(int mapId, uint32_t refer);
    /// These points alone are in the library's space.
    static std::optional<std::vector<int64_t>> GetBoxPolyRefs(int id, const std::vector<Vector3>& points);
    static bool Setfilter(int id, const std::vector<uint64_t>& polyIds, uint16_t includeflags, uint16_t excludeFlags);

    static bool dtStatusFailed(dtStatus status) { return dtStatusDetail(status, DT_FAILURE); }
    static bool dtStatusSucceed(dtStatus status) { return dtStatusDetail(status, DT_SUCCESS); }
    static bool dtStatusInProgress(dtStatus status) { return dtStatusDetail(status, DT_IN_PROGRESS); }
    static bool dtStatusDetail(dtStatus status, dtStatus detail) { return (status & detail) != 0; }

private:
    /// Gives back the caller of a load in progress, not yet answered.
    static engine::Action<bool> ReleaseAssets(int id);
    static void AnswerOvertaken(const engine::Action<bool>& callback);

    /// Of the loads in progress.
    static inline std::unordered_map<int, BraskEngine::RefSetPtr> recastMapRefSet;
    /// Their callers, each answered once.
    static inline std::unordered_map<int, engine::Action<bool>> s_loadCallbacks;
};

}  // namespace RecastNavWrapper
