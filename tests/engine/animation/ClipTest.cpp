/*
 * Plays small clips written as JSON and checks what reaches the scene: events, property curves,
 * bone poses, root motion and settings imported with a glTF model. A test first puts its clips
 * into content, then spawns the puppet with a controller that names them, steps time with Evaluate
 * or RunFrames, and reads the places of objects or the notes that the witness took. That order
 * matters, since the controller refers to clips by file name. Two small recorder classes stand in
 * for game code that takes over root motion, one on the object and one on a state.
 */
#include "engine/animation/Animation.h"
#include "engine/base/ByteWriter.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/animation/Puppet.h"

namespace test {
namespace {

using namespace engine;
using ClipTest = Puppet;
using ::testing::ElementsAre;

// One layer with one state that plays "Clip.anim". Tests that share this controller add a clip of
// their own under that name before they spawn.
constexpr std::string_view kPlaysClip = R"({"layers": [{"states": [{"name": "Clip", "clip": "Clip.anim"}]}]})";
// The events are listed out of time order on purpose: they have to fire by time, not by place in
// the list. No duration is given, so the event at 1 is what makes a lap one second long.
constexpr std::string_view kThreeBeats = R"({"wrapMode": "Loop", "events": [
    {"time": 1, "functionName": "Note", "stringParameter": "end"},
    {"time": 0, "functionName": "Note", "stringParameter": "start"},
    {"time": 0.5, "functionName": "Note", "stringParameter": "middle"}]})";

// Both rates cover 2.2 seconds, as 22 frames of 0.1 or 264 frames of 1/120. That is two full laps
// and the start of a third, hence seven notes. A coarse frame must not skip an event, and a fine
// one must not repeat it.
TEST_F(ClipTest, AnEventFiresOncePerLoopAtAnyFrameRate) {
    content.Add("Clip.anim", kThreeBeats);
    Animator& animator = Spawn(kPlaysClip);
    for (const int rate : {10, 120}) {
        // The same animator serves both rates, so the state is wound back to 0 before each run.
        // Take has to leave the witness empty for the second list to match.
        animator.Play("Clip", 0, 0);
        RunFrames(rate * 22 / 10, 1.0 / rate);
        EXPECT_THAT(witness->Take(), ElementsAre("start", "middle", "end", "start", "middle", "end", "start")) << rate;
    }
}

// A span leaves out its from and includes its to, unless the third member is true, which takes in
// the from as well. So Loop from 0.5 to 2.5 skips the middle at 0.5 but has the one at 2.5. At a
// lap's seam the end comes before the next start, and the other way round when time runs back.
// Once fires nothing beyond the clip, and PingPong fires an event at a turning point once.
TEST_F(ClipTest, EventsFollowTheDirectionAndTheWrapMode) {
    content.Add("Clip.anim", kThreeBeats);
    const AnimationClip& clip = content.Load<AnimationClip>("Clip.anim");
    const struct {
        WrapMode mode;
        ClipSpan span;
        const char* initials;
    } cases[] = {
        {WrapMode::Loop, {0.5, 2.5}, "esmesm"}, {WrapMode::Loop, {1.25, 0.25}, "sem"},
        {WrapMode::Loop, {1, 1.25}, ""},        {WrapMode::Loop, {0.5, 0.5, true}, "m"},
        {WrapMode::Once, {0.75, 3}, "e"},       {WrapMode::Once, {1, 2}, ""},
        {WrapMode::Once, {1, -1, true}, "ems"}, {WrapMode::PingPong, {0.75, 2.25}, "ems"},
    };
    for (const auto& [mode, span, expected] : cases) {
        std::vector<AnimationEvent> events;
        clip.CollectEvents(span, mode, events);
        std::string initials;
        for (const AnimationEvent& event : events) {
            initials += event.stringParameter.front();
        }
        EXPECT_EQ(initials, expected) << span.from << " to " << span.to;
    }
}

