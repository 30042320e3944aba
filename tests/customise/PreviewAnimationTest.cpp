/*
 * Drives PlayAnimation on real Animators, a head and a body sharing one controller, and checks the
 * state, overlay weight and voice that result. The fixture publishes the head and the AudioSource
 * through static fields of OriginModelData, which is how calls given only the body still move the
 * head and the sound. Play and PlayAction are checked after a further frame, so a Step stands
 * between request and check; PlayIdleAnimation and ResetAnimator are checked without one.
 */
#include <gtest/gtest.h>

#include <string>

#include "customise/editor/OriginModelData.h"
#include "customise/editor/PlayAnimation.h"
#include "customise/editor/ViewDirection.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSource.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using CharacterCustomize::OriginModelData;
using CharacterCustomize::PlayAnimation;
using CharacterCustomize::ViewDirection;

// The preview's contract: idle, a motion, an action and the two idle variations on layer 0, an overlay on layer 1.
constexpr std::string_view kController = R"({
    "parameters": [{"name": "NoEyeBlink", "type": "Bool"}],
    "layers": [
      {"name": "Base", "states": [{"name": "action.idle"}, {"name": "action.guangnian"}, {"name": "action.wave"},
                                  {"name": "action.standby1"}, {"name": "action.standby2"}]},
      {"name": "Overlay", "weight": 1, "states": [{"name": "Empty"}]}]})";

/// The editor's head and one outfit, both idle.
class Preview : public test::FreshSceneTest {
protected:
    // The controller goes into content before Make loads it, and the closing Step lets both
    // animators settle in action.idle before a test begins. The clip's 4410 samples at 44100 a
    // second last 0.1 s, longer than the two 0.02 s frames the voice test runs, so a silent voice
    // there was stopped rather than finished. enableViewDir is static and one test turns it on,
    // hence the reset.
    Preview() {
        content.Add("Preview.controller", kController);
        head = Make("head");
        body = Make("body");
        OriginModelData::_animator = head;
        voice = head->GetGameObject()->AddComponent<AudioSource>();
        voice->playOnAwake = false;
        voice->clip = AudioClip::Create("guangnian", 4410, 1, 44100, false);
        OriginModelData::audioSource = voice;
        ViewDirection::enableViewDir = false;
        Step();
    }
    // These statics outlive the fixture; clearing them keeps the next test from finding this
    // scene's objects.
    ~Preview() override {
        OriginModelData::_animator = nullptr;
        OriginModelData::audioSource = nullptr;
    }

    Handle<Animator> Make(const std::string& name) {
        const Handle<Animator> animator = GameObject::Create(name)->AddComponent<Animator>();
        animator->SetController(&content.Load<AnimatorController>("Preview.controller"));
        return animator;
    }

