/*
 * Small classes derived from the lifetime templates are created, destroyed and asked for again,
 * and counters, handles and log text show what happened. The templates differ in what Instance
 * does when there is no object: it may make one again, make one just the first time, give null, or
 * make one below Boot. The pool and the coroutine manager are tested for a second release and for
 * the loss of the object that carries the routines.
 */
#include <gtest/gtest.h>

#include "core/CoroutineManager.h"
#include "core/lifetime/ComponentSingleton.h"
#include "core/lifetime/PlacedManager.h"
#include "core/lifetime/Pools.h"
#include "core/lifetime/Singleton.h"
#include "engine/base/Error.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {
namespace {

using namespace engine;

struct Depot : Singleton<Depot> {
    using Singleton::CheckDisposed;
    void DisposeUnmanaged() override { ++releases; }
    int releases = 0;
};

class Console : public ComponentSingleton<Console> {
    BRASK_CLASS(Console, Behaviour)
};

class Player : public ComponentSingletonNoCreate<Player> {
    BRASK_CLASS(Player, Behaviour)
};

class Loader : public BootComponentSingleton<Loader> {
    BRASK_CLASS(Loader, Behaviour)

protected:
    void Init() override { ++inits; }
    void Dispose() override { ++disposals; }

public:
    int inits = 0;
    int disposals = 0;
};

class Timers : public PlacedManager<Timers> {
    BRASK_CLASS(Timers, Behaviour)

protected:
    // Registering happens on waking, so adding the component is enough for Instance to find it,
    // and a second one is refused at the same point.
    void Awake() override { RegisterInstance(); }
};

// BRASK_CLASS declares Describe, so each class has to define it even with nothing to describe.
void Console::Describe(ClassBuilder<Console>&) {}
void Player::Describe(ClassBuilder<Player>&) {}
void Loader::Describe(ClassBuilder<Loader>&) {}
void Timers::Describe(ClassBuilder<Timers>&) {}

TEST(Singleton, DisposesOnceAndIsThenMadeAnew) {
    const test::FreshScene fresh;
    const auto first = Depot::Instance();
    // Two calls to Dispose and one to Finalize must give one release between them.
    first->Dispose();
    first->Dispose();
    first->Finalize();
    EXPECT_EQ(first->releases, 1);
    EXPECT_THROW(first->CheckDisposed(), Error);
    EXPECT_NE(Depot::Instance(), first);
}

TEST(ComponentSingleton, IsMadeOnceAndNeverAgainAfterItsEnd) {
    const test::FreshScene fresh;
    const Handle<Console> console = Console::Instance();
    EXPECT_EQ(console->Name(), "test.Console (Singleton)");
    EXPECT_EQ(Console::Instance(), console);

    const LogCapture log;
    DestroyImmediate(console);
    EXPECT_FALSE(Console::Instance());
    EXPECT_EQ(log.Count("[Singleton] Instance 'test.Console' already destroyed. Returning null."), 1);
}

TEST(DisposableObject, AnObjectLeftUndisposedReleasesOnlyItsOutsideResources) {
    const test::FreshScene fresh;
    struct Connection : DisposableObject {
        // Finalize is called here and not left to the base: once this destructor has ended,
        // virtual calls no longer reach the overrides below, and the release would be missed.
        ~Connection() override { Finalize(); }
        void DisposeManaged() override { ++managed; }
        void DisposeUnmanaged() override { ++unmanaged; }
        int managed = 0;
        int unmanaged = 0;
    };
    Connection dropped;
    // Calling Finalize first stands for an object nobody disposed. The Dispose after it comes too
    // late to release the managed part, so that counter stays 0.
    dropped.Finalize();
    dropped.Dispose();
    EXPECT_EQ(dropped.managed, 0);
    EXPECT_EQ(dropped.unmanaged, 1);
    EXPECT_TRUE(dropped.Disposed());
}

TEST(ComponentSingletonNoCreate, FindsOnlyAPlacedOne) {
    const test::FreshScene fresh;
    // Every game object has a Transform, so an equal count shows that asking for the instance made
    // no object.
    const size_t objects = FindObjectsOfType<Transform>().size();
    EXPECT_FALSE(Player::Instance());
    EXPECT_EQ(FindObjectsOfType<Transform>().size(), objects);
    const Handle<Player> placed = GameObject::Create("Hero")->AddComponent<Player>();
    EXPECT_EQ(Player::Instance(), placed);
}

TEST(BootComponentSingleton, IsMadeBelowBootWhereThereIsOne) {
    const test::FreshScene fresh;
    const Handle<GameObject> boot = GameObject::Create("Boot");
    const Handle<Loader> loader = Loader::Instance();
    EXPECT_EQ(loader->Name(), "Loader");
    EXPECT_EQ(loader->GetTransform()->Parent(), boot->GetTransform());
    EXPECT_EQ(loader->inits, 1);
    EXPECT_EQ(Loader::Instance(), loader);

    loader->DestroySelf();
    EXPECT_EQ(loader->disposals, 1);
    DestroyImmediate(boot);
    // Unlike the ComponentSingleton above, this kind is made again after its end. With Boot gone,
    // it stands without a parent.
    const Handle<Loader> alone = Loader::Instance();
    EXPECT_NE(alone, loader);
    EXPECT_FALSE(alone->GetTransform()->Parent());
}

TEST(PlacedManager, ARefusedDuplicateLeavesTheFirstRegistered) {
    const test::FreshScene fresh;
    const GameLog log;
    const Handle<Timers> first = GameObject::Create("One")->AddComponent<Timers>();
    // The end of the refused one must not clear the registration, which belongs to the first.
    DestroyImmediate(GameObject::Create("Two")->AddComponent<Timers>());
    EXPECT_TRUE(log.Contains("Timers被多次挂载:Two"));
    EXPECT_EQ(Timers::Instance(), first);
}

TEST(UIObjectPool, RefusesASecondRelease) {
    const test::FreshScene fresh;
    const LogCapture log;
    UIObjectPool<int> pool;
    int* element = pool.Get();
    pool.Release(element);
    // Had the second release put the element in again, both calls to Get below would hand out the
    // same pointer.
    pool.Release(element);
    EXPECT_TRUE(log.Contains("already released"));
    EXPECT_EQ(pool.Get(), element);
    EXPECT_NE(pool.Get(), element);
}

Routine Forever() {
    // A wait of 1e9 seconds is over thirty years, so a handle that turns false was ended from
    // outside.
    co_await Seconds(1e9);
}

TEST(CoroutineManager, OnlySceneBoundRoutinesEndWithTheScene) {
    const test::FreshScene fresh;
    EXPECT_THROW(CoroutineManager::StartCoroutine(Forever()), Error);
    CoroutineManager::Init(Console::Instance());
    const RoutineHandle kept = CoroutineManager::StartCoroutine(Forever());
    const RoutineHandle bound = CoroutineManager::StartCoroutine(Forever(), true);
    CoroutineManager::CancelCoroutine(bound);
    EXPECT_TRUE(bound);

    // Destroying the object of this name stands for the end of the scene: it takes the bound
    // routine with it, and the unbound one goes on. The last check shows that bound routines can
    // be started again afterwards.
    DestroyImmediate(GameObject::Find("CoroutineManager"));
    EXPECT_FALSE(bound);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(CoroutineManager::StartCoroutine(Forever(), true));
}

}  // namespace
}  // namespace test
