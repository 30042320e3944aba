/*
 * Runs emitters, effects, collision sounds and the music player against simulated time and checks
 * when, on which object and in what order their events are logged. Objects are built inactive,
 * configured and then activated, so the components start with their final settings. Time moves
 * only through explicit frames, and PostTimes turns the log of each frame into a list of seconds
 * that ExpectTimes compares within a tolerance. The log is read piecewise, so each check covers
 * what happened since the one before.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/EmitterManager.h"
#include "audio/components/EmitterSound.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "tests/audio/support/AudioFixture.h"
#include "tests/audio/support/Refs.h"

namespace {

using namespace GameAudio;
using namespace GameAudio::Components;
using engine::GameObject;
using engine::Handle;
using Strings = std::vector<std::string>;

class EmitterSoundTest : public test::AudioFixture {
protected:
    // The setup must run before the activation, since the component acts on its fields as soon as
    // it is enabled. Fields set later would miss a start that happens in the enable.
    template <class T, class Setup>
    static Handle<T> Make(const char* name, Setup setup) {
        const Handle<GameObject> object = GameObject::Create(name);
        object->SetActive(false);
        const auto component = object->AddComponent<T>();
        setup(*component);
        object->SetActive(true);
        return component;
    }

    /// The seconds, from now, at which each post of the name came, over `seconds` of frames of 0.05 s.
    std::vector<double> PostTimes(double seconds, const char* object) {
        std::vector<double> times;
        // This read throws away the posts made before the call, which would otherwise be counted
        // in the first frame.
        Logged("SFX_PostEvent", object);
        // Adding 0.5 rounds to the nearest frame. A quotient that lands just under a whole number
        // would otherwise lose its last frame in the cast.
        for (int frame = 1; frame <= static_cast<int>(seconds / 0.05 + 0.5); ++frame) {
            engine::FrameLoop::RunFrame(0.05);
            // One entry is added for each post, so two events posted in one frame appear as two
            // equal times.
            times.insert(times.end(), Logged("SFX_PostEvent", object).size(), frame * 0.05);
        }
        return times;
    }
};

void ExpectTimes(const std::vector<double>& times, const std::vector<double>& expected) {
    // ASSERT leaves this helper on a wrong count, which keeps the loop from indexing past the
    // shorter list.
    ASSERT_EQ(times.size(), expected.size());
    for (size_t i = 0; i < times.size(); ++i) {
        // The tolerance is one frame of 0.05 s plus a little for rounding.
        EXPECT_NEAR(times[i], expected[i], 0.051) << i;
    }
}

TEST_F(EmitterSoundTest, APeriodicEmitterPostsAfterItsDelayAndOnceForManyActivations) {
    const auto emitter = Make<EmitterSound>("Brook", [](EmitterSound& sound) {
        sound.AudioEvents = {test::EventRef("Play_Water")};
        sound.PlayMode = EventPlayMode::PeriodTrigger;
        sound.SetOn = TriggerCondition::ManuallyControl;
        sound.InitialDelay = 1;
        // Equal bounds leave no room for chance, so the interval is exactly 2 s.
        sound.MinInterval = sound.MaxInterval = 2;
    });
    emitter->Activate({});
    // This frame uses up 0.05 s of the delay, so the posts come 0.95, 2.95 and 4.95 s after it. A
    // second routine started by the repeated Activate would show as extra entries.
    engine::FrameLoop::RunFrame(0.05);
    emitter->Activate({});
    ExpectTimes(PostTimes(5.5, "Brook"), {0.95, 2.95, 4.95});
    EXPECT_TRUE(emitter->IsPlaying());
    emitter->Deactivate({});
    EXPECT_FALSE(emitter->IsPlaying());
    EXPECT_EQ(Logged("SFX_StopEvent", "Brook"), Strings{"Play_Water"});
    ExpectTimes(PostTimes(3, "Brook"), {});

    // A pooled effect hidden by deactivation and shown again starts afresh.
    emitter->Activate({});
    ExpectTimes(PostTimes(1.5, "Brook"), {1.0});
    emitter->GetGameObject()->SetActive(false);
    engine::FrameLoop::RunFrame(0.05);
    EXPECT_FALSE(emitter->IsPlaying()) << "a routine ended with its object leaves no claim";
    emitter->GetGameObject()->SetActive(true);
    emitter->Activate({});
    ExpectTimes(PostTimes(1.5, "Brook"), {1.0});
}

TEST_F(EmitterSoundTest, MultiPositionEmittersOfOneEventPlayItOnceFromAllOfThem) {
    std::vector<Handle<EmitterSound>> emitters;
    // All three emitters must hold this one event, as it is what brings them together on a shared
    // emitter.
    const auto event = test::EventRef("Play_Crowd");
    for (const char* name : {"A", "B", "C"}) {
        emitters.push_back(Make<EmitterSound>(name, [&](EmitterSound& sound) {
            sound.AudioEvents = {event};
            sound.m_multiPositionType = MultiPositionType::MultiPositionMode;
            sound.SetOn = TriggerCondition::ManuallyControl;
        }));
        // Choosing the multi-position mode also turns off the position updates of the single
        // emitters.
        EXPECT_EQ(emitters.back()->m_updateFrequency, UpdateFrequency::Never);
    }
    for (const auto& emitter : emitters) {
        emitter->Activate({});
    }
    // The post goes out on a shared object named after the event, not on A, B or C.
    EXPECT_EQ(Logged("SFX_PostEvent", "Play_Crowd(MultiPos Emitter)"), Strings{"Play_Crowd"});
    emitters[0]->Deactivate({});
    EXPECT_EQ(Logged("SFX_StopEvent"), Strings{}) << "the others keep it playing";
    EXPECT_TRUE(EmitterManager::GetActualMultiPosEmitter(event));
    emitters[1]->Deactivate({});
    emitters[2]->Deactivate({});
    // The shared emitter goes away with its last member, so a later activation would have to build
    // it anew.
    EXPECT_FALSE(EmitterManager::GetActualMultiPosEmitter(event));
}

TEST_F(EmitterSoundTest, AnEffectSoundPostsAfterItsDelayAndStopsItsMarkedEventsWhenDisabled) {
    const auto effect = Make<EffectSound>("Spark", [](EffectSound& sound) {
        sound.EnableEvents = {test::EventRef("Play_Spark", true), test::EventRef("Play_Flash")};
        sound.DisableEvents = {test::EventRef("Play_Fizzle")};
        sound.DelayTime = 0.3f;
    });
    EXPECT_FALSE(effect->StopOnDestroy);
    effect->UnderPlayerControl = true;
    // Both events wait for the same delay, hence the time 0.3 twice.
    ExpectTimes(PostTimes(0.5, "Spark"), {0.3, 0.3});
    effect->SetEnabled(false);
    EXPECT_EQ(Logged("SFX_StopEvent", "Spark"), Strings{"Play_Spark"}) << "no \"_PC\" without the suffix switch";
    // Disabling also clears player control, so it has to be set again before the next use.
    EXPECT_FALSE(effect->UnderPlayerControl);
    EXPECT_EQ(Logged("SFX_PostEvent", "Spark"), Strings{"Play_Fizzle"});

    const auto instant = Make<EffectSound>("Flare", [](EffectSound& sound) {
        sound.EnableEvents = {test::EventRef("Play_Flare", true)};
        sound.UseSuffixExpander = sound.UnderPlayerControl = true;
    });
    engine::FrameLoop::RunFrame(0.05);
    EXPECT_EQ(Logged("SFX_PostEvent", "Flare"), Strings{"Play_Flare_PC"}) << "a delay of 0 posts in the enable";
    instant->SetEnabled(false);
    EXPECT_EQ(Logged("SFX_StopEvent", "Flare"), Strings{"Play_Flare_PC"});
}

TEST_F(EmitterSoundTest, ACollisionSetsItsSpeedParameterBeforeItsEventsWhenTheTagsMatch) {
    // The parameter is the speed of the impact times the scale: a velocity of (0, -4, 0) has
    // length 4, and 4 * 2.5 gives the 10.000 looked for in the log.
    const auto sound = Make<ColliderSound>("Crate", [](ColliderSound& collider) {
        collider.EnterEvents = {test::EventRef("Play_Thud")};
        collider.CollisionForceRTPC = test::ParameterRef("Sound_Volume");
        collider.ValueScale = 2.5f;
        collider.MatchTags = AudioTags::Ground;
    });
    const Handle<GameObject> floor = GameObject::Create("Floor");
    const auto collider = floor->AddComponent<engine::BoxCollider>();
    engine::Collision collision;
    collision.collider = collider;
    collision.relativeVelocity = {0, -4, 0};
    // The callbacks are called through the interface of the physics, so no simulation has to
    // produce a contact.
    auto& listener = static_cast<engine::ICollisionListener&>(*sound);
    listener.OnCollisionEnter(collision);
    EXPECT_EQ(Logged("RTPC_SetValue"), Strings{}) << "a collider without the tag does nothing";
    EXPECT_EQ(Logged("SFX_PostEvent"), Strings{});
    // The tag belongs on the other object, the one that is hit, and not on the sound.
    floor->AddComponent<AudioTag>()->Tags = AudioTags::Ground;
    listener.OnCollisionEnter(collision);
    const std::string text = m_log.Text();
    const size_t set = text.find("RTPC_SetValue\tName: Sound_Volume");
    // If the parameter was never set, the search starts from npos and finds nothing, so this check
    // fails as well.
    EXPECT_NE(text.find("Set to 10.000", set), std::string::npos);
    EXPECT_LT(set, text.find("SFX_PostEvent\tName: Play_Thud"));
    listener.OnCollisionExit(collision);
    EXPECT_EQ(Logged("SFX_PostEvent", "Crate"), Strings{"Play_Thud"}) << "no exit events, no exit post";
}

TEST_F(EmitterSoundTest, AMusicPlayerIsTheFacadesPlayerUntilItIsDestroyed) {
    const auto player = Make<MusicPlayer>("Jukebox", [](MusicPlayer&) {});
    engine::FrameLoop::RunFrame(0.05);
    EXPECT_EQ(AudioManager::GlobalMusicPlayerGameObj, player->GetGameObject());
    // Disabling is not enough to give up the role; only the destruction below clears it.
    player->SetEnabled(false);
    EXPECT_EQ(AudioManager::GlobalMusicPlayerGameObj, player->GetGameObject());
    engine::DestroyImmediate(player->GetGameObject());
    EXPECT_FALSE(AudioManager::GlobalMusicPlayerGameObj);
}

}  // namespace
