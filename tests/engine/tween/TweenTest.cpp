/*
 * Checks tweens from the easing formulas up to components and Lua. Most tests start a tween on a
 * fresh object, run frames of chosen lengths and compare where the object stands, while callbacks
 * append words to a string that shows their order. Linear easing keeps the expected positions easy
 * to work out by hand. Tweens finish and are dropped by default, so tests that replay one turn
 * that off first.
 */
#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/scene/FrameLoop.h"
#include "engine/tween/TweenAnimation.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

class Tweening : public test::FreshSceneTest {
protected:
    /// Where the object stands on x after a frame of this length.
    float XAfter(double seconds) {
        FrameLoop::RunFrame(seconds);
        return m_node->Position().x;
    }

    TweenPtr MoveTo(float x, float duration) {
        return Tweens::Move(*m_node, {x, 0, 0}, duration)->SetEase(Ease::Linear);
    }
    Action<> Note(const char* text) {
        return [this, text] { m_calls += text; };
    }

    // The base class is constructed before the members, so the object is created in the scene that
    // the base has set up.
    Handle<Transform> m_node = GameObject::Create()->GetTransform();
    std::string m_calls;
};

TEST(Ease, MatchesTheClassicEquations) {
    const test::FreshScene fresh;
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::Unset, 0.5f, 0.75f},
        {Ease::InSine, 0.5f, 0.29289f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::OutExpo, 0.2f, 0.75f},
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutElastic, 0.15f, 1.35355f},
        {Ease::InBack, 0.5f, -0.08770f},
        {Ease::OutBounce, 0.5f, 0.76563f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::Flash, 0.5f, 0.5f},
        {Ease::Zero, 0, 1},
        {static_cast<Ease>(99), 0.5f, 0.75f},
    };
    // The values follow from the formulas: OutExpo at 0.2 is 1 - 2^-2 = 0.75, OutCirc at 0.4 is
    // sqrt(1 - 0.36) = 0.8, and OutBounce at 0.2 is 7.5625 * 0.04 = 0.3025. Unset and a value
    // outside the enum both give 1 - 0.5 * 0.5 = 0.75.
    for (const auto& [ease, t, expected] : cases) {
        EXPECT_NEAR(Evaluate(ease, t), expected, 1e-4) << EnumName(ease);
    }
}

TEST_F(Tweening, ReadsItsStartAfterTheDelayAndCallsBackInOrder) {
    const TweenPtr tween = MoveTo(20, 1)->SetDelay(1)->SetLoops(2, LoopType::Yoyo);
    tween->OnStart(Note("start "))->OnPlay(Note("play "))->OnStepComplete(Note("step "))->OnComplete(Note("done"));
    XAfter(0.5);
    // Moved during the delay, so the tween has to run from 10 and not from 0. After 1.5 s it is
    // half way to 20, at 15; at 2.25 s it is a quarter into the way back, at 17.5.
    m_node->SetPosition({10, 0, 0});
    EXPECT_FLOAT_EQ(XAfter(1), 15);
    EXPECT_FLOAT_EQ(XAfter(0.75), 17.5f);
    EXPECT_FLOAT_EQ(XAfter(5), 10);
    EXPECT_EQ(m_calls, "start play step step done");

    // The finished tween was killed, so restarting has no effect, and the pointer held here is the
    // last one to it.
    tween->Restart();
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(tween.use_count(), 1);
}

TEST_F(Tweening, WithoutDurationUpdatesOnceAndCompletes) {
    Tweens::Between(1.0f, 2.0f, 0, [this](float value) {
        m_calls += value == 2 ? "end " : "? ";
    })->OnComplete(Note("done"));
    // Both frames together give one update, with the end value 2 and not the start value 1,
    // followed by the completion.
    XAfter(0);
    XAfter(1);
    EXPECT_EQ(m_calls, "end done");
}

TEST_F(Tweening, PlayingBackwardsCompletesAStepAtZero) {
    // Without this the tween would be killed on reaching 10 and could not be played backwards.
    const TweenPtr tween = MoveTo(10, 1)->SetAutoKill(false)->OnStepComplete(Note("step "));
    XAfter(1);
    tween->PlayBackwards();
    EXPECT_FLOAT_EQ(XAfter(0.25), 7.5f);
    EXPECT_EQ(m_calls, "step ");
    EXPECT_FLOAT_EQ(XAfter(2), 0);
    // Resting at 0 does not complete the step again.
    XAfter(1);
    EXPECT_EQ(m_calls, "step step ");
}