    static void Step() { FrameLoop::RunFrame(0.02); }
    static bool In(const Handle<Animator>& animator, const std::string& state) {
        return animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    bool BothIn(const std::string& state) const { return In(head, state) && In(body, state); }
    // Exact comparison works because the weights tested, 0 and 1, have exact float values.
    bool OverlayIs(float weight) const {
        return head->GetLayerWeight(1) == weight && body->GetLayerWeight(1) == weight;
    }

    test::PackedContent content;
    Handle<Animator> head;
    Handle<Animator> body;
    Handle<AudioSource> voice;
};

TEST_F(Preview, AMotionStartsOnBothWithItsVoiceOnlyWhileTheBodyIdles) {
    // The result is false although the motion does start, so it can't be read as failure.
    EXPECT_FALSE(PlayAnimation::Play(body, "guangnian", true));
    Step();
    EXPECT_TRUE(BothIn("action.guangnian"));
    EXPECT_TRUE(OverlayIs(0));
    EXPECT_TRUE(voice->IsPlaying());

    // Pressed again while the body plays it: both go back to idle and the voice stops.
    PlayAnimation::Play(body, "guangnian", true);
    Step();
    EXPECT_TRUE(BothIn("action.idle"));
    EXPECT_TRUE(OverlayIs(1));
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_TRUE(voice->clip) << "the clip stays for the next press";
}

TEST_F(Preview, AnActionDuringAnotherSendsBothBackToIdle) {
    EXPECT_TRUE(PlayAnimation::PlayAction(body, "wave", true));
    Step();
    EXPECT_TRUE(BothIn("action.wave"));
    // A second action while one runs is neither restarted nor queued: the call still returns true,
    // but both end in idle.
    EXPECT_TRUE(PlayAnimation::PlayAction(body, "wave", true));
    Step();
    EXPECT_TRUE(BothIn("action.idle"));
    EXPECT_FALSE(PlayAnimation::PlayAction(body, "wave", false)) << "not asked to change: idle";

    const Handle<Animator> lowHead = Make("lowHead");
    const Handle<Animator> lowBody = Make("lowBody");
    Step();
    EXPECT_TRUE(PlayAnimation::PlayActionForLow(lowHead, lowBody, "wave"));
    Step();
    EXPECT_TRUE(In(lowHead, "action.wave") && In(lowBody, "action.wave"));
    EXPECT_TRUE(BothIn("action.idle")) << "the editor's own model is left alone";
    // With the wave still running, this call only sends the pair to idle and returns false; the
    // same call has to be made again from idle to start the motion.
    EXPECT_FALSE(PlayAnimation::PlayForLow(lowHead, lowBody, "guangnian"));
    Step();
    EXPECT_TRUE(In(lowHead, "action.idle") && In(lowBody, "action.idle")) << "a motion waits for idle";
    PlayAnimation::PlayForLow(lowHead, lowBody, "guangnian");
    Step();
    EXPECT_TRUE(In(lowHead, "action.guangnian") && In(lowBody, "action.guangnian"));
    EXPECT_FALSE(voice->IsPlaying()) << "without a voice";
}

TEST_F(Preview, IdleAppliesAtOnceAndClearsTheVoice) {
    PlayAnimation::PlayAction(body, "wave", true);
    Step();
    PlayAnimation::PlayIdleAnimation(head, body);
    EXPECT_TRUE(BothIn("action.idle")) << "without waiting for a frame";
    // Unlike a second press of Play, which keeps the clip, this drops it.
    EXPECT_FALSE(voice->clip);

    PlayAnimation::PlayAction(body, "wave", true);
    Step();
    PlayAnimation::ResetAnimator(body);
    EXPECT_TRUE(In(body, "action.idle"));
    EXPECT_TRUE(In(head, "action.wave"));
}

TEST_F(Preview, AnIdleVariationTurnsTheLockOffAndStopsOnlyItself) {
    ViewDirection::enableViewDir = true;
    head->SetBool("NoEyeBlink", true);
    EXPECT_TRUE(PlayAnimation::PlayStandby(head, body));
    Step();
    EXPECT_FALSE(ViewDirection::enableViewDir);
    EXPECT_FALSE(head->GetBool("NoEyeBlink")) << "the eyes blink again";
    // Either variation will do, but head and body must share it: one in standby1 and the other in
    // standby2 fails both halves.
    EXPECT_TRUE(BothIn("action.standby1") || BothIn("action.standby2"));
    EXPECT_FALSE(PlayAnimation::StopStandby(head, body));
    Step();
    EXPECT_TRUE(BothIn("action.idle"));

    PlayAnimation::PlayAction(body, "wave", true);
    Step();
    EXPECT_TRUE(PlayAnimation::PlayStandby(head, body)) << "true, though nothing starts while the head is busy";
    PlayAnimation::StopStandby(head, body);
    Step();
    EXPECT_TRUE(BothIn("action.wave"));
}

TEST_F(Preview, AnUnusableAnimatorLeavesBothAsTheyAre) {
    body->SetEnabled(false);
    EXPECT_FALSE(PlayAnimation::PlayAction(body, "wave", true));
    EXPECT_FALSE(PlayAnimation::PlayActionForLow(head, body, "wave"));
    EXPECT_FALSE(PlayAnimation::PlayStandby(head, body));
    PlayAnimation::Play(body, "guangnian", true);
    body->SetEnabled(true);
    // Now the head is unusable and the body fine. PlayAction gets only the body, so the head it
    // finds through OriginModelData has to count as well.
    head->GetGameObject()->SetActive(false);
    PlayAnimation::PlayAction(body, "wave", true);
    PlayAnimation::PlayIdleAnimation(head, body);
    head->GetGameObject()->SetActive(true);
    Step();
    EXPECT_TRUE(BothIn("action.idle"));
    EXPECT_FALSE(voice->IsPlaying());
    // PlayIdleAnimation clears the clip when it runs, so a clip still set shows that the call
    // changed nothing here.
    EXPECT_TRUE(voice->clip);
    EXPECT_FALSE(PlayAnimation::PlayAction(nullptr, "wave", true));
}

}  // namespace
