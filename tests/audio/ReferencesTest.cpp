/*
 * Posts events, sets states and loads banks through wrapper objects, each holding an engine
 * reference object whose id is computed from its name. The fixture's helpers build the pair, and
 * the tests act on the wrapper, then read the result from the log, from the static fields of the
 * managers or from the sound engine's lists of events and voices. Effects that need time are read
 * only after some frames have run. One case drives the same wrappers from a script, and the last
 * one runs without the fixture to see audio switched off from the start.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/AudioInitSettings.h"
#include "audio/AudioManager.h"
#include "audio/BankManager.h"
#include "audio/EmitterManager.h"
#include "audio/OrvaneRefs.h"
#include "audio/components/AudioEmitter3D.h"
#include "audio/orvane/SoundEngine.h"
#include "engine/scene/FrameLoop.h"
#include "tests/audio/support/AudioFixture.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace GameAudio;
using engine::Handle;
using Orvane::Refs::AudioEventExt;
using Orvane::Refs::StateExt;
using Trigger = Tools::AudioTriggerSource;

class ReferencesTest : public test::AudioFixture {
protected:
    // The id is derived from the name, so a lookup by either finds the same entry.
    template <class Reference>
    Handle<Reference> Named(const std::string& name) {
        auto reference = engine::CreateObject<Reference>();
        reference->objectName = name;
        reference->id = Orvane::IdOf(name);
        return reference;
    }

    // Two calls with one name give two wrappers around two separate reference objects, so sharing
    // a reference takes a copy of the wrapper.
    std::shared_ptr<AudioEventExt> Event(const std::string& name) {
        auto event = std::make_shared<AudioEventExt>();
        event->SetObjectReference(Named<OrvaneEventReference>(name));
        return event;
    }
};

TEST_F(ReferencesTest, EventsAreRoutedByTheirNames) {
    AudioManager::LoadBank("Tones");
    const auto music = Event("Music_Loop");
    music->Post({}, Trigger::Code, false);
    // The first post starts the music and the second one meets it. The count of 1 also shows that
    // the first post logged no such message.
    music->Post({}, Trigger::Code, false);
    EXPECT_EQ(m_log.Count("Music already playing"), 1) << "music plays once";
    music->Stop({}, 0, Trigger::Code, false);
    EXPECT_EQ(AudioManager::_currentPlayingMusic, "Music_Loop") << "music is never stopped through a reference";
    Event("Play_Tone2D")->Post({}, Trigger::Code, true);
    EXPECT_TRUE(m_log.Contains("Name: Play_Tone2D_PC")) << "another sound takes the player's suffix";
    Event("Vo_Hello")->Post({}, Trigger::Code, true);
    EXPECT_TRUE(m_log.Contains("Voice_PostEvent\tName: Vo_Hello\t")) << "a voice keeps its name";
    EXPECT_EQ(AudioEventExt().ToString(), "Empty AudioEventExt");
    // There is no expectation here: the post passes by returning, although the wrapper holds no
    // reference.
    AudioEventExt().Post({}, Trigger::Code, false);
}

TEST_F(ReferencesTest, StatesNeedTheirGroupAndExtendedKeysCompareTheirOptions) {
    auto state = std::make_shared<StateExt>();
    auto value = Named<OrvaneStateReference>("Town");
    state->SetObjectReference(value);
    EXPECT_FALSE(state->IsValid()) << "a state without its group";
    // The wrapper shares the handle, so a group given to the value now makes the state valid
    // without setting the reference again.
    value->GroupReference = Named<OrvaneStateGroupReference>("Area");
    EXPECT_TRUE(state->IsValid());
    EXPECT_EQ(state->Name(), "Area / Town");
    state->SetValue({}, Trigger::Code);
    EXPECT_EQ(AudioManager::GetState("Area"), "Town");
    state->Reset({}, Trigger::Code);
    EXPECT_EQ(AudioManager::GetState("Area"), "None");

    const auto a = Event("Play_Tone2D");
    // The copy keeps the reference of the first wrapper, so the two start equal and differ only in
    // the option changed below.
    auto b = std::make_shared<AudioEventExt>(*a);
    EXPECT_TRUE(a->Equals(b));
    b->FadeOutTime = 1;
    EXPECT_FALSE(a->Equals(b)) << "another fade is another key";
    EventNameExpander expander;
    expander.suffixExtension = EventNameExpander::Suffix::Show;
    EXPECT_EQ(expander.ExtendEventName("Hit"), "Hit_2D");
    // The name already has "_2D" in its middle, so nothing is added; the marker is not looked for
    // at the end alone.
    EXPECT_EQ(expander.ExtendEventName("Hit_2D_Big"), "Hit_2D_Big");
    EXPECT_EQ(expander.ChangePlayModeEvent("Hit_PC"), "Hit_PC");
}

TEST_F(ReferencesTest, ABanksFinishEventsFollowItsFirstLoadOnly) {
    Orvane::Refs::BankExt bank;
    bank.SetObjectReference(Named<OrvaneBankReference>("Tones"));
    bank.LoadFinishEvents = {Event("Play_Tone2D")};
    bank.Load({}, Trigger::LoadBank);
    Frames(2);
    EXPECT_EQ(Orvane::SoundEngine::PlayingEvents().size(), 1u);
    bank.Load({}, Trigger::LoadBank);
    Frames(2);
    // The bound is "at most 1" because the sound of the first load may have ended by now. The load
    // count still rises to 2.
    EXPECT_LE(Orvane::SoundEngine::PlayingEvents().size(), 1u) << "a counted load posts nothing";
    EXPECT_EQ(BankManager::LoadedBankList.at("Tones"), 2);
}

TEST_F(ReferencesTest, AnAwakeDestroyEmitterActsBeforeItIsRegistered) {
    const Handle<engine::GameObject> object = engine::GameObject::Create("Early");
    object->SetActive(false);
    const auto emitter = object->AddComponent<Components::AudioEmitter3D>();
    emitter->SetOn = Components::TriggerCondition::AwakeDestroy;
    // SetOn has to be in place before this activation, which is what makes the emitter act and
    // register.
    object->SetActive(true);
    EXPECT_TRUE(EmitterManager::IsObjectRegistered(object));
    AudioManager::DisableOrvane = true;
    const Handle<engine::GameObject> later = engine::GameObject::Create("Later");
    const auto removed = later->AddComponent<Components::AudioEmitter3D>();
    engine::FrameLoop::RunFrame(1.0 / 60);
    EXPECT_FALSE(removed) << "with audio switched off, audio components remove themselves";
}

TEST_F(ReferencesTest, ScriptsReachTheDirectOperationsOfAnEvent) {
    AudioManager::LoadBank("Tones");
    SetGlobal("reference", Named<OrvaneEventReference>("Play_Tone2D"));
    // Note 72 is twelve semitones above 60, the note that plays unpitched, so its voice has a
    // pitch of 2^(12/12) = 2. The plain post adds a second voice at normal pitch, and its callback
    // counts the ends.
    Run(R"(
        local Refs = Orvane.Refs
        event = Refs.AudioEvent.New()
        event.ObjectReference = reference
        event:PostMIDI(nil, {{byType = Orvane.MIDIEventType.NoteOn, byNote = 72, byVelocity = 127}})
        ends = 0
        event:Post(nil, {value = 1}, function() ends = ends + 1 end)
        groupType = Refs.State.New().OrvaneObjectGroupType
    )");
    EXPECT_EQ(Eval<int>("groupType"), static_cast<int>(OrvaneObjectType::StateGroup));
    Frames(2);
    const auto voices = Orvane::SoundEngine::Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(std::ranges::count(voices, 2.0f, [](const auto& voice) { return voice.settings.pitch; }), 1)
        << "the note an octave above the unpitched one";
    Run("event:StopMIDI()");
    Frames(2);
    EXPECT_EQ(Orvane::SoundEngine::Voices().size(), 1u) << "only the note ends";
    // Twenty more frames let the plain post run out by itself, since StopMIDI left it playing.
    Frames(20);
    EXPECT_EQ(Eval<int>("ends"), 1) << "the post with a flags record heard its end";
}

TEST(AudioSwitchedOff, StartsNothing) {
    const test::FreshScene fresh;
    auto settings = engine::CreateObject<AudioInitSettings>();
    // The switch must be set before Initialize, which reads it and then leaves Initialized false
    // and creates no global emitter.
    settings->DisableOrvane = true;
    AudioInitSettings::SetInstance(settings);
    settings->Initialize(true);
    EXPECT_TRUE(AudioManager::DisableOrvane);
    EXPECT_FALSE(AudioInitSettings::Initialized);
    EXPECT_FALSE(engine::GameObject::Find("Global Audio Emitter"));
    AudioManager::PlaySound("Play_Anything");
}

}  // namespace
