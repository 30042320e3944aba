/*
 * Checks how components ask for depth of field and fog, and how the answer lands in the settings
 * of the registered volumes. Enabling a request writes its values into the volumes' profiles, and
 * disabling it passes control to another enabled request or makes the effect inactive. Some tests
 * read the settings straight after the call, while others run frames first, because the picture
 * and the fades need them. The fixture supplies one volume, and AddVolume registers further ones
 * after it.
 */
#include "engine/scene/GameObject.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/post/core/PostProcessManager.h"
#include "render/post/drivers/MWDepthForCamera.h"
#include "render/post/drivers/PostProcessForPlotCamera.h"
#include "render/post/effects/MWDepthOfField.h"
#include "render/post/effects/MWHeightFog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PostStage.h"

namespace {

using namespace engine;
using namespace PostProcessing;
using BraskEngine::MWDepthForCamera;
using BraskEngine::PostProcessForPlotCamera;
using test::LooksLike;

float Brightness(const Color& color) {
    return color.r + color.g + color.b;
}

class DepthRequestsTest : public test::FreshSceneTest, public test::PostStage {
protected:
    /// Enabled at once unless `active` is false.
    static MWDepthForCamera& AddRequest(float focusRange, bool isForFog = false, bool active = true) {
        const Handle<GameObject> object = GameObject::Create("Request");
        // The object stays inactive while the fields are filled in, so that enabling it hands over
        // the finished values and not the defaults.
        object->SetActive(false);
        MWDepthForCamera& request = *object->AddComponent<MWDepthForCamera>();
        request.IsForFog = isForFog;
        request.m_focusDistance = 100;
        request.m_focusRange = focusRange;
        object->SetActive(active);
        return request;
    }

    static PostProcessVolume& AddVolume() {
        PostProcessVolume& volume = *GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
        volume.isGlobal = true;
        return volume;
    }