// One event carries both an int and a float, and the receiver's parameter type decides which is
// passed: TakeInt hears 3 and not 9. The events have no time, so they fire at 0 in the order
// listed. With Mix at 0.75 between thresholds 0 and 1, Clip.anim has the remaining weight of 0.25,
// which TakeEvent reports.
TEST_F(ClipTest, AReceiverGetsTheArgumentThatItAsksFor) {
    content.Add("Clip.anim", R"({"duration": 1, "events": [{"functionName": "Ping"},
        {"functionName": "TakeInt", "intParameter": 3, "floatParameter": 9},
        {"functionName": "TakeFloat", "intParameter": 9, "floatParameter": 0.5}, {"functionName": "TakeEvent"}]})");
    Spawn(R"({"parameters": [{"name": "Mix", "defaultFloat": 0.75}], "layers": [{"states": [
        {"name": "Tree", "blendParameter": "Mix", "blendTree": [[0, "Clip.anim"], [1, "Slide.anim"]]}]}]})");
    RunFrames(2, 0.1);
    EXPECT_THAT(witness->Take(), ElementsAre("ping", "int 3", "float 0.5", "Clip at weight 0.25"));
}

TEST_F(ClipTest, CurvesReachFieldsPropertiesAndTheActiveFlag) {
    content.Add("Clip.anim", R"({"curves": [
        {"component": "Witness", "property": "tint.g", "curve": {"keys": [[0, 0], [1, 0.5]]}},
        {"component": "Witness", "property": "count", "curve": {"keys": [[0, 0], [1, 7.4]]}},
        {"path": "Leg", "component": "GameObject", "property": "active", "curve": {"keys": [[0, 1], [0.5, 0]]}},
        {"path": "Arm/Hand", "component": "Transform", "property": "localEulerAngles.x", "curve": {"keys": [[0, 0], [1, 270]]}},
        {"path": "Tail", "component": "Transform", "property": "localScale.x", "curve": {"keys": [[0, 2]]}}]})");
    Animator& animator = Spawn(kPlaysClip);
    animator.Evaluate(0.5f);
    // A step of no time applies the curves again at the same moment, so the values below must hold
    // when written twice.
    animator.Evaluate(0);
    EXPECT_THAT(witness->tint, IsNear(Color(1, 0.25f, 1, 1)));
    // Half of 7.4 is 3.7, and an integer field gets the nearest whole number, not the truncated 3.
    EXPECT_EQ(witness->count, 4);
    EXPECT_EQ(witness->animatedCount, 2);
    EXPECT_FALSE(root->GetTransform()->Find("Leg")->GetGameObject()->ActiveSelf());
    // The angle curve is blended as a number: half of 270 is 135 degrees about x, which points
    // forward down and back. Blending the end rotations by the shortest way would go to -45
    // degrees and point up and ahead.
    EXPECT_THAT(root->GetTransform()->Find("Arm/Hand")->Forward(), IsNear(Vector3(0, -0.7071f, -0.7071f)));
}

// At 0.1875 of a 160 degree turn the arm should stand at 30 degrees, which puts the hand at cos 30
// = 0.866 across and sin 30 = 0.5 up from the arm. A normalised straight blend of the two
// quaternions would lag at about 24.7 degrees, and over so wide a turn that shows.
TEST_F(ClipTest, AWideTurnKeepsAnEvenPace) {
    content.Add("Clip.anim", R"({"bones": {"Arm": {"rotation": [[0, 0, 0, 0], [1, 0, 0, 160]]}}})");
    Spawn(kPlaysClip).Evaluate(0.1875f);
    EXPECT_THAT(PlaceOf("Arm/Hand"), IsNear(Vector3(0.866f, 1.5f, 0), 2e-3f));
}

