/*
 * Drives the sound engine through its public calls, frame by frame at a fixed step, and checks
 * voices, bus gains, result codes and recorded output. Posts take effect at the next RenderAudio,
 * the mixer then moves the sound on by a step, and callbacks wait for DeliverCallbacks, so a test
 * that skips one of these calls sees the stage before it. The fixture starts the engine, loads the
 * Init and Tones banks from a temporary folder and registers three objects; its destructor shuts
 * the engine down, since that state does not belong to the test object.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "audio/orvane/SoundEngine.h"
#include "tests/audio/support/Banks.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/sound/support/Signals.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Orvane;
using engine::SoundMixer;

constexpr double kStep = 1.0 / 60;
constexpr GameObjectID kEmitter = 10;
constexpr GameObjectID kListener = 11;
constexpr GameObjectID kGlobal = 12;

struct Heard {
    int ends = 0;
    int markers = 0;
    std::vector<PlayingID> ids;
};

// Count is a plain function without an object of its own, so it tallies here; the fixture clears
// it before each test.
Heard s_heard;

void Count(CallbackType type, const CallbackInfo& info, const std::any&) {
    if (type == EndOfEvent) {
        ++s_heard.ends;
        s_heard.ids.push_back(info.playingID);
    } else if (type == Marker) {
        ++s_heard.markers;
    }
}

class SoundEngineTest : public test::FreshSceneTest {
protected:
    SoundEngineTest() {
        SoundMixer::SetFixedStep(kStep);
        s_heard = {};
        test::WriteBank(m_installed, "Init", test::InitBank());
        test::WriteBank(m_installed, "Tones", test::ToneBank());
        // Init has to come before LoadBank, which otherwise answers NotInitialized. The bank files
        // are written first, so that the base path already holds them.
        EXPECT_EQ(SoundEngine::Init(), Result::Success);
        SoundEngine::SetBasePath(m_installed.Path());
        BankID id = 0;
        EXPECT_EQ(SoundEngine::LoadBank("Init", id), Result::Success);
        EXPECT_EQ(id, IdOf("Init"));
        EXPECT_EQ(SoundEngine::LoadBank("Tones", id), Result::Success);
        SoundEngine::RegisterGameObj(kGlobal, "Global");
        SoundEngine::AddDefaultListener(kGlobal);
        SoundEngine::RegisterGameObj(kEmitter, "Emitter");
        SoundEngine::RegisterGameObj(kListener, "Listener");
        // With a listener of its own the emitter's 3D sounds pan and fade with distance; through
        // the default listener they would be heard in 2D.
        SoundEngine::SetListeners(kEmitter, std::vector{kListener});
    }

    ~SoundEngineTest() override { SoundEngine::Term(); }

    /// One frame as the client runs it: callbacks, render, then the mixer.
    static void Frame() {
        // Callbacks go first, so an end that comes about in this frame's render or mix is reported
        // in the next frame at the earliest.
        SoundEngine::DeliverCallbacks();
        SoundEngine::RenderAudio();
        SoundMixer::Advance(kStep);
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // Reports a failure when there is not exactly one voice, yet returns an empty VoiceInfo rather
    // than calling front() on an empty list, so that the test can go on.
    static VoiceInfo OnlyVoice() {
        const auto voices = SoundEngine::Voices();
        EXPECT_EQ(voices.size(), 1u);
        return voices.empty() ? VoiceInfo() : voices.front();
    }

    test::TempFolder m_installed;
};

TEST_F(SoundEngineTest, CallsBeforeStartOrAfterTheEndDoNothing) {
    // The fixture's destructor calls Term once more after this, so Term has to bear being called
    // on a stopped engine.
    SoundEngine::Term();
    BankID bank = 0;
    PackageID package = 0;
    EXPECT_EQ(SoundEngine::PostEvent("Play_Tone2D", kEmitter), 0u);
    EXPECT_EQ(SoundEngine::LoadBank("Tones", bank), Result::NotInitialized);
    EXPECT_EQ(SoundEngine::LoadFilePackage("x.pck", package), Result::NotInitialized);
    EXPECT_EQ(SoundEngine::SetState("Area", "Town"), Result::NotInitialized);
    EXPECT_EQ(SoundEngine::RenderAudio(), Result::NotInitialized);
    SoundEngine::StopAll();
    SoundEngine::DeliverCallbacks();
    EXPECT_TRUE(SoundEngine::Voices().empty());
    EXPECT_EQ(ResultName(Result::BankAlreadyLoaded), "BankAlreadyLoaded");
}

TEST_F(SoundEngineTest, PostsAnswerNewIdsAndTakeEffectAtTheRender) {
    EXPECT_EQ(SoundEngine::PostEvent("Play_Nothing", kEmitter), 0u) << "an unknown event";
    const PlayingID first = SoundEngine::PostEvent("Play_Tone2D", kEmitter);
    const PlayingID second = SoundEngine::PostEvent("Play_Tone2D", kEmitter);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    EXPECT_TRUE(SoundEngine::Voices().empty()) << "nothing sounds before the render";
    SoundEngine::RenderAudio();
    EXPECT_EQ(SoundEngine::Voices().size(), 2u);
}

TEST_F(SoundEngineTest, EndOfEventComesOnceForEachPostAndOnlyWhenCallbacksAreDelivered) {
    struct Row {
        const char* how;
        std::function<void(PlayingID)> end;
    };
    const std::vector<Row> rows = {
        {"by itself", [](PlayingID) {}},
        {"stopped", [](PlayingID) { SoundEngine::ExecuteActionOnEvent("Play_Tone2D", ActionOnEvent::Stop, kEmitter); }},
        {"unloaded", [](PlayingID) { SoundEngine::UnloadBank("Tones"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        s_heard = {};
        BankID bank = 0;
        // Answers BankAlreadyLoaded while the fixture's bank is still in; after a row that unloads
        // it, this would bring it back. The result is ignored for that reason.
        SoundEngine::LoadBank("Tones", bank);
        const PlayingID id = SoundEngine::PostEvent("Play_Tone2D", kEmitter, EndOfEvent, &Count);
        SoundEngine::RenderAudio();
        SoundMixer::Advance(kStep);
        row.end(id);
        // Render and mix alone, without DeliverCallbacks: 30 steps are half a second, in which the
        // sound ends but no callback may come through.
        for (int i = 0; i < 30; ++i) {
            SoundEngine::RenderAudio();
            SoundMixer::Advance(kStep);
        }
        EXPECT_EQ(s_heard.ends, 0) << "callbacks wait for their step";
        SoundEngine::DeliverCallbacks();
        // Further frames give a second EndOfEvent the chance to show, which the count of 1 rules
        // out.
        Frames(5);
        EXPECT_EQ(s_heard.ends, 1);
        EXPECT_EQ(s_heard.ids, std::vector{id});
    }
}

TEST_F(SoundEngineTest, AnUnregisteredObjectIsHeardIn2D) {
    // 999 is never registered. The expected gain of 1 on both sides is the plain 2D level, not the
    // square root of 0.5 that a centred 3D sound gets.
    SoundEngine::PostEvent("Play_Tone3D", 999);
    SoundEngine::SetObjectPosition(kListener, {{0, 0, 0}});
    SoundEngine::RenderAudio();
    const VoiceInfo voice = OnlyVoice();
    EXPECT_FLOAT_EQ(voice.settings.gainLeft, 1);
    EXPECT_FLOAT_EQ(voice.settings.gainRight, 1);
}

TEST_F(SoundEngineTest, A3DSoundPansFromTheListenerAndFallsWithDistance) {
    SoundEngine::SetObjectPosition(kListener, {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}});
    struct Row {
        engine::Vector3 at;
        float left;
        float right;
    };
    const float half = std::sqrt(0.5f);
    // The gains fit a fall of 0.025 a unit: 1 - 10 * 0.025 = 0.75 and 1 - 4 * 0.025 = 0.9.
    // Straight ahead, 0.75 is multiplied by the square root of 0.5 for each side. At 25 both are
    // 0, yet the voice stays listed.
    for (const Row& row : {Row{{10, 0, 0}, 0, 0.75f}, Row{{-4, 0, 0}, 0.9f, 0},
                           Row{{0, 0, 10}, 0.75f * half, 0.75f * half}, Row{{25, 0, 0}, 0, 0}}) {
        // The previous row's voice must be gone before the next post, or OnlyVoice would find two.
        SoundEngine::StopAll();
        Frames(2);
        SoundEngine::SetObjectPosition(kEmitter, {row.at});
        SoundEngine::PostEvent("Play_Tone3D", kEmitter);
        SoundEngine::RenderAudio();
        const VoiceInfo voice = OnlyVoice();
        EXPECT_NEAR(voice.settings.gainLeft, row.left, 1e-5) << row.at.x << ", " << row.at.z;
        EXPECT_NEAR(voice.settings.gainRight, row.right, 1e-5) << row.at.x << ", " << row.at.z;
    }
}

TEST_F(SoundEngineTest, ADefaultListenerHearsIn2D) {
    SoundEngine::SetListeners(kEmitter, std::vector{kGlobal});
    // At 25 the emitter's own listener would hear nothing, as in the test above; full gain shows
    // that distance is left out.
    SoundEngine::SetObjectPosition(kEmitter, {{25, 0, 0}});
    SoundEngine::PostEvent("Play_Tone3D", kEmitter);
    SoundEngine::RenderAudio();
    EXPECT_FLOAT_EQ(OnlyVoice().settings.gainLeft, 1);
}

TEST_F(SoundEngineTest, SendsRoomsAndPortalsShapeWhatIsHeard) {
    SoundEngine::SetObjectPosition(kListener, {{0, 0, 0}});
    SoundEngine::SetObjectPosition(kEmitter, {{0, 0, 4}});
    const std::vector<AuxSendValue> sends = {{kInvalidGameObject, IdOf("Reverb_Hall"), 0.5f}};
    SoundEngine::SetGameObjectAuxSendValues(kEmitter, sends);
    SoundEngine::PostEvent("Play_Tone3D", kEmitter);
    SoundEngine::RenderAudio();
    // Kept as the yardstick: the level 4 units away with no rooms set, against which wall and
    // portal are measured. No mixer step follows in this test, so the tone posted above is still
    // the one voice read below.
    const VoiceInfo open = OnlyVoice();
    EXPECT_EQ(open.settings.sends[0].bus, SoundEngine::MixerBus("Reverb_Hall"));
    EXPECT_FLOAT_EQ(open.settings.sends[0].gain, 0.5f);
    EXPECT_GT(open.settings.sendGain, 0);

    constexpr RoomID kHall = 100;
    constexpr RoomID kCellar = 101;
    SoundEngine::SetRoom(kHall, {.wallOcclusion = 1}, "Hall");
    SoundEngine::SetRoom(kCellar, {.wallOcclusion = 1}, "Cellar");
    SoundEngine::RegisterSpatialAudioListener(kListener);
    SoundEngine::SetGameObjectInRoom(kListener, kHall);
    // Listener and emitter now stand in different rooms with no portal, so the wall occlusion
    // applies; the playing voice takes it on at the next render.
    SoundEngine::SetGameObjectInRoom(kEmitter, kCellar);
    SoundEngine::RenderAudio();
    const VoiceInfo walled = OnlyVoice();
    EXPECT_LT(walled.settings.gainLeft, open.settings.gainLeft * 0.5f) << "a wall between the rooms dims it";
    EXPECT_GT(walled.settings.lowPassCutoff, 0) << "and darkens it";

    PortalParams portal;
    // Halfway on the straight line from the listener at z = 0 to the emitter at z = 4, so the way
    // through the opening is no longer than the direct one and the level returns to that of the
    // open scene.
    portal.transform.position = {0, 0, 2};
    portal.enabled = true;
    portal.frontRoom = kHall;
    portal.backRoom = kCellar;
    ASSERT_EQ(SoundEngine::SetRoomPortal(7, portal), Result::Success);
    SoundEngine::RenderAudio();
    EXPECT_NEAR(OnlyVoice().settings.gainLeft, open.settings.gainLeft, 1e-4) << "an open portal lets it through";
    portal.enabled = false;
    SoundEngine::SetRoomPortal(7, portal);
    SoundEngine::RenderAudio();
    EXPECT_NEAR(OnlyVoice().settings.gainLeft, walled.settings.gainLeft, 1e-4);
    portal.frontRoom = portal.backRoom;
    EXPECT_EQ(SoundEngine::SetRoomPortal(8, portal), Result::InvalidParameter);
}

TEST_F(SoundEngineTest, BanksComeFromTheAddedPathFirstAndLoadOnce) {
    test::TempFolder updated;
    test::WriteBank(updated, "Tones", test::ToneBank());
    SoundEngine::AddBasePath(updated.Path());
    // The fixture has loaded Tones from the installed folder already; without the unload the next
    // LoadBank would answer BankAlreadyLoaded and the search order would go untested.
    SoundEngine::UnloadBank("Tones");
    BankID id = 0;
    EXPECT_EQ(SoundEngine::LoadBank("Tones", id), Result::Success);
    EXPECT_EQ(SoundEngine::BankSource("Tones"), updated.Path() + "/Tones.bnk");
    EXPECT_EQ(SoundEngine::LoadBank("Tones", id), Result::BankAlreadyLoaded);
    EXPECT_EQ(SoundEngine::LoadBank("Missing", id), Result::FileNotFound);
    // A name that climbs out of the folder is refused as a parameter, not looked up and reported
    // as not found.
    EXPECT_EQ(SoundEngine::LoadBank("../Tones", id), Result::InvalidParameter);
    // Four bytes break off before the version. ReadBank throws on such a cut, and LoadBank turns
    // that into a result.
    m_installed.Write("Broken.bnk", "OBNK");
    test::LogCapture log;
    EXPECT_EQ(SoundEngine::LoadBank("Broken", id), Result::InvalidFile);
}

TEST_F(SoundEngineTest, ABankWrittenOverInPlaceSaysOnceThatItsSamplesCannotBeRead) {
    // Moved on by a second, as a later write would be told by the file system's clock.
    const std::string path = m_installed.Path() + "/Tones.bnk";
    // The bank was loaded by the fixture, but its samples are read at the first play, after this
    // rewrite.
    test::WriteBank(m_installed, "Tones", test::ToneBank());
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
    const test::LogCapture log;
    for (int play = 0; play < 3; ++play) {
        SoundEngine::PostEvent("Play_Tone2D", kEmitter);
        Frames(2);
    }
    EXPECT_EQ(log.Count("cannot be read"), 1);
    EXPECT_TRUE(SoundEngine::Voices().empty());
}

TEST_F(SoundEngineTest, StatesStartAtNoneAndNamesMustBeKnown) {
    EXPECT_EQ(SoundEngine::StateName("Area"), "None");
    EXPECT_EQ(SoundEngine::SetState("Area", "Town"), Result::Success);
    UniqueID state = 0;
    SoundEngine::GetState("Area", state);
    EXPECT_EQ(state, IdOf("Town"));
    EXPECT_EQ(SoundEngine::SetState("Area", "Moon"), Result::IDNotFound);
    EXPECT_EQ(SoundEngine::SetState("Weather", "Rain"), Result::IDNotFound);
    EXPECT_EQ(SoundEngine::SetRTPCValue("Sound_Volume", 50), Result::Success);
    EXPECT_EQ(SoundEngine::SetRTPCValue("Nothing", 50), Result::IDNotFound);
}

TEST_F(SoundEngineTest, BusActionsAndVolumesSetTheBusGains) {
    SoundEngine::RenderAudio();
    EXPECT_FLOAT_EQ(SoundEngine::BusGain("Sound"), 1);
    // The volume runs up to 100 and the gain is its hundredth part, 25 giving 0.25; the new value
    // reaches the bus at the render.
    SoundEngine::SetRTPCValue("Sound_Volume", 25);
    SoundEngine::RenderAudio();
    EXPECT_FLOAT_EQ(SoundEngine::BusGain("Sound"), 0.25f);
    SoundEngine::SetRTPCValue("Sound_Volume", 300);
    SoundEngine::PostEvent("Music_Off", kGlobal);
    SoundEngine::RenderAudio();
    EXPECT_FLOAT_EQ(SoundEngine::BusGain("Sound"), 1) << "volumes are clamped to 100";
    EXPECT_FLOAT_EQ(SoundEngine::BusGain("Music"), 0);
    // The event lifts its own mute while the background mute is set. The two are kept apart: the
    // bus stays at 0 until both are lifted.
    SoundEngine::PostEvent("Music_On", kGlobal);
    SoundEngine::MuteBackgroundMusic(true);
    SoundEngine::RenderAudio();
    EXPECT_FLOAT_EQ(SoundEngine::BusGain("Music"), 0) << "the background music is silenced for the player's own";
    SoundEngine::MuteBackgroundMusic(false);
    SoundEngine::RenderAudio();
    EXPECT_FLOAT_EQ(SoundEngine::BusGain("Music"), 1);
}

TEST_F(SoundEngineTest, AMusicEventStopsTheOtherMusicAndSuspendHoldsEverything) {
    SoundEngine::PostEvent("Music_Loop", kGlobal);
    Frames(3);
    SoundEngine::PostEvent("Music_Loop", kGlobal);
    Frames(20);
    EXPECT_EQ(SoundEngine::Voices().size(), 1u) << "the second loop stopped the first";
    EXPECT_EQ(SoundEngine::Suspend(), Result::Success);
    EXPECT_EQ(SoundEngine::RenderAudio(), Result::Suspended);
    // The engine has to be woken before the stop can work, as RenderAudio answers Suspended until
    // then and a post takes effect at a render.
    EXPECT_EQ(SoundEngine::WakeupFromSuspend(), Result::Success);
    SoundEngine::PostEvent("Music_Stop", kGlobal);
    Frames(20);
    EXPECT_TRUE(SoundEngine::Voices().empty());
}

TEST_F(SoundEngineTest, ATonesPitchAndSideReachTheOutput) {
    SoundEngine::SetObjectPosition(kListener, {{0, 0, 0}});
    SoundEngine::SetObjectPosition(kEmitter, {{-1, 0, 0}});
    SoundEngine::PostEvent("Play_Tone3D", kEmitter);
    SoundEngine::RenderAudio();
    const auto recording = SoundMixer::Record(0.1);
    // The recording fills as the mixer advances, so the loop has to run the frames itself or it
    // would never end.
    while (!recording->IsDone()) {
        Frame();
    }
    const std::span<const float> left(recording->left);
    // The first 512 samples are left out so that the start of the sound does not weigh on the
    // measured pitch and level.
    EXPECT_NEAR(test::ToneFrequency(left.subspan(512)), 440, 2);
    EXPECT_GT(test::Rms(left.subspan(512)), 0.3);
    EXPECT_LT(test::Rms(std::span<const float>(recording->right).subspan(512)), 0.01);
}

}  // namespace

TEST_F(SoundEngineTest, MidiNotesEndByTheirNoteOffOrByAStop) {
    const UniqueID event = IdOf("Play_Tone2D");
    EXPECT_EQ(SoundEngine::PostMIDIOnEvent(IdOf("Play_Nothing"), kEmitter, {}), Result::IDNotFound);
    const std::vector<MIDIPost> bad = {{static_cast<MIDIEventType>(0xB0), 60, 100}};
    EXPECT_EQ(SoundEngine::PostMIDIOnEvent(event, kEmitter, bad), Result::InvalidParameter);

    const std::vector<MIDIPost> chord = {{MIDIEventType::NoteOn, 72, 127}, {MIDIEventType::NoteOn, 60, 127}};
    ASSERT_EQ(SoundEngine::PostMIDIOnEvent(event, kEmitter, chord), Result::Success);
    SoundEngine::RenderAudio();
    ASSERT_EQ(SoundEngine::Voices().size(), 2u);

    // The octave above ends by its note off (and a note on of velocity 0 ends nothing else); the other note sounds on.
    const std::vector<MIDIPost> release = {{MIDIEventType::NoteOff, 72, 0}, {MIDIEventType::NoteOn, 64, 0}};
    ASSERT_EQ(SoundEngine::PostMIDIOnEvent(event, kEmitter, release), Result::Success);
    Frames(2);
    const VoiceInfo left = OnlyVoice();
    // Note 60 plays the sound at its own pitch, 1. Had the wrong note ended, 72 would be left with
    // 2, an octave up.
    EXPECT_FLOAT_EQ(left.settings.pitch, 1);

    EXPECT_EQ(SoundEngine::StopMIDIOnEvent(event, kEmitter), Result::Success);
    Frames(2);
    EXPECT_TRUE(SoundEngine::Voices().empty());
}

TEST_F(SoundEngineTest, AMidiNoteIsHeardAtItsPitchAndAtItsVelocitysShareOfTheGain) {
    // 660 Hz a fifth lower (note 53) is 440 Hz; velocity 64 of 127 halves the level, near enough.
    const std::vector<MIDIPost> note = {{MIDIEventType::NoteOn, 53, 64}};
    const PlayingID plain = SoundEngine::PostEvent("Play_Tone2D", kEmitter);
    ASSERT_NE(plain, 0u);
    SoundEngine::RenderAudio();
    const auto full = SoundMixer::Record(0.1);
    while (!full->IsDone()) {
        Frame();
    }
    SoundEngine::StopAll();
    Frames(2);
    ASSERT_EQ(SoundEngine::PostMIDIOnEvent(IdOf("Play_Tone2D"), kEmitter, note), Result::Success);
    SoundEngine::RenderAudio();
    const auto midi = SoundMixer::Record(0.1);
    while (!midi->IsDone()) {
        Frame();
    }
    const std::span<const float> fullLeft(full->left);
    const std::span<const float> midiLeft(midi->left);
    EXPECT_NEAR(test::ToneFrequency(fullLeft.subspan(512)), 660, 3);
    // Note 53 is 7 semitones below 60: 2 to the power of -7/12 is about 0.667, so 660 Hz becomes
    // about 440.5 Hz.
    EXPECT_NEAR(test::ToneFrequency(midiLeft.subspan(512)), 660 * std::exp2(-7.0 / 12), 3);
    EXPECT_NEAR(test::Rms(midiLeft.subspan(512)) / test::Rms(fullLeft.subspan(512)), 64.0 / 127, 0.03);
    EXPECT_FLOAT_EQ(OnlyVoice().settings.pitch, std::exp2(-7.0f / 12));

    EXPECT_EQ(SoundEngine::StopMIDIOnEvent(), Result::Success);
    Frames(2);
    EXPECT_TRUE(SoundEngine::Voices().empty());
}

TEST_F(SoundEngineTest, ASettingThatAsksForTheAuthoringToolIsToldItStaysOff) {
    SoundEngine::Term();
    test::LogCapture log;
    InitSettings settings;
    settings.communication = true;
    EXPECT_EQ(SoundEngine::Init(settings), Result::Success);
    EXPECT_TRUE(log.Contains("communication stays off")) << log.Text();
    // The settings answer what was asked for, not what is in effect.
    EXPECT_TRUE(SoundEngine::GetInitSettings().communication);
}
