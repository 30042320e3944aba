/*
 * Plays small skills through their hosts and checks what is left when they end: anchors given
 * back, events reported, pooled instances trimmed. Skills are first put as bytes into the shared
 * configuration cache, then started by skill and group number, and the frame loop carries them
 * forward. The managers and the position host are reached through shared instances, so the tests
 * use their own skill numbers and clear the pool before counting. The last test looks at the same
 * cached skills from Lua.
 */
#include <gtest/gtest.h>

#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/format/ConfigCacheManager.h"
#include "skill/format/ConfigToByte.h"
#include "skill/runtime/AssetCacheManager.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/SkillPlayer.h"
#include "skill/runtime/SkillSystemGlobal.h"
#include "skill/runtime/TimeGroup.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/skill/support/SkillFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Framework;

namespace {

constexpr double kStep = 1.0 / 30;

void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        FrameLoop::RunFrame(kStep);
    }
}

TEST(SkillPositionHost, PlaysAtAnAnchorAndGivesItBack) {
    const test::FreshScene fresh;
    ConfigCacheManager::instance().AddByte(test::MakeSkillBytes(40, 1, 5, {}));
    const Handle<SkillSystemPosition> host = SkillSystemPosition::instance();
    std::vector<int> ids;
    // Collects the event ids in the order they arrive. The checks below compare whole sequences,
    // so an extra or a missing event fails them as well.
    host->OnEvents = [&](int id, const Value&, int) { ids.push_back(id); };
    const int guid = host->Play(40, 1, {1, 2, 3});
    const Handle<GameObject> anchor = host->GetSkillGameObject(guid);
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_EQ(anchor->Name(), SkillSystemPosition::_objName);
    StepFrames(20);
    EXPECT_EQ(ids, (std::vector<int>{101, 100, 102}));
    EXPECT_FALSE(host->GetSkillGameObject(guid)) << "102 gives the anchor back";
    // The handle is still valid after the release: the anchor is moved far away and kept, not
    // destroyed.
    EXPECT_EQ(anchor->GetTransform()->Position(), Vector3(-1000, -1000, -1000));

    AssetCacheManager::instance().add(40);
    // The skill was made with group 1 only, so asking for group 9 ends in event 900. The id list
    // still holds the three events from before, which is why only its last entry is checked.
    const int missing = host->Play(40, 9, {0, 0, 0});
    StepFrames(3);
    EXPECT_EQ(ids.back(), 900);
    EXPECT_FALSE(host->GetSkillGameObject(missing)) << "900 gives the anchor back";

    ids.clear();
    // Takes the configuration object itself instead of looking it up by number, and has to report
    // the same events and place its anchor the same way.
    const int parsed = host->PlayParsed(ConfigCacheManager::instance().GetConfig(40), 1, {4, 5, 6});
    ASSERT_TRUE(host->GetSkillGameObject(parsed));
    EXPECT_EQ(host->GetSkillGameObject(parsed)->GetTransform()->Position(), Vector3(4, 5, 6));
    StepFrames(20);
    EXPECT_EQ(ids, (std::vector<int>{101, 100, 102})) << "a parsed skill plays at its anchor too";
    EXPECT_FALSE(host->GetSkillGameObject(parsed));
    host->SkillDestroy(-1);
}

TEST(SkillPositionHost, AReusedGuidKeepsEveryAnchorReleasable) {
    const test::FreshScene fresh;
    ConfigCacheManager::instance().AddByte(test::MakeSkillBytes(41, 1, 5, {}));
    const Handle<SkillSystemPosition> host = SkillSystemPosition::instance();
    // The last argument fixes the guid, so the second Play below runs under the same number as the
    // first while having an anchor of its own.
    host->Play(41, 1, {0, 0, 0}, {}, {}, 7);
    const Handle<GameObject> first = host->GetSkillGameObject(7);
    host->Play(41, 1, {5, 0, 0}, {}, {}, 7);
    EXPECT_NE(host->GetSkillGameObject(7), first);
    // One call for guid 7 has to release both anchors. The first is checked through its saved
    // handle, because the host's lookup gives the newer one.
    host->SkillDestroy(7);
    EXPECT_EQ(first->GetTransform()->Position(), Vector3(-1000, -1000, -1000));
    EXPECT_FALSE(host->GetSkillGameObject(7));
    const int other = host->Play(41, 1, {0, 0, 9});
    const Handle<GameObject> anchor = host->GetSkillGameObject(other);
    // An argument of -1 stands for every skill of the host rather than for a guid.
    host->SkillDestroy(-1);
    EXPECT_EQ(anchor->GetTransform()->Position(), Vector3(-1000, -1000, -1000)) << "destroying all returns the anchors";
}