TEST_F(ClipTest, AModelKeepsItsStepsAndCubicCurves) {
    ByteWriter numbers;
    // Twenty floats make the 80 bytes. The first two are the key times, 0 and 2. The other
    // eighteen are six vectors, for each key an incoming slope, a value and an outgoing slope. The
    // STEP accessor starts at byte 32, on the first outgoing slope, and so reads (0, 4, 0) and (0,
    // 0, 0) as its two values.
    for (const int number : {0, 2, /* keys */ 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0}) {
        numbers.Write(static_cast<float>(number));
    }
    content.Add("Keys.bin", numbers.Bytes()).Add("Keys.gltf", R"({"asset": {"version": "2.0"}, "scene": 0,
        "scenes": [{"nodes": [0, 1]}], "nodes": [{"name": "Cubic"}, {"name": "Step"}],
        "buffers": [{"uri": "Keys.bin", "byteLength": 80}], "bufferViews": [{"buffer": 0, "byteLength": 80}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "type": "SCALAR", "count": 2, "min": [0], "max": [2]},
                      {"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 6, "byteOffset": 8},
                      {"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 2, "byteOffset": 32}],
        "animations": [{"name": "Rise", "extras": {"wrapMode": "Loop", "frameRate": 24,
                                                   "events": [{"time": 1.5, "functionName": "Ping"}]},
            "samplers": [{"input": 0, "output": 1, "interpolation": "CUBICSPLINE"},
                         {"input": 0, "output": 2, "interpolation": "STEP"}],
            "channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}},
                         {"sampler": 1, "target": {"node": 1, "path": "translation"}}]}]})");
    content.Add("Keys.gltf.options", R"({"clips": {"Rise": {"wrapMode": "PingPong"}}})");
    root = Instantiate(&content.Load<GameObject>("Keys.gltf"));
    const AnimationClip& clip = content.Load<AnimationClip>("Keys.gltf#Rise");
    clip.SampleAnimation(*root, 1);
    // Half way from 0 to 2, and an eighth of the first slope of 4 over 2 seconds.
    EXPECT_THAT(PlaceOf("Cubic"), IsNear(Vector3(0, 2, 0)));
    // Half way between the keys a step still holds the first value, and only at time 2 does it
    // change to the last.
    EXPECT_THAT(PlaceOf("Step"), IsNear(Vector3(0, 4, 0)));
    clip.SampleAnimation(*root, 2);
    EXPECT_THAT(PlaceOf("Step"), IsNear(Vector3(0, 0, 0)));

    // The file's extras give the settings, and the options overrule them.
    EXPECT_EQ(clip.GetWrapMode(), WrapMode::PingPong);
    EXPECT_EQ(clip.FrameRate(), 24);
    ASSERT_EQ(clip.Events().size(), 1u);
    EXPECT_EQ(clip.Events()[0].time, 1.5f);
}

// Takes the root motion over from the animator and notes where it would have gone. While
// movesAnyway is false the object stays put; when true, the callback hands the move back to the
// built-in code.
class RootRecorder : public Behaviour, public IAnimatorMove {
    BRASK_CLASS(RootRecorder, Behaviour)

public:
    void OnAnimatorMove() override {
        position = GetComponent<Animator>()->RootPosition();
        if (movesAnyway) {
            GetComponent<Animator>()->ApplyBuiltinRootMotion();
        }
    }

    Vector3 position;
    bool movesAnyway = false;
};

void RootRecorder::Describe(ClassBuilder<RootRecorder>& /*type*/) {}

TEST_F(ClipTest, RootMotionAddsUpOverLapsUnlessACallbackTakesIt) {
    // Each lap goes 2 forward and turns right, so two laps end 2 ahead and 2 to the right.
    content.Add("Clip.anim", R"({"wrapMode": "Loop", "rootMotion": {
        "position": [[0, 0, 0, 0], [1, 0, 0, 2]], "rotation": [[0, 0, 0, 0], [1, 0, 90, 0]]}})");
    Animator& animator = Spawn(kPlaysClip);
    // A whole lap passes before root motion is switched on, and it must neither move the root nor
    // be made up for later.
    animator.Evaluate(1);
    EXPECT_THAT(PlaceOf(""), IsNear(Vector3()));
    animator.SetAppliesRootMotion(true);
    // Five steps of 0.4 make two laps, and the third step runs across the seam, so motion from
    // both sides of it has to be added up.
    for (int step = 0; step < 5; ++step) {
        animator.Evaluate(0.4f);
    }
    EXPECT_THAT(PlaceOf(""), IsNear(Vector3(2, 0, 2)));

    const Handle<RootRecorder> recorder = root->AddComponent<RootRecorder>();
    animator.Evaluate(0.5f);
    // After two right turns the root faces back, so half a lap would take it from z = 2 to z = 1.
    // The recorder sees that place while the root itself stays.
    EXPECT_THAT(recorder->position, IsNear(Vector3(2, 0, 1)));
    EXPECT_THAT(PlaceOf(""), IsNear(Vector3(2, 0, 2)));

    // Facing back, and turned by 45 degrees of the lap's 90 so far: the next metre goes 135 degrees from forward.
    recorder->movesAnyway = true;
    animator.Evaluate(0.5f);
    EXPECT_THAT(PlaceOf(""), IsNear(Vector3(2 + 0.7071f, 0, 2 - 0.7071f)));
    EXPECT_THAT(recorder->position, IsNear(PlaceOf("")));
}

