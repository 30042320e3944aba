/*
 * Checks how a collider between a listener and an emitter or portal turns into a quieter, duller
 * voice. A component casts rays at intervals, each result sets a target, the current value fades
 * towards it frame by frame, and the sound engine receives that value as obstruction or occlusion.
 * ObstructionTest reads both ends of this path: Value gives the component's side and Occlusion the
 * engine's. PortalObstructionTest builds two rooms on top of it, with a portal between them. Time
 * moves only through Frames, so the frame counts in the tests stand for the wait for a cast plus
 * the length of a fade.
 */
#include <gtest/gtest.h>

#include "audio/ListenerManager.h"
#include "audio/SndEngineHelper.h"
#include "audio/SpatialAudioManager.h"
#include "audio/components/AudioEmitter3D.h"
#include "audio/components/AudioListener3D.h"
#include "audio/components/ObstructionOcclusion.h"
#include "audio/components/SpatialAudio.h"
#include "audio/orvane/SoundEngine.h"
#include "core/Debugger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/sound/SoundMixer.h"
#include "tests/audio/support/AudioFixture.h"

namespace {

using namespace GameAudio;
using namespace GameAudio::Components;
using engine::GameObject;
using engine::Handle;
using Orvane::SoundEngine;
using Tools::SndEngineHelper;

constexpr float kStep = 1.0f / 60;

/// An emitter at the origin and slot 0's listener 10 units along x.
class ObstructionTest : public test::AudioFixture {
protected:
    ObstructionTest() {
        const auto listener = GameObject::Create("Ears");
        listener->GetTransform()->SetPosition({10, 0, 0});
        // Inactive while it is set up, so that FollowCamera is already off when the component
        // starts and the listener keeps its place at x = 10.
        listener->SetActive(false);
        m_listener = listener->AddComponent<AudioListener3D>();
        m_listener->FollowCamera = false;
        listener->SetActive(true);

        const auto emitter = GameObject::Create("Emitter");
        emitter->SetActive(false);
        m_emitter = emitter->AddComponent<AudioEmitter3D>();
        // The listener string and the blocker are both in place before activation; the blocker
        // tracks the listeners that this string names.
        m_emitter->SetListeners("0");
        m_blocker = emitter->AddComponent<EmitterObstructionOcclusion>();
        emitter->SetActive(true);
    }

    // Runs whole frames of a fixed 1/60 s without waiting for real time, so 60 of them are one
    // second of the game's clock on any machine.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::FrameLoop::RunFrame(kStep);
        }
    }

    // One unit thick around x = 5, it fills x from 4.5 to 5.5 and so cuts the line from the
    // emitter at 0 to the listener at 10. The handle lets a test remove it again.
    static Handle<GameObject> Wall() {
        const auto wall = GameObject::Create("Wall");
        wall->GetTransform()->SetPosition({5, 0, 0});
        wall->AddComponent<engine::BoxCollider>()->SetSize({1, 10, 10});
        return wall;
    }

    /// The occlusion that the sound engine holds for the emitter towards slot 0.
    float Occlusion() const {
        const Orvane::ObjectInfo* info = SoundEngine::FindObject(SndEngineHelper::IdOf(m_emitter->GetGameObject()));
        const Orvane::GameObjectID slot = SndEngineHelper::IdOf(ListenerManager::_listenerMappings.at(0).SlotObject);
        // An unknown object and a missing entry for the slot both read as 0, the same as a clear
        // path.
        if (!info || !info->obstructionOcclusion.contains(slot)) {
            return 0;
        }
        EXPECT_EQ(info->obstructionOcclusion.at(slot).first, 0) << "no obstruction without spatial audio";
        return info->obstructionOcclusion.at(slot).second;
    }

    // Returns -1 when no listener is tracked, which keeps that case apart from a tracked listener
    // with a clear path, at 0. It reads the first entry alone, so it suits tests with one
    // listener.
    float Value() const { return m_blocker->Values().empty() ? -1 : m_blocker->Values().front().second.CurrentValue; }

    Handle<AudioListener3D> m_listener;
    Handle<AudioEmitter3D> m_emitter;
    Handle<EmitterObstructionOcclusion> m_blocker;
};

