/*
 * Plays the part of a cutscene: the tests write into the records of a control, run a frame, and
 * look at what has reached the effects' settings, the static exposure, the time scale and the
 * pixels. The control is given the profile of the stage's volume, so an effect fetched from that
 * profile is the one it drives. One flat quad fills the view, which lets a single pixel stand for
 * the whole picture.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "render/post/drivers/TimelineControl.h"
#include "render/post/effects/MWBlackScreen.h"
#include "render/post/effects/MWBloom.h"
#include "render/post/effects/MWColorGrading.h"
#include "render/post/filters/PhotoFilters.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PostStage.h"

namespace {

using namespace engine;
using namespace PostProcessing;
using test::LooksLike;

constexpr Color kMark = {0.8f, 0.5f, 0.2f};

class TimelineControlTest : public test::FreshSceneTest, public test::PostStage {
protected:
    TimelineControlTest() {
        AddQuad({0, 0, 64, 64}, Solid(kMark));
        control = GameObject::Create("Cutscene")->AddComponent<TimelineControl>();
        control->MWEffects = Volume().profile();
    }
    // The time scale is static and outlives the control, so it is put back for the tests that
    // follow.
    ~TimelineControlTest() override { Time::SetTimeScale(1); }

    Handle<TimelineControl> control;
};

TEST_F(TimelineControlTest, TheRecordsDriveTheProfilesSettingsEachFrame) {
    MWBlackScreen& black = Effect<MWBlackScreen>();
    MWBloom& bloom = Effect<MWBloom>();
    control->MWBlackScreen.IsUseBlackScreen = true;
    control->MWBlackScreen.m_BlackScreenPercent = 0.25f;
    control->MWBloom.m_BloomIntensity = 5;
    RunFrame();
    EXPECT_TRUE(black.active);
    EXPECT_FLOAT_EQ(black.m_BlackScreenPercent.value, 0.25f);
    // A quarter of black leaves three quarters of the quad's colour.
    EXPECT_THAT(Pixel(10, 10), LooksLike(Scaled(kMark, 0.75f)));
    // A bloom that is switched off takes no part, but its values are written all the same.
    EXPECT_FALSE(bloom.active);
    EXPECT_FLOAT_EQ(bloom.m_BloomIntensity.value, 5);
    EXPECT_TRUE(bloom.m_BloomIntensity.overrideState);

    // The percentage stays at 0.25 in the record; clearing the flag must be enough to bring the
    // picture back.
    control->MWBlackScreen.IsUseBlackScreen = false;
    RunFrame();
    EXPECT_THAT(Pixel(10, 10), LooksLike(kMark));
}

TEST_F(TimelineControlTest, TheGrayscalesTakeTheirSettingsFromTheNextFrame) {
    ToneGrayscale& tone = Effect<ToneGrayscale>();
    FilmicGrayscale& filmic = Effect<FilmicGrayscale>();
    control->ToneGrascale.IsUseToneGrascale = true;
    control->ToneGrascale.Strength = 0.25f;
    control->FilmicGrayscale.IsUseGrayscale = true;
    control->FilmicGrayscale.noiseWeight = 0.1f;
    RunFrame();
    // After one frame the effects still hold their own values, 1 and 0.4. The records get through
    // with the second.
    EXPECT_FLOAT_EQ(tone.strength.value, 1);
    EXPECT_FLOAT_EQ(filmic.noiseWeight.value, 0.4f);
    RunFrame();
    EXPECT_FLOAT_EQ(tone.strength.value, 0.25f);
    EXPECT_FLOAT_EQ(filmic.noiseWeight.value, 0.1f);

    // A tiling whose smaller side is 0.8 or less is not taken.
    const struct {
        Vector2 tiling;
        Vector2 kept;
    } kTilings[] = {{{3, 4}, {3, 4}}, {{0.5f, 2}, {3, 4}}, {{0.8f, 5}, {3, 4}}, {{0.9f, 5}, {0.9f, 5}}};
    // The rows build on each other. The first is taken, the next two are refused and so leave 3
    // and 4 in place, and the last, with 0.9 as its smaller side, is taken again. The exact 0.8
    // tests the limit itself.
    for (const auto& row : kTilings) {
        SCOPED_TRACE(testing::Message() << row.tiling.x << " " << row.tiling.y);
        control->FilmicGrayscale.noiseUVTiling = row.tiling;
        RunFrame();
        EXPECT_FLOAT_EQ(filmic.noiseUVTiling.value.x, row.kept.x);
        EXPECT_FLOAT_EQ(filmic.noiseUVTiling.value.y, row.kept.y);
    }
}

TEST_F(TimelineControlTest, ACutSceneForcesTheExposureUntilItIsDisabled) {
    // The result is not needed; the call puts the effect into the profile, for the control to
    // find.
    Effect<MWColorGrading>();
    control->MWColorGrading.IsUseColorGrading = true;
    control->MWColorGrading.postExposure = 1;
    RunFrame();
    EXPECT_FLOAT_EQ(TimelineControl::TimelinePostExposure, 1);
    // An exposure of 1 is one stop, which doubles the light.
    EXPECT_THAT(Pixel(10, 10), LooksLike(Scaled(kMark, 2), 3));
    control->SetEnabled(false);
    // Here -1 stands for no forced exposure. The next frame shows the quad in its plain colour,
    // where a real exposure of -1 would have halved it.
    EXPECT_FLOAT_EQ(TimelineControl::TimelinePostExposure, -1);
    RunFrame();
    EXPECT_THAT(Pixel(10, 10), LooksLike(kMark));
}

TEST_F(TimelineControlTest, TheTimeScaleIsDrivenOnlyWhenOpened) {
    control->TimeScale = 0.5f;
    RunFrame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    control->IsOpenTimeScale = true;
    RunFrame();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
}

TEST_F(TimelineControlTest, AProfileWithoutAnEffectLeavesItAlone) {
    control->MWBlackScreen.IsUseBlackScreen = true;
    control->MWBlackScreen.m_BlackScreenPercent = 1;
    // Two frames, so that a setting that arrives a frame late would show as well.
    RunFrame();
    RunFrame();
    // The control must not add the missing effect on its own.
    EXPECT_EQ(Volume().profile()->GetSetting<MWBlackScreen>(), nullptr);
    EXPECT_THAT(Pixel(10, 10), LooksLike(kMark));
}

}  // namespace