    // Gives null while the profile holds no such settings. The tests use that to tell a volume no
    // depth request has reached from one whose blur is merely inactive.
    static MWDepthOfField* DepthOf(PostProcessVolume& volume) { return volume.profile()->GetSetting<MWDepthOfField>(); }
};

TEST_F(DepthRequestsTest, TheLastEnabledRequestWinsAndDisablingItHandsBack) {
    MWDepthForCamera& first = AddRequest(3);
    MWDepthForCamera& second = AddRequest(7);
    MWDepthOfField* dof = DepthOf(Volume());
    ASSERT_NE(dof, nullptr);
    EXPECT_TRUE(dof->enabled.value);
    EXPECT_TRUE(dof->active);
    EXPECT_FLOAT_EQ(dof->focusRange.value, 7);
    EXPECT_TRUE(dof->focusRange.overrideState);
    // The request in force has the higher index. After the hand-back below it is the first one
    // that has it, so the index does not follow the order of creation.
    EXPECT_GT(second.m_index, first.m_index);

    second.SetEnabled(false);
    EXPECT_FLOAT_EQ(dof->focusRange.value, 3);
    EXPECT_GT(first.m_index, second.m_index);
    EXPECT_TRUE(dof->active);

    // With no request left the settings stay in the profile and only become inactive, which is why
    // the pointer fetched above can still be read.
    first.SetEnabled(false);
    EXPECT_FALSE(dof->active);
}

TEST_F(DepthRequestsTest, ARequestBlursTheBackgroundAndItsEndRestoresThePicture) {
    // The camera is 100 m from z = 0: the near bar is in focus, the far one is not.
    AddQuad({16, 0, 4, 64}, Solid(Color::White()), 0);
    // This bar is 180 m away, far outside the 10 m range around the focus at 100 m. It covers
    // columns 44 to 47, so light at column 50 can only come from blur.
    AddQuad({44, 0, 4, 64}, Solid(Color::White()), 80);
    RunFrame();
    EXPECT_THAT(Pixel(50, 32), LooksLike(Color::Black()));

    MWDepthForCamera& request = AddRequest(10);
    RunFrame();
    Screenshot("post-depth-request");
    EXPECT_THAT(Pixel(17, 32), LooksLike(Color::White()));
    EXPECT_THAT(Pixel(22, 32), LooksLike(Color::Black()));
    EXPECT_GT(Brightness(Pixel(50, 32)), 0.1f);

    request.SetEnabled(false);
    RunFrame();
    EXPECT_THAT(Pixel(50, 32), LooksLike(Color::Black()));
    EXPECT_THAT(Pixel(45, 32), LooksLike(Color::White()));
}

TEST_F(DepthRequestsTest, AVolumeThatRegistersMeanwhileGetsTheRequest) {
    AddRequest(5);
    // This one is never enabled, so the new volume must receive the 5 of the first request and not
    // the 6 of the newer one.
    AddRequest(6, false, false);
    PostProcessVolume& later = AddVolume();
    MWDepthOfField* dof = DepthOf(later);
    ASSERT_NE(dof, nullptr);
    EXPECT_TRUE(dof->enabled.value);
    EXPECT_FLOAT_EQ(dof->focusRange.value, 5);
}

TEST_F(DepthRequestsTest, AFogRequestNeverTurnsDepthOfFieldOn) {
    AddRequest(5, true);
    AddVolume();
    for (const Handle<PostProcessVolume>& volume : PostProcessManager::instance().Volumes()) {
        EXPECT_EQ(DepthOf(*volume), nullptr);
    }

    // Nor does it keep the blur when the depth request before it ends.
    MWDepthForCamera& depth = AddRequest(5);
    AddRequest(6, true);
    depth.SetEnabled(false);
    // The blur had been switched on by the depth request, so now the settings exist in each volume
    // but must be inactive, although a fog request is still enabled.
    for (const Handle<PostProcessVolume>& volume : PostProcessManager::instance().Volumes()) {
        ASSERT_NE(DepthOf(*volume), nullptr);
        EXPECT_FALSE(DepthOf(*volume)->active);
    }
    RunFrame();
    EXPECT_FALSE(Halvar::SRP::CustomGraphicsSettings::m_IsDofOn);
}

TEST_F(DepthRequestsTest, DisablingStopsAtTheFirstVolumeWithoutDepthOfField) {
    PostProcessVolume& later = AddVolume();
    // The request comes after both volumes, so each has depth of field of its own before the first
    // loses it.
    MWDepthForCamera& request = AddRequest(5);
    // The first volume loses its settings; the later one keeps its blur.
    Volume().profile()->RemoveSettings(ClassOf<MWDepthOfField>());
    request.SetEnabled(false);
    EXPECT_EQ(DepthOf(Volume()), nullptr);
    ASSERT_NE(DepthOf(later), nullptr);
    EXPECT_TRUE(DepthOf(later)->active);
}

TEST_F(DepthRequestsTest, FogFadesInAndOutOverItsTimes) {
    MWHeightFog& fog = Effect<MWHeightFog>();
    fog.m_FogHeight.Override(10);
    fog.m_FogHeight_FromTo.Override({0, 20});
    fog.m_FogDensity_FromTo.Override({0.1f, 0.5f});
    fog.m_FogHeightFallOff_FromTo.Override({1, 3});
    fog.m_FogColorFrom.Override(Color::Black());
    fog.m_FogColorTo.Override(Color::White());
    // Starts inactive, so that the fade itself has to switch the fog on.
    fog.active = false;
    MWDepthForCamera& request = AddRequest(5, true);
    request.FadeToFog(true);
    EXPECT_TRUE(fog.active);
    EXPECT_EQ(DepthOf(Volume()), nullptr);

    // Eased out: at half the time, three quarters of the way; each frame is a sixtieth.
    for (int frame = 0; frame < 45; ++frame) {
        RunFrame();
    }
    // 45 frames are 0.75 s, half of a 1.5 s fade, and easing out gives 1 - 0.5 * 0.5 = 0.75. The
    // density is then 0.1 + 0.3 = 0.4. The height starts from its current 10, not from the 0 of
    // its range, and reaches 17.5.
    EXPECT_NEAR(fog.m_FogDensity.value, 0.1f + 0.4f * 0.75f, 0.01f);
    EXPECT_NEAR(fog.m_FogHeight.value, 10 + 10 * 0.75f, 0.25f);
    for (int frame = 0; frame < 50; ++frame) {
        RunFrame();
    }
    // After 95 frames, about 1.58 s, the fade is over and the values must sit exactly on the far
    // ends.
    EXPECT_FLOAT_EQ(fog.m_FogHeight.value, 20);
    EXPECT_FLOAT_EQ(fog.m_FogDensity.value, 0.5f);
    EXPECT_FLOAT_EQ(fog.m_FogHeightFallOff.value, 3);
    EXPECT_THAT(fog.m_FogColor.value, LooksLike(Color::White()));

    request.FadeToFog(false);
    // The way back is shorter: it is still running after 30 frames and finished after 65, a little
    // over a second.
    for (int frame = 0; frame < 30; ++frame) {
        RunFrame();
    }
    EXPECT_GT(fog.m_FogDensity.value, 0.1f);
    for (int frame = 0; frame < 35; ++frame) {
        RunFrame();
    }
    // Back from the far ends, not from where the fade in began.
    EXPECT_FLOAT_EQ(fog.m_FogHeight.value, 0);
    EXPECT_FLOAT_EQ(fog.m_FogDensity.value, 0.1f);
    EXPECT_THAT(fog.m_FogColor.value, LooksLike(Color::Black()));
}

TEST_F(DepthRequestsTest, ThePlotCameraSwitchesDepthOfFieldWithItsValues) {
    PostProcessForPlotCamera& plot = *GameObject::Create("Plot")->AddComponent<PostProcessForPlotCamera>();
    // Switching off where nothing was on must not add settings to the profile.
    plot.SetMWDepthOfField(false, 1, 2, 3, 4);
    EXPECT_EQ(DepthOf(Volume()), nullptr);
    plot.SetMWDepthOfField(true, 1, 2, 3, 0.5f);
    MWDepthOfField* dof = DepthOf(Volume());
    ASSERT_NE(dof, nullptr);
    EXPECT_TRUE(dof->enabled.value);
    EXPECT_TRUE(dof->active);
    EXPECT_FLOAT_EQ(dof->focusDistance.value, 1);
    EXPECT_FLOAT_EQ(dof->focusRange.value, 2);
    EXPECT_FLOAT_EQ(dof->bokehRadius.value, 3);
    EXPECT_FLOAT_EQ(dof->nearBlend.value, 0.5f);
    // Switching off ignores the other arguments: the range stays 2 although 0 is passed.
    plot.SetMWDepthOfField(false, 0, 0, 0, 0);
    EXPECT_FALSE(dof->active);
    EXPECT_FLOAT_EQ(dof->focusRange.value, 2);
}

}  // namespace