TEST_F(ObstructionTest, AWallOccludesWithinAnIntervalAndAFadeAndClearsWhenItGoes) {
    Frames(2);
    ASSERT_EQ(m_blocker->Values().size(), 1u);
    EXPECT_EQ(m_blocker->Values().front().first, m_listener);
    const auto wall = Wall();
    // Within one interval the cast sees the wall; then the value rises by a frame's step over 0.5 s.
    int frame = 0;
    // Stops on the first frame that moves the value, wherever in its interval the blocker started.
    // An untracked listener's -1 would also end the loop, and the check of the first step below
    // would then fail.
    for (; frame < 61 && Value() == 0; ++frame) {
        Frames(1);
    }
    ASSERT_LT(frame, 61);
    // One step is (1/60) / 0.5 = 1/30, about 0.033. With 29 more frames that makes 30 steps, which
    // is exactly the way from 0 to 1.
    EXPECT_NEAR(Value(), kStep / 0.5f, 1e-5);
    Frames(29);
    EXPECT_FLOAT_EQ(Value(), 1);
    EXPECT_FLOAT_EQ(Occlusion(), 1);

    engine::DestroyImmediate(wall);
    // Up to 61 frames until a cast finds the wall gone, then 30 for the fade from 1 back to 0.
    Frames(61 + 30);
    EXPECT_FLOAT_EQ(Value(), 0);
    EXPECT_FLOAT_EQ(Occlusion(), 0);
}

TEST_F(ObstructionTest, TheSoundEngineDimsAndDullsAnOccludedEmittersVoice) {
    Orvane::BankData bank;
    Orvane::BankSound hum{"Hum", test::Tone(440, 1)};
    hum.loop = true;
    hum.is3D = true;
    // The curve is flat at 1 out to 50 units, so the 10 units to the listener cost no gain and a
    // change in the voice comes from the occlusion.
    hum.curve = {{0, 1}, {50, 1}};
    hum.maxRadius = 50;
    bank.sounds = {hum};
    bank.events = {{"Play_Hum", {{Orvane::ActionType::Play, "Hum"}}}};
    m_data.Write(BankFolder() + "/Hum.bnk", Orvane::BankFormat::WriteBank(bank));
    Orvane::BankID id = 0;
    ASSERT_EQ(SoundEngine::LoadBank("Hum", id), Orvane::Result::Success);
    SoundEngine::PostEvent("Play_Hum", SndEngineHelper::IdOf(m_emitter->GetGameObject()));
    Frames(3);
    // Copies the settings of the one voice expected. With no voice it returns defaults, so the
    // test fails on its checks and doesn't read from an empty list.
    const auto heard = [] {
        const auto voices = SoundEngine::Voices();
        EXPECT_EQ(voices.size(), 1u);
        return voices.empty() ? engine::VoiceSettings() : voices.front().settings;
    };
    const engine::VoiceSettings open = heard();
    ASSERT_GT(open.gainLeft + open.gainRight, 0.5f);
    EXPECT_EQ(open.lowPassCutoff, 0);

    const auto wall = Wall();
    // 60 frames for a cast to come round and 31 for the fade, which takes 30.
    Frames(60 + 31);
    const engine::VoiceSettings blocked = heard();
    // A full occlusion leaves a fifth of the dry gain and a low-pass at 1 kHz.
    EXPECT_NEAR(blocked.gainLeft, open.gainLeft * 0.2f, 1e-3);
    EXPECT_NEAR(blocked.gainRight, open.gainRight * 0.2f, 1e-3);
    EXPECT_NEAR(blocked.lowPassCutoff, 1000, 1);

    engine::DestroyImmediate(wall);
    Frames(60 + 31);
    const engine::VoiceSettings cleared = heard();
    EXPECT_NEAR(cleared.gainLeft, open.gainLeft, 1e-4);
    EXPECT_EQ(cleared.lowPassCutoff, 0);
}

