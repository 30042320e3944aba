/*
 * Plays cut-scene clips through the stage's director and checks which animator states and
 * parameters they leave on a model. Clips reach their target in two ways: an expression clip by
 * the object path in m_AniObjName, action and move clips by an exposed name that the director
 * resolves to npc. Each test sets up its clips, calls Play, then runs frames and looks at the
 * animators along the way.
 */
#include "cutscene/clips/PlayableAssetAction.h"
#include "cutscene/clips/PlayableAssetExpression.h"
#include "cutscene/clips/PlayableAssetMove.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/Transform.h"
#include "tests/cutscene/Stage.h"
#include "tests/engine/content/support/PackedContent.h"

namespace test {
namespace {

using namespace engine;

/// A villager "Npc" beside the cut-scene, whose model "Body" stands, waves and walks on triggers, and whose "Head"
/// shows the faces "biaoqing_idle" and "biaoqing_xiao".
class Faces : public Stage {
protected:
    // Body starts in unarm_stand, its first state, and each trigger can switch it from any state;
    // no state has an exit of its own, so Wave holds until another trigger comes. Head starts in
    // None, so neither face shows until something plays it.
    Faces() {
        content
            .Add("Body.controller", R"({"parameters": [{"name": "Wave", "type": "Trigger"},
                {"name": "unarm_run", "type": "Trigger"}, {"name": "unarm_stand", "type": "Trigger"}],
                "layers": [{"anyStateTransitions": [{"to": "Wave", "conditions": [["Wave"]]},
                    {"to": "unarm_run", "conditions": [["unarm_run"]]},
                    {"to": "unarm_stand", "conditions": [["unarm_stand"]]}],
                "states": [{"name": "unarm_stand"}, {"name": "Wave"}, {"name": "unarm_run"}]}]})")
            .Add("Head.controller", R"({"parameters": [{"name": "xiao"}], "layers": [{"states": [
                {"name": "None"}, {"name": "biaoqing_idle"}, {"name": "biaoqing_xiao"}]}]})");
        npc = Make("Npc", yard);
        body = Make("Body", npc)->AddComponent<Animator>();
        body->SetController(&content.Load<AnimatorController>("Body.controller"));
        head = Make("Head", npc)->AddComponent<Animator>();
        head->SetController(&content.Load<AnimatorController>("Head.controller"));
        director->SetReferenceValue("npc", npc);
        AddClip<PlayableAssetAction>(*AddTrack("Later"), 3, 0.1);  // Keeps the clips above from ending the timeline.
    }

    static bool In(Animator& animator, std::string_view state) {
        return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    PackedContent content;
    Handle<GameObject> npc;
    Handle<Animator> body;
    Handle<Animator> head;
};

TEST_F(Faces, AnExpressionShowsItsFaceWhileItPlaysAndTheIdleFaceAfterOrWhenAlreadyShown) {
    auto expression = AddClip<PlayableAssetExpression>(*AddTrack(), 0.1, 0.2);
    expression->m_AniObjName = "Npc/Head";
    expression->m_ParametersArray = {"xiao"};
    expression->m_Value = 0.7f;
    Play();
    RunFrames(4);
    EXPECT_FLOAT_EQ(head->GetFloat("xiao"), 0.7f);
    EXPECT_TRUE(In(*head, "biaoqing_xiao"));
    RunFrames(6);
    EXPECT_TRUE(In(*head, "biaoqing_idle")) << "the clip's pause";
    EXPECT_FALSE(expression->m_bPlayingExpression);

    director->Stop();
    head->Play("biaoqing_xiao");
    // Lets the face set by hand take effect before the timeline starts, so the clip meets it
    // already shown.
    RunFrames(1);
    Play();
    bool idle = false;
    for (int frame = 0; frame < 5; ++frame) {
        // The idle face may be on for only some of these frames, so each is sampled and one hit is
        // enough.
        RunFrames(1);
        idle = idle || In(*head, "biaoqing_idle");
    }
    EXPECT_TRUE(idle) << "a face already shown gives way to the idle face";
}

TEST_F(Faces, ActionAndMoveSetTheirTriggersOnTheModelAndMoveFallsBackToRunAndStand) {
    auto wave = AddClip<PlayableAssetAction>(*AddTrack("Act"), 0.1, 0.1);
    wave->pObj.exposedName = "npc";
    wave->actName = "Wave";
    // Starts at 0.5 s, after the wave's 0.1 to 0.2 s, and ends at 1 s, so the three state checks
    // see the wave, the walk and the stop in turn.
    auto move = AddClip<PlayableAssetMove>(*AddTrack("Walk"), 0.5, 0.5);
    move->pObj.exposedName = "npc";
    move->isLine = true;
    move->distance = 2;
    Play();
    RunFrames(5);
    EXPECT_TRUE(In(*body, "Wave"));
    RunFrames(12);
    EXPECT_TRUE(In(*body, "unarm_run")) << "an empty actionName";
    RunFrames(15);
    EXPECT_TRUE(In(*body, "unarm_stand")) << "an empty stopActionName";
    EXPECT_NEAR(npc->GetTransform()->LocalPosition().z, 2, 1e-3f);
}

}  // namespace
}  // namespace test
