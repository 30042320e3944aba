/*
 * Runs the script-side loader against a small Lua table and checks what arrives in the key frame
 * store. The rows mix good, odd and broken ones, to show that a bad row is passed over without
 * stopping the rest. Without the table function the loader logs an error instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "customise/KneadFaceConfigLoader.h"
#include "customise/KneadFaceConfigManager.h"
#include "engine/base/Log.h"
#include "tests/customise/support/ClientLines.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"

namespace {

using namespace engine;

// A group of nine records that all move "Lip" by the given x at a source of 1.
constexpr std::string_view kRows = R"(
    local function group(name, x)
        local records = {}
        for channel = 1, 9 do
            records[channel] = "bcp_" .. name .. ",-1,0,0,0,0,0,0,1,1,1,1," .. x .. ",0,0,0,0,0,1,1,1&"
        end
        return table.concat(records)
    end
    TableManager = {}
    function TableManager.callGetTable(name)
        Note("callGetTable", name)
        return {
            {1, 7, "Nose", group("Lip", 0.5)},
            "no row",
            {2, "7", "Chin", group("Jaw", 0.25)},
            {3, "seven", "Brow", group("Lid", 1)},
            {4, 7, "Nose", group("Lip", 9)},
            {5, 7, nil, group("Lip", 9)},
        }
    end)";

TEST(FaceBoneTableLoad, TheScriptsRowsFillTheStoreTheFirstRowForAControlPointWinning) {
    const test::FreshScene fresh;
    // The braces matter: with parentheses around kRows this line would declare a function that
    // takes a string, not create a host.
    test::LuaHost lua(std::string{kRows});
    lua.Record({});
    const test::ClientLines errors(LogType::Error);
    lua.Run("KneadFaceConfigLoader.Load()");

    EXPECT_THAT(lua.TakeCalls(), testing::ElementsAre("callGetTable(faceBoneCtlTable)"));
    const KneadFaceConfigManager& store = KneadFaceConfigManager::instance();
    const auto nose = store.getKeyFrameByBoneNameAndBody(7, "Nose");
    ASSERT_TRUE(nose);
    // The value is 0.5 and not 9, since row 4 names a control point that row 1 has already filled.
    EXPECT_FLOAT_EQ((*nose)[0][0][1].targetPos.x, 0.5f);
    // The body given as the text "7" is read as the number 7.
    EXPECT_THAT(*store.getKeyFrameNameByBoneNameAndBody(7, "Chin"), testing::ElementsAre("Jaw"));
    EXPECT_TRUE(store.getKeyFrameByBoneNameAndBody(0, "Brow")) << "a body that does not parse is 0";
    EXPECT_THAT(errors.Lines(), testing::Contains(testing::HasSubstr("without a control point name")));
    // The memory line is logged as an error even on a good load, so the count of errors says
    // nothing about failures.
    EXPECT_THAT(errors.Lines(), testing::Contains(testing::StartsWith("kneadFace config memory ")));
}

TEST(FaceBoneTableLoad, WithoutTheScriptsTableFunctionItSaysSoAndLoadsNothing) {
    const test::FreshScene fresh;
    test::LuaHost lua;
    const test::ClientLines errors(LogType::Error);
    lua.Run("KneadFaceConfigLoader.Load()");
    // The message begins with a space, and this compares the whole line.
    EXPECT_THAT(errors.Lines(), testing::Contains(" KneadFaceConfigLoader callGetTable return null"));
}

}  // namespace
