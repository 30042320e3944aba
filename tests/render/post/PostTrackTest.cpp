/*
 * Plays a timeline by hand and checks what its post track does to the camera's picture. A test
 * adds clips, each tied to a profile through a named reference on the director, starts the
 * director and then moves it to chosen times. Each evaluation updates hidden volumes under the
 * bound camera, which the tests inspect directly or through the blended settings and pixels of a
 * frame. The clips are in place before the director plays.
 */
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "render/post/drivers/MWPostProcessTrack.h"
#include "render/post/effects/MWBlackScreen.h"
#include "render/post/effects/MWDepthOfField.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PostStage.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using namespace PostProcessing;
using test::LooksLike;

constexpr Color kMark = {0.8f, 0.5f, 0.2f};

/// A camera's picture with a cut-scene whose post track is bound to it. Clip `i` names the reference "look<i>".
class PostTrackTest : public test::FreshSceneTest, public test::PostStage {
protected:
    PostTrackTest() {
        // The stage's own volume is switched off, so the effects seen come from the track alone.
        Volume().SetEnabled(false);
        m_timeline = CreateObject<TimelineAsset>();
        m_track = std::make_shared<MWPostProcessTrack>();
        m_track->name = "Post";
        m_timeline->tracks = {m_track};
        // The fixed length outlasts the clips, so a time after the last of them is still inside
        // the timeline.
        m_timeline->durationMode = TimelineAsset::DurationMode::FixedLength;
        m_timeline->fixedDuration = 10;
        m_director = GameObject::Create("Cut")->AddComponent<PlayableDirector>();
        // In manual mode the time moves only when a test moves it, so running a frame does not
        // shift the clips.
        m_director->timeUpdateMode = DirectorUpdateMode::Manual;
        m_director->SetPlayableAsset(m_timeline);
        m_director->SetGenericBinding(m_track, GetCamera().GetGameObject());
    }

    // The director is stopped before its object and the timeline it plays are destroyed. This body
    // runs before the base destructors, while the scene still stands.
    ~PostTrackTest() override {
        m_director->Stop();
        DestroyImmediate(m_director->GetGameObject());
        DestroyImmediate(m_timeline);
    }

    /// A black screen of `percent`, in a profile of its own.
    PostProcessProfile& Look(float percent) {
        PostProcessProfile& profile = *CreateObject<PostProcessProfile>();
        MWBlackScreen& black = profile.AddSettings<MWBlackScreen>();
        black.enabled.Override(true);
        black.m_BlackScreenPercent.Override(percent);
        return profile;
    }

    // The key is taken from the number of clips before this one goes in, so the first is "look0".
    // The list keeps its own copy of the clip but shares the asset, so a test can still change the
    // asset through the returned reference.
    MWPostProcessClipAsset& AddClip(PostProcessProfile& profile, double start, double duration, double easeIn = 0,
                                    double easeOut = 0) {
        const std::string key = "look" + std::to_string(m_track->clips.size());
        TimelineClip clip;
        clip.start = start;
        clip.duration = duration;
        clip.easeInDuration = easeIn;
        clip.easeOutDuration = easeOut;
        auto asset = std::make_shared<MWPostProcessClipAsset>();
        asset->virtualPostProcess.exposedName = key;
        clip.asset = asset;
        m_track->clips.push_back(clip);
        // The clip holds only the key; the director is what leads from it to the profile.
        m_director->SetReferenceValue(key, &profile);
        return *asset;
    }

    // Setting the time is not enough in manual mode: the track acts on it when the director
    // evaluates.
    void At(double time) {
        m_director->SetTime(time);
        m_director->Evaluate();
    }

    /// The hidden volumes under the camera, in the order they were added.
    std::vector<Handle<PostProcessVolume>> Volumes() const {
        Transform& camera = *GetCamera().GetTransform();
        for (int i = 0; i < camera.ChildCount(); ++i) {
            GameObject& child = *camera.GetChild(i)->GetGameObject();
            // The volumes' owner is told from other children by its hide flags. Without such a
            // child the result is empty.
            if (child.GetHideFlags() == HideFlags::HideAndDontSave) {
                return child.GetComponents<PostProcessVolume>();
            }
        }
        return {};
    }

    Handle<TimelineAsset> m_timeline;
    std::shared_ptr<MWPostProcessTrack> m_track;
    Handle<PlayableDirector> m_director;
};

