/*
 * Drives turning wheels and a sliding block by simulated touches and checks where they come to
 * rest, whether they count as on target and which Lua callbacks they raise. The fixture sets up a
 * small screen, a main camera and Lua functions that log starts and ends into the table Heard. A
 * gear is configured from Lua, dragged at screen points worked out by ScreenOf and given frames to
 * settle; its transform, m_bSuccess and Heard are then checked. The final test covers restoring a
 * pooled unit's pose.
 */
#include <gmock/gmock.h>

#include "core/Debugger.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "world/features/gears/GearMoveModel.h"
#include "world/features/gears/GearPoolReset.h"
#include "world/features/gears/GearRotateModel.h"

namespace test {
namespace {

using namespace engine;

/// A camera at the origin looking along +z, and scripts that note the gears' calls.
class Gears : public test::FreshSceneTest {
protected:
    Gears() {
        Screen::SetDisplaySize(200, 100);
        const Handle<GameObject> lens = GameObject::Create("Camera");
        lens->SetTag("MainCamera");
        camera = lens->AddComponent<Camera>();
        lua.Run(R"(
            Heard = {}
            Gear = {}
            function Gear.onStart(self, gear) table.insert(Heard, "start") end
            function Gear.onEnd(self, gear) table.insert(Heard, gear.m_bSuccess and "end:on" or "end:off") end
        )");
    }

    // Leaves the gear in the Lua global gear, which the block test goes on to use for
    // InitGearModel; a second call replaces it.
    void Listen(Handle<GearModel> gear) {
        lua.SetGlobal("gear", gear);
        lua.Run("gear:SetStartCallBack(Gear, Gear.onStart) gear:SetEndCallBack(Gear, Gear.onEnd)");
    }

    Vector2 ScreenOf(const Vector3& world) const {
        const Vector3 point = camera->WorldToScreenPoint(world);
        return {point.x, point.y};
    }

    std::string Heard() const { return lua.Eval<std::string>("table.concat(Heard, ' ')"); }

    LuaHost lua;
    Handle<Camera> camera;
};

/// A wheel 5 ahead on a pivot that it turns about y; one degree for each pixel dragged.
struct Wheel {
    Handle<Transform> pivot;
    Handle<GearRotateModel> gear;
};

Wheel AddWheel(LuaHost& lua, int cell, int capture, int target) {
    const Handle<GameObject> pivot = GameObject::Create("Pivot");
    pivot->GetTransform()->SetPosition({0, 0, 5});
    const Handle<GameObject> wheel = GameObject::Create("Wheel");
    wheel->GetTransform()->SetParent(pivot->GetTransform(), false);
    wheel->AddComponent<BoxCollider>()->SetSize({4, 4, 0.2f});
    const Handle<GearRotateModel> gear = wheel->AddComponent<GearRotateModel>();
    EXPECT_FALSE(gear->IsEnabled());
    gear->SetEnabled(true);
    lua.SetGlobal("wheel", gear);
    // Doubled braces come out as single ones, and target is filled in ahead of capture, unlike the
    // parameter order. For cell 90, capture 0 and target 180 Lua gets InitGearModel({{2, 0, 0, 0,
    // 0, 90}, {0, 180, 0}, 100, 0}).
    lua.Run(fmt::format("wheel:InitGearModel({{{{2, 0, 0, 0, 0, {}}}, {{0, {}, 0}}, 100, {}}}) wheel:StartOperate()",
                        cell, target, capture));
    return {pivot->GetTransform(), gear};
}

struct ErrorLines : ILogger {
    void Log(std::string_view message, std::string_view, engine::LogType type) override {
        count += type == engine::LogType::Error && message == "AdjustValue m_curveEndValue == 0" ? 1 : 0;
    }
    int count = 0;
};

void Turn(Vector2 from, float pixels) {
    TouchDown(from);
    TouchMove(from + Vector2(pixels, 0));
    TouchUp(from + Vector2(pixels, 0));
    // The snap runs over frames after the release, so the wheel gets 0.1 seconds to finish before
    // a test reads its angle.
    RunFramesFor(0.1);
}

TEST_F(Gears, AWheelSnapsToItsCellOrIsCapturedByItsTarget) {
    struct Case {
        int cell;
        int capture;
        int target;
        float dragged;
        float snapped;
        bool isOnTarget;
    };
    // Without a capture the wheel goes to the nearest multiple of its cell: 100 falls to 90, while
    // 140 is 40 from 180 and 50 from 90 and so rises to 180. It is on target when the angle it
    // ends at equals the target.
    const Case cases[] = {
        {90, 0, 0, 100, 90, false}, {90, 0, 180, 140, 180, true},
        {90, 120, 0, 100, 0, true},  // The capture wins, as 120 exceeds the cell.
        {90, 0, 0, 350, 360, true},  // 360 counts as 0.
        {0, 0, 30, 30, 30, true},    // No cells: it stays, and is on its target.
    };
    for (const Case& row : cases) {
        const Wheel wheel = AddWheel(lua, row.cell, row.capture, row.target);
        Listen(wheel.gear);
        lua.Run("Heard = {}");
        FrameLoop::RunFrame(0.02);
        Turn(ScreenOf({0, 0, 5}), row.dragged);
        EXPECT_NEAR(wheel.pivot->LocalEulerAngles().y, std::fmod(row.snapped, 360.0f), 0.01f) << row.dragged;
        EXPECT_EQ(wheel.gear->m_bSuccess, row.isOnTarget) << row.dragged;
        EXPECT_EQ(Heard(), row.isOnTarget ? "start end:on" : "start end:off") << row.dragged;
        EXPECT_FALSE(wheel.gear->IsAdjusting());
        // The next wheel is placed at the same spot, so the old one has to go or it could take the
        // touch.
        DestroyImmediate(wheel.pivot->GetGameObject());
    }
}

TEST_F(Gears, ACaptureWhoseCurveEndsOnZeroEndsOnItsTargetAndSaysSoOnce) {
    const Wheel wheel = AddWheel(lua, 90, 0, 0);
    // A curve that ends on 0 triggers the logged error, yet the wheel must still finish at 90, the
    // cell nearest to 100. The target is 0, so the end is reported as off.
    wheel.gear->m_adjustCurve = AnimationCurve({{0, 0}, {0.5f, 0}});
    Listen(wheel.gear);
    FrameLoop::RunFrame(0.02);
    const auto lines = std::make_shared<ErrorLines>();
    Debugger::UseLog = false;
    Debugger::ForceUseError = false;
    Debugger::SetLogger(lines);
    Turn(ScreenOf({0, 0, 5}), 100);
    // The logger is set through a static call, so it is taken off before the checks and does not
    // outlast the test.
    Debugger::SetLogger(nullptr);
    EXPECT_EQ(lines->count, 1);
    EXPECT_NEAR(wheel.pivot->LocalEulerAngles().y, 90, 0.01f);
    EXPECT_EQ(Heard(), "start end:off");
}

TEST_F(Gears, ABlockGlidesOntoItsTargetWhenReleasedNearItAndStaysWhenFar) {
    const Handle<GameObject> manager = GameObject::Create("Blocks");
    const Handle<GameObject> surface = GameObject::Create("Surface");
    surface->GetTransform()->SetPosition({0, 0, 10});
    surface->AddComponent<BoxCollider>()->SetSize({20, 20, 1});
    const Handle<GameObject> block = GameObject::Create("Block");
    block->GetTransform()->SetParent(manager->GetTransform());
    block->GetTransform()->SetPosition({-2, 0, 9.5f});
    block->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.1f});
    const Handle<GearMoveModel> gear = block->AddComponent<GearMoveModel>();
    gear->m_Target = block->GetTransform();
    gear->m_areaColliderObj = surface;
    gear->m_adsorptionCurve = AnimationCurve({{0, 0}, {0.2f, 1}});
    gear->m_bFixedTimeAdjust = true;
    gear->SetEnabled(true);
    manager->AddComponent<GearMoveModelMgr>();
    Listen(gear);
    // Lua gives lengths in hundredths: the target {100, 0, 950} is the point (1, 0, 9.5), and the
    // limits of 300 hold x within 3.
    lua.Run(R"(
        gear:InitGearModel({{1, -300, 300}, {0, 0, 0}, {0, 0, 0}, {100, 0, 950}, 50})
        gear:StartOperate()
    )");
    EXPECT_FALSE(gear->m_bSuccess);
    FrameLoop::RunFrame(0.02);

