/*
 * Exercises the navigation wrapper from Lua, the way scripts use it: path finding, obstacles,
 * filters, ray casts, error results and map loading. The fixture serves a small mirrored yard from
 * assets held in memory and loads it as map 1 before each test. Loading finishes through a
 * callback once the assets have settled, so a test must settle them before it uses a map. Most
 * checks are Lua asserts inside the scripts, while log messages are checked from C++.
 */
#include "camera/navigation/RNWAPI.h"

#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/navigation/support/Yard.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace test {
namespace {

class NavigationWrapper : public LuaFixture {
protected:
    NavigationWrapper() {
        Run(R"(
            Nav, Status = RecastNavWrapper.RNWAPI, RecastNavWrapper.dtStatus
            function Rightmost(path)
                local x = -math.huge
                for _, point in ipairs(path) do x = math.max(x, point[1]) end
                return x
            end
            Nav.LoadObstaclesMapByAssetBundle(1, "YardMap", function(ok) loaded = ok end)
        )");
        // The load is still pending here; settling runs its callback, which sets the global that
        // the next line checks.
        RunningAssets::Settle();
        Run("assert(loaded)");
    }

    // The interface's font is loaded with the manifest.
    RunningAssets m_assets{{{"Yard.scene", kYardScene},
                            {"YardMap.navmap", R"({"scene": "Yard.scene", "mirrorX": true})"},
                            {"Fonts/FontLangAsset_cn.asset",
                             R"({"class": "FontLangAsset", "fontList": [{"font": "builtin:DefaultFont"}]})"}}};
};

TEST_F(NavigationWrapper, APathGoesRoundTheWallAndThenRoundAnObstacle) {
    // The start is given 2 above the ground, and the call writes the corrected height back into
    // the caller's table. Rounding the wall's end at x = 8.4 is about 2 x 9.8 = 19.6 long, so
    // steps of 0.5 give some 40 points. The obstacle spans x 7 to 14 and pushes the path past 13.9
    // in the very next query; removing it restores the old way, and a second removal returns
    // false.
    Run(R"(
        local from, to = {0, 2, -5}, {0, 0, 5}
        local path = Nav.GetRecastList(1, from, to, 0.5)
        assert(from[1] == 0 and math.abs(from[2]) < 0.02 and from[3] == -5)
        assert(math.abs(path[1][2] + 0.1) < 0.02 and math.abs(path[#path][3] - 5) < 0.01)
        assert(#path > 38 and #path < 48 and math.abs(Rightmost(path) - 8.4) < 0.5, #path)

        local added, obstacle = Nav.AddBoxObstacle(1, {7, -1, -1}, {14, 2, 1}, nil)
        assert(added and Rightmost(Nav.GetRecastList(1, from, to, 0.5)) > 13.9)
        assert(Nav.RemoveDynamicObstacle(1, obstacle) and not Nav.RemoveDynamicObstacle(1, obstacle))
        assert(Rightmost(Nav.GetRecastList(1, from, to, 0.5)) < 9)
    )");
}

TEST_F(NavigationWrapper, OnlyTheShortFormTakesPartialPathsAndFarEnds) {
    // The end at x = 28 lies off the ground: the long form returns nil, the short one a partial
    // path that stops before x = 20. The start at z = -15 is also off the ground; FindPath rejects
    // it with a status, whereas the short form begins at the ground's edge and counts the path as
    // complete.
    Run(R"(
        assert(Nav.GetRecastList(1, {0, 0, -5}, {28, 0, 0}, 1) == nil)
        local path, partial = Nav.GetRecastListShort(1, {0, 0, -5}, {28, 0, 0}, 1, nil)
        assert(partial == true and Rightmost(path) < 20)

        local found, status = Nav.FindPath(1, {0, 0, -15}, {5, 0, -5}, nil)
        assert(found == false and Nav.dtStatusDetail(status, Status.DT_COORD_INVALID))
        path, partial = Nav.GetRecastListShort(1, {0, 0, -15}, {5, 0, -5}, 1, nil)
        assert(partial == false and path[1][3] > -10)
    )");
}

TEST_F(NavigationWrapper, AFilterClosesThePolygonsInAMirroredBox) {
    // Setfilter with an empty list lifts the closure again, which the second Reaches proves. The
    // ray runs straight along z, so its hit keeps x = 3; a sign left over from the map's mirroring
    // would give -3.
    Run(R"(
        local V = Engine.Vector3.New
        local gap = Nav.GetBoxPolyRefs(1, {V(-20, -1, -0.1), V(-8, 1, 0.1)})
        local function Reaches() return Nav.IsReachable(1, {-8, 0, -5}, {-8, 0, 5}, {1, 1, 1}) end
        assert(Nav.Setfilter(1, gap, 0xFFFF, 0x8000) and not Reaches())
        assert(Nav.Setfilter(1, {}) and Reaches())
        assert(Nav.Raycast(1, {3, 0, -5}, {3, 0, 5}) and math.abs(Nav.GetHitPosition(1)[1] - 3) < 0.01)
    )");
}

TEST_F(NavigationWrapper, BadInputAndAnUnknownIdFailWithoutRaising) {
    const GameLog log;
    // 0 / 0 makes a NaN radius, which must be refused. Asking a freed map for its mesh data still
    // gives a table, with zero vertices, so callers need no nil check. FindPath on the freed map
    // returns DT_FAILURE instead of raising.
    Run(R"(
        assert(not Nav.LoadMapByBytes(1, "rubbish") and not Nav.LoadObstaclesMapByBytes(1, "x", 1000))
        assert(Nav.FixPosition(1, {0, 0, -5}) and Nav.FixPosition(1, {0}) == nil)
        assert(not Nav.AddCylinderObstacle(1, {0, 0, 0}, 0 / 0, 1, nil))
        assert(Nav.FreeMap(1) and Nav.GetClientNavMeshData(1).numOfV == 0)
        Nav.OpenErrorLog()
        assert(select(2, Nav.FindPath(1, {1, 2, 3}, {4, 5, 6}, nil)) == Status.DT_FAILURE)
    )");
    EXPECT_TRUE(log.Contains("错误:Recast寻路 FindPath Error：- 终点非法 - epos:<4,5,6> - MapId:1"));
    EXPECT_TRUE(log.Contains("寻路失败！错误码<0> - MapId:1"));
    EXPECT_EQ(log.Count("错误:"), 3);
}

TEST_F(NavigationWrapper, EveryMapLoadCallsBackOnceEvenWhenOvertaken) {
    // Map 3 is requested twice and map 4 is freed before the assets settle, so those loads are
    // overtaken or cancelled while pending. "Yard" names a scene and not a navigation map.
    Run(R"(
        heard = {}
        local function Hear(name) return function(ok) heard[#heard + 1] = name .. "=" .. tostring(ok) end end
        Nav.LoadObstaclesMapByAssetBundle(2, "NoSuchMap", Hear("missing"))
        Nav.LoadObstaclesMapByAssetBundle(3, "YardMap", Hear("overtaken"))
        Nav.LoadObstaclesMapByAssetBundle(3, "YardMap", Hear("later"))
        Nav.LoadObstaclesMapByAssetBundle(4, "YardMap", Hear("freed"))
        Nav.FreeMap(4)
        Nav.LoadObstaclesMapByAssetBundle(5, "Yard", Hear("scene"))
    )");
    RunningAssets::Settle();
    // Sorting removes any dependence on callback order, and comparing the whole text catches a
    // callback that is missing or runs twice. Map 3 works although its first load reported false;
    // the late data for map 4 must not bring the freed map back.
    Run(R"(
        table.sort(heard)
        local all = table.concat(heard, " ")
        assert(all == "freed=false later=true missing=false overtaken=false scene=false", all)
        assert(Nav.FixPosition(3, {0, 0, -5}) and not Nav.FixPosition(4, {0, 0, -5}))
    )");
}

}  // namespace
}  // namespace test
