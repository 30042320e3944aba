/*
 * Plays an engine timeline as part of a skill track. A small prefab with a director is built from
 * text and registered as a template; the plug-in takes an instance from the pool, shows it during
 * its track and sets the director's time from the track's frame. The tests read the position of
 * the animated child to tell which time was applied, then check the group messages, the return to
 * the pool and the cases where there is nothing to play.
 */
#include <gtest/gtest.h>

#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/timeline/PlayableDirector.h"
#include "skill/plugins/sound/TimeLineRuntime.h"
#include "skill/plugins/sound/TimelinePlugin.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/skill/support/PluginTrack.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Plugin;
using SkillsEditor::Framework::GameObjectCacheManager;
using SkillsEditor::Framework::TimeLineRuntime;

namespace {

constexpr const char* kUrl = "Test/Mover.prefab";

/// A template whose director slides its child "Cube" from x = 0 to x = 4 over 2 s, playing when shown.
class Timelines : public test::PluginTrack {
protected:
    Timelines() {
        // The slope of 2 at both keys equals 4 units over 2 s, so the slide is a straight line: x
        // is twice the time, which is 1 at 0.5 s and 3 at 1.5 s. The prefab refers to the timeline
        // and the timeline to this clip, each by its file name.
        content
            .Add("Slide.anim", R"({"curves": [{"path": "", "component": "Transform", "property": "localPosition.x",
                "curve": {"keys": [[0, 0, 2, 2], [2, 4, 2, 2]]}}]})")
            .Add("Mover.asset", R"({"class": "TimelineAsset", "tracks": [{"class": "AnimationTrack", "name": "Cube",
                "clips": [{"start": 0, "duration": 2,
                           "asset": {"class": "AnimationPlayableAsset", "clip": "Slide.anim"}}]}]})")
            .Add("Mover.prefab", R"({"components": {"PlayableDirector": {"playableAsset": "Mover.asset",
                "playOnAwake": true, "bindings": [{"output": 0, "value": "@Cube"}]}},
                "children": [{"name": "Cube", "position": [0, 1, 0]}]})");
        mover = &content.Load<GameObject>("Mover.prefab");
        GameObjectCacheManager::instance().Register(kUrl, mover);
        caster->GetTransform()->SetPositionAndRotation({5, 0, 0}, Quaternion::Euler(0, 90, 0));
    }
    ~Timelines() override {
        // The group goes first, so that its plug-ins hand back their instances before the template
        // is released and the pools are cleared. All this happens while content, a member, still
        // holds the prefab.
        group.OnDestroy();
        GameObjectCacheManager::instance().UrlAssetRemoveNum(kUrl);
        GameObjectCacheManager::instance().Clear(true);
    }

    std::shared_ptr<TimelinePlugin> Use(int start, int end) {
        // The base has to be named: this Use hides the template of the same name in PluginTrack.
        auto plugin = PluginTrack::Use<TimelinePlugin>(start, end);
        plugin->m_gameObject = mover;
        plugin->m_position = {0, 0, 2};
        return plugin;
    }

    static float CubeX(const Handle<GameObject>& instance) {
        // Read as a local position, so where the instance stands and how it is turned make no
        // difference.
        return instance->GetTransform()->Find("Cube")->LocalPosition().x;
    }

    test::PackedContent content;
    Handle<GameObject> mover;
};