TEST_F(Tweening, IsControlledByTargetAndDiesWithItsObject) {
    Time::SetTimeScale(0);
    // The time scale is 0, so only a tween that ignores it moves at all.
    const TweenPtr tween = MoveTo(10, 1)->SetIgnoreTimeScale(true)->OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(XAfter(0.5), 5);
    EXPECT_EQ(Tweens::Pause(m_node), 1);
    EXPECT_FLOAT_EQ(XAfter(0.25), 5);
    DestroyImmediate(m_node->GetGameObject());
    // The frame finds the target gone and ends the tween without calling OnComplete.
    FrameLoop::RunFrame(1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(m_calls, "");
}

TEST_F(Tweening, CallbacksMayKillMakeAndThrow) {
    const test::LogCapture log;
    Tweens::DelayedCall(0, [this] {
        // Kills the move to -100 as well. The new move is made afterwards, so it survives, and so
        // it does when the callback throws.
        Tweens::KillAll();
        MoveTo(4, 1);
        throw Error("broken");
    });
    MoveTo(-100, 1);
    // Still 0: the old move is dead and the new one first advances in the next frame, to half of
    // 4.
    EXPECT_FLOAT_EQ(XAfter(0.5), 0);
    EXPECT_FLOAT_EQ(XAfter(0.5), 2);
    EXPECT_EQ(log.Count("broken"), 1);
}

TEST_F(Tweening, ASequenceChainsStartValuesAndLoops) {
    const SequencePtr sequence = Tweens::NewSequence();
    sequence->Append(MoveTo(10, 1))
        ->AppendInterval(1)
        ->AppendCallback(Note("mid "))
        ->Append(MoveTo(30, 1))
        ->SetLoops(2);
    // One round lasts 1 + 1 + 1 = 3 s. At 1.5 s the interval holds 10; at 2.5 s the second move,
    // which starts from 10, is half way to 30; at 3.5 s the second round is half way from 0 to 10.
    EXPECT_FLOAT_EQ(XAfter(1.5), 10);
    EXPECT_FLOAT_EQ(XAfter(1), 20);
    EXPECT_FLOAT_EQ(XAfter(1), 5);
    EXPECT_FLOAT_EQ(XAfter(9), 30);
    EXPECT_EQ(m_calls, "mid mid ");
    // The moves inside the sequence are gone along with it.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, RotateModesDifferInTheWayTheyTake) {
    // Half of the way from (80, 0, 0) towards (0, 300, 0). Fast takes the short way round y, -60
    // degrees, so half is -30; FastBeyond360 goes the full 300, so half is 150. The adding modes
    // turn by 150 on top of the start, about the world's axes or the object's own.
    const std::pair<RotateMode, Quaternion> halfways[] = {
        {RotateMode::Fast, Quaternion::Euler(40, -30, 0)},
        {RotateMode::FastBeyond360, Quaternion::Euler(40, 150, 0)},
        {RotateMode::WorldAxisAdd, Quaternion::Euler(0, 150, 0) * Quaternion::Euler(80, 0, 0)},
        {RotateMode::LocalAxisAdd, Quaternion::Euler(80, 0, 0) * Quaternion::Euler(0, 150, 0)},
    };
    for (const auto& [mode, expected] : halfways) {
        m_node->SetEulerAngles({80, 0, 0});
        Tweens::Rotate(*m_node, {0, 300, 0}, 2, mode)->SetEase(Ease::Linear)->Goto(1);
        EXPECT_LT(Quaternion::Angle(m_node->Rotation(), expected), 0.2f) << EnumName(mode);
    }
}

TEST_F(Tweening, PathsJumpsAndShakesGoWhereTheyShould) {
    const auto placeAt = [this](const TweenPtr& tween, float time) {
        // The tween was made before this call, but it reads its start only when it begins, so each
        // path sets out from the origin.
        m_node->SetPosition({});
        tween->SetEase(Ease::Linear)->Goto(time);
        return m_node->Position();
    };
    // The path is 1 + 3 = 4 long, so half the time covers a length of 2: one along x and one up.
    EXPECT_EQ(placeAt(Tweens::Path(*m_node, {{1, 0, 0}, {1, 3, 0}}, 4), 2), Vector3(1, 1, 0));
    EXPECT_EQ(placeAt(Tweens::Path(*m_node, {{1, 1, 0}, {2, 0, 0}}, 2, PathType::CatmullRom), 1), Vector3(1, 1, 0));
    EXPECT_EQ(placeAt(Tweens::Path(*m_node, {}, 2), 1), Vector3::Zero());
    // Two jumps in 4 s take 2 s each, so after 1 s the first is at its peak of 3, with a quarter
    // of the 8 covered.
    EXPECT_EQ(placeAt(Tweens::Jump(*m_node, {8, 0, 0}, 3, 2, 4), 1), Vector3(2, 3, 0));
    EXPECT_NE(placeAt(Tweens::ShakePosition(*m_node, 1, Vector3::One()), 0.1f), Vector3::Zero());
    // A shake ends exactly where it began.
    EXPECT_EQ(placeAt(Tweens::ShakePosition(*m_node, 1, Vector3::One()), 1), Vector3::Zero());
}

TEST_F(Tweening, AnAnimationTakesSettingsMadeBeforeItsFirstFrame) {
    const auto group = m_node->GetGameObject()->AddComponent<CanvasGroup>();
    const auto animation = group->GetGameObject()->AddComponent<TweenAnimation>();
    // Set after the component was added, yet still in effect, because the tween is made in the
    // first frame. With `isFrom` the fade climbs from the given value 0 towards the alpha the
    // group had.
    animation->settings = {.kind = TweenSettings::Kind::Fade, .ease = Ease::Linear, .isFrom = true, .autoKill = false};
    animation->onTweenCreated += Note("created ");
    animation->onStepComplete += Note("step ");
    XAfter(0.25);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    XAfter(1);
    animation->Rewind();
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_EQ(m_calls, "created step ");
}

class TweeningFromLua : public test::LuaFixture {};

TEST_F(TweeningFromLua, AnyValueIsATarget) {
    // Any Lua value can be a target, and tables match by identity: another empty table kills
    // nothing. The `true` completes the tween before killing it, so the update sees the end value
    // 8.
    Run(R"(
        local Tweens, key = Engine.Tweens, {}
        local seen
        Tweens.BetweenNumbers(0, 8, 1, function(value) seen = value end):SetTarget(key)
        assert(Tweens.Kill({}) == 0)
        assert(Tweens.Kill(key, true) == 1 and seen == 8)
    )");
}

TEST(TweenAnimationAlone, ActsOnItsOwnTweenAndMakesItAnewFromItsSettings) {
    const test::FreshScene fresh;
    const Handle<GameObject> object = GameObject::Create("Mover");
    const auto make = [&](TweenSettings::Kind kind, Vector3 end) {
        const Handle<TweenAnimation> animation = object->AddComponent<TweenAnimation>();
        animation->settings = {.kind = kind, .duration = 1, .ease = Ease::Linear, .autoKill = false, .endVector = end};
        // The first frame still makes the tween, but it waits until it is told to play.
        animation->autoPlay = false;
        return animation;
    };
    const Handle<TweenAnimation> move = make(TweenSettings::Kind::LocalMove, {4, 0, 0});
    const Handle<TweenAnimation> scale = make(TweenSettings::Kind::Scale, {3, 3, 3});
    EXPECT_EQ(move->GetCreatedTween(), nullptr);
    FrameLoop::RunFrame(0.1);
    ASSERT_NE(move->GetCreatedTween(), nullptr);

    // Both components sit on one object, and only the tween of this one may start; the scale has
    // to stay at 1.
    move->PlayForwardOwn();
    FrameLoop::RunFrame(0.5);
    EXPECT_NEAR(object->GetTransform()->LocalPosition().x, 2, 1e-4f);
    EXPECT_FALSE(scale->GetCreatedTween()->IsPlaying());
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 1, 1e-4f);

    FrameLoop::RunFrame(0.75);
    EXPECT_TRUE(move->GetCreatedTween()->IsComplete());
    move->RestartOwn();
    FrameLoop::RunFrame(0.25);
    EXPECT_NEAR(object->GetTransform()->LocalPosition().x, 1, 1e-4f);

    // The old tween is rewound first, so the new one starts where the old began.
    const TweenPtr old = move->GetCreatedTween();
    move->settings.endVector = {0, 0, 2};
    move->settings.duration = 2;
    // The old tween is killed and the new one takes the changed settings, covering 1 of the 2
    // units on z after 1 s.
    const TweenPtr remade = move->RecreateTween();
    EXPECT_FALSE(old->IsActive());
    EXPECT_EQ(move->GetCreatedTween(), remade);
    EXPECT_NEAR(object->GetTransform()->LocalPosition().x, 0, 1e-4f);
    remade->PlayForward();
    FrameLoop::RunFrame(1);
    EXPECT_NEAR(object->GetTransform()->LocalPosition().z, 1, 1e-4f);
    DestroyImmediate(object);
}

}  // namespace