TEST_F(ObstructionTest, UnderSpatialAudioTheWallObstructsTowardsTheSpatialListener) {
    const auto spatial = m_listener->GetGameObject()->AddComponent<SpatialAudioListener>();
    SpatialAudioManager::SpatialAudioEnabled = true;
    // Counts a room without building one, because spatial audio has to be active here while the
    // scene stays as simple as in the other tests.
    SpatialAudioManager::_roomCount = 1;
    ASSERT_TRUE(SpatialAudioManager::IsSpatialAudioActive());
    Wall();
    Frames(60 + 31);
    ASSERT_EQ(m_blocker->Values().size(), 1u);
    EXPECT_EQ(m_blocker->Values().front().first, m_listener);
    const Orvane::ObjectInfo* info = SoundEngine::FindObject(SndEngineHelper::IdOf(m_emitter->GetGameObject()));
    ASSERT_NE(info, nullptr);
    // The pair holds obstruction first and occlusion second. The same wall that gives an occlusion
    // of 1 without spatial audio gives an obstruction of 1 here.
    EXPECT_EQ(info->emitterObstructionOcclusion, (std::pair<float, float>{1, 0}));
    EXPECT_EQ(Occlusion(), 0) << "nothing towards the slot";
    // The count is static and was raised by hand, so no room's removal would lower it before the
    // next test.
    SpatialAudioManager::_roomCount = 0;
    EXPECT_TRUE(spatial);
}

TEST_F(ObstructionTest, BeyondTheMostDistanceTheValueHolds) {
    // Half the 10 units between emitter and listener, so the wall at 5 has no effect even over two
    // seconds of frames.
    m_blocker->MaxDistance = 5;
    Wall();
    Frames(120);
    EXPECT_EQ(Value(), 0);
    EXPECT_EQ(Occlusion(), 0);
}

/// Counts the client log's error lines.
struct ErrorLines : ILogger {
    void Log(std::string_view message, std::string_view, engine::LogType type) override {
        count += type == engine::LogType::Error && message == "ObstructionOcclusionValue Update fadeTime == 0" ? 1 : 0;
    }
    int count = 0;
};

TEST_F(ObstructionTest, AFadeTimeOfNoneLogsEachFrameAndNeverMoves) {
    const auto lines = std::make_shared<ErrorLines>();
    Debugger::UseLog = false;
    Debugger::ForceUseError = false;
    Debugger::SetLogger(lines);
    // A fade time of zero doesn't mean an instant jump: the value stays where it is and an error
    // is logged.
    m_blocker->FadeTime = 0;
    Wall();
    // If the wall is first seen as late as frame 61, frames 61 to 90 still give 30 errors, one
    // more than the test asks for.
    Frames(90);
    EXPECT_EQ(Value(), 0);
    // Every frame from the first cast that sees the wall, within the first second.
    EXPECT_GE(lines->count, 29);
    Debugger::SetLogger(nullptr);
}

TEST_F(ObstructionTest, AListenerDroppedFromTheStringIsTrackedAgainFromNothing) {
    Wall();
    // More than the 61 frames for a cast and 30 for the fade, so the value stands at its full 1
    // before the listener is dropped.
    Frames(100);
    EXPECT_FLOAT_EQ(Value(), 1);
    m_emitter->SetListeners("");
    Frames(1);
    EXPECT_TRUE(m_blocker->Values().empty());
    // A script's write is seen as well.
    SetGlobal("emitter", m_emitter);
    Run("emitter.Listeners = '0'");
    Frames(1);
    ASSERT_EQ(m_blocker->Values().size(), 1u);
    // A new entry starts at 0, and even a cast in this very frame could raise it by just 1/30. An
    // entry kept from before would still read 1.
    EXPECT_LT(Value(), 0.1f);
}

TEST_F(ObstructionTest, ScriptsSeeThePhaseTheEmitterAndApplyAValue) {
    Frames(1);
    SetGlobal("blocker", m_blocker);
    SetGlobal("emitter", m_emitter);
    SetGlobal("ears", m_listener);
    // The timestamp either grows by one frame or, once the interval is reached, falls back below
    // its earlier value. The script accepts both because the starting phase isn't fixed.
    Run(R"(
        assert(blocker._emitter == emitter)
        local before = blocker._updateTimeStamp
        assert(before >= 0 and before <= blocker.UpdateInterval + 1 / 60)
        blocker:CastRays()
        assert(math.abs(blocker._updateTimeStamp - before - 1 / 60) < 1e-5 or blocker._updateTimeStamp < before)
        blocker:UpdateObstructionOcclusionValuesForListeners()
        blocker:SetObstructionOcclusion(ears, {CurrentValue = 0.25, TargetValue = 1})
    )");
    // The engine gets CurrentValue, 0.25, and not the TargetValue of 1 that came with it.
    EXPECT_FLOAT_EQ(Occlusion(), 0.25f);
    ASSERT_EQ(m_blocker->Values().size(), 1u);
}

