/*
 * Checks that one preload call fills the framework's object pools, and that the first skill played
 * afterwards draws on them instead of making new objects. Idle counts are taken before the
 * preload, after it and during a play, so each expectation is a difference and idle objects left
 * by earlier tests do no harm. The play uses a skill of three tracks built in memory, run frame by
 * frame until its event reaches the host.
 */
#include <gtest/gtest.h>

#include <typeindex>
#include <vector>

#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "skill/format/ConfigCacheManager.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/PluginBase.h"
#include "skill/runtime/SkillEditorClassManager.h"
#include "skill/runtime/SkillPlayer.h"
#include "skill/runtime/SkillSystemGlobal.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/skill/support/SkillFixture.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Framework;

namespace {

/// How many idle objects of exactly class T the framework's pool holds; they stay there.
template <class T>
int Idle() {
    std::vector<std::shared_ptr<IEditorClass>> taken;
    // Everything is taken out before anything is given back. Freeing an object inside this loop
    // would let TryTake return it again, and the loop would never end.
    while (std::shared_ptr<IEditorClass> object = SkillEditorClassManager::TryTake(typeid(T))) {
        taken.push_back(std::move(object));
    }
    for (const std::shared_ptr<IEditorClass>& object : taken) {
        SkillEditorClassManager::Free(object);
    }
    return static_cast<int>(taken.size());
}

TEST(Preload, AFirstPlayAfterItMakesNoFrameworkObject) {
    const test::FreshScene fresh;
    test::RegisterSkillTestTypes();
    // Earlier plays in this process may have made one.
    while (const Handle<GameObject> left = GameObject::Find(SkillPlayerStartQueue::kObjectName)) {
        // The destroy has to be immediate: the loop ends when Find no longer returns the object,
        // and no frame runs in between.
        DestroyImmediate(left.Get());
    }
    // Earlier tests may have left idle objects in the pools: the preload adds to them.
    const int groups = Idle<TimeGroup>();
    const int tracks = Idle<TimeData>();
    const int players = Idle<SkillPlayer>();
    const int loads = Idle<TimeGroupPluginLoadData>();
    {
        const test::GameLog log;
        Difference::Difference::PreloadClass();
        EXPECT_FALSE(log.Contains("PreloadClass: there is no plug-in kind")) << log.Text();
    }
    EXPECT_EQ(Idle<TimeGroup>(), groups + 100);
    EXPECT_EQ(Idle<TimeData>(), tracks + 200);
    EXPECT_EQ(Idle<SkillPlayer>(), players + 50);
    EXPECT_EQ(Idle<TimeGroupPluginLoadData>(), loads + 125);
    EXPECT_TRUE(GameObject::Find(SkillPlayerStartQueue::kObjectName)) << "the start queue is there before any play";

    // The count is kept as text and compared after the play, so a field table made while playing
    // would show up as a difference.
    const std::string tables = PluginTypeCacheManager::Count();
    ConfigCacheManager::instance().AddByte(test::MakeSkillBytes(1, 1, 30,
                                                                {{0, 20, {3}, "AutoEventPointPlugin"},
                                                                 {0, 20, {5}, "AttackEventPointPlugin"},
                                                                 {2, 8, {4}, "AudioSourcePlugin"}}));
    const Handle<GameObject> hero = GameObject::Create("Hero");
    const Handle<SkillSystem> host = hero->AddComponent<SkillSystem>();
    std::vector<int> ids;
    // The callback writes to ids by reference, which is why the hero is destroyed below while ids
    // is still alive.
    host->OnEvents = [&](int id, const Value&, int) { ids.push_back(id); };
    host->Play(1, 1);
    // Stops at the first event, or after four frames, so a skill that raises nothing fails the
    // assertion instead of hanging. Stopping early also matters for the counts below, which need
    // the skill to be still playing.
    for (int frame = 0; frame < 4 && ids.empty(); ++frame) {
        FrameLoop::RunFrame(1.0 / 30);
    }
    ASSERT_EQ(ids, std::vector<int>{101});
    EXPECT_EQ(Idle<SkillPlayer>(), players + 49) << "the player came from the pool";
    EXPECT_EQ(Idle<TimeGroup>(), groups + 99) << "so did its group";
    // One track for each of the three plug-ins in the skill: 200 preloaded less 3 in use leaves
    // 197 above the starting count.
    EXPECT_EQ(Idle<TimeData>(), tracks + 197) << "and its three tracks";
    EXPECT_EQ(PluginTypeCacheManager::Count(), tables) << "no field table was made";
    DestroyImmediate(hero.Get());
    FrameLoop::RunFrame(1.0 / 30);
}

}  // namespace
