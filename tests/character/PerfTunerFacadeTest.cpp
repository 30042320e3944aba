/*
 * Covers the wide range of static helpers on PerfTuner, partly from C++ and partly from Lua. One
 * fixture builds a small physics world of boxes for height, distance and movement queries, and
 * another holds a post-processing volume whose values are tweened over frames. The remaining tests
 * need just a fresh scene and cover text, screen size, transforms, shadows and constraints. Time
 * moves when a test runs a frame, so delayed calls and tweens are checked against the sum of the
 * steps. Global settings such as the time scale and the target frame rate are put back by the
 * tests that change them.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include "character/PerfTuner.h"
#include "engine/animation/ParentConstraint.h"
#include "engine/canvas/Canvas.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"
#include "render/post/core/PostProcessProfile.h"
#include "render/post/core/PostProcessVolume.h"
#include "render/post/effects/MWBloom.h"
#include "render/post/effects/MWRadialBlur.h"
#include "render/post/filters/PhotoFilters.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;

// The fixture names layers 8 and 9 itself, while layer 4 is used as "Water" without being named
// there, so that name has to exist already.
constexpr int kTerrainLayer = 8;
constexpr int kWallLayer = 9;
constexpr int kWaterLayer = 4;

// The box is given by its centre, so a face lies half the size away: the wall at x 3 with a width
// of 0.5 starts at x 2.75.
Handle<GameObject> Box(const Vector3& centre, const Vector3& size, int layer) {
    const Handle<GameObject> box = GameObject::Create("Box");
    box->SetLayer(layer);
    box->GetTransform()->SetPosition(centre);
    box->AddComponent<BoxCollider>()->SetSize(size);
    return box;
}

/// A terrain slab with its top at 0 round the origin, a wall across x = 3, and water at height -2 beyond x = 20.
class PerfTunerFacadeTest : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    // Layer names are set before the two Init calls, which look layers up by name in lists
    // separated by a bar. "NoSuchLayer" checks that an unknown name in such a list does no harm to
    // the others. The slab spans y -1 to 0, the wall stands from y 0 to 2, and the water covers x
    // 25 to 35.
    PerfTunerFacadeTest() {
        Layers::SetLayerName(kTerrainLayer, "Terrain");
        Layers::SetLayerName(kWallLayer, "Obstacle");
        Box({0, -0.5f, 0}, {40, 1, 40}, kTerrainLayer);
        Box({3, 1, 0}, {0.5f, 2, 40}, kWallLayer);
        Box({30, -2.5f, 0}, {10, 1, 10}, kWaterLayer);
        Run(R"(PerfTuner.InitPhysicsInfo("Water", "Terrain|NoSuchLayer", 0.15, "Terrain|Obstacle")
               PerfTuner.InitCapsuleCastInfo("Obstacle", "Obstacle|Terrain", 0.15, 0.55, 1.45, 0.1, 0.15, 1.65))");
    }

    const test::GameLog log;
    const Handle<GameObject> walker = GameObject::Create("Walker");
};

// The newest component takes the place of the one before. The older one must not clear the place
// when it dies, or the tests' second component would be lost although it is still alive.
TEST_F(PerfTunerFacadeTest, TheComponentRegistersItselfAndOnlyItsOwnDeathEmptiesThePlace) {
    const Handle<PerfTuner> first = GameObject::Create("A")->AddComponent<PerfTuner>();
    EXPECT_EQ(PerfTuner::Instance(), first);
    EXPECT_TRUE(Eval<bool>("PerfTuner.Instance ~= nil"));
    const Handle<PerfTuner> second = GameObject::Create("B")->AddComponent<PerfTuner>();
    EXPECT_EQ(PerfTuner::Instance(), second);
    DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(PerfTuner::Instance(), second) << "the replaced one leaves its successor in place";
    DestroyImmediate(second->GetGameObject());
    EXPECT_FALSE(PerfTuner::Instance());
}

TEST_F(PerfTunerFacadeTest, DelayedCallsRunAfterAFrameOrTheScaledSecondsAndDieWithTheComponent) {
    Run("calls = {}; function note(self) calls[#calls + 1] = self.name end");
    // Made while no component exists, so the call is dropped. Creating a component afterwards does
    // not bring it back, as the empty list further down shows.
    Run(R"(PerfTuner.DelayInvoke(Engine.Delegate(note, {name = "lost"})))");
    FrameLoop::RunFrame(0.1);
    const Handle<PerfTuner> tuner = GameObject::Create("Tuner")->AddComponent<PerfTuner>();
    // Without seconds the call is due in the next frame; with seconds it waits for scaled time. At
    // a scale of 0.5 a frame of 0.1 s counts as 0.05 s.
    Run(R"(PerfTuner.SetTimeScale(0.5)
           assert(PerfTuner.GetTimeScale() == 0.5)
           PerfTuner.DelayInvoke(Engine.Delegate(note, {name = "next"}))
           PerfTuner.DelayInvoke(1, Engine.Delegate(note, {name = "later"})))");
    EXPECT_EQ(Eval<int>("#calls"), 0);
    FrameLoop::RunFrame(0.1);
    EXPECT_EQ(Run("return table.concat(calls, ' ')").As<std::string>(), "next");
    for (int frame = 0; frame < 18; ++frame) {
        FrameLoop::RunFrame(0.1);  // 0.95 scaled seconds so far
    }
    EXPECT_EQ(Eval<int>("#calls"), 1) << "scaled time: 1 s takes 2 s of the clock";
    // The twentieth frame reaches 1.0 scaled seconds and the next one 1.05, so a rounding error in
    // the sum cannot hold the call back past this point.
    FrameLoop::RunFrame(0.1);
    FrameLoop::RunFrame(0.1);
    EXPECT_EQ(Run("return table.concat(calls, ' ')").As<std::string>(), "next later");

    Run(R"(PerfTuner.DelayInvoke(1, Engine.Delegate(note, {name = "dropped"})))");
    DestroyImmediate(tuner->GetGameObject());
    // Thirty frames make 1.5 scaled seconds, more than the delay of 1, so the call would have run
    // by now had it outlived the component.
    for (int frame = 0; frame < 30; ++frame) {
        FrameLoop::RunFrame(0.1);
    }
    EXPECT_EQ(Eval<int>("#calls"), 2);
    Time::SetTimeScale(1);
}

TEST_F(PerfTunerFacadeTest, ALowTargetFrameRateSleepsTwiceTheMissingMillisecondsAfterTheFirstSecond) {
    GameObject::Create("Tuner")->AddComponent<PerfTuner>();
    // The step is the time the engine is told has passed, while the result is the real time the
    // call took. A sleep shows up only in the second.
    const auto wallOfFrame = [](double step) {
        const auto begin = std::chrono::steady_clock::now();
        FrameLoop::RunFrame(step);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    };
    // A busy machine may hold up a frame that does not sleep, but hardly five in a row, while one that sleeps never
    // takes less than its sleep.
    const auto quickestOfFrames = [&](double step) {
        double quickest = std::numeric_limits<double>::infinity();
        for (int frame = 0; frame < 5; ++frame) {
            quickest = std::min(quickest, wallOfFrame(step));
        }
        return quickest;
    };
    Application::SetTargetFrameRate(16);
    // Were the pacing on, these frames would sleep 62 ms each.
    EXPECT_LT(quickestOfFrames(0.03125), 30) << "not in the first second";
    // The five quick frames add up to 0.156 s, and this step takes the total to 1.056 s, past the
    // first second in which there is no pacing.
    wallOfFrame(0.9);
    // 1/16 s less 1/32 s is 31.25 ms, truncated and doubled.
    EXPECT_GE(wallOfFrame(0.03125), 62);
    // At 30 the same sum leaves 33.3 - 31.25 = 2.08 ms, at most 4 ms of sleep, well below the
    // limit of 30. A rate of 0 must switch pacing off rather than be divided by.
    for (const int rate : {30, 0}) {
        Application::SetTargetFrameRate(rate);
        // One frame goes by unmeasured after the change of rate, so that the frames measured next
        // run wholly under the new one.
        wallOfFrame(0.03125);
        EXPECT_LT(quickestOfFrames(0.03125), 30) << rate;
    }
    Application::SetTargetFrameRate(-1);
}

// A miss is reported as -999. The fourth argument of the sphere cast turns it upward: from y -3 it
// meets the underside of the slab at -1. The jump query finds the top of the wall at 2, but over
// bare terrain it reports a miss.
TEST_F(PerfTunerFacadeTest, GroundAndWaterHeightsAndTheirMisses) {
    struct Row {
        const char* query;
        float height;
    };
    for (const Row& row : {
             Row{"PerfTuner.GetPosSphereCast(0, 5, 0, false)", 0},
             Row{"PerfTuner.GetPosBoxCast(0, 5, 0)", 0},
             Row{"PerfTuner.GetPosRayCast(0, 5, 0)", 0},
             Row{"PerfTuner.GetPosSphereCast(100, 5, 0, false)", -999},
             Row{"PerfTuner.GetPosSphereCast(0, -3, 0, true)", -1},
             Row{"PerfTuner.GetWaterPosRaycast(30, 0)", -2},
             Row{"PerfTuner.GetWaterPosRaycast(0, 0)", -999},
             Row{"PerfTuner.GetPosForJumpCube(3, 5, 0)", 2},
             Row{"PerfTuner.GetPosForJumpCube(0, 5, 0)", -999},
             Row{"PerfTuner.GetDistanceByRaycast(0, 1, 0, 1, 0)", 1},
             Row{"PerfTuner.GetDistanceByRaycast(0, 1, 0, -1, 0)", -999},
         }) {
        EXPECT_NEAR(Eval<float>(row.query), row.height, 1e-3) << row.query;
    }
}

TEST_F(PerfTunerFacadeTest, TheWalkingCapsuleReportsDistanceAndLayerInOneReusedArray) {
    SetGlobal("walker", walker);
    // The two values are copied into a table of their own before the second call, because that
    // call writes its result into the same array and would overwrite them.
    Run(R"(first = PerfTuner.GetDistanceReachable2(0, 0, 0, 1, 0, walker, false)
           hit = {first[1], first[2]}
           second = PerfTuner.GetDistanceReachable2(0, 0, 0, -1, 0, walker, false))");
    // The wall's face is at 2.75, and 0.15 of the capsule settings comes off, which leaves 2.6.
    // These walking queries report a miss as -1, unlike the height queries with their -999.
    EXPECT_NEAR(Eval<float>("hit[1]"), 3 - 0.25f - 0.15f, 1e-3);
    EXPECT_EQ(Eval<int>("hit[2]"), kWallLayer);
    EXPECT_TRUE(Eval<bool>("first == second and second[1] == -1 and second[2] == -1")) << "the same array";
    EXPECT_NEAR(Eval<float>("PerfTuner.GetDistanceReachable(0, 0, 0, 1, 0, walker, false)"), 2.6f, 1e-3);
    EXPECT_NEAR(Eval<float>("PerfTuner.GetDistanceReachableNoOff(0, 0, 0, 1, 0, walker, false)[1]"), 2.6f, 1e-3);
    EXPECT_EQ(Eval<float>("PerfTuner.GetReachableDirectForJump(0, 0, 0, 1, 0, 0)"), -999) << "0.3 reach";

    // The walker's own collider does not block it; a child's does.
    const Handle<GameObject> self = Box({1, 1, 0}, {0.5f, 2, 0.5f}, kWallLayer);
    SetGlobal("self", self);
    EXPECT_EQ(Eval<float>("PerfTuner.GetDistanceReachable(0, 0, 0, 1, 0, self, false)"), -1);
    const Handle<GameObject> child = Box({1, 1, 0}, {0.5f, 2, 0.5f}, kWallLayer);
    // The parent's collider has to go, or it would be met at the same place as the child's. The
    // child is then hit at 0.75, and less 0.15 that gives 0.6. Parenting keeps its world position.
    DestroyImmediate(self->GetComponent<BoxCollider>());
    child->GetTransform()->SetParent(self->GetTransform());
    EXPECT_NEAR(Eval<float>("PerfTuner.GetDistanceReachable(0, 0, 0, 1, 0, self, false)"), 0.6f, 1e-3);
    // A nil walker is an error raised in Lua, not a miss.
    EXPECT_NE(ErrorOf("PerfTuner.GetDistanceReachable(0, 0, 0, 1, 0, nil, false)"), "");
}

TEST_F(PerfTunerFacadeTest, TheSideToSlideTowardIsTheOneWithMoreRoomOrNoneWhenBothSidesAreOpen) {
    SetGlobal("walker", walker);
    EXPECT_EQ(Eval<int>("PerfTuner.GetReacheableOffsetDirection(0, 0, 0, -1, 0, walker, false)"), 0) << "no hit";
    // From a hit point at x 2.75 on the wall, turned rays go back toward -x; walls at z 2 and z -5 catch them.
    // A positive angle turns clockwise from above, +x toward -z: the wall at z -2.25 takes the positive rays, 3.50 and
    // 2.39 away, and the one at z 5.25 the negative rays, 8.17 and 5.59 away. The larger sum wins.
    Box({0, 1, -2.5f}, {40, 2, 0.5f}, kWallLayer);
    const Handle<GameObject> far = Box({0, 1, 5.5f}, {40, 2, 0.5f}, kWallLayer);
    // The positive side adds up to 3.50 + 2.39 = 5.89 and the negative side to 8.17 + 5.59 =
    // 13.76, so the answer is the negative side.
    EXPECT_EQ(Eval<int>("PerfTuner.GetReacheableOffsetDirection(0, 0, 0, 1, 0, walker, false)"), -1);
    // The far wall moves behind the one at z -2.5, where the rays no longer reach it, and a new
    // wall mirrors the near one. Both sides now have the same room.
    far->GetTransform()->SetPosition({0, 1, -5.5f});
    Box({0, 1, 2.5f}, {40, 2, 0.5f}, kWallLayer);
    EXPECT_EQ(Eval<int>("PerfTuner.GetReacheableOffsetDirection(0, 0, 0, 1, 0, walker, false)"), 1)
        << "equal sums go to the positive side";
}

TEST_F(PerfTunerFacadeTest, MasksLinesAndTheTerrainCheckedMove) {
    // The layer number is used as a shift count and wraps at 32, so 33 stands for bit 1. That bit
    // is set in the first mask and not in the second.
    EXPECT_TRUE(PerfTuner::IsInMask(33, 0b10));
    EXPECT_FALSE(PerfTuner::IsInMask(33, 0b01));
    // The block is 1 high, so the line tested at height 0.5 runs into it and the one at 1.5 passes
    // over it.
    Box({-3, 0.5f, 0}, {1, 1, 1}, kTerrainLayer);
    EXPECT_TRUE(Eval<bool>("PerfTuner.HasBlock(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(-6, 0, 0), 0.5)"));
    EXPECT_FALSE(Eval<bool>("PerfTuner.HasBlock(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(-6, 0, 0), 1.5)"));
    EXPECT_FALSE(Eval<bool>("PerfTuner.HasBlock(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(6, 0, 0), 1)"))
        << "walls are not terrain";
    EXPECT_NEAR(PerfTuner::DisPoint2Line({0, 3, 0}, {-1, 0, 0}, {1, 0, 0}), 3, 1e-5);
    // The point lies on the line, where rounding can push the value under the root slightly below
    // zero. Without a guard the result would be NaN, and the comparison with 0 would fail.
    EXPECT_EQ(PerfTuner::DisPoint2Line({0.1f, 0, 0}, {0.3f, 0, 0}, {0.7f, 0, 0}), 0) << "no root of a negative";
    EXPECT_NEAR(PerfTuner::DisPoint2Line({3, 4, 0}, {0, 0, 0}, {0, 0, 0}), 5, 1e-5) << "a line of one point";
    EXPECT_NEAR(Eval<float>("PerfTuner.Distance(Engine.Vector3.New(0, 0, 0), Engine.Vector3.New(3, 4, 0))"), 5, 1e-5);

    // The walker starts 3 above the slab, and the move puts it on the terrain at y 0 as well as
    // shifting it. The second move ends at x 101, beyond the slab's edge at x 20, so no ground is
    // found and y stays as it was.
    walker->GetTransform()->SetPosition({0, 3, 0});
    PerfTuner::TranslateGameObjectWithTerrainCheck(walker, {1, 0, 1});
    EXPECT_THAT(walker->GetTransform()->Position(), IsNear(Vector3(1, 0, 1)));
    PerfTuner::TranslateGameObjectWithTerrainCheck(walker, {100, 0, 0});
    EXPECT_THAT(walker->GetTransform()->Position(), IsNear(Vector3(101, 0, 1))) << "no terrain: plain offset";
    PerfTuner::TranslateGameObjectWithTerrainCheck(nullptr, {1, 0, 0});
}

TEST_F(PerfTunerFacadeTest, AThrowLandsOnTheWallInItsWayOrAtItsEnd) {
    GameObject::Create("Tuner")->AddComponent<PerfTuner>();
    Box({0, 1, 6}, {10, 2, 0.5f}, kTerrainLayer);
    // A frame has to run first, because the throw is followed in steps of the frame time and needs
    // one that is not zero.
    FrameLoop::RunFrame(1.0 / 30);
    float time = 0;
    // A distance of 4 at speed 2 gives a flight of 2 s. Nothing stands on this side, so the throw
    // ends exactly at its target.
    const Vector3 open = PerfTuner::GetThrownPositionAndTime({0, 1, 0}, {0, 1, -4}, 2, -10, 0.1f, time);
    EXPECT_THAT(open, IsNear(Vector3(0, 1, -4)));
    EXPECT_FLOAT_EQ(time, 2);
    // Without gravity the path is a straight line at y 1. The whole way would take 10 / 5 = 2 s,
    // and the wall's face at z 6 - 0.25 = 5.75 ends it sooner.
    const Vector3 blocked = PerfTuner::GetThrownPositionAndTime({0, 1, 0}, {0, 1, 10}, 5, 0, 0.1f, time);
    EXPECT_NEAR(blocked.z, 5.75f, 1e-3) << "the wall's face";
    EXPECT_LT(time, 2);
    // Both bad inputs give the zero vector and a log entry: a speed of 0 would be divided by, and
    // equal end points make the flight time 0.
    EXPECT_THAT(PerfTuner::GetThrownPositionAndTime({0, 1, 0}, {0, 1, 10}, 0, 0, 0.1f, time), IsNear(Vector3()));
    EXPECT_TRUE(log.Contains("speed == 0"));
    EXPECT_THAT(PerfTuner::GetThrownPositionAndTime({0, 1, 0}, {0, 1, 0}, 1, 0, 0.1f, time), IsNear(Vector3()));
    EXPECT_TRUE(log.Contains("duration == 0"));
    // A time scale of 0 makes the frame time 0, and steps of that size would never reach the end
    // of the flight.
    Time::SetTimeScale(0);
    FrameLoop::RunFrame(1.0 / 30);
    EXPECT_THAT(PerfTuner::GetThrownPositionAndTime({0, 1, 0}, {0, 1, -4}, 2, -10, 0.1f, time),
                IsNear(Vector3(0, 1, -4)))
        << "a still clock steps by 1/30 s";
    Time::SetTimeScale(1);

    // Half way between the end points is (2, 1, 0), and the full height of 2 is added there, which
    // gives y 3.
    EXPECT_THAT(PerfTuner::Parabola({0, 0, 0}, {4, 2, 0}, 2, 0.5f), IsNear(Vector3(2, 3, 0)));
    EXPECT_THAT(PerfTuner::GetParabolaPosition({1, 2, 3}, {5, 5, 5}, -10, 0), IsNear(Vector3(1, 2, 3)));
    // After 1 s the upward speed has added 5 and gravity has taken away 10 / 2 = 5, so y is back
    // at 0.
    EXPECT_THAT(PerfTuner::GetParabolaPosition({0, 0, 0}, {1, 5, 0}, -10, 1), IsNear(Vector3(1, 0, 0)));
    EXPECT_EQ(Run("local p, t = PerfTuner.GetThrownPositionAndTime(Engine.Vector3.New(0, 1, 0), "
                  "Engine.Vector3.New(0, 1, -4), 2, -10, 0.1); return t")
                  .As<float>(),
              2)
        << "the time comes back as a second result";
}

// To be back at the starting height after 1 s under gravity 10, the stone has to leave with an
// upward speed of 5. The 110 frames make 1.1 s, a little more than the flight takes.
TEST_F(PerfTunerFacadeTest, AnArcReachesItsTargetUnderGravityTen) {
    GameObject::Create("Tuner")->AddComponent<PerfTuner>();
    const Handle<GameObject> stone = GameObject::Create("Stone");
    PerfTuner::ParabolicMotion(stone->GetTransform(), {3, 0, 0}, 1);
    float highest = 0;
    for (int frame = 0; frame < 110; ++frame) {
        FrameLoop::RunFrame(0.01);
        highest = std::max(highest, stone->GetTransform()->Position().y);
    }
    // Whole steps of 0.01 s, and the last may overshoot by one: within two steps of the target.
    EXPECT_THAT(stone->GetTransform()->Position(), IsNear(Vector3(3, 0, 0), 0.12f));
    EXPECT_NEAR(highest, 1.25f, 0.06f) << "5 t - 5 t^2 peaks at 1.25";
    PerfTuner::ParabolicMotion(stone->GetTransform(), {3, 0, 0}, 0);
    EXPECT_TRUE(log.Contains("duration == 0"));
}

}  // namespace

namespace {

using namespace PostProcessing;

/// A volume whose profile holds the radial blur, bloom and the two-tone grayscale.
class PerfTunerPostTest : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    // The settings are added before the profile is handed to the volume, so that the lookups in
    // the tests and in PerfTuner find them.
    PerfTunerPostTest() {
        PostProcessProfile& shared = *CreateObject<PostProcessProfile>();
        shared.AddSettings<MWRadialBlur>();
        shared.AddSettings<MWBloom>();
        shared.AddSettings<ToneGrayscale>();
        volume->sharedProfile = &shared;
        SetGlobal("volume", volume);
    }

    template <class T>
    T& Effect() const {
        // The result of the lookup is dereferenced unchecked, so T has to be one of the settings
        // the constructor added.
        return *volume->profile()->GetSetting<T>();
    }

    const Handle<PostProcessVolume> volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
};

// The last argument has two meanings: the blur offset when switching on, and the length of the
// fade in seconds when switching off.
TEST_F(PerfTunerPostTest, TheRadialBlurSwitchesOnAtItsOffsetAndFadesOutBeforeItSwitchesOff) {
    Run("PerfTuner.ChangePostProcess(volume, 2, true, 0.7)");
    EXPECT_NE(Effect<MWRadialBlur>().m_RadialBlurOffset.value, 0.7f) << "only type 1 is known";
    // Switched off by hand first, so that the next call is what makes the effect active.
    Effect<MWRadialBlur>().active = false;
    Run("PerfTuner.ChangePostProcess(volume, 1, true, 0.7)");
    EXPECT_TRUE(Effect<MWRadialBlur>().active);
    EXPECT_FLOAT_EQ(Effect<MWRadialBlur>().m_RadialBlurOffset.value, 0.7f);
    Run("PerfTuner.ChangePostProcess(volume, 1, false, 0.5)");
    FrameLoop::RunFrame(0.25);
    // The default easing is three quarters of the way at half time.
    EXPECT_NEAR(Effect<MWRadialBlur>().m_RadialBlurOffset.value, 0.175f, 0.01f);
    EXPECT_TRUE(Effect<MWRadialBlur>().active);
    // The total is now 0.55 s, past the end of the fade. The effect may be switched off only at
    // this point, otherwise the blur would vanish with a jump.
    FrameLoop::RunFrame(0.3);
    EXPECT_FLOAT_EQ(Effect<MWRadialBlur>().m_RadialBlurOffset.value, 0);
    EXPECT_FALSE(Effect<MWRadialBlur>().active);
    Run("PerfTuner.ChangePostProcess(nil, 1, true, 0.7)");
}

TEST_F(PerfTunerPostTest, BloomStartsFromItsFromValuesAndTheGrayscaleTweensItsStrength) {
    // The duration is followed by four start values and four end values in the same order:
    // threshold, intensity, soft knee, offset. The start values must be in place at once, before a
    // frame has run.
    Run("PerfTuner.setMWBloomPostProcess(volume, 1, 0.1, 0.2, 0.3, 0.4, 1.1, 1.2, 1.3, 1.4)");
    EXPECT_FLOAT_EQ(Effect<MWBloom>().m_BloomThreshold.value, 0.1f);
    EXPECT_FLOAT_EQ(Effect<MWBloom>().m_BloomOffset.value, 0.4f);
    FrameLoop::RunFrame(0.5);
    // The intensity goes from 0.2 to 1.2, so three quarters of the way is 0.2 + 0.75 = 0.95.
    EXPECT_NEAR(Effect<MWBloom>().m_BloomIntensity.value, 0.95f, 0.01f) << "three quarters of the way";
    FrameLoop::RunFrame(0.6);
    EXPECT_FLOAT_EQ(Effect<MWBloom>().m_BloomSoftKnee.value, 1.3f);
    // The tween above is over by now, after 1.1 s of a duration of 1, so it can no longer write
    // over the values set directly here.
    Run("PerfTuner.setMWBloomPP(volume, 2, 3, 4, 5, 6, Engine.Color.New(1, 0, 0, 1))");
    EXPECT_EQ(Effect<MWBloom>().m_BloomIterator.value, 6);
    EXPECT_EQ(Effect<MWBloom>().m_BloomColor.value, Color::Red());

    // Colours and brightness apply at once, and only the strength moves over the duration of 1 s,
    // up to 1.
    Run("PerfTuner.setMWToneGrayscalePP(volume, true, 1, Engine.Color.New(0, 0, 1, 1), Engine.Color.New(1, 1, 0, 1), 2)");
    EXPECT_EQ(Effect<ToneGrayscale>().lowkeyToneColor.value, Color::Blue());
    EXPECT_FLOAT_EQ(Effect<ToneGrayscale>().brightness.value, 2);
    FrameLoop::RunFrame(0.5);
    EXPECT_NEAR(Effect<ToneGrayscale>().strength.value, 0.75f, 0.01f);
    FrameLoop::RunFrame(0.6);
    EXPECT_FLOAT_EQ(Effect<ToneGrayscale>().strength.value, 1);
    EXPECT_EQ(Eval<float>("PerfTuner.GetPostProcessExposureValue()"), 0) << "no main camera";
}

}  // namespace

namespace {

// Lengths are counted in UTF-16 units, not in bytes: the six bytes of the second sample make 2.
// The third argument of Substring is a length, and an empty text is returned as it is, whereas a
// range past the end of any other text throws.
TEST(PerfTunerTextTest, UtfSixteenLengthsWhiteSpacePartsIdentifiersAndExactExtensions) {
    const test::FreshScene fresh;
    EXPECT_EQ(PerfTuner::GetStringLength(""), 0);
    EXPECT_EQ(PerfTuner::GetStringLength("a\xF0\x9F\x98\x80"), 3) << "one character outside the basic plane is 2";
    EXPECT_EQ(PerfTuner::StringToLen("\xE4\xBD\xA0\xE5\xA5\xBD"), 2);
    EXPECT_EQ(PerfTuner::Substring("", 3, 9), "");
    EXPECT_EQ(PerfTuner::Substring("abcdef", 1, 3), "bcd");
    EXPECT_THROW(PerfTuner::Substring("abc", 2, 5), std::exception);
    // Two separators in a row leave an empty part between them. The next line shows that a tab and
    // a three-byte white space character separate as well as a plain blank does.
    EXPECT_THAT(PerfTuner::StringToArray("a  b"), testing::ElementsAre("a", "", "b"));
    EXPECT_THAT(PerfTuner::StringToArray("x\ty\xE3\x80\x80z"), testing::ElementsAre("x", "y", "z"));
    EXPECT_TRUE(PerfTuner::IsPrefab("UI/Panel.prefab"));
    // The extension is compared with its exact case and only at the very end, so a folder whose
    // name ends the same way does not count.
    EXPECT_FALSE(PerfTuner::IsPrefab("UI/Panel.PREFAB"));
    EXPECT_FALSE(PerfTuner::IsPrefab("UI.prefab/Panel"));
    EXPECT_TRUE(PerfTuner::IsController("Anim/Hero.controller"));
    const std::string guid = PerfTuner::GetGUID();
    // The pattern is that of a random, version 4 identifier: a fixed 4 opens the third group, and
    // the fourth begins with 8, 9, a or b.
    EXPECT_THAT(guid, testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
    EXPECT_NE(guid, PerfTuner::GetGUID());
}

TEST(PerfTunerTextTest, ACurveTextGivesValueBeforeTimeAndFailsWhenShort) {
    const test::FreshScene fresh;
    EXPECT_FALSE(PerfTuner::GetPlotDataToCurve(""));
    // The text starts with the number of parts per key, the two wrap modes and the number of keys.
    // The keys follow, each with its parts separated by bars.
    const AnimationCurve rising = PerfTuner::GetPlotDataToCurve("4,0,0,2,0|0|0|0,1|1|0|0").value();
    ASSERT_EQ(rising.Length(), 2);
    EXPECT_FLOAT_EQ(rising.GetKey(1).time, 1);
    EXPECT_FLOAT_EQ(rising.GetKey(1).value, 1);
    EXPECT_FLOAT_EQ(rising.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(rising.Evaluate(1), 1);
    // With seven parts per key, "5|2|..." becomes a key at time 2 with the value 5. The wrap mode
    // 2 in the header is read as Loop.
    const AnimationCurve weighted = PerfTuner::GetPlotDataToCurve("7,2,1,1,5|2|0.5|0.25|0.1|0.2|3").value();
    EXPECT_EQ(weighted.preWrapMode, WrapMode::Loop);
    EXPECT_EQ(weighted.GetKey(0), Keyframe(2, 5, 0.5f, 0.25f, 0.1f, 0.2f));
    // In turn: a header cut short, two keys announced but one given, a key with three parts, a
    // part that is no number, and seven parts announced but four given. An empty text is not among
    // them, as it gives no curve instead of an error.
    for (const char* bad : {"4,0,0", "4,0,0,2,0|0|0|0", "4,0,0,1,0|0|0", "4,0,0,1,a|0|0|0", "7,0,0,1,0|0|0|0"}) {
        EXPECT_THROW(PerfTuner::GetPlotDataToCurve(bad), std::exception) << bad;
    }
}

TEST(PerfTunerScreenTest, TheResolutionLevelScalesTheWidthWithinItsLimits) {
    const test::FreshScene fresh;
    const test::GameLog log;
    struct Row {
        int width, height, level;
        int targetWidth, targetHeight;
    };
    // The first row scales 2400 by 0.8 to 1920, and 1080 to 864. In the second, 1280 * 0.8 = 1024
    // falls below the minimum and is raised to 1136, with the height following at 720 * 1136 /
    // 1280 = 639. The third is already at its target.
    for (const Row& row : {Row{2400, 1080, 1, 1920, 864}, Row{1280, 720, 2, 1136, 639}, Row{1136, 639, 3, 1136, 639}}) {
        Screen::SetResolution(row.width, row.height, true);
        PerfTuner::InitSetResolutionLevel(row.level);
        EXPECT_EQ(Screen::Width(), row.targetWidth) << row.width;
        EXPECT_EQ(Screen::Height(), row.targetHeight) << row.width;
        // The stored maximum is the width from before the scaling, not the reduced one.
        EXPECT_EQ(PerfTuner::ScreenMaxWidth, row.width);
    }
    EXPECT_TRUE(log.Contains("SetResolutionLevel curScreenW == targetWidth and curScreenH == targetHeight"));
    EXPECT_TRUE(log.Contains("targetWidth < StandardMinWidth  targetWidth is 1024  StandardMinWidth is 1136"));
    EXPECT_FALSE(log.Contains("targetWidth > StandardMaxWidth")) << "0.8 of 2400 is exactly the maximum";
    EXPECT_THROW(PerfTuner::InitSetResolutionLevel(4), std::exception);
    // The result is 0 for 16:9, 1 for a wider screen (2340 / 1080 is about 2.17) and -1 for a
    // narrower one (1024 / 768 is about 1.33). An upright 1080 by 1920 screen counts as 16:9 too.
    for (const auto& [width, height, shape] :
         {std::tuple(1920, 1080, 0), {2340, 1080, 1}, {1024, 768, -1}, {1080, 1920, 0}}) {
        Screen::SetResolution(width, height, true);
        EXPECT_EQ(PerfTuner::ScreenAspectRatioCompare169(), shape) << width << "x" << height;
    }
}

TEST(PerfTunerObjectsTest, PositionSettersRotationStepsAndCanvasDepth) {
    const test::FreshScene fresh;
    const Handle<GameObject> go = GameObject::Create("Go");
    go->GetTransform()->SetLocalPosition({1, 2, 3});
    PerfTuner::SetLocalPosYByGO(go, 9);
    EXPECT_THAT(go->GetTransform()->LocalPosition(), IsNear(Vector3(1, 9, 3)));
    PerfTuner::SetLocalPosXZByGO(go, 4, 5);
    EXPECT_THAT(go->GetTransform()->LocalPosition(), IsNear(Vector3(4, 9, 5)));
    // The yaw comes first among the arguments, although it is the y component of the angles.
    PerfTuner::SetGameObjectYaw(go, 30, 10, 0);
    EXPECT_THAT(go->GetTransform()->EulerAngles(), IsNear(Vector3(10, 30, 0)));

    go->GetTransform()->SetEulerAngles({0, 0, 0});
    // A tenth of the way would be 0.05 degrees, but a remainder this small is taken in one go.
    // True reports that the target has been reached.
    EXPECT_TRUE(PerfTuner::LerpGameObjRotation(go, 0, 0.5f, 0, 0.1f)) << "half a degree snaps";
    EXPECT_THAT(go->GetTransform()->EulerAngles(), IsNear(Vector3(0, 0.5f, 0)));
    EXPECT_FALSE(PerfTuner::LerpGameObjRotation(go, 0, 40, 0, 0.5f));
    // Half the way from 0.5 to 40 is 0.5 + 39.5 / 2 = 20.25, and the answer is false because the
    // turn is not finished. A null object also gives false.
    EXPECT_NEAR(go->GetTransform()->EulerAngles().y, 20.25f, 0.5f);
    EXPECT_FALSE(PerfTuner::LerpGameObjRotation(nullptr, 0, 0, 0, 1));

    const Handle<GameObject> dialog = GameObject::Create("DialogView");
    const Handle<GameObject> panel = GameObject::Create("Panel");
    panel->GetTransform()->SetParent(dialog->GetTransform());
    panel->AddComponent<Canvas>()->SetSortingOrder(7);
    const Handle<GameObject> button = GameObject::Create("Button");
    button->GetTransform()->SetParent(panel->GetTransform());
    // The button has no canvas of its own, so the 7 comes from the panel above it. Where no canvas
    // is found, or for a null object, the depth is 1.
    EXPECT_EQ(PerfTuner::GetUICanvasDepth(button), 7);
    const Handle<GameObject> view = GameObject::Create("PnlView");
    const Handle<GameObject> page = GameObject::Create("Page");
    page->GetTransform()->SetParent(view->GetTransform());
    EXPECT_EQ(PerfTuner::GetUICanvasDepth(page), 1);
    EXPECT_TRUE(PerfTuner::IsInPnlView(page));
    EXPECT_FALSE(PerfTuner::IsInPnlView(button));
    EXPECT_EQ(PerfTuner::GetUICanvasDepth(nullptr), 1);
}

TEST(PerfTunerShadowTest, SceneRenderersStopCastingOnceListedAndOnlyThoseThatReceivedAreSwitched) {
    const test::FreshScene fresh;
    const Handle<GameObject> arts = GameObject::Create("Arts");
    const auto add = [&](bool receives) {
        const Handle<GameObject> child = GameObject::Create("Piece");
        child->GetTransform()->SetParent(arts->GetTransform());
        const Handle<MeshRenderer> renderer = child->AddComponent<MeshRenderer>();
        renderer->SetReceiveShadows(receives);
        return renderer;
    };
    const Handle<MeshRenderer> receiver = add(true);
    const Handle<MeshRenderer> plain = add(false);
    // Off comes before on deliberately: by the time shadows return, the receiver no longer
    // receives any, so which renderers to switch has to be remembered from the first call. Casting
    // stays off in both rounds.
    for (const bool enabled : {false, true}) {
        PerfTuner::SetShadowMapEnabled(enabled);
        EXPECT_EQ(PerfTuner::ShadowMapEnabled(), enabled);
        EXPECT_EQ(receiver->ReceiveShadows(), enabled);
        EXPECT_FALSE(plain->ReceiveShadows());
        EXPECT_EQ(receiver->GetShadowCastingMode(), ShadowCastingMode::Off);
        EXPECT_EQ(plain->GetShadowCastingMode(), ShadowCastingMode::Off);
    }
    // The list was built before the next renderer exists, so it has to be dropped for the new one
    // to be noticed.
    PerfTuner::ClearSceneMRCache();
    const Handle<MeshRenderer> later = add(true);
    // Applies the setting to the scene's renderers without storing it, so the flag still reads
    // true from the last round of the loop.
    PerfTuner::SetSceneShadowMapEnabled(false);
    EXPECT_FALSE(later->ReceiveShadows()) << "the list is built again after a scene load";
    EXPECT_TRUE(PerfTuner::ShadowMapEnabled()) << "not stored";

    const Handle<GameObject> model = GameObject::Create("Model");
    PerfTuner::SetShadowPieceEnabled(model, true);
    EXPECT_EQ(model->GetTransform()->ChildCount(), 0) << "no template before one was loaded";
}

}  // namespace

namespace {

TEST(PerfTunerObjectsTest, AConstraintSourceIsReplacedAtAnIndexItHasAndAddedOtherwise) {
    const test::FreshScene fresh;
    // Declared after the scene and therefore destroyed before it, so the script state that refers
    // to scene objects goes first.
    test::LuaSnippets lua;
    const Handle<ParentConstraint> constraint = GameObject::Create("Held")->AddComponent<ParentConstraint>();
    const Handle<Transform> hand = GameObject::Create("Hand")->GetTransform();
    const Handle<Transform> back = GameObject::Create("Back")->GetTransform();
    lua.SetGlobal("constraint", constraint);
    lua.SetGlobal("hand", hand);
    lua.SetGlobal("back", back);
    lua.Run("PerfTuner.SetConstraintSource(constraint, hand, 1, 0)");
    // There is one source at this point, so index 3 does not exist. The source is added at the
    // end, as the second one, and no gap is left.
    lua.Run("PerfTuner.SetConstraintSource(constraint, back, 0.5, 3)");
    ASSERT_EQ(constraint->SourceCount(), 2);
    lua.Run("PerfTuner.SetConstraintSource(constraint, back, 0.25, 0)");
    EXPECT_EQ(constraint->SourceCount(), 2);
    EXPECT_EQ(constraint->GetSource(0).sourceTransform, back);
    EXPECT_FLOAT_EQ(constraint->GetSource(0).weight, 0.25f);
}

TEST(PerfTunerObjectsTest, TheRendererCentreLeavesOutParticlesAfterTheFirstRenderer) {
    const test::FreshScene fresh;
    const auto cubeAt = [](const char* name, float x, Handle<GameObject> parent) {
        const Handle<GameObject> cube = GameObject::Create(name);
        cube->AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Cube));
        cube->AddComponent<MeshRenderer>();
        // The position is set before the parent is, and parenting keeps it, so x is a world
        // coordinate for the child cube as well.
        cube->GetTransform()->SetPosition({x, 0, 0});
        if (parent) {
            cube->GetTransform()->SetParent(parent->GetTransform());
        }
        return cube;
    };
    const Handle<GameObject> model = cubeAt("Model", 0, nullptr);
    cubeAt("Shield", 4, model);
    const Handle<GameObject> spray = GameObject::Create("Spray");
    spray->AddComponent<ParticleSystem>();
    spray->GetTransform()->SetPosition({40, 0, 0});
    spray->GetTransform()->SetParent(model->GetTransform());
    // The cubes have an edge of 1 and reach together from x -0.5 to 4.5, with the centre at 2.
    // Including the spray at x 40 would pull the centre far to the right.
    EXPECT_THAT(PerfTuner::GetRendererCenter(model), IsNear(Vector3(2, 0, 0)));
    EXPECT_THAT(PerfTuner::GetRendererCenter(nullptr), IsNear(Vector3::Zero()));
}

}  // namespace