    // Released 0.3 from the target: it glides towards it along the curve until it is within 0.1, which counts as on.
    Pull(ScreenOf({-2, 0, 9.5f}), ScreenOf({0.7f, 0, 9.5f}), 5);
    TouchUp(ScreenOf({0.7f, 0, 9.5f}));
    FrameLoop::RunFrame(0.02);
    EXPECT_LT(block->GetTransform()->Position().x, 0.8f);
    RunFramesFor(0.3);
    EXPECT_GT(block->GetTransform()->Position().x, 0.9f);
    EXPECT_LE(block->GetTransform()->Position().x, 1);
    EXPECT_TRUE(gear->m_bSuccess);
    EXPECT_EQ(Heard(), "start end:on");

    // Dropped far off, it ends at once and stays; the x limit holds it within 3 of the manager.
    lua.Run("Heard = {}");
    Pull(ScreenOf({1, 0, 9.5f}), ScreenOf({-3.9f, 0, 9.5f}), 5);
    TouchUp(ScreenOf({-3.9f, 0, 9.5f}));
    RunFramesFor(0.3);
    // The finger goes to -3.9 but the limit stops the block at -3, which is 4 from the target and
    // too far to be drawn in.
    EXPECT_NEAR(block->GetTransform()->Position().x, -3, 0.01f);
    EXPECT_FALSE(gear->m_bSuccess);
    EXPECT_EQ(Heard(), "start end:off");
}

TEST(GearUnitPoolReset, ReuseRestoresTheFirstRecordedPoseAndChildren) {
    const test::FreshScene fresh;
    const Handle<GameObject> unit = GameObject::Create("Unit");
    unit->GetTransform()->SetLocalPosition({1, 2, 3});
    const Handle<GameObject> child = GameObject::Create("Part");
    child->GetTransform()->SetParent(unit->GetTransform());
    const Handle<GearUnitPoolReset> reset = unit->AddComponent<GearUnitPoolReset>();
    unit->GetTransform()->SetLocalPosition({5, 5, 5});
    unit->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    child->SetActive(false);
    // The first recording was made when the component was added, with the unit at (1, 2, 3). This
    // call comes with the unit at (5, 5, 5), and had it recorded again, reuse would bring back
    // that pose.
    reset->Init();  // A second recording changes nothing.
    reset->PoolReuse();
    EXPECT_EQ(unit->GetTransform()->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_NEAR(unit->GetTransform()->LocalEulerAngles().y, 0, 1e-3f);
    EXPECT_TRUE(child->ActiveSelf());
}

}  // namespace
}  // namespace test