TEST_F(ObstructionTest, ABlockerWhoseEmitterEndsStandsStill) {
    Frames(2);
    Wall();
    for (int frame = 0; frame < 61 && Value() == 0; ++frame) {
        Frames(1);
    }
    ASSERT_GT(Value(), 0);
    // Removes the emitter component alone, in the middle of a fade; its object and the blocker
    // live on. Five more steps of 1/30 would have raised the value by about 0.17, so a blocker
    // still running would show.
    engine::DestroyImmediate(m_emitter);
    const float left = Value();
    Frames(5);
    EXPECT_EQ(Value(), left);
}

// The first component has no AudioEmitter3D beside it, and the second has no spatial listener in
// the scene to track. Both stay empty although a wall stands there and there is time for a cast.
TEST_F(ObstructionTest, WithoutItsEmitterOrASpatialListenerNothingIsTracked) {
    const auto lone = GameObject::Create("Lone")->AddComponent<EmitterObstructionOcclusion>();
    const auto portal = GameObject::Create("Portal")->AddComponent<AudioRoomConnectorObstruction>();
    Wall();
    Frames(100);
    EXPECT_TRUE(lone->Values().empty());
    EXPECT_TRUE(portal->Values().empty());
}

TEST_F(ObstructionTest, TheDistanceSwitchBlocksNearerThanFifteen) {
    const auto object = GameObject::Create("Spatial");
    const auto near = object->AddComponent<SndEmitterObstructionOcclusion>();
    const Orvane::GameObjectID self = SndEngineHelper::IdOf(object);
    const Orvane::GameObjectID slot = SndEngineHelper::IdOf(ListenerManager::GetDefaultListener());
    // Registered by hand, as the object has no emitter component to do it, and the lookups below
    // need the engine to know it.
    SoundEngine::RegisterGameObj(self, "Spatial");
    struct Row {
        float x;
        std::pair<float, float> expected;
    };
    // With the listener at x = 10 the distances are 14, 15 and 14.5. Exactly 15 already counts as
    // clear, and the last row shows that the obstruction comes back after it was lifted.
    for (const Row row : {Row{-4, {1, 0}}, Row{-5, {0, 0}}, Row{-4.5f, {1, 0}}}) {
        SCOPED_TRACE(row.x);
        object->GetTransform()->SetPosition({row.x, 0, 0});
        Frames(1);
        EXPECT_EQ(SoundEngine::FindObject(self)->obstructionOcclusion.at(slot), row.expected);
    }
    EXPECT_TRUE(m_log.Contains("14  10"));
    EXPECT_TRUE(m_log.Contains("14.5  10"));
    EXPECT_TRUE(near);
}

}  // namespace

namespace {

/// Two rooms along x joined by an open portal: the listener in the west one, the hum in the east one.
class PortalObstructionTest : public ObstructionTest {
protected:
    static constexpr int kWallLayer = 8;

    PortalObstructionTest() {
        SpatialAudioManager::SpatialAudioEnabled = true;
        // The portal's value alone, without the emitter's own towards the listener.
        m_blocker->SetEnabled(false);
        // Each room is 10 wide, so the west one spans x from -10 to 0 and the east one from 0 to
        // 10. They meet at x = 0, where the portal stands.
        const auto west = Room("West", -5);
        const auto east = Room("East", 5);
        const auto portal = GameObject::Create("Portal");
        portal->GetTransform()->SetPosition({0, 0, 40});
        // A quarter turn about y lays the box's thin z side along x, so the 4 by 4 opening faces
        // both rooms.
        portal->GetTransform()->SetEulerAngles({0, 90, 0});
        portal->SetActive(false);
        const auto box = portal->AddComponent<engine::BoxCollider>();
        box->SetTrigger(true);
        box->SetSize({4, 4, 1});
        // The rooms, like the mask below, are set before the portal is activated.
        portal->AddComponent<AudioRoomConnector>()->Rooms = {west, east};
        m_portal = portal->AddComponent<AudioRoomConnectorObstruction>();
        // Only walls obstruct: the rooms and the portal are triggers on the default layer.
        m_portal->LayerMask = 1 << kWallLayer;
        portal->SetActive(true);
        // Placed in their rooms once the rooms exist.
        m_listener->GetTransform()->SetPosition({-6, 0, 40});
        m_listener->GetGameObject()->AddComponent<SpatialAudioListener>();
        m_emitter->GetTransform()->SetPosition({6, 0, 40});
        m_emitter->GetGameObject()->AddComponent<SpatialAudioEmitter>();
    }