TEST_F(Timelines, ScrubTheirDirectorWithTheTrackInOneInstance) {
    const auto plugin = Use(3, 60);
    plugin->m_isOrientationFollow = true;
    Step(0, 2);
    const Handle<GameObject> instance = plugin->SceneGameObject();
    ASSERT_TRUE(instance);
    EXPECT_FALSE(instance->ActiveSelf()) << "hidden before its track";
    EXPECT_EQ(instance->Name(), "Temp_SkillEditor_Mover");
    // Fifteen frames after the start at 30 frames a second are 0.5 s.
    Step(3, 3 + 15);
    EXPECT_TRUE(instance->ActiveSelf());
    EXPECT_EQ(plugin->SceneGameObject(), instance);
    EXPECT_NEAR(CubeX(instance), 1, 1e-4) << "0.5 s into the track";
    const Handle<PlayableDirector> director = TimeLineRuntime::instance()._GetPlayable(instance);
    ASSERT_TRUE(director);
    // In manual mode the director does not move on by itself, so its time is what the track last
    // set.
    EXPECT_EQ(director->timeUpdateMode, DirectorUpdateMode::Manual);
    EXPECT_NEAR(director->GetTime(), 0.5, 1e-5);
    // The offset (0, 0, 2) is added to the caster's position without being turned by its 90
    // degrees; turned, it would give (7, 0, 0).
    EXPECT_EQ(instance->GetTransform()->Position(), Vector3(5, 0, 2));
    EXPECT_NEAR(instance->GetTransform()->EulerAngles().y, 90, 1e-3) << "turned as the caster";
    Step(19, 3 + 45);
    EXPECT_NEAR(CubeX(instance), 3, 1e-4) << "1.5 s into the track";

    // Messages go to the group, which passes them on to the plug-in; the director's state shows
    // their effect without another step.
    group.OnTimeGroupMessage(TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE);
    EXPECT_EQ(director->GetState(), PlayState::Paused);
    group.OnTimeGroupMessage(TimeGroupMessagesCounstCmd::MESSAGE_CMD_PAUSE_START);
    EXPECT_EQ(director->GetState(), PlayState::Playing);
    group.OnTimeGroupMessage(TimeGroupMessagesCounstCmd::MESSAGE_CMD_GAMEOBJECT_LAYER_CHANGE, 7);
    EXPECT_EQ(instance->Layer(), 7);
    EXPECT_NE(instance->GetTransform()->Find("Cube")->GetGameObject()->Layer(), 7) << "its own layer only";
    group.OnTimeGroupMessage(TimeGroupMessagesCounstCmd::MESSAGE_CMD_GAMEOBJECT_TAG_CHANGE, std::string("Prop"));
    EXPECT_EQ(instance->Tag(), "Prop");

    Step(61, 62);
    EXPECT_FALSE(instance->ActiveSelf()) << "hidden after its track";
}

TEST_F(Timelines, GiveTheirInstanceBackToItsPool) {
    const auto plugin = Use(0, 10);
    Step(0, 5);
    const Handle<GameObject> instance = plugin->SceneGameObject();
    ASSERT_TRUE(instance);
    plugin->OnDestroy();
    // A destroy put off to the end of the frame would take effect here, so a handle that is still
    // valid afterwards shows that the instance was kept.
    FrameLoop::RunFrame(1.0 / 30);
    ASSERT_TRUE(instance) << "freed into its pool, not destroyed";
    EXPECT_EQ(instance->Name(), "Mover");
    EXPECT_FALSE(plugin->SceneGameObject());
    // Pools are keyed by the template's instance id. Get takes the instance out again, so it is
    // freed once more below for the clean-up to find.
    EXPECT_EQ(GameObjectCacheManager::instance().Get(mover->InstanceId(), true), instance);
    GameObjectCacheManager::instance().Free(instance, mover->InstanceId());
}

TEST_F(Timelines, TakeNothingInAGroupThatShowsNoEffects) {
    // Set before the first step, because the instance is taken while the track is being stepped.
    group.m_isNotEffect = true;
    const auto plugin = Use(0, 10);
    Step(0, 5);
    EXPECT_FALSE(plugin->SceneGameObject());
}

TEST_F(Timelines, WithoutADirectorNothingIsDone) {
    const Handle<GameObject> bare = GameObject::Create("Bare");
    // The object exists but has no director; each call has to return without doing anything, and
    // the look-up has to give an empty handle, as it does for an empty object.
    TimeLineRuntime::instance().play(bare, 1, true);
    TimeLineRuntime::instance().Pause(bare);
    TimeLineRuntime::instance().Start(bare);
    EXPECT_FALSE(TimeLineRuntime::instance()._GetPlayable(bare));
    EXPECT_FALSE(TimeLineRuntime::instance()._GetPlayable({}));
    DestroyImmediate(bare.Get());
}

}  // namespace
