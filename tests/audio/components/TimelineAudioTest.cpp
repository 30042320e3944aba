/*
 * Drives a timeline by hand and checks in the log what its audio clips did. The fixture builds one
 * director with a five-second timeline, one track and two emitter objects; a test adds clips,
 * starts the director and jumps to chosen times. Logged hands out only the matching entries since
 * it was last asked, so asking twice with nothing new in between gives an empty list. The order of
 * the checks therefore matters as much as the order of the jumps.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/EmitterManager.h"
#include "audio/components/TimelineAudio.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/timeline/PlayableDirector.h"
#include "tests/audio/support/AudioFixture.h"
#include "tests/audio/support/Refs.h"

namespace {

using namespace GameAudio;
using namespace GameAudio::Components;
using namespace GameAudio::Timeline;
using engine::GameObject;
using engine::Handle;
using Strings = std::vector<std::string>;

class TimelineAudioTest : public test::AudioFixture {
protected:
    TimelineAudioTest() {
        m_timeline = engine::CreateObject<engine::TimelineAsset>();
        m_track = std::make_shared<OrvaneTimelineTrack>();
        m_timeline->tracks = {m_track};
        m_timeline->durationMode = engine::TimelineAsset::DurationMode::FixedLength;
        m_timeline->fixedDuration = 5;
        m_cut = GameObject::Create("Cut");
        // The object stays inactive while its components are added and filled, so the sound
        // already has its emitter list when it is enabled.
        m_cut->SetActive(false);
        m_director = m_cut->AddComponent<engine::PlayableDirector>();
        // In manual mode the time moves only through At, so a frame run by a test does not advance
        // the clips.
        m_director->timeUpdateMode = engine::DirectorUpdateMode::Manual;
        m_director->playOnAwake = false;
        m_director->SetPlayableAsset(m_timeline);
        m_sound = m_cut->AddComponent<TimelineSound>();
        m_first = GameObject::Create("First");
        m_second = GameObject::Create("Second");
        m_sound->Emitters = {m_first, m_second};
        m_cut->SetActive(true);
    }

    // The track and the caller share the returned asset, so a test can add events after the clip
    // is on the track, but must do so before evaluating a time inside it. The emitter counts from
    // one: 2 is m_second.
    std::shared_ptr<OrvaneTimelineClip> Clip(double start, double duration, int emitter) {
        auto clip = std::make_shared<OrvaneTimelineClip>();
        clip->EmitterIndex = emitter;
        m_track->clips.push_back({.start = start, .duration = duration, .asset = clip});
        return clip;
    }

    void At(double time) {
        m_director->SetTime(time);
        m_director->Evaluate();
    }

    Handle<engine::TimelineAsset> m_timeline;
    std::shared_ptr<OrvaneTimelineTrack> m_track;
    Handle<GameObject> m_cut;
    Handle<engine::PlayableDirector> m_director;
    Handle<TimelineSound> m_sound;
    Handle<GameObject> m_first;
    Handle<GameObject> m_second;
};

TEST_F(TimelineAudioTest, AClipPostsAtItsStartAndStopsAtItsEndButNotAtAPauseInside) {
    // The clip covers 1 to 3 s. The jumps land before it (0.5), inside it (1.5 and 2), after it
    // (3.5) and inside it again (1.2).
    const auto clip = Clip(1, 2, 2);
    clip->StartEvents = {test::EventRef("Play_Wind", true, 0.5f)};
    clip->EndEvents = {test::EventRef("Play_Gust")};
    clip->StartStates = {test::StateRef("Area", "Field", true)};
    clip->EndStates = {test::StateRef("Area", "Town")};
    AudioManager::SetState("Area", "Town");
    m_director->Play();
    At(0.5);
    EXPECT_EQ(Logged("SFX_PostEvent", "Second"), Strings{});
    At(1.5);
    EXPECT_DOUBLE_EQ(clip->StartTime, 1);
    EXPECT_DOUBLE_EQ(clip->EndTime, 3);
    EXPECT_EQ(Logged("SFX_PostEvent", "Second"), Strings{"Play_Wind"});
    EXPECT_EQ(AudioManager::GetState("Area"), "Field");
    m_director->Pause();
    m_director->Play();
    At(2);
    EXPECT_EQ(Logged("SFX_PostEvent", "Second"), Strings{}) << "a pause inside neither stops nor posts again";
    EXPECT_EQ(Logged("SFX_StopEvent", "Second"), Strings{});
    // Discards the state changes logged so far, so that the check below sees only those made at
    // the clip's end.
    Logged("State_SetValue");
    At(3.5);
    EXPECT_EQ(Logged("SFX_StopEvent", "Second"), Strings{"Play_Wind"});
    EXPECT_EQ(Logged("SFX_PostEvent", "Second"), Strings{"Play_Gust"});
    EXPECT_EQ(Logged("State_SetValue"), (Strings{"Area / Town", "Area / Town"})) << "the reset before the end state";
    At(1.2);
    EXPECT_EQ(Logged("SFX_PostEvent", "Second"), Strings{"Play_Wind"}) << "seeking back plays it again";
    m_director->Stop();
    EXPECT_EQ(Logged("SFX_StopEvent", "Second"), Strings{"Play_Wind"}) << "a stop ends a started clip";
}

TEST_F(TimelineAudioTest, TheEmitterIndexCountsFromOneAndFallsBackToTheGlobalEmitter) {
    // With two emitters, 1 is in range while 0 and 3 lie on either side of it. Each clip starts at
    // the second equal to its index and lasts half a second, so each jump below hits exactly one.
    for (const int index : {0, 1, 3}) {
        Clip(index, 0.5, index)->StartEvents = {test::EventRef("Play_" + std::to_string(index))};
    }
    m_director->Play();
    At(0.1);
    At(1.1);
    At(3.1);
    EXPECT_EQ(Logged("SFX_PostEvent", "Global Audio Emitter"), (Strings{"Play_0", "Play_3"}));
    EXPECT_EQ(Logged("SFX_PostEvent", "First"), Strings{"Play_1"});
}

TEST_F(TimelineAudioTest, TheDirectorKeepsItsEmittersRegisteredWhileItLives) {
    m_first->AddComponent<AudioEmitter3D>();
    engine::FrameLoop::RunFrame(0.02);
    EXPECT_TRUE(EmitterManager::IsObjectRegistered(m_cut));
    EXPECT_TRUE(EmitterManager::IsObjectRegistered(m_first));
    EXPECT_TRUE(EmitterManager::IsObjectRegistered(m_second)) << "an emitter is added where there was none";
    // Only the director's object is destroyed. First and Second still exist, so they lose their
    // registration through the sound's teardown and not through their own.
    engine::DestroyImmediate(m_cut);
    EXPECT_FALSE(EmitterManager::IsObjectRegistered(m_first)) << "also one that had its own emitter";
    EXPECT_FALSE(EmitterManager::IsObjectRegistered(m_second));
}

}  // namespace