    static Handle<AudioRoom> Room(const char* name, float x) {
        const auto object = GameObject::Create(name);
        object->GetTransform()->SetPosition({x, 0, 40});
        object->SetActive(false);
        const auto box = object->AddComponent<engine::BoxCollider>();
        box->SetTrigger(true);
        box->SetSize({10, 10, 10});
        const auto room = object->AddComponent<AudioRoom>();
        object->SetActive(true);
        return room;
    }

    static engine::VoiceSettings Heard() {
        const auto voices = SoundEngine::Voices();
        EXPECT_EQ(voices.size(), 1u);
        return voices.empty() ? engine::VoiceSettings() : voices.front().settings;
    }

    Handle<AudioRoomConnectorObstruction> m_portal;
};

TEST_F(PortalObstructionTest, AWallBetweenThePortalAndTheListenerDimsWhatComesThrough) {
    Orvane::BankData bank;
    Orvane::BankSound hum{"Hum", test::Tone(440, 1)};
    hum.loop = true;
    hum.is3D = true;
    hum.curve = {{0, 1}, {50, 1}};
    hum.maxRadius = 50;
    bank.sounds = {hum};
    bank.events = {{"Play_Hum", {{Orvane::ActionType::Play, "Hum"}}}};
    m_data.Write(BankFolder() + "/Hum.bnk", Orvane::BankFormat::WriteBank(bank));
    Orvane::BankID id = 0;
    ASSERT_EQ(SoundEngine::LoadBank("Hum", id), Orvane::Result::Success);
    Frames(1);
    // Placed where they stand, now that physics knows the rooms.
    m_listener->GetGameObject()->GetComponent<SpatialAudioListener>()->SetObjectInRoom();
    m_emitter->GetGameObject()->GetComponent<SpatialAudioEmitter>()->SetObjectInRoom();
    const auto roomOf = [](const Handle<GameObject>& object) {
        return SoundEngine::FindObject(SndEngineHelper::IdOf(object))->room;
    };
    // Different rooms force the sound through the portal; in one shared room the portal's
    // obstruction would have nothing to act on.
    ASSERT_NE(roomOf(m_listener->GetGameObject()), roomOf(m_emitter->GetGameObject()));
    ASSERT_NE(roomOf(m_emitter->GetGameObject()), Orvane::kInvalidRoom);
    ASSERT_TRUE(SpatialAudioManager::IsSpatialAudioActive());
    SoundEngine::PostEvent("Play_Hum", SndEngineHelper::IdOf(m_emitter->GetGameObject()));
    // Long enough for a cast and a full fade, so the 0 checked below is the result of a clear path
    // and not of a cast still to come.
    Frames(60 + 31);
    const engine::VoiceSettings open = Heard();
    ASSERT_GT(open.gainLeft + open.gainRight, 0.1f);
    EXPECT_EQ(open.lowPassCutoff, 0) << "heard through the open portal";
    ASSERT_EQ(m_portal->Values().size(), 1u) << "it tracks the spatial listener";
    EXPECT_EQ(m_portal->Values().front().second.CurrentValue, 0);

    const auto wall = GameObject::Create("Wall");
    // The portal's mask holds the bit of this layer alone, so a wall left on the default layer
    // would go unseen.
    wall->SetLayer(kWallLayer);
    // Fills x from -3.5 to -2.5, between the listener at -6 and the portal at 0. The emitter's
    // side of the portal stays open.
    wall->GetTransform()->SetPosition({-3, 0, 40});
    wall->AddComponent<engine::BoxCollider>()->SetSize({1, 10, 10});
    Frames(60 + 31);
    EXPECT_EQ(m_portal->Values().front().second.CurrentValue, 1);
    const engine::VoiceSettings blocked = Heard();
    // A full obstruction of the portal leaves a fifth of the dry gain and a low-pass at 1 kHz.
    EXPECT_NEAR(blocked.gainLeft, open.gainLeft * 0.2f, 1e-3);
    EXPECT_NEAR(blocked.gainRight, open.gainRight * 0.2f, 1e-3);
    EXPECT_NEAR(blocked.lowPassCutoff, 1000, 1);

    engine::DestroyImmediate(wall);
    Frames(60 + 31);
    EXPECT_NEAR(Heard().gainRight, open.gainRight, 1e-4);
    EXPECT_EQ(Heard().lowPassCutoff, 0);
}

}  // namespace
