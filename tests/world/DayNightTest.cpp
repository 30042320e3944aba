/*
 * Sets the clock of a day/night cycle to chosen hours and reads back what reaches the shader
 * globals, the lightmap table, the sun and the flare. The first test checks the hour arithmetic
 * alone. The others use a fixture whose manager turns the clock into a phase and a slice number,
 * and whose circles load that slice and place it in the lightmap table as a shadow mask. Loading
 * is spread over frames, so frames must run between moving the clock and reading the masks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/texture/Bitmap.h"
#include "engine/graphics/texture/ImageCodecs.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/effects/MWLightShaft.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "world/lighting/MWDayNightCircle.h"
#include "world/lighting/MWDayNightManager.h"
#include "world/streaming/chunks/ZONAR_RegionLoader.h"
#include "world/streaming/sectors/Sector.h"

namespace {

using namespace engine;

// The day runs from 9 to 15; its 24 quarter-hour steps, two to a slice, need 12 slices.
constexpr int kSlices = 12;
/// Clock seconds in an hour of the default 120-second day.
constexpr float kHour = 5;
/// A frame short enough that the clock stays where a test put it.
constexpr float kInstant = 1e-4f;
/// Loading a slice takes a few frames of the scheduler's own, which move the weights on a little.
constexpr float kWhileLoading = 0.03f;

// The prefix must match the scene name given to the circles. Loaded textures carry no extension,
// so tests compare with names such as Yard_0.
void AddSlices(test::PackedPackage& package) {
    for (int slice = 0; slice < kSlices; ++slice) {
        Bitmap bitmap(1, 1);
        bitmap.SetPixel(0, 0, Color(static_cast<float>(slice) / kSlices, 0, 0));
        package.Add(Concat("Yard_", slice, ".png"), EncodePng(bitmap));
    }
}

Handle<Texture2D> Plain() {
    return CreateObject<Texture2D>(1, 1, TextureFormat::RGBA32, false, true);
}

std::string NameOf(Handle<Texture> texture) {
    return texture ? texture->Name() : "none";
}

/// A yard of two lightmapped parts, each with its circle, a region loader at the origin with one sector in its box,
/// and the manager on the object tagged "DayNightController".
class DayNight : public test::FreshSceneTest {
protected:
    DayNight() {
        m_assets.Settle();
        // Only the colour maps are set, so any shadow mask that a test finds was put there by a
        // swap.
        RenderSettings::Active().lightmaps = {{.lightmapColor = Plain()}, {.lightmapColor = Plain()}};
        GameObject::Create("Loader")->AddComponent<ZONAR_RegionLoader>()->LoadSize = {20, 10, 20};
        m_sector = GameObject::Create("Sector")->AddComponent<Sector>();
        const Handle<GameObject> controller = GameObject::Create("DayNight");
        controller->SetTag("DayNightController");
        m_sun = GameObject::Create("Sun")->GetTransform();
        m_manager = controller->AddComponent<MWDayNightManager>();
        m_manager->sun = m_sun;
        for (int part = 0; part < 2; ++part) {
            m_circles.push_back(MakeCircle(Concat("Part", part), part));
        }
        Frame();
    }

    static Handle<MWDayNightCircle> MakeCircle(const std::string& name, int lightmapIndex) {
        const Handle<GameObject> root = GameObject::Create(name);
        const Handle<GameObject> piece = GameObject::Create(name + "Piece");
        piece->GetTransform()->SetParent(root->GetTransform());
        for (const Handle<GameObject>& object : {root, piece}) {
            object->AddComponent<MeshRenderer>()->SetLightmapIndex(lightmapIndex);
        }
        const Handle<MWDayNightCircle> circle = root->AddComponent<MWDayNightCircle>();
        circle->SceneName = "Yard";
        circle->lightMapObject = root->GetComponent<MeshRenderer>();
        return circle;
    }

    static void Frame(float seconds = kInstant) {
        FrameLoop::RunFrame(seconds);
        test::RunningAssets::Settle();
    }

    /// Sets the clock to an hour, and runs frames until the swaps that it asks for are done.
    void At(float hour) {
        m_manager->secondNow = hour * kHour;
        // This frame lets the manager see the new hour and raise its request; without it the loop
        // could end at once on the old state. The limit of 100 keeps an endless swap from hanging
        // the test, and the last frame runs the manager once more with nothing pending.
        Frame();
        for (int frame = 0; frame < 100 && m_manager->IsSwapping(); ++frame) {
            Frame();
        }
        Frame();
    }

    static std::vector<std::string> Masks() {
        std::vector<std::string> names;
        for (const LightmapData& record : RenderSettings::Active().lightmaps) {
            names.push_back(NameOf(record.shadowMask));
        }
        return names;
    }

    // A slice counts as held only when every circle has a non-empty set for it. A false result
    // means that at least one circle lacks it, not that all have let it go.
    bool Holds(int slice) const {
        return std::ranges::all_of(m_circles, [slice](const Handle<MWDayNightCircle>& circle) {
            const auto found = circle->m_refsets.find(slice);
            return found != circle->m_refsets.end() && !found->second->IsEmpty();
        });
    }

    static float Global(std::string_view name) { return Shader::Globals().GetFloat(ShaderName(name)); }
    static Vector4 GlobalVector(std::string_view name) { return Shader::Globals().GetVector(ShaderName(name)); }

    test::RunningAssets m_assets{AddSlices};
    Handle<Sector> m_sector;
    Handle<Transform> m_sun;
    Handle<MWDayNightManager> m_manager;
    std::vector<Handle<MWDayNightCircle>> m_circles;
};

TEST(DayNightHours, PhasesFollowTheWholeHourAndTheDayStepsShareSlicesInPairs) {
    const test::FreshScene fresh;
    DayNightHours hours;
    std::string phases;
    for (int hour = 0; hour < 24; ++hour) {
        // The phase's numeric value picks the letter, so the expected string also depends on the
        // order of the enumerators. Its position is the hour: D covers 5 to 8, Y 9 to 14 and E 15
        // to 18.
        phases += "DEYN"[static_cast<int>(hours.PhaseAt(hour))];
    }
    EXPECT_EQ(phases, "NNNNNDDDDYYYYYYEEEENNNNN");

    // 9:00, 9:15, just after, and 9:30 in the default day: a quarter-hour step, two to a slice.
    const struct {
        float hour;
        float weight;
        Vector4 step;
        int slice;
    } kSteps[] = {
        {9, 0, {1, 0, 0, 0}, 0},    {9.25f, 0, {1, 0, 0, 0}, 0},     {9.3f, 0.2f, {0, 1, 0, 0}, 0},
        {9.5f, 0, {1, 0, 0, 0}, 1}, {14.9f, 0.6f, {0, 1, 0, 0}, 11},
    };
    for (const auto& row : kSteps) {
        // At 9.3 the clock reads 46.5 s, 1.5 s into a day that starts at 45 s. A step lasts 1.25
        // s, so the position is 1.2: weight 0.2, second step of the pair, slice 0. At exactly 9.25
        // the position is 1 and the first step still shows. At 14.9 it is 23.6, hence slice 11.
        hours.secondNow = row.hour * kHour;
        DayNightShading::WriteDay(hours.StepLength(), hours.DayElapsed(), hours.StepPosition(),
                                  hours.HalfSlicePosition());
        EXPECT_NEAR(Shader::Globals().GetFloat("_ShadowLerpValue"), row.weight, 1e-3) << row.hour;
        EXPECT_EQ(Shader::Globals().GetVector("_ShadowStates1"), row.step) << row.hour;
        EXPECT_EQ(Shader::Globals().GetVector("_ShadowStates"), Vector4(0, 1, 0, 0));
        EXPECT_EQ(static_cast<int>(hours.StepPosition() * 0.5f), row.slice) << row.hour;
    }
}

TEST_F(DayNight, TheClockRunsAtHalfSpeedAndTurnsTheSun) {
    EXPECT_TRUE(Shader::IsKeywordEnabled("_DAYNIGHTLIGHTMAP"));
    m_manager->secondNow = 0;
    Frame(0.2f);
    EXPECT_NEAR(m_manager->secondNow, 0.1f, 1e-5);
    EXPECT_NEAR(Global("_ShadowLerpParam"), 0.1f / 120, 1e-6);
    m_manager->secondNow = 0;
    Frame();
    EXPECT_NEAR(m_sun->Forward().y, 1, 1e-3) << "at midnight the sun shines upwards from below";
    m_manager->secondNow = 60;
    Frame();
    EXPECT_NEAR(m_sun->Forward().y, -1, 1e-3) << "at noon it shines straight down";
    EXPECT_EQ(m_circles[1]->secondNow, m_manager->secondNow) << "a circle copies the manager's clock";
}

TEST_F(DayNight, ADayFadesInSwapsSlicesThroughItsCirclesAndDropsThemAtNight) {
    At(7);
    EXPECT_THAT(Masks(), testing::ElementsAre("Yard_0", "Yard_0"));
    // This phase runs from 5 to 9, so 7 is half-way: (7 - 5) / 4 = 0.5.
    EXPECT_NEAR(Global("_ShadowLerpValue"), 0.5f, kWhileLoading);
    EXPECT_EQ(GlobalVector("_ShadowStates"), Vector4(1, 0, 0, 0));
    EXPECT_TRUE(Holds(0));

    // The day's first slice is the dawn's, so nothing is swapped at 9.
    EXPECT_FALSE(m_manager->LoadAllShadowmaskResources(0, 0, true));
    At(9);
    EXPECT_FALSE(m_manager->IsSwapping());
    EXPECT_EQ(GlobalVector("_ShadowStates"), Vector4(0, 1, 0, 0));

    // Half an hour into the day is step 2, the first of slice 1, so the weight is back near 0.
    At(9.5f);
    EXPECT_THAT(Masks(), testing::ElementsAre("Yard_1", "Yard_1"));
    EXPECT_TRUE(Holds(1));
    EXPECT_FALSE(Holds(0)) << "the earlier slice is let go";
    EXPECT_NEAR(Global("_ShadowLerpValue"), 0, kWhileLoading);

    At(17);
    EXPECT_THAT(Masks(), testing::ElementsAre("Yard_11", "Yard_11"));
    EXPECT_NEAR(Global("_ShadowLerpValue"), 0.5f, kWhileLoading);
    EXPECT_EQ(GlobalVector("_ShadowStates"), Vector4(0, 0, 1, 0));

    At(20);
    EXPECT_EQ(GlobalVector("_ShadowStates"), Vector4(0, 0, 0, 1));
    EXPECT_FALSE(Holds(11));
    EXPECT_EQ(m_manager->oldindex, 11) << "the night keeps the last request";
    EXPECT_EQ(m_manager->nowState, DayNightState::Night);
}

TEST_F(DayNight, TheFlareShowsFromNineToFifteenAndTheLightShaftsCloseOutsideTheDay) {
    using Halvar::SRP::CustomGraphicsSettings;
    using PostProcessing::MWLightShaft;
    m_manager->sunLensFlare = GameObject::Create("Flare");
    // The rows straddle the limits: the shafts are open from 8 until 17, while the flare shows at
    // 9 and 15.9 and is gone by 16.5. The two rows at 12 turn off one setting each, so each effect
    // is seen to obey its own. One frame per row is enough, as neither effect waits for a slice to
    // load.
    const struct {
        float hour;
        bool lensFlare;
        bool lightShaft;
        bool flareShown;
        bool shaftsClosed;
    } kCases[] = {
        {7.9f, true, true, false, true}, {8, true, true, false, false},    {8.9f, true, true, false, false},
        {9, true, true, true, false},    {15.9f, true, true, true, false}, {16.5f, true, true, false, false},
        {17, true, true, false, true},   {12, false, true, false, false},  {12, true, false, true, true},
    };
    for (const auto& row : kCases) {
        CustomGraphicsSettings::enablePPLensFlare = row.lensFlare;
        CustomGraphicsSettings::enablePPLightShaft = row.lightShaft;
        m_manager->secondNow = row.hour * kHour;
        Frame();
        EXPECT_EQ(m_manager->sunLensFlare->ActiveSelf(), row.flareShown) << row.hour;
        EXPECT_EQ(MWLightShaft::s_forceClose, row.shaftsClosed) << row.hour;
    }
}

TEST_F(DayNight, SwapsHeldByTheSectorCountApplyInTheirOrderOnceItMatches) {
    At(7);
    // This second sector keeps the count from matching, so requested slices wait until it is
    // disabled.
    const Handle<Sector> extra = GameObject::Create("Extra")->AddComponent<Sector>();
    std::vector<std::string> shown;
    const auto watch = [&] {
        const std::string mask = Masks().front();
        if (shown.empty() || shown.back() != mask) {
            shown.push_back(mask);
        }
        // The number after the underscore is the slice. A mask must already be set, as stoi throws
        // on "none"; the slice loaded for 7 o'clock ensures that.
        const int slice = std::stoi(mask.substr(mask.find('_') + 1));
        EXPECT_TRUE(Holds(slice)) << "the slice on show, " << mask << ", is no longer held";
    };
    // While held back, 9.5 asks for slice 1 and 10, at step 4, for slice 2.
    for (const float hour : {9.5f, 10.0f}) {
        m_manager->secondNow = hour * kHour;
        for (int frame = 0; frame < 10; ++frame) {
            Frame();
            watch();
        }
    }
    EXPECT_TRUE(m_manager->inloading);
    extra->SetEnabled(false);
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        watch();
    }
    EXPECT_FALSE(m_manager->IsSwapping());
    EXPECT_THAT(shown, testing::ElementsAre("Yard_0", "Yard_1", "Yard_2"));
    EXPECT_FALSE(Holds(1));
    EXPECT_EQ(GlobalVector("_ShadowStates"), Vector4(0, 1, 0, 0)) << "the globals are written again after the last";
}

TEST_F(DayNight, ACircleThatGoesLeavesOneRecordForEachOtherInOrder) {
    // The table shrinks from two records to one, so the remaining circle moves from index 1 to 0,
    // on its child's renderer as well as its own. An index left at 1 would point past the end.
    Destroy(m_circles[0]->GetGameObject());
    Frame();
    ASSERT_EQ(RenderSettings::Active().lightmaps.size(), 1u);
    EXPECT_EQ(m_manager->Circles().size(), 1u);
    const Handle<GameObject> rest = m_circles[1]->GetGameObject();
    for (const Handle<MeshRenderer> renderer : rest->GetComponentsInChildren<MeshRenderer>(true)) {
        EXPECT_EQ(renderer->LightmapIndex(), 0) << renderer->Name();
    }
}

TEST_F(DayNight, ACircleWhoseLightmapIsNotInTheTableIsLeftOutOfTheRemap) {
    // Index 5 lies outside the two-record table. The manager still counts this circle, but the
    // rebuilt table has no record for it and its renderers keep 5.
    const Handle<MWDayNightCircle> stray = MakeCircle("Stray", 5);
    Frame();
    ASSERT_EQ(m_manager->Circles().size(), 3u);
    Destroy(m_circles[0]->GetGameObject());
    Frame();
    ASSERT_EQ(RenderSettings::Active().lightmaps.size(), 1u);
    EXPECT_EQ(m_circles[1]->GetLightMapIndex(), 0);
    for (const Handle<MeshRenderer> renderer : stray->GetGameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        EXPECT_EQ(renderer->LightmapIndex(), 5) << renderer->Name();
    }
}

TEST_F(DayNight, ADayWithoutLengthStandsStillAndSaysSo) {
    const test::GameLog log;
    const Quaternion turned = m_sun->LocalRotation();
    m_manager->secondInDay = 0;
    m_manager->secondNow = 30;
    // On a valid day these frames would move the clock by 0.75 s. Here clock and sun stay put, and
    // three frames give one message, not one each.
    for (int frame = 0; frame < 3; ++frame) {
        Frame(0.5f);
    }
    EXPECT_EQ(log.Count("secondInDay must be positive"), 1);
    EXPECT_EQ(m_manager->secondNow, 30);
    EXPECT_EQ(m_sun->LocalRotation(), turned);
    EXPECT_FALSE(std::isnan(Global("_ShadowLerpParam")));
}

TEST_F(DayNight, AStandaloneCircleRunsItsOwnDayAndFillsEveryLightmap) {
    const test::GameLog log;
    const Handle<MWDayNightCircle> circle = MakeCircle("Alone", 0);
    circle->updateByManager = false;
    // A length of 0 is reported and replaced by 24 s. The new length is kept, so the count is
    // still 1 after the later frames.
    circle->secondInDay = 0;
    Frame();
    EXPECT_EQ(log.Count("Update() secondInDay == 0 line:149"), 1);
    EXPECT_EQ(circle->secondInDay, 24);
    // Full speed: 7 o'clock of a 24-second day, and the dawn's slice in every record.
    circle->secondNow = 7;
    // With the manager off, what reaches the records comes from this circle. It fills both,
    // although its own renderers use only record 0.
    m_manager->SetEnabled(false);
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
    }
    EXPECT_EQ(log.Count("Update() secondInDay == 0 line:149"), 1);
    EXPECT_THAT(Masks(), testing::ElementsAre("Yard_0", "Yard_0"));
    EXPECT_EQ(circle->curImgIdx, 0);
    EXPECT_FALSE(circle->inloading);
}

TEST_F(DayNight, ASliceThatIsMissingEndsTheLoadAndLeavesTheLightmaps) {
    // The first circle now looks for a slice that the package does not hold. Its record stays
    // without a mask, the other circle still gets Yard_0, and the swap ends instead of waiting for
    // the missing one.
    m_circles[0]->sceneName = "Elsewhere";
    At(7);
    EXPECT_FALSE(m_manager->IsSwapping());
    EXPECT_THAT(Masks(), testing::ElementsAre("none", "Yard_0"));
}

}  // namespace