class StateRootRecorder : public StateMachineBehaviour, public IStateMove {
    BRASK_CLASS(StateRootRecorder, StateMachineBehaviour)

public:
    void OnStateMove(Animator& animator, const AnimatorStateInfo&, int) override { position = animator.RootPosition(); }

    Vector3 position;
};

void StateRootRecorder::Describe(ClassBuilder<StateRootRecorder>& /*type*/) {}

TEST_F(ClipTest, AStateTakesTheRootMotionOnlyWhileItPlays) {
    // The controller names the behaviour class as text, so the class is registered before Spawn
    // reads it.
    Register<StateRootRecorder>();
    content.Add("Clip.anim", R"({"rootMotion": {"position": [[0, 0, 0, 0], [1, 0, 0, 2]]}})");
    Animator& animator = Spawn(R"({"layers": [{"states": [{"name": "Free", "clip": "Clip.anim"},
        {"name": "Held", "clip": "Clip.anim", "behaviours": [{"class": "StateRootRecorder"}]}]}]})");
    animator.SetAppliesRootMotion(true);
    animator.Evaluate(0.5f);
    animator.Play("Held");
    animator.Evaluate(0.25f);
    // Free moved the root 1 forward in half a second. Held then covers 0.25 of the clip, another
    // 0.5, which only the recorder sees, as 1.5.
    EXPECT_THAT(PlaceOf(""), IsNear(Vector3(0, 0, 1)));
    EXPECT_THAT(animator.GetBehaviours<StateRootRecorder>().at(0)->position, IsNear(Vector3(0, 0, 1.5f)));
}

TEST_F(ClipTest, TheSimplePlayerPlaysOneClipToItsEnd) {
    Spawn("{}");
    AnimationClip& lift = content.Load<AnimationClip>("Lift.anim");
    lift.AddEvent({.time = 2, .functionName = "Ping"});
    Animation& player = *root->AddComponent<Animation>();
    player.SetClip(&content.Load<AnimationClip>("Slide.anim"));
    player.AddClip(&lift, "Up");
    EXPECT_FALSE(player.Play("Down"));

    EXPECT_TRUE(player.Play());
    RunFrames(5, 0.25);
    EXPECT_THAT(PlaceOf("Leg"), IsNear(Vector3(1, 0, 0)));
    player.GetState()->SetNormalizedTime(0.75f);
    // Setting the state's time does not wait for a frame here: Sample poses the objects at once.
    player.Sample();
    EXPECT_THAT(PlaceOf("Leg"), IsNear(Vector3(3, 0, 0)));

    player.Play("Up");
    player.GetState("Up")->SetSpeed(2);
    EXPECT_FALSE(player.IsPlaying("Slide"));
    // Five frames of 0.3 are 1.5 seconds, too short to reach the event at 2 at normal speed. At
    // double speed the clip gets past it and stops at its end.
    RunFrames(5, 0.3);
    EXPECT_THAT(PlaceOf("Leg"), IsNear(Vector3(0, 20, 0)));
    EXPECT_FALSE(player.IsPlayingAny());
    EXPECT_THAT(witness->Take(), ElementsAre("ping"));
}

}  // namespace
}  // namespace test