TEST(SkillPoolHost, ParkingACharacterResetsItsPluginsBeforeItsSkillsGo) {
    const test::FreshScene fresh;
    ConfigCacheManager::instance().AddByte(test::MakeSkillBytes(42, 1, 100, {{0, 50, {}, "ProbePlugin"}}));
    const Handle<GameObject> unit = GameObject::Create("Unit");
    const Handle<TRSkillSystem> host = unit->AddComponent<TRSkillSystem>();
    std::vector<int> ids;
    host->OnEvents = [&](int id, const Value&, int) { ids.push_back(id); };
    const int guid = host->Play(42, 1);
    StepFrames(2);
    // Makes sure that the skill is still running; otherwise the check after PoolReset would pass
    // without showing anything.
    ASSERT_TRUE(host->GetSkill(guid));
    host->PoolReset();
    EXPECT_FALSE(host->GetSkill(guid));
    EXPECT_EQ(ids, std::vector<int>{101}) << "parking reports nothing";
    engine::Destroy(unit.Get());
    StepFrames(1);
}

TEST(SkillTemplatePool, TrimsTheLeastRecentlyUsedPools) {
    const test::FreshScene fresh;
    GameObjectCacheManager& pool = GameObjectCacheManager::instance();
    // The pool is shared by the whole process, so entries left by another test would change the
    // counts below.
    pool.AssetClear();
    pool.MaxCount = 50;
    pool.RemoveNum = 10;
    const Handle<GameObject> used = GameObject::Create("Used");
    const Handle<GameObject> idle = GameObject::Create("Idle");
    // Registered first, so that it comes first among pools taken at the same time.
    pool.Register("idle", idle);
    pool.Register("used", used);
    // Takes away the user that registering gave this pool, which makes it the first candidate for
    // trimming.
    pool.UrlAssetRemoveNum("idle");
    pool.PreloadUrl("idle", 1);
    pool.PreloadUrl("used", 29);
    // Taking one out before the second preload sets up the count: 1 idle, 28 left of the 29, and
    // 20 more make 49 parked instances. The one in use is not counted.
    const Handle<GameObject> taken = pool.GetUrl("used", true);
    pool.PreloadUrl("used", 20);
    EXPECT_EQ(pool.GameObjectCount(), 49);
    // Putting the instance back brings the count to the limit of 50 and starts the trimming. The
    // idle pool gives up its single instance, and the used pool then drops half of its 49, rounded
    // down to 24, which leaves 25.
    pool.Free(taken);
    EXPECT_FALSE(pool.IsUrlCache("idle")) << "an idle pool without users goes first";
    EXPECT_EQ(pool.GameObjectCount(), 49 + 1 - 1 - 24) << "then half of the used pool's instances";

    pool.Register("used", used);
    // Count is the number of pools, not of instances or users: the idle one is gone and the used
    // one is still a single entry.
    EXPECT_EQ(pool.Count(), 1) << "a second registration adds a user";
    const Handle<GameObject> instance = pool.GetUrl("used", true);
    EXPECT_EQ(instance->Name(), "Used");
    pool.Free(instance);
    pool.AssetClear();
    EXPECT_EQ(pool.Count(), 0);
    StepFrames(1);
}

// Scripts tell a skill that is not cached, which has no group list at all, from a cached one.
TEST(SkillHostFromLua, GivesTheGroupsOfACachedSkillAndNoneForAnUncachedOne) {
    const test::FreshScene fresh;
    test::RegisterSkillTestTypes();
    ConfigCacheManager::instance().AddByte(test::MakeSkillBytes(43, 6, 5, {}));
    // Written through the serializer directly, because the helper used for the other skills takes
    // a group number. This skill is cached and has no groups, which must stay distinct from not
    // being cached.
    SkillData withoutGroups;
    withoutGroups.number = 44;
    ConfigCacheManager::instance().AddByte(ConfigToByte::instance().Skill(withoutGroups));
    const Handle<GameObject> object = GameObject::Create("Skills");
    const test::LuaSnippets lua;
    lua.SetGlobal("host", object->AddComponent<SkillSystemGlobal>());
    // A skill without groups gives an empty table and an unknown one gives nil, so a script has to
    // test for nil before taking the length. The last line compares with false because nil would
    // not equal it in Lua.
    lua.Run(R"(
        local ids = host:GetTimeGroupIDs(43)
        assert(type(ids) == "table" and #ids == 1 and ids[1] == 6, "the cached skill's groups")
        assert(host:HasTimeGroup(43, 6) and not host:HasTimeGroup(43, 7))
        local none = host:GetTimeGroupIDs(44)
        assert(type(none) == "table" and #none == 0, "a cached skill without groups gives an empty table")
        assert(host:GetTimeGroupIDs(4399) == nil, "an uncached skill gives none")
        assert(host:HasTimeGroup(4399, 6) == false)
    )");
    DestroyImmediate(object.Get());
}

}  // namespace
