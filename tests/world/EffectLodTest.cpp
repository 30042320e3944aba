/*
 * Puts effect groups into a scratch scene and checks which of their three renderer sets are lit.
 * The usual path: a group registers with the shared manager as it is activated, `DoUpdate` sorts
 * it into a distance bucket, and that bucket, the static effects quality and the owner's cap
 * together settle what shows. Other cases look at the activation itself, with its particle cap,
 * grab pass and culling sphere. The tests outside the fixture cover effect markers, the LOD bias,
 * cutscene layers and the tuning facade, and have to restore any static setting themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "character/PerfTuner.h"
#include "engine/base/Error.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "world/streaming/culling/ParticleSystemCullingGroup.h"
#include "world/streaming/lod/ChangeLODBias.h"
#include "world/streaming/lod/EffectLod.h"
#include "world/streaming/lod/FXLODGroupManager.h"
#include "world/streaming/lod/PerfTunerLod.h"
#include "world/streaming/lod/TimelineLODGroup.h"

namespace {

using namespace engine;
using Halvar::LOD::eFXLODLevel;
using Halvar::LOD::FXLODGroup;
using Halvar::LOD::FXLODGroupManager;
using Halvar::SRP::CustomGraphicsSettings;
using Halvar::SRP::eGraphicsQuality;
using OwnerLevel = Morwen::LOD::MWLODGroup::eLODLevel;

/// A main camera at the origin looking along +z; effects stand on the z axis.
class EffectLods : public test::FreshSceneTest {
protected:
    // A fixed square display keeps the camera's view the same on every machine, and the tag is
    // what makes this camera the main one.
    EffectLods() {
        Screen::SetDisplaySize(64, 64);
        const Handle<GameObject> lens = GameObject::Create("Camera");
        lens->SetTag("MainCamera");
        lens->AddComponent<Camera>();
    }
    // `fxQuality` is static and outlives the scene, so a test that ends on Medium would otherwise
    // lower the levels and particle counts of the next one.
    ~EffectLods() override { CustomGraphicsSettings::fxQuality = eGraphicsQuality::High; }

    /// One renderer in each set; the `LOD2` one is a particle system authored with `particles`.
    static Handle<FXLODGroup> MakeEffect(float z, int particles = 100) {
        const Handle<GameObject> object = GameObject::Create("Effect");
        // Inactive while it is built: the particle cap is applied on activation, and a group that
        // woke now would find its sets still empty.
        object->SetActive(false);
        object->GetTransform()->SetPosition({0, 0, z});
        const auto child = [&](const char* name) {
            const Handle<GameObject> node = GameObject::Create(name);
            node->GetTransform()->SetParent(object->GetTransform());
            return node;
        };
        const Handle<GameObject> sparks = child("sparks");
        sparks->AddComponent<ParticleSystem>()->settings.maxParticles = particles;
        const Handle<FXLODGroup> group = object->AddComponent<FXLODGroup>();
        group->_LOD0Renderers = {child("fine")->AddComponent<MeshRenderer>()};
        group->_LOD1Renderers = {child("middle")->AddComponent<MeshRenderer>()};
        // Uses the renderer the particle system may have brought along instead of putting a second
        // one on the node.
        group->_LOD2Renderers = {sparks->GetOrAddComponent<ParticleSystemRenderer>()};
        // Registers the group and caps its particles. Callers read `BucketOf` and `MaxParticles`
        // straight afterwards, with no update in between.
        object->SetActive(true);
        return group;
    }

    // One flag per set, in the order `LOD0`, `LOD1`, `LOD2`. It reads the first renderer of each,
    // so no set may be empty, and it reads the renderer's own switch, which can be on while its
    // object is inactive.
    static std::vector<bool> Shown(const FXLODGroup& group) {
        return {group._LOD0Renderers[0]->IsEnabled(), group._LOD1Renderers[0]->IsEnabled(),
                group._LOD2Renderers[0]->IsEnabled()};
    }
    static int MaxParticles(const FXLODGroup& group) {
        return group._LOD2Renderers[0]->GetComponent<ParticleSystem>()->settings.maxParticles;
    }
};

// At z = 5 distance holds nothing back, so quality and owner decide alone. Sets add up towards the
// coarse end: `LOD1` lights the second and third, `LOD2` just the third.
TEST_F(EffectLods, QualityAndTheOwnerWorsenTheLevel) {
    const Handle<FXLODGroup> effect = MakeEffect(5);
    const struct {
        eGraphicsQuality quality;
        OwnerLevel owner;
        std::vector<bool> shown;
    } rows[] = {
        {eGraphicsQuality::Low, OwnerLevel::None, {false, false, true}},
        {eGraphicsQuality::Medium, OwnerLevel::None, {false, true, true}},
        {eGraphicsQuality::High, OwnerLevel::None, {true, true, true}},
        {eGraphicsQuality::High, OwnerLevel::LOD1, {false, true, true}},
        {eGraphicsQuality::High, static_cast<OwnerLevel>(3), {false, true, true}},  // Keeps the cap before.
        {eGraphicsQuality::High, OwnerLevel::LODS, {true, true, true}},
    };
    // One effect passes through all the rows, so their order counts: the value 3 inherits the
    // `LOD1` cap from the row before it, and `LODS` in the last row lifts that cap again.
    for (const auto& row : rows) {
        CustomGraphicsSettings::fxQuality = row.quality;
        effect->SetOwnerMaxLODLevel(row.owner);
        FXLODGroupManager::instance()->DoUpdate();
        EXPECT_EQ(Shown(*effect), row.shown) << static_cast<int>(row.quality) << " " << static_cast<int>(row.owner);
    }
}

TEST_F(EffectLods, BucketsFollowDistanceAndTheOverride) {
    const Handle<FXLODGroup> effect = MakeEffect(45);
    const Handle<FXLODGroupManager> manager = FXLODGroupManager::instance();
    // Activation alone has given the effect its bucket; no update has run yet.
    EXPECT_EQ(manager->BucketOf(effect), 2);
    // Switched on again while registered, it keeps its one bucket.
    effect->SetEnable();
    effect->SetEnable();
    manager->DoUpdate();
    EXPECT_EQ(Shown(*effect), (std::vector<bool>{false, false, true}));

    const struct {
        float z;
        bool override;
        int bucket;
    } rows[] = {{60, false, 3}, {10, false, 0}, {30, false, 1}, {50, false, 3}, {79, true, 1}, {99, true, 2}};
    // Each row sets a reach of 100, but it counts only with the override on. Without it 50 is
    // already in bucket 3; with it 79 is still in bucket 1 and 99 in bucket 2, so the borders move
    // out with the reach.
    for (const auto& row : rows) {
        effect->GetTransform()->SetPosition({0, 0, row.z});
        effect->SetOverrideMaxDistance(row.override);
        effect->SetMaxDistance(100);
        manager->DoUpdate();
        EXPECT_EQ(manager->BucketOf(effect), row.bucket) << row.z;
    }
    // The last row left the override on, so 200 is twice the reach and all three sets go dark.
    effect->GetTransform()->SetPosition({0, 0, 200});
    manager->DoUpdate();
    EXPECT_EQ(Shown(*effect), (std::vector<bool>{false, false, false}));

    DestroyImmediate(effect->GetGameObject());
    // -1 means that the manager does not hold the group. The lookup has to accept a handle whose
    // object is already destroyed.
    EXPECT_EQ(manager->BucketOf(effect), -1);
}

TEST_F(EffectLods, WhatChangesBetweenUpdatesIsSetRightAtTheNext) {
    const Handle<FXLODGroup> effect = MakeEffect(5);
    const Handle<FXLODGroupManager> manager = FXLODGroupManager::instance();
    manager->DoUpdate();
    ASSERT_EQ(Shown(*effect), (std::vector<bool>{true, true, true}));

    // Renderers switched by someone else, also one whose object is inactive, are switched back.
    effect->_LOD0Renderers[0]->SetEnabled(false);
    effect->_LOD2Renderers[0]->GetGameObject()->SetActive(false);
    effect->_LOD2Renderers[0]->SetEnabled(false);
    // Neither distance nor quality has changed since the last update, so the manager may not skip
    // a group just because its level is the same; the switches of the renderers have to be put
    // right as well.
    manager->DoUpdate();
    EXPECT_EQ(Shown(*effect), (std::vector<bool>{true, true, true}));

    // A set replaced while registered takes the level at once; the renderer it let go of is left as it was.
    const Handle<Renderer> old = effect->_LOD1Renderers[0];
    const Handle<Renderer> added = GameObject::Create("added")->AddComponent<MeshRenderer>();
    // Off at the start, so a lit middle set can only be the group's doing.
    added->SetEnabled(false);
    effect->SetLODRenderers(eFXLODLevel::LOD1, {added});
    manager->DoUpdate();
    EXPECT_EQ(Shown(*effect), (std::vector<bool>{true, true, true}));
    // At 45 the `LOD1` set goes dark, which tells the two renderers apart: `added` is switched off
    // with its set, while `old` stays on.
    effect->GetTransform()->SetPosition({0, 0, 45});
    manager->DoUpdate();
    EXPECT_EQ(Shown(*effect), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(old->IsEnabled());
    // `None` names no set that could be replaced, so the call throws.
    EXPECT_THROW(effect->SetLODRenderers(eFXLODLevel::None, {}), Error);

    // A script's override is seen: at 45 m within a reach of 100 m, the lod1 bucket.
    effect->GetTransform()->SetPosition({0, 0, 45});
    test::LuaHost lua;
    lua.SetGlobal("effect", effect);
    lua.Run("effect.MaxDistance = 100; effect.OverrideMaxDistance = true");
    manager->DoUpdate();
    // The same 45 m gives bucket 2 with the default reach; the longer reach makes it 1 and lights
    // the middle set again.
    EXPECT_EQ(manager->BucketOf(effect), 1);
    EXPECT_EQ(Shown(*effect), (std::vector<bool>{false, true, true}));
}

TEST_F(EffectLods, AGroupSwitchedOnBeforeItWokeIsFreedWhileRegistered) {
    const Handle<GameObject> object = GameObject::Create("Asleep");
    object->SetActive(false);
    const Handle<FXLODGroup> effect = object->AddComponent<FXLODGroup>();
    effect->_LOD0Renderers = {object->AddComponent<MeshRenderer>()};
    // Called by hand, this registers a group whose object has never been active, so the group is
    // in the manager without having gone through its wake-up.
    effect->SetEnable();
    const Handle<FXLODGroupManager> manager = FXLODGroupManager::instance();
    manager->DoUpdate();
    EXPECT_EQ(manager->BucketOf(effect), 0) << "without a place, at the camera";
    Destroy(object);
    // `Destroy` is deferred, unlike `DestroyImmediate`, and this frame carries it out. The next
    // update has to get past the vanished group and still sort the newcomer correctly.
    FrameLoop::RunFrame(1.0 / 60);
    const Handle<FXLODGroup> next = MakeEffect(45);
    manager->DoUpdate();
    EXPECT_EQ(manager->BucketOf(next), 2);
    EXPECT_EQ(Shown(*next), (std::vector<bool>{false, false, true}));
}

TEST_F(EffectLods, ParticleCountsAreCappedByQuality) {
    const struct {
        eGraphicsQuality quality;
        int authored;
        int limited;
    } rows[] = {{eGraphicsQuality::High, 100, 30},
                {eGraphicsQuality::Medium, 100, 15},
                {eGraphicsQuality::Low, 100, 5},
                {eGraphicsQuality::High, 10, 10}};
    for (const auto& row : rows) {
        // Has to come before `MakeEffect`, since the limit is applied as the group is activated
        // and no update follows.
        CustomGraphicsSettings::fxQuality = row.quality;
        const Handle<FXLODGroup> effect = MakeEffect(5, row.authored);
        EXPECT_EQ(MaxParticles(*effect), row.limited);
    }
    // `SetEnable` applies the limits recorded at creation again.
    const Handle<FXLODGroup> effect = MakeEffect(5, 100);
    CustomGraphicsSettings::fxQuality = eGraphicsQuality::Medium;
    effect->SetEnable();
    EXPECT_EQ(MaxParticles(*effect), 15);
}

TEST_F(EffectLods, TheGrabPassStaysOnUntilEveryHolderHasGone) {
    std::vector<Handle<FXLODGroup>> effects;
    for (int index = 0; index < 2; ++index) {
        const Handle<FXLODGroup> effect = MakeEffect(5);
        // A group becomes a holder at the moment it is switched on. `MakeEffect` has already
        // enabled it with the flag down, so it goes off and on again around the change.
        effect->SetEnabled(false);
        effect->m_NeedGrabPass = true;
        effect->SetEnabled(true);
        effects.push_back(effect);
    }
    EXPECT_TRUE(CustomGraphicsSettings::enablePPGrabPass);
    effects[0]->SetEnabled(false);
    EXPECT_TRUE(CustomGraphicsSettings::enablePPGrabPass);
    // The second holder leaves by destruction and not by being disabled; that has to release its
    // hold too, or the pass would stay on with nobody using it.
    DestroyImmediate(effects[1]->GetGameObject());
    EXPECT_FALSE(CustomGraphicsSettings::enablePPGrabPass);
}

TEST_F(EffectLods, ACullingSphereHoldsTheEffectBackUntilSeen) {
    const Handle<FXLODGroup> effect = MakeEffect(5);
    // The culling settings and the position are changed while the object is inactive, so that the
    // next activation starts from them.
    effect->GetGameObject()->SetActive(false);
    effect->m_AddCullingGroup = true;
    effect->m_CullingRadius = 1;
    effect->GetTransform()->SetPosition({0, 0, -50});  // Behind the camera.
    effect->GetGameObject()->SetActive(true);
    const Handle<FXLODGroupManager> manager = FXLODGroupManager::instance();
    // Runs a whole frame where other tests call `DoUpdate`, because the sphere's visibility has to
    // be worked out first.
    FrameLoop::RunFrame(1.0 / 60);
    // An unseen effect is kept out of the manager altogether, and its particles are paused, not
    // merely hidden.
    EXPECT_EQ(manager->BucketOf(effect), -1);
    EXPECT_TRUE(effect->_LOD2Renderers[0]->GetComponent<ParticleSystem>()->IsPaused());

    // The same effect, activated again within view: now the frame finishes its set-up, registers
    // it in bucket 0 and lets the particles run.
    effect->GetGameObject()->SetActive(false);
    effect->GetTransform()->SetPosition({0, 0, 5});
    effect->GetGameObject()->SetActive(true);
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_TRUE(effect->IsInitialed());
    EXPECT_EQ(manager->BucketOf(effect), 0);
    EXPECT_FALSE(effect->_LOD2Renderers[0]->GetComponent<ParticleSystem>()->IsPaused());

    // Switched off, its culling events no longer register it.
    effect->SetDisable();
    effect->GetTransform()->SetPosition({0, 0, -50});
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_EQ(manager->BucketOf(effect), -1);
}

TEST(SceneLodHelpers, EffectMarkersFollowTheLevel) {
    const test::FreshScene fresh;
    const Handle<GameObject> effect = GameObject::Create("Effect");
    const auto marker = [&](bool high) {
        const Handle<GameObject> node = GameObject::Create(high ? "high" : "plain");
        node->GetTransform()->SetParent(effect->GetTransform());
        node->AddComponent<EffectLod>()->mHightEffect = high;
        return node;
    };
    const Handle<GameObject> high = marker(true);
    const Handle<GameObject> plain = marker(false);
    // A higher level shows more here: 0 neither marker, 1 the plain one, 2 both, and -1 both as
    // well. Row two follows a row that switched both nodes off, so the walk has to reach inactive
    // children to bring `plain` back.
    const struct {
        int level;
        bool high;
        bool plain;
    } rows[] = {{0, false, false}, {1, false, true}, {2, true, true}, {1, false, true}, {-1, true, true}};
    for (const auto& row : rows) {
        EffectLod::CheckEffectLod(effect, row.level);
        EXPECT_EQ(high->ActiveSelf(), row.high) << row.level;
        EXPECT_EQ(plain->ActiveSelf(), row.plain) << row.level;
    }
}

TEST(SceneLodHelpers, TheBiasIsSetWhileTheComponentLives) {
    const test::FreshScene fresh;
    // A known start for a static value: the component raises it to 2, and 1 has to return when it
    // is destroyed.
    QualitySettings::lodBias = 1;
    const Handle<GameObject> object = GameObject::Create("Bias");
    object->AddComponent<ChangeLODBias>();
    FrameLoop::RunFrame(1.0 / 60);
    EXPECT_EQ(QualitySettings::lodBias, 2);
    DestroyImmediate(object);
    EXPECT_EQ(QualitySettings::lodBias, 1);
}

TEST(SceneLodHelpers, ACutSceneEffectTakesItsLayersByQualityOnce) {
    const test::FreshScene fresh;
    CustomGraphicsSettings::fxQuality = eGraphicsQuality::Medium;
    const Handle<GameObject> root = GameObject::Create("Cutscene effect");
    // The layer lists have to be filled before the group wakes, so the root stays inactive until
    // the editor action has run.
    root->SetActive(false);
    std::vector<Handle<GameObject>> layers;
    // Layers are recognised by name whatever the case and the spaces around it; ` LOD1 ` has to
    // end up in `lod1RootList`.
    for (const char* name : {"lod0", " LOD1 ", "Lod2"}) {
        layers.push_back(GameObject::Create(name));
        layers.back()->GetTransform()->SetParent(root->GetTransform());
    }
    const Handle<ParticleSystem> sparks = layers[2]->AddComponent<ParticleSystem>();
    sparks->settings.maxParticles = 100;
    layers[1]->AddComponent<FXLODGroup>();
    const Handle<TimelineLODGroup> group = root->AddComponent<TimelineLODGroup>();
    group->ExecuteEditorAction();
    EXPECT_EQ(group->EditorActionName(), "刷新 Render List");
    EXPECT_THAT(group->lod1RootList, testing::ElementsAre(layers[1]->GetTransform()));
    EXPECT_EQ(group->ParticleList.size(), 1u);
    // The action also strips a layer's own `FXLODGroup`, which leaves the switching to the
    // cutscene group.
    EXPECT_FALSE(layers[1]->GetComponent<FXLODGroup>());
    root->SetActive(true);
    FrameLoop::RunFrame(1.0 / 60);
    // Medium drops the finest layer and keeps the other two, and the particle limit is the one
    // effect groups get: 100 becomes 15.
    EXPECT_FALSE(layers[0]->ActiveSelf());
    EXPECT_TRUE(layers[1]->ActiveSelf());
    EXPECT_TRUE(layers[2]->ActiveSelf());
    EXPECT_EQ(sparks->settings.maxParticles, 15);
    // There is no fixture here to reset the static quality.
    CustomGraphicsSettings::fxQuality = eGraphicsQuality::High;
}

TEST(PerfTunerLods, FacadeHelpersReachTheirObjects) {
    const test::FreshScene fresh;
    // The offsets are 3, 4 and 0, so the distance is the square root of 9 + 16, which is 5.
    EXPECT_FLOAT_EQ(PerfTuner::Distance(1, 2, 3, 4, 6, 3), 5);
    const Handle<GameObject> parent = GameObject::Create("Parent");
    const Handle<GameObject> child = GameObject::Create("Child");
    child->GetTransform()->SetParent(parent->GetTransform());
    child->SetActive(false);
    PerfTuner::SetLayer(parent, 7);
    EXPECT_EQ(child->Layer(), 7);
    // A null object has to be tolerated; the check is simply that the call returns.
    PerfTuner::SetLayer(nullptr, 7);

    const Handle<FXLODGroup> effect = parent->AddComponent<FXLODGroup>();
    PerfTunerLod::OverrideMaxDistanceFXLODGroup(parent, true, 80);
    EXPECT_TRUE(effect->OverrideMaxDistance());
    EXPECT_EQ(effect->MaxDistance(), 80);

    const Handle<ParticleSystem> snow = GameObject::Create("SNOWFALL")->AddComponent<ParticleSystem>();
    const Handle<ParticleSystem> smoke = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    PerfTunerLod::AddSceneEffect(snow);
    PerfTunerLod::AddSceneEffect(smoke);
    // Both systems are built alike apart from their names, so the name decides: `SNOWFALL`, in
    // capitals, gets no culling group, and `Smoke` gets one that points back at its own system.
    EXPECT_FALSE(snow->GetComponent<ParticleSystemCullingGroup>());
    EXPECT_EQ(smoke->GetComponent<ParticleSystemCullingGroup>()->m_particleSystem, smoke);
}

}  // namespace
