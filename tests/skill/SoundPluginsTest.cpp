/*
 * Covers the plug-ins that make a skill audible. The first fixture plays an engine clip as
 * one-shot objects in the scene and finds them by name. The second runs an action group on the
 * started audio framework and reads the posted and stopped events back from its log. Between them
 * the tests settle on which frame a sound starts, which object emits it, when it is stopped, and
 * how the event name changes for the player's own character.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/GlobalAudioEmitter.h"
#include "audio/components/AnimationSound.h"
#include "audio/components/AudioEmitter3D.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioSource.h"
#include "skill/plugins/ComplexEffectsPlugin.h"
#include "skill/plugins/sound/AudioSourcePlugin.h"
#include "skill/plugins/sound/OrvaneAudioPlugin.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"
#include "tests/audio/support/AudioFixture.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/skill/support/PluginTrack.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Plugin;
using GameAudio::Components::AnimationSound;
using GameAudio::Components::AudioEmitter3D;
using Strings = std::vector<std::string>;

namespace {

class Clips : public test::PluginTrack {
protected:
    Clips() {
        // 4800 samples at 48000 a second make a clip of a tenth of a second.
        clip = AudioClip::Create("Ping", 4800, 1, 48000, false);
        caster->GetTransform()->SetPosition({2, 0, 5});
    }
    ~Clips() override {
        // One-shots outlive their plug-in until their clip ends.
        for (const Handle<AudioSource>& shot : Shots()) {
            DestroyImmediate(shot->GetGameObject());
        }
        DestroyImmediate(clip.Get());
    }

    /// The one-shot objects alive now.
    static std::vector<Handle<AudioSource>> Shots() {
        std::vector<Handle<AudioSource>> shots;
        // Find gives one object for a name, so each shot is renamed once it is noted; otherwise
        // the loop would meet the same one for ever. The names are put back afterwards so that the
        // next call finds the shots again.
        while (const Handle<GameObject> shot = GameObject::Find("One shot audio")) {
            shots.push_back(shot->GetComponent<AudioSource>());
            shot->SetName("Heard");
        }
        for (const Handle<AudioSource>& shot : shots) {
            shot->GetGameObject()->SetName("One shot audio");
        }
        return shots;
    }

    Handle<AudioClip> clip;
};

TEST_F(Clips, PlayOnceOnEachEventFrameAfterTheFirstBesideTheirTarget) {
    // Event frames count from the start of the track: 3 + 6 is frame 9.
    const auto plugin = Use<AudioSourcePlugin>(3, 20, {0, 6});
    plugin->m_clip = clip;
    plugin->m_volume = 0.4f;
    plugin->m_position = {0, 1.5f, -1};
    Step(0, 8);
    EXPECT_TRUE(Shots().empty()) << "event frame 0 plays nothing, and 6 is world frame 9";
    Step(9, 9);
    const std::vector<Handle<AudioSource>> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->clip, clip);
    EXPECT_FLOAT_EQ(shots[0]->volume, 0.4f);
    EXPECT_FLOAT_EQ(shots[0]->spatialBlend, 1);
    EXPECT_TRUE(shots[0]->IsPlaying());
    // The caster stands at (2, 0, 5), and the offset (0, 1.5, -1) is added to that.
    EXPECT_EQ(shots[0]->GetTransform()->Position(), Vector3(2, 1.5f, 4));
    Step(10, 20);
    EXPECT_LE(Shots().size(), 1u) << "no second shot: the first plays on or is gone";
    // The opposite way round, from a world position to an offset: (3, 3, 3) less (2, 0, 5) is (1,
    // 3, -2).
    EXPECT_EQ(plugin->GetEffectsPositonTarget({3, 3, 3}), Vector3(1, 3, -2));
}

TEST_F(Clips, WithoutAClipNothingPlaysAndAResetForgetsTheClip) {
    const auto silent = Use<AudioSourcePlugin>(0, 10, {2});
    Step(0, 4);
    EXPECT_TRUE(Shots().empty());
    silent->m_clip = clip;
    // Set by hand so that the reset has something to clear.
    silent->isFirstFrame = true;
    silent->OnReset();
    EXPECT_FALSE(silent->m_clip);
    EXPECT_FALSE(silent->isFirstFrame);
}

/// An action group on the started audio framework, stepped by hand, with a caster ("Caster") and an enemy.
class Orvane : public test::AudioFixture {
protected:
    Orvane() {
        caster = GameObject::Create("Caster");
        group.m_TimeGroupIndex = 2000;
        group.SetOneselfGameObject(caster);
    }
    ~Orvane() override {
        // The group ends before its tracks are reset and before the caster goes, since the
        // plug-ins may have an emitter on it. The last frame carries out removals that wait for
        // the end of a frame.
        group.OnDestroy();
        for (const auto& track : group.m_timeLineList) {
            track->OnReset();
        }
        DestroyImmediate(caster.Get());
        FrameLoop::RunFrame(1.0 / 30);
    }

    // Each call makes a track of its own with one plug-in on it. Options are set on the returned
    // plug-in before the first step.
    template <class T>
    std::shared_ptr<T> Use(int start, int end) {
        auto track = std::make_shared<Framework::TimeData>();
        track->m_startFrame = start;
        track->m_endFrame = end;
        auto plugin = std::make_shared<T>();
        // The number of tracks so far makes the index unique within the group: plugin-0, then
        // plugin-1.
        plugin->SetPlauingIndex("plugin-" + std::to_string(group.m_timeLineList.size()));
        track->AddPlugin(plugin);
        group.AddTimeData(track);
        return plugin;
    }

    std::shared_ptr<OrvaneAudioPlugin> Sound(int start, int end, const char* event) {
        auto plugin = Use<OrvaneAudioPlugin>(start, end);
        plugin->EventName = event;
        return plugin;
    }

    // Both ends are included. The scene runs its frame before the group is updated, and the
    // group's time is the frame over 30, so frame 30 is 1 s.
    void Step(int from, int to) {
        for (int frame = from; frame <= to; ++frame) {
            FrameLoop::RunFrame(1.0 / 30);
            group.TimeLineUpdate(frame, static_cast<float>(frame) / 30);
        }
    }

    Framework::TimeGroup group;
    Handle<GameObject> caster;
};

TEST_F(Orvane, ThePlayersOwnCharacterPostsThePCVariantAndOthersDoNot) {
    const auto sound = caster->AddComponent<AnimationSound>();
    sound->UnderPlayerControl = true;
    const auto plugin = Sound(2, 10, "Play_Swing");
    plugin->IsUpdatePosition = true;
    Step(0, 1);
    EXPECT_EQ(plugin->EventName, "Play_Swing_PC") << "adjusted in place at frame 0";
    EXPECT_EQ(plugin->state, 1);
    EXPECT_EQ(Logged("SFX_PostEvent", "Caster"), Strings{}) << "before the start frame";
    Step(2, 10);
    // Reading the log also takes the entries out: the checks further down expect just the newest
    // post, not this one again.
    EXPECT_EQ(Logged("SFX_PostEvent", "Caster"), Strings{"Play_Swing_PC"});
    EXPECT_FALSE(plugin->needDestroyAkObj) << "the animation sound is the caster's emitter already";
    EXPECT_EQ(Logged("SFX_StopEvent", "Caster"), Strings{}) << "no stop was asked for";

    // Pooled and used again for another character, the server saying so: the suffix goes.
    plugin->OnDestroy();
    plugin->OnReset();
    // The component still says that the player is in control, and the name kept its suffix through
    // the reset. The server's 0.0 outweighs both, and its 1.0 further down puts the suffix back.
    group.SetServerData(ServerDataKey::FROM_MAIN_CHARACTER, 0.0);
    Step(0, 2);
    EXPECT_EQ(Logged("SFX_PostEvent", "Caster"), Strings{"Play_Swing"});
    plugin->OnDestroy();
    plugin->OnReset();
    group.SetServerData(ServerDataKey::FROM_MAIN_CHARACTER, 1.0);
    Step(0, 2);
    EXPECT_EQ(Logged("SFX_PostEvent", "Caster"), Strings{"Play_Swing_PC"}) << "the server's word over the component's";
}

TEST_F(Orvane, AnAddedEmitterStopsOnceAtTheRegionEndAndLeavesWithTheSkill) {
    const auto plugin = Sound(1, 6, "Play_Swing");
    // Following the position needs an emitter on the caster, which has none, so the plug-in adds
    // one and must remember to remove it.
    plugin->IsUpdatePosition = true;
    plugin->StopOnRegionEnd = true;
    Step(0, 5);
    const Handle<AudioEmitter3D> added = caster->GetComponent<AudioEmitter3D>();
    ASSERT_TRUE(added);
    EXPECT_TRUE(plugin->needDestroyAkObj);
    EXPECT_TRUE(added->IsUpdatePosition);
    EXPECT_FALSE(added->StopOnDestroy) << "the plug-in's options, copied";
    EXPECT_EQ(plugin->EventName, "Play_Swing") << "without an animation sound the name stays";
    EXPECT_EQ(Logged("SFX_PostEvent", "Caster"), Strings{"Play_Swing"});
    EXPECT_EQ(Logged("SFX_StopEvent", "Caster"), Strings{});
    Step(6, 12);
    EXPECT_EQ(Logged("SFX_StopEvent", "Caster"), Strings{"Play_Swing"}) << "once, on the end frame";
    plugin->OnDestroy();
    // The added component is removed with a frame's delay, so one frame has to pass before the
    // check.
    FrameLoop::RunFrame(1.0 / 30);
    EXPECT_FALSE(caster->GetComponent<AudioEmitter3D>()) << "the component added for the skill goes with it";
    EXPECT_EQ(Logged("SFX_StopEvent", "Caster"), Strings{});
}

TEST_F(Orvane, StopOnDestroyStopsWhenTheAnimationIsOverAndNotAgainAtTheEnd) {
    const auto plugin = Sound(0, 20, "Play_Swing");
    plugin->StopOnDestroy = true;
    Step(0, 3);
    EXPECT_EQ(Logged("SFX_PostEvent", "Caster"), Strings{"Play_Swing"});
    // The track would run to frame 20; this message, seen from frame 4 on, is what ends the sound
    // early.
    group.SetServerData(ServerDataKey::ANIMOTOR_OVER_DATA, true);
    Step(4, 6);
    EXPECT_EQ(Logged("SFX_StopEvent", "Caster"), Strings{"Play_Swing"});
    plugin->OnDestroy();
    EXPECT_EQ(Logged("SFX_StopEvent", "Caster"), Strings{}) << "already stopped";
}

TEST_F(Orvane, WithoutEmitterOptionsOnlyTheGlobalEmitterIsPlaced) {
    const Handle<GameObject> global = GameAudio::GlobalAudioEmitter::GameObject;
    ASSERT_TRUE(global);
    const auto plugin = Sound(0, 4, "Play_Swing");
    // Stopping at the region's end does not by itself call for an emitter on the caster. The stop
    // therefore goes to the global emitter, on frame 4.
    plugin->StopOnRegionEnd = true;
    Step(0, 4);
    EXPECT_FALSE(plugin->_isAkGameObject);
    EXPECT_EQ(plugin->Emitter(), global);
    EXPECT_FALSE(caster->GetComponent<AudioEmitter3D>());
    EXPECT_EQ(Logged("SFX_PostEvent"), Strings{}) << "nothing of its own plays";
    EXPECT_EQ(Logged("SFX_StopEvent", global->Name()), Strings{"Play_Swing"});
}

TEST_F(Orvane, TheEmitterCanBeAnEffectOfTheGroup) {
    const auto effects = Use<ComplexEffectsPlugin>(0, 10);
    const auto plugin = Sound(0, 10, "Play_Swing");
    plugin->IsUpdatePosition = true;
    // Asks for the second effect while the group has one, so the plug-in falls back to the caster.
    plugin->emitterIndex = 2;
    Step(0, 0);
    EXPECT_EQ(plugin->vfxPlugins.size(), 1u);
    EXPECT_EQ(plugin->Emitter(), caster) << "there is no second effect";
    plugin->GetAllVFXPlugins();
    EXPECT_EQ(plugin->_emitterNames, Strings{"Default"}) << "the effect has no template";
}

TEST(OrvaneNames, TheSuffixFollowsTheCharacter) {
    const test::FreshScene fresh;
    struct Row {
        const char* name;
        int state;
        const char* result;
    };
    // State 1 adds the suffix unless the name already has it, is a cloth sound or is empty. State
    // 0 takes out every "_PC", not just the last: "Play_PC_Swing_PC" becomes "Play_Swing". Cloth
    // names lose it as well, although they are never given one.
    const Row rows[] = {
        {"Play_Swing", 1, "Play_Swing_PC"},
        {"Play_Swing_PC", 1, "Play_Swing_PC"},
        {"Play_Swing_Cloth", 1, "Play_Swing_Cloth"},
        {"Play_Swing_PC", 0, "Play_Swing"},
        {"Play_PC_Swing_PC", 0, "Play_Swing"},
        {"Play_Swing", 0, "Play_Swing"},
        {"Play_Swing_Cloth_PC", 0, "Play_Swing_Cloth"},
        {"", 1, ""},
    };
    OrvaneAudioPlugin plugin;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string name = row.name;
        plugin.state = row.state;
        plugin.ProcessMainPlayerMode(name);
        EXPECT_EQ(name, row.result);
    }
}

}  // namespace
