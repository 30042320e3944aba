#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/timeline/Directing.h"

namespace test {
namespace {

using namespace engine;

/// Values grouped as a cut-scene's post effects are.
struct GaugeGroup {
    BRASK_RECORD(GaugeGroup)

    bool isOn = false;
    Color tint = Color::White();
};

void GaugeGroup::Describe(ClassBuilder<GaugeGroup>& type) {
    type.Field("isOn", &GaugeGroup::isOn, Saved).Field("tint", &GaugeGroup::tint, Saved);
}

/// Numbers for curves to drive.
class Gauge : public Behaviour {
    BRASK_CLASS(Gauge, Behaviour)

public:
    float level = 0;
    GaugeGroup group;
};

void Gauge::Describe(ClassBuilder<Gauge>& type) {
    type.Field("level", &Gauge::level, Saved).Field("group", &Gauge::group, Saved);
}

/// A puppet with an Arm at (0, 1, 0) and a Leg at the origin, bound to an animation track of the director.
///
///     Slide  1 s, loops   Arm and Leg go from x = 0 to x = 4
///     Lift   2 s          Arm and Leg go from y = 10 to y = 20
///     Fill   1 s          the Gauge's level goes from 0 to 10, its group's tint.g from 0 to 1, and it is on
class AnimationTrackTest : public Directing {
protected:
    AnimationTrackTest() {
        Register<GaugeGroup, Gauge>();
        content
            .Add("Slide.anim", R"({"wrapMode": "Loop", "bones": {
                "Arm": {"position": [[0, 0, 1, 0], [1, 4, 1, 0]]}, "Leg": {"position": [[0, 0, 0, 0], [1, 4, 0, 0]]}}})")
            .Add("Lift.anim", R"({"bones": {
                "Arm": {"position": [[0, 0, 10, 0], [2, 0, 20, 0]]}, "Leg": {"position": [[0, 0, 10, 0], [2, 0, 20, 0]]}}})")
            .Add("Fill.anim", R"({"curves": [
                {"component": "Gauge", "property": "level", "curve": {"keys": [[0, 0, 10, 10], [1, 10, 10, 10]]}},
                {"component": "Gauge", "property": "group.isOn", "curve": {"keys": [[0, 1]]}},
                {"component": "Gauge", "property": "group.tint.g", "curve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}]})")
            .Add("Idle.controller", R"({"layers": [{"states": [{"name": "Lift", "clip": "Lift.anim"}]}]})")
            .Add("Puppet.prefab", R"({"components": {"Gauge": {}, "Animator": {}}, "children": [
                {"name": "Arm", "position": [0, 1, 0]}, {"name": "Leg"}]})");
        puppet = Instantiate(&content.Load<GameObject>("Puppet.prefab"));
        track = std::make_shared<AnimationTrack>();
        track->name = "Puppet";
        timeline->tracks.push_back(track);
        director->SetGenericBinding(track, puppet);
        director->timeUpdateMode = DirectorUpdateMode::Manual;
    }
    ~AnimationTrackTest() override { DestroyImmediate(puppet); }

    TimelineClip& AddAnimation(const char* clip, double start, double duration) {
        auto asset = std::make_shared<AnimationPlayableAsset>();
        asset->clip = &content.Load<AnimationClip>(clip);
        return track->clips.emplace_back(TimelineClip{.start = start, .duration = duration, .asset = asset});
    }
    void ShowAt(double time) {
        director->SetTime(time);
        director->Evaluate();
    }
    Vector3 PlaceOf(std::string_view path) const { return puppet->GetTransform()->Find(path)->LocalPosition(); }

    PackedContent content;
    Handle<GameObject> puppet;
    std::shared_ptr<AnimationTrack> track;
};

TEST_F(AnimationTrackTest, ClipsPoseTheBonesBlendedByTheirWeights) {
    TimelineClip& slide = AddAnimation("Slide.anim", 0, 2);
    slide.easeOutDuration = 1;
    TimelineClip& lift = AddAnimation("Lift.anim", 1, 2);
    lift.easeInDuration = 1;
    lift.clipIn = 0.5;
    EXPECT_EQ(track->OutputType(), &ClassOf<Animator>());
    EXPECT_DOUBLE_EQ(lift.asset->GetDuration(), 2);
    director->Play();

    struct Case {
        double time;
        Vector3 arm;
        Vector3 leg;
    };
    const Case cases[] = {
        // Slide alone, at 0.5 s of its loop.
        {0.5, {2, 1, 0}, {2, 0, 0}},
        // Slide at weight 0.5 (looped to 0.5 s) and Lift at weight 0.5 (1 s in, with its clip-in): y = 15.
        {1.5, {1, 8, 0}, {1, 7.5, 0}},
        // Lift alone, at 1.75 s.
        {2.25, {0, 18.75, 0}, {0, 18.75, 0}},
    };
    for (const Case& test : cases) {
        ShowAt(test.time);
        EXPECT_THAT(PlaceOf("Arm"), IsNear(test.arm)) << test.time;
        EXPECT_THAT(PlaceOf("Leg"), IsNear(test.leg)) << test.time;
    }
}

TEST_F(AnimationTrackTest, AWeightBelowOneBlendsWithThePoseAtRestAndAStopPutsItBack) {
    TimelineClip& lift = AddAnimation("Lift.anim", 0, 2);
    lift.easeInDuration = 2;
    director->Play();
    ShowAt(1);
    // Lift at 1 s is y = 15, at weight 0.5 over the rest at y = 1.
    EXPECT_THAT(PlaceOf("Arm"), IsNear(Vector3(0, 8, 0)));
    director->Stop();
    EXPECT_THAT(PlaceOf("Arm"), IsNear(Vector3(0, 1, 0)));
}

TEST_F(AnimationTrackTest, CurvesDriveDescribedFields) {
    AddAnimation("Fill.anim", 1, 1);
    director->Play();
    ShowAt(1.25);
    const Gauge& gauge = *puppet->GetComponent<Gauge>();
    EXPECT_NEAR(gauge.level, 2.5f, 1e-4f);
    EXPECT_TRUE(gauge.group.isOn);
    EXPECT_NEAR(gauge.group.tint.g, 0.25f, 1e-4f);
    EXPECT_EQ(gauge.group.tint.r, 1);
}

TEST_F(AnimationTrackTest, ClipsOverrideTheControllerWhileTheyPlay) {
    puppet->GetComponent<Animator>()->SetController(&content.Load<AnimatorController>("Idle.controller"));
    AddAnimation("Slide.anim", 0, 1);
    AddAnimation("Lift.anim", 3, 1);  // Keeps the timeline going after Slide.
    director->timeUpdateMode = DirectorUpdateMode::GameTime;
    director->Play();
    FrameLoop::RunFrame(0.25);
    FrameLoop::RunFrame(0.25);
    // The controller's Lift is at y = 12.5, but the track's Slide at 0.25 s covers the arm and the leg.
    EXPECT_THAT(PlaceOf("Arm"), IsNear(Vector3(1, 1, 0)));
    RunFrames(4, 0.25);
    // At 1.25 s no clip plays: the controller's Lift, at 1.5 s, shows again.
    EXPECT_DOUBLE_EQ(director->GetTime(), 1.25);
    EXPECT_THAT(PlaceOf("Arm"), IsNear(Vector3(0, 17.5f, 0)));
}

}  // namespace
}  // namespace test
