/*
 * Feeds hand-made animation events and state callbacks to the sound components of a character and
 * compares the names that reach the log. An event passes filters on clip weight, audio state and
 * animator state, then its name gets suffixes, and it goes out as a sound, a voice or music. The
 * log is read through Logged, which returns what came since the last look, so the order of the
 * reads matters and a repeated read shows only new entries. Other cases cover the spatial variant,
 * the state behaviour that sets and posts on entry and exit, and legacy clips that get their
 * events added at run time.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/components/AnimationSound.h"
#include "audio/components/SpatialAudio.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/scene/FrameLoop.h"
#include "tests/audio/support/AudioFixture.h"
#include "tests/audio/support/Refs.h"

namespace {

using namespace GameAudio;
using namespace GameAudio::Components;
using engine::AnimationEvent;
using engine::GameObject;
using engine::Handle;
using Strings = std::vector<std::string>;

class AnimationSoundTest : public test::AudioFixture {
protected:
    // The Animator is added first, so it is already on the object when the sound component
    // arrives.
    template <class T = AnimationSound>
    static Handle<T> Character(const char* name = "Hero") {
        const Handle<GameObject> object = GameObject::Create(name);
        object->AddComponent<engine::Animator>();
        return object->AddComponent<T>();
    }

    // The defaults describe an event that passes the filters: full clip weight, no number and
    // plain text. The animator state travels as a hash, so the name must be hashed the same way as
    // the animator does it.
    static AnimationEvent Event(std::string text, int number = 0, float weight = 1, const char* state = "Walk") {
        AnimationEvent event;
        event.stringParameter = std::move(text);
        event.intParameter = number;
        event.animatorClipInfo.weight = weight;
        event.animatorStateInfo.shortNameHash = engine::AnimatorKey(state).Hash();
        return event;
    }
};

TEST_F(AnimationSoundTest, EventsAreFilteredAndNamedAsTheirClipsAndStatesSay) {
    // The number selects an audio state: 0 passes under any, 2 passes under Show but not under
    // None, and 3 passes under Battle. Words after a dot in the text are further conditions, and
    // each may match the audio state or the animator state.
    struct Row {
        const char* text;
        int number;
        float weight;
        AnimationAudioState audio;
        const char* animatorState;
        bool player;
        bool suffixes;
        EventNameExpander::Suffix suffix;
        Strings posted;
    };
    using S = AnimationAudioState;
    using X = EventNameExpander::Suffix;
    // The weight limit includes its bound: 0.49 is dropped and 0.5 is posted. "Cry.Show.Run"
    // matches once by audio state and once by animator state, so it posts twice. The suffixes come
    // in a fixed order, as in "Foot_3D_PC", and one that the name already has is not added again.
    // Player control without the suffix switch gives "Foot_3D" with no "_PC".
    const Row rows[] = {
        {"Foot", 0, 1, S::Battle, "Walk", false, false, X::None, {"Foot"}},
        {"Foot", 0, 0.49f, S::None, "Walk", false, false, X::None, {}},
        {"Foot", 0, 0.5f, S::None, "Walk", false, false, X::None, {"Foot"}},
        {"Foot", 2, 1, S::None, "Walk", false, false, X::None, {}},
        {"Foot", 2, 1, S::Show, "Walk", false, false, X::None, {"Foot"}},
        {"Foot", 3, 1, S::Battle, "Walk", false, false, X::None, {"Foot"}},
        {"Slash.Battle", 0, 1, S::Battle, "Walk", false, false, X::None, {"Slash"}},
        {"Slash.Battle", 0, 1, S::Show, "Walk", false, false, X::None, {}},
        {"Slash.Battle", 2, 1, S::Show, "Battle", false, false, X::None, {"Slash"}},
        {"Cry.Show.Run", 0, 1, S::Show, "Run", false, false, X::None, {"Cry", "Cry"}},
        {"Foot", 0, 1, S::None, "Walk", true, true, X::None, {"Foot_PC"}},
        {"Foot_PC", 0, 1, S::None, "Walk", true, true, X::None, {"Foot_PC"}},
        {"Foot", 0, 1, S::None, "Walk", true, false, X::Model, {"Foot_3D"}},
        {"Foot", 0, 1, S::None, "Walk", true, true, X::Model, {"Foot_3D_PC"}},
        {"Foot_2D", 0, 1, S::None, "Walk", false, false, X::Show, {"Foot_2D"}},
    };
    // One component serves all the rows, so each row must set every switch it depends on, or it
    // would inherit the value of the row before.
    const auto sound = Character();
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " " + std::to_string(row.number) + " " + row.animatorState);
        sound->SetAnimationState(row.audio);
        sound->UnderPlayerControl = row.player;
        sound->UseSuffixExpander = row.suffixes;
        sound->Expander().suffixExtension = row.suffix;
        engine::AnimationEvent event = Event(row.text, row.number, row.weight, row.animatorState);
        event.functionName = "PlaySound";
        // The event finds its method by functionName, so the rows cover the dispatch from the
        // animation side as well as the filter.
        event.SendTo(*sound->GetGameObject());
        EXPECT_EQ(Logged("SFX_PostEvent", "Hero"), row.posted);
    }
}

TEST_F(AnimationSoundTest, VoicesFollowTheLanguageAndStopsKeepOrChangeTheirNames) {
    const auto sound = Character();
    sound->UnderPlayerControl = sound->UseSuffixExpander = true;
    // For a voice the number selects the language instead of the audio state, so 1 passes here and
    // 2 does not. The weight of 0.1 would have silenced a sound.
    sound->PlayVoice(Event("Vo_Hello", 1, 0.1f));
    EXPECT_EQ(Logged("Voice_PostEvent", "Hero"), Strings{"Vo_Hello_PC"}) << "a voice hears no clip weight";
    sound->PlayVoice(Event("Vo_Hello", 2));
    EXPECT_EQ(Logged("Voice_PostEvent", "Hero"), Strings{}) << "2 is English, and the voices are Chinese";
    // A stop takes a bare name and expands it like a post. Without the suffix it would name
    // another event than the one that was posted.
    sound->StopSound("Foot");
    EXPECT_EQ(Logged("SFX_StopEvent", "Hero"), Strings{"Foot_PC"});
    sound->StopMusic("Anything");
    EXPECT_EQ(Logged("Music_StopEvent", "Hero"), Strings{"Global Music Stop"}) << "whatever the event names";
}

TEST_F(AnimationSoundTest, TheSpatialVariantHearsEveryClipAndPostsOnItsObject) {
    const auto sound = Character<SndSpatialAnimationSound>("Spatial");
    // A weight of 0.1 is below the 0.5 that the plain component asks for, yet the variant posts.
    sound->PlaySound(Event("Foot", 0, 0.1f));
    EXPECT_EQ(Logged("SFX_PostEvent", "Spatial"), Strings{"Foot"}) << "without a spatial emitter, on its own object";
    sound->GetGameObject()->AddComponent<SpatialAudioEmitter>();
    // The condition "Battle" is met by the animator state, as no audio state has been set on this
    // component.
    sound->PlaySound(Event("Foot.Battle", 0, 0.2f, "Battle"));
    EXPECT_EQ(Logged("SFX_PostEvent", "Spatial"), Strings{"Foot"});
}

TEST_F(AnimationSoundTest, AnAudioStateSetsAndPostsOnEntryAndStopsAndResetsOnExit) {
    const auto sound = Character();
    // The behaviour is built on the stack and its callbacks are called by hand, so no animator has
    // to change state.
    AudioState state;
    state.EnterStates = {test::StateRef("Area", "Field")};
    state.ExitStates = {test::StateRef("Area", "Town")};
    // The second argument marks an event to be stopped on exit. Play_Once lacks it and is
    // therefore left to run out.
    state.EnterEvents = {test::EventRef("Play_Loop", true, 0.5f), test::EventRef("Play_Once")};
    state.ExitEvents = {test::EventRef("Play_Out")};
    state.m_animationAudioState = AnimationAudioState::Battle;
    state.ResetStateOnExit = true;
    engine::Animator& animator = *sound->GetGameObject()->GetComponent<engine::Animator>();
    state.OnStateEnter(animator, {}, 0);
    EXPECT_EQ(AudioManager::GetState("Area"), "Field");
    EXPECT_EQ(Logged("SFX_PostEvent", "Hero"), (Strings{"Play_Loop", "Play_Once"}));
    EXPECT_EQ(sound->GetAnimationState(), AnimationAudioState::Battle);
    EXPECT_TRUE(m_log.Contains("AudioState_SetValue\tName: Battle\tTrigger: AudioState\tGameObject: Hero"));
    // The script reads the same live component, so the audio state set by the entry must be
    // visible under these field names.
    SetGlobal("sound", sound);
    Run(R"(
        assert(sound._animationAudioState == GameAudio.AnimationAudioState.Battle)
        assert(sound._mainPlayerModeSuffix == "_PC" and sound.animationEventExpander ~= nil)
    )");
    state.OnStateExit(animator, {}, 0);
    EXPECT_EQ(AudioManager::GetState("Area"), "Town");
    EXPECT_EQ(Logged("SFX_StopEvent", "Hero"), Strings{"Play_Loop"}) << "only the events marked to stop";
    EXPECT_EQ(Logged("SFX_PostEvent", "Hero"), Strings{"Play_Out"});
    EXPECT_EQ(sound->GetAnimationState(), AnimationAudioState::None);
    // Disabling stops the marked event again even though the exit has already done so. The stop
    // does not depend on whether the state is still active.
    state.OnDisable();
    EXPECT_EQ(Logged("SFX_StopEvent", "Hero"), Strings{"Play_Loop"});
}

TEST_F(AnimationSoundTest, LegacyClipsGetTheirEventsOnceAndPlayByKind) {
    const auto clip = engine::CreateObject<engine::AnimationClip>();
    // Each object stays inactive until its clip and its event list are filled in, because
    // activation is when the list is turned into clip events.
    const auto make = [&](const char* name) {
        const Handle<GameObject> object = GameObject::Create(name);
        object->SetActive(false);
        object->AddComponent<engine::Animation>()->AddClip(clip, "Open");
        const auto sound = object->AddComponent<LegacyAnimationSound>();
        // A rate of 0 selects the default of 30 frames a second, so frame 15 becomes 15 / 30 = 0.5
        // s.
        sound->FrameRate = 0;
        // The second entry names a clip that the Animation does not hold, and it must leave no
        // event behind.
        sound->AudioEvents = {{.ClipName = "Open", .Frame = 15, .AudioEvent = test::EventRef("Creak")},
                              {.ClipName = "Missing", .Frame = 3, .AudioEvent = test::EventRef("Creak")}};
        object->SetActive(true);
        return sound;
    };
    const auto first = make("Door");
    const auto second = make("Gate");
    engine::FrameLoop::RunFrame(0.02);
    // Both objects share one clip, so the second one finds the event already there. A second copy
    // would play the sound twice at each pass.
    ASSERT_EQ(clip->Events().size(), 1u) << "two sounds of one clip add its event once";
    EXPECT_EQ(clip->Events()[0].functionName, "Play");
    EXPECT_FLOAT_EQ(clip->Events()[0].time, 0.5f) << "15 frames at the default 30";
    first->UnderPlayerControl = true;
    first->Play("Creak");
    EXPECT_EQ(Logged("SFX_PostEvent", "Door"), Strings{"Creak_PC"}) << "whatever the suffix switch says";
    // The kind is read from the name: this one goes out as a voice and keeps its name, although
    // player control is on.
    first->Play("Vo_Hello");
    EXPECT_EQ(Logged("Voice_PostEvent", "Door"), Strings{"Vo_Hello"});
    first->Stop("Creak");
    EXPECT_EQ(Logged("SFX_StopEvent", "Door"), Strings{"Creak_PC"});
    second->Play("Music_Loop");
    EXPECT_EQ(Logged("Music_PostEvent", "Gate"), Strings{"Music_Loop"});
    second->Stop("Music_Whatever");
    EXPECT_EQ(Logged("Music_StopEvent", "Gate"), Strings{"Global Music Stop"});
}

}  // namespace