TEST_F(PostTrackTest, TwoClipsCrossFadeOnHiddenVolumesBelowTheScenesAndTheLookEndsWithThem) {
    AddQuad({0, 0, 64, 64}, Solid(kMark));
    PostProcessProfile& dark = Look(1);
    PostProcessProfile& clear = Look(0);
    dark.SetName("Dark");
    // The first clip runs from 0 to 4 and fades out over its last 2 s; the second runs from 2 to 6
    // and fades in over its first 2 s. They overlap from 2 to 4.
    AddClip(dark, 0, 4, 0, 2);
    AddClip(clear, 2, 4, 2, 0);
    m_director->Play();

    At(1);
    RunFrame();
    EXPECT_THAT(Pixel(10, 10), LooksLike(Color::Black()));
    // The clip was given no name, so this one comes from its profile.
    EXPECT_EQ(m_track->clips[0].displayName, "Dark");

    // Halfway: each weighs 0.5. Blended from the effect's default of 1, the darker one below: lerp(lerp(1, 1, 0.5), 0,
    // 0.5) is 0.5.
    At(3);
    RunFrame();
    const std::vector<Handle<PostProcessVolume>> volumes = Volumes();
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0]->sharedProfile.Get(), &dark);
    EXPECT_EQ(volumes[1]->sharedProfile.Get(), &clear);
    EXPECT_FLOAT_EQ(volumes[0]->weight, 0.5f);
    EXPECT_FLOAT_EQ(volumes[1]->weight, 0.5f);
    // Far below the default priority of 0, these let the scene's volumes have the last word. The
    // later clip ranks one higher and is therefore applied after the earlier one.
    EXPECT_FLOAT_EQ(volumes[0]->priority, -999);
    EXPECT_FLOAT_EQ(volumes[1]->priority, -998);
    EXPECT_TRUE(volumes[0]->isGlobal);
    EXPECT_FLOAT_EQ(Blended<MWBlackScreen>().m_BlackScreenPercent.value, 0.5f);
    EXPECT_THAT(Pixel(10, 10), LooksLike(Scaled(kMark, 0.5f)));

    // Both clips are over by 6. The volume remains, but with no weight and no profile.
    At(8);
    RunFrame();
    EXPECT_FLOAT_EQ(volumes[0]->weight, 0);
    EXPECT_FALSE(volumes[0]->sharedProfile);
    EXPECT_THAT(Pixel(10, 10), LooksLike(kMark));
}

TEST_F(PostTrackTest, OnlyTheFirstTwoClipsBlendAndFaintOnesDoNot) {
    PostProcessProfile& a = Look(0.1f);
    PostProcessProfile& b = Look(0.2f);
    PostProcessProfile& c = Look(0.3f);
    AddClip(a, 0, 4);
    // Eases in over 2 s: at 0.0001 s its weight is 0.00005, too faint to count.
    AddClip(b, 2, 4, 2, 0);
    AddClip(c, 0, 8);
    m_director->Play();

    At(2.0001);
    std::vector<Handle<PostProcessVolume>> volumes = Volumes();
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0]->sharedProfile.Get(), &a);
    EXPECT_EQ(volumes[1]->sharedProfile.Get(), &c);

    // Now the middle clip weighs (3 - 2) / 2 = 0.5 and takes the second place. The third is
    // dropped although it has full weight, because the order in the track decides and not the
    // weight.
    At(3);
    volumes = Volumes();
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0]->sharedProfile.Get(), &a);
    EXPECT_EQ(volumes[1]->sharedProfile.Get(), &b);
    EXPECT_FLOAT_EQ(volumes[1]->weight, 0.5f);
}

TEST_F(PostTrackTest, TheDepthOfFieldFocusesOnTheLockTargetFromTheSecondFrame) {
    PostProcessProfile& look = Look(0);
    MWDepthOfField& focus = look.AddSettings<MWDepthOfField>();
    // Set directly, without an override, so that the last check can tell that the track changes
    // the value and leaves the override state alone.
    focus.focusDistance.value = 10;
    MWPostProcessClipAsset& clip = AddClip(look, 0, 4);
    clip.virtualLockTarget.exposedName = "hero";
    const Handle<GameObject> hero = GameObject::Create("Hero");
    GetCamera().GetTransform()->SetPosition({0, 0, 0});
    // From the camera at the origin this is the square root of 9 + 16, so 5 away.
    hero->GetTransform()->SetPosition({3, 0, 4});
    m_director->SetReferenceValue("hero", hero);
    m_director->Play();

    At(1);
    // The first evaluation leaves the distance as it was; the next one writes it into the
    // profile's own settings.
    EXPECT_FLOAT_EQ(focus.focusDistance.value, 10);
    At(2);
    EXPECT_FLOAT_EQ(focus.focusDistance.value, 5);
    EXPECT_FALSE(focus.focusDistance.overrideState);
}

TEST_F(PostTrackTest, TheVolumeOwnerTakesTheLowestLayerOfTheMaskAndIsFoundAgain) {
    // An object has one layer while a mask can name several. Here bits 3 and 8 are set, and the
    // lower one is taken.
    Layer().volumeLayer = (1 << 3) | (1 << 8);
    AddClip(Look(1), 0, 4);
    m_director->Play();
    At(1);
    // The second evaluation has to reuse the owner made by the first; otherwise the camera would
    // end up with two children.
    At(2);
    const std::vector<Handle<PostProcessVolume>> volumes = Volumes();
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0]->GetGameObject()->Layer(), 3);
    EXPECT_EQ(GetCamera().GetTransform()->ChildCount(), 1);
}

TEST_F(PostTrackTest, ABindingThatIsNoCameraIsAnInvalidCast) {
    AddClip(Look(1), 0, 4);
    // Replaces the camera bound in the constructor.
    m_director->SetGenericBinding(m_track, CreateObject<PostProcessProfile>());
    m_director->Play();
    // The capture has to exist before the evaluation to see its message. The failure is expected
    // in the log, not as an exception out of the evaluation.
    const test::LogCapture log;
    At(1);
    EXPECT_TRUE(log.Contains("Specified cast is not valid"));
}

}  // namespace
