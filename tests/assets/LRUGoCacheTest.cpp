#include "assets/instances/LRUGoCache.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "assets/AssetHooks.h"
#include "core/lifetime/IPoolReset.h"
#include "engine/animation/Animator.h"
#include "tests/assets/support/AssetQueries.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace BraskEngine;
using namespace engine;
using namespace test;

class Resettable : public Behaviour, public IPoolReset {
    BRASK_CLASS(Resettable, Behaviour)

public:
    void PoolReset() override { calls += "reset "; }
    void PoolReuse() override { calls += "reuse "; }
    void LuaReuse() override { calls += "lua "; }

    std::string calls;
};

void Resettable::Describe(ClassBuilder<Resettable>&) {}

class ObjectCache : public test::FreshSceneTest {
protected:
    using Objects = std::vector<Handle<GameObject>>;

    static void SetUpTestSuite() { Register<Resettable>(); }

    Handle<GameObject> Get(const std::string& name, bool isChangeScene = false) {
        Handle<GameObject> result;
        cache->GetGameObject(name, [&](Handle<GameObject> go) { result = go; }, parent, false, isChangeScene);
        assets.Settle();
        return result;
    }

    Objects Park(const std::string& name, int count, bool isChangeScene = false) {
        Objects objects(count);
        std::ranges::generate(objects, [&] { return Get(name, isChangeScene); });
        for (const Handle<GameObject> go : objects) {
            cache->RecycleGameObject(go);
        }
        return objects;
    }

    int CountAlive(const Objects& objects) {
        assets.RunFor(0.1);
        return static_cast<int>(objects.size() - std::ranges::count(objects, nullptr));
    }

    RunningAssets assets{
        {"Rock.prefab", "{}"},
        {"Tree.prefab", "{}"},
        {"Bush.prefab", "{}"},
        {"Wolf.prefab", R"({"components": {"Animator": {"cullingMode": "CullUpdateTransforms"}},
                            "children": [{"active": false, "components": {"Resettable": {"enabled": false}}}]})"},
    };
    std::shared_ptr<LRUGoCache> cache = std::make_shared<LRUGoCache>("Cache", 1, false, true);
    Handle<Transform> parent = GameObject::Create()->GetTransform();
};

TEST_F(ObjectCache, ParksAnObjectAndHandsItOutFresh) {
    int resets = 0;
    AssetHooks::Animation::ResetAnimator = [&](Handle<Animator>) { ++resets; };
    const Handle<GameObject> wolf = Get("Wolf");
    const Handle<Animator> animator = wolf->GetComponent<Animator>();
    const Handle<Resettable> part = wolf->GetComponentInChildren<Resettable>(true);
    EXPECT_TRUE(part->IsEnabled());

    cache->RecycleGameObject(wolf);
    cache->RecycleGameObject(wolf);
    EXPECT_EQ(wolf->GetTransform()->Parent()->Name(), "Cache");
    EXPECT_EQ(wolf->GetTransform()->Position(), Vector3(-1000, -2000, -1000));
    EXPECT_FALSE(part->IsEnabled());
    EXPECT_EQ(animator->CullingMode(), AnimatorCullingMode::CullCompletely);

    EXPECT_EQ(Get("Wolf"), wolf);
    EXPECT_EQ(wolf->GetTransform()->Parent(), parent);
    EXPECT_EQ(part->calls, "reuse reset reuse ");
    EXPECT_EQ(animator->CullingMode(), AnimatorCullingMode::CullUpdateTransforms);
    EXPECT_EQ(resets, 2);
    EXPECT_NE(Get("Wolf"), wolf);
}

TEST_F(ObjectCache, TrimmingHalvesRecentAndUsedNamesAndFreesTheRest) {
    const Objects bushes = Park("Bush", 3);
    Get("Bush");
    const Objects rocks = Park("Rock", 4);
    const Objects trees = Park("Tree", 5);

    cache->Reduce();
    EXPECT_EQ(CountAlive(trees), 2);
    EXPECT_EQ(CountAlive(rocks), 0);
    EXPECT_EQ(CountAlive(bushes), 2);
    EXPECT_EQ(HoldersOf("Rock"), 0);

    cache->ReleaseUnUse();
    EXPECT_EQ(CountAlive(trees), 0);
    EXPECT_EQ(CountAlive(bushes), 1);
    cache->Destroy();
    EXPECT_EQ(CountAlive(bushes), 0);
    EXPECT_FALSE(GameObject::Find("Cache"));
}

TEST_F(ObjectCache, ASceneChangeUnloadsTheScenesNamesSoon) {
    Park("Rock", 1, true);
    Park("Tree", 1, false);
    cache->ReleaseChangeScene();
    assets.RunFor(6.5);
    EXPECT_FALSE(IsInMemory("Rock"));
    EXPECT_EQ(HoldersOf("Tree"), 1);
}

TEST_F(ObjectCache, APreloadEndsOnceAndReusesIdleObjects) {
    int ends = 0;
    cache->OnPreLoaded = [&] { ++ends; };
    Park("Rock", 1);
    cache->Preload({"Rock", "Tree"}, false);
    EXPECT_EQ(cache->PreloadProcess(), 0.5f);
    assets.Settle();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(GameObject::Find("Cache")->GetTransform()->ChildCount(), 2);
}

TEST_F(ObjectCache, AGetThatOverlapsAPreloadCanStillBeRecycled) {
    Handle<GameObject> rock;
    cache->GetGameObject("Rock", [&](Handle<GameObject> go) { rock = go; }, parent, false, false);
    cache->Preload({"Rock"}, false);
    assets.Settle();
    cache->RecycleGameObject(rock);
    EXPECT_EQ(GameObject::Find("Cache")->GetTransform()->ChildCount(), 2);
}

TEST_F(ObjectCache, AnInstanceThatComesAfterItsNameWasReleasedIsDestroyed) {
    const GameLog log;
    cache->GetGameObject("Rock", [](Handle<GameObject>) { FAIL(); }, parent, false, false);
    cache->ReleaseAll();
    EXPECT_TRUE(Get("Tree"));
    EXPECT_TRUE(log.Contains("OnPrefabLoaded Destroy:Rock Tree"));
    EXPECT_EQ(parent->ChildCount(), 1);
}

}  // namespace
