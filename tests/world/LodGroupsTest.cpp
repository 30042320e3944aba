/*
 * Checks how model groups pick one of their levels and switch renderers to match. Groups register
 * with a single manager as they are activated; its `Evaluate` picks a level from type, distance to
 * the camera and a static scale. Levels can also be set directly, within bounds or by force, and
 * forcing the close-up level takes a group out of the manager. The later tests reach the same
 * groups through the facade, object pooling and Lua, and the last one checks that the script names
 * exist.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "camera/input/PlayerController.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"
#include "world/streaming/culling/CameraCulling.h"
#include "world/streaming/lod/MWLODGroupManager.h"
#include "world/streaming/lod/PerfTunerLod.h"

namespace {

using namespace engine;
using Morwen::LOD::LODConfig;
using Morwen::LOD::MWLODGroup;
using Morwen::LOD::MWLODGroupManager;
using Level = MWLODGroup::eLODLevel;
using Type = MWLODGroup::eLODType;

/// A main camera at the origin, and groups placed along +z.
class LodGroups : public test::FreshSceneTest {
protected:
    LodGroups() {
        const Handle<GameObject> lens = GameObject::Create("Camera");
        lens->SetTag("MainCamera");
        m_camera = lens->AddComponent<Camera>();
    }
    // The scale is static, so the 0.5 of one test would otherwise shift the distances of the next.
    ~LodGroups() override { MWLODGroupManager::s_viewDistanceScale = 1; }

    /// A group with one renderer for each of `LOD0`, `LOD1` and `LOD2`, and one shared by `LOD0` and `LOD1`.
    Handle<MWLODGroup> MakeGroup(Type type, float z) {
        const Handle<GameObject> object = GameObject::Create("Model");
        // Type and renderer lists have to be in place before the group wakes, so the object is
        // activated last.
        object->SetActive(false);
        object->GetTransform()->SetPosition({0, 0, z});
        const auto part = [&](const char* name) {
            const Handle<GameObject> child = GameObject::Create(name);
            child->GetTransform()->SetParent(object->GetTransform());
            return Handle<Renderer>(child->AddComponent<MeshRenderer>());
        };
        // The order of these four calls is the order of the children, and so the order of the
        // flags in `Shown`: near, middle, far, shared.
        const Handle<Renderer> near = part("near");
        const Handle<Renderer> middle = part("middle");
        const Handle<Renderer> far = part("far");
        const Handle<Renderer> shared = part("shared");
        const Handle<MWLODGroup> group = object->AddComponent<MWLODGroup>();
        group->lodType = type;
        group->LOD0Renderers = {near, shared};
        group->LOD1Renderers = {middle, shared};
        group->LOD2Renderers = {far};
        object->SetActive(true);
        return group;
    }

    // Walks inactive children too, so the list keeps its length. The root is part of the walk but
    // has no renderer, which leaves four flags.
    static std::vector<bool> Shown(const MWLODGroup& group) {
        std::vector<bool> shown;
        for (const Handle<Transform> child : group.GetComponentsInChildren<Transform>(true)) {
            if (const Handle<Renderer> renderer = child->GetComponent<Renderer>()) {
                shown.push_back(renderer->IsEnabled());
            }
        }
        return shown;
    }

    Handle<Camera> m_camera;
};

TEST_F(LodGroups, TheManagerChoosesByTypeDistanceAndScale) {
    // A border belongs to the coarser side: `OtherPlayer` keeps `LOD0` at 5.9 and takes `LOD1` at
    // 6. A scale of 0.5 pulls the borders in: a `Boss` at 20 is already on `LOD1`, while at scale
    // 1 it still has `LOD0` at 30. The type 12 has no name and still gets a level.
    const struct {
        Type type;
        float z;
        float scale;
        Level level;
    } rows[] = {
        {Type::OtherPlayer, 5.9f, 1, Level::LOD0},    {Type::OtherPlayer, 6, 1, Level::LOD1},
        {Type::OtherPlayer, 60, 1, Level::LOD2},      {Type::Boss, 20, 0.5f, Level::LOD1},
        {Type::Boss, 17, 0.5f, Level::LOD0},          {Type::Scene_Big, 61, 1, Level::LOD1},
        {static_cast<Type>(12), 199, 1, Level::LOD0},
    };
    for (const auto& row : rows) {
        MWLODGroupManager::s_viewDistanceScale = row.scale;
        const Handle<MWLODGroup> group = MakeGroup(row.type, row.z);
        ASSERT_TRUE(MWLODGroupManager::instance()->Contains(group));
        MWLODGroupManager::instance()->Evaluate();
        EXPECT_EQ(group->curLODLevel(), row.level) << static_cast<int>(row.type) << " at " << row.z;
        // Destroying the group takes it out of the manager, so each row is evaluated alone and the
        // count ends at 0.
        DestroyImmediate(group->GetGameObject());
    }
    EXPECT_EQ(MWLODGroupManager::instance()->Count(), 0);
}

TEST_F(LodGroups, EvaluationWaitsForTheIntervalAndForACamera) {
    const Handle<MWLODGroup> group = MakeGroup(Type::OtherPlayer, 3);
    FrameLoop::RunFrame(0.15);
    EXPECT_EQ(group->curLODLevel(), Level::None);
    // Without an enabled camera there is nothing to measure from, so the group stays without a
    // level although more time has passed.
    m_camera->SetEnabled(false);
    FrameLoop::RunFrame(0.15);
    EXPECT_EQ(group->curLODLevel(), Level::None);
    m_camera->SetEnabled(true);
    // This 0.1 is less than the 0.15 that was not enough at first, so the time gathered before the
    // camera returned has to count.
    FrameLoop::RunFrame(0.1);
    EXPECT_EQ(group->curLODLevel(), Level::LOD0);
    EXPECT_THAT(Shown(*group), testing::ElementsAre(true, false, false, true));
}

TEST_F(LodGroups, TheManagerFollowsAGroupThatMovesChangesItsTypeOrIsSetFromOutside) {
    const Handle<MWLODGroup> group = MakeGroup(Type::OtherPlayer, 3);
    const Handle<MWLODGroupManager> manager = MWLODGroupManager::instance();
    const struct {
        float z;
        Type type;
        Level level;
    } steps[] = {
        {3, Type::OtherPlayer, Level::LOD0}, {30, Type::OtherPlayer, Level::LOD1}, {3, Type::OtherPlayer, Level::LOD0},
        {30, Type::Boss, Level::LOD0},       {50, Type::Boss, Level::LOD1},
    };
    // One group passes through all the steps. At 30 it has `LOD1` as `OtherPlayer` but `LOD0` as
    // `Boss`, so a change of type has to count without the group registering anew.
    for (const auto& step : steps) {
        group->GetTransform()->SetPosition({0, 0, step.z});
        group->SetLodType(step.type);
        manager->Evaluate();
        EXPECT_EQ(group->curLODLevel(), step.level) << step.z;
    }
    // A level set from outside is undone by the next pass.
    group->ForceSetLodLevel(Level::LOD2);
    manager->Evaluate();
    EXPECT_EQ(group->curLODLevel(), Level::LOD1);
    EXPECT_THAT(Shown(*group), testing::ElementsAre(false, true, false, true));
}

TEST_F(LodGroups, RenderersShowByTheirMasksAndCharactersSwitchShadows) {
    const Handle<MWLODGroup> group = MakeGroup(Type::Monster, 0);
    const Handle<MWLODGroup> scenery = MakeGroup(Type::Scene_Big, 0);
    // The shared renderer is in the lists of `LOD0` and `LOD1`, so it stays lit in both and goes
    // dark at `LOD2`, where `far` is the only one.
    const struct {
        Level level;
        std::vector<bool> shown;
    } rows[] = {{Level::LOD0, {true, false, false, true}},
                {Level::LOD1, {false, true, false, true}},
                {Level::LOD2, {false, false, true, false}}};
    for (const auto& row : rows) {
        group->ForceSetLodLevel(row.level);
        scenery->ForceSetLodLevel(row.level);
        EXPECT_EQ(Shown(*group), row.shown) << static_cast<int>(row.level);
        // Picks a renderer that is lit at the level under test: `far` at `LOD2`, otherwise the
        // shared one, which is second in the `LOD1` list.
        const Handle<Renderer> shown = row.level == Level::LOD2 ? group->LOD2Renderers[0] : group->LOD1Renderers[1];
        EXPECT_EQ(shown->ReceiveShadows(), row.level == Level::LOD0);
        // Scenery goes through the same levels and keeps receiving shadows; the monster does so
        // only at `LOD0`.
        EXPECT_TRUE(scenery->LOD2Renderers[0]->ReceiveShadows());
    }
}

TEST_F(LodGroups, ClampsForcedLevelsAndTheirWayBack) {
    const Handle<MWLODGroup> group = MakeGroup(Type::NPC, 0);
    // The group has no `LODS` renderers, and this call ends on `LOD2`. As an integer, -1 stands
    // for `LODS`, and below the group reports that level.
    group->SetLodS();
    EXPECT_EQ(group->curLODLevel(), Level::LOD2);
    group->SetLODLevelInt(-1, false);
    EXPECT_EQ(group->curLODLevel(), Level::LODS);

    // The low bound is the worst level allowed, so a request for `LOD2` stops at `LOD1`.
    group->SetLowLOD(Level::LOD1);
    group->SetLODLevel(Level::LOD2, false);
    EXPECT_EQ(group->curLODLevel(), Level::LOD1);
    group->SetHighLOD(Level::LODS);  // Clamped to the worst end, `LOD2`.
    // The bounds now cross, and the low one has the last word: 0 is pushed to 2 by the high bound
    // and then brought back to 1 by the low one.
    group->SetLODLevel(Level::LOD0, false);
    EXPECT_EQ(group->curLODLevel(), Level::LOD1);
    // Left in place, the bounds would also hold back the levels set below.
    group->ResetHighLow();

    // Without `LODS` content nothing is forced.
    group->SetLod0();
    group->ForceSetToLods();
    EXPECT_EQ(group->curLODLevel(), Level::LOD0);
    group->LODSRenderers = {group->LOD2Renderers[0]};
    group->SetLod1();
    group->ForceSetToLods();
    // Forcing twice changes the way back: the reset below ends on `LOD0`, although the group was
    // on `LOD1` before the first call. It also gives back a level only, not the place in the
    // manager.
    group->ForceSetToLods();
    EXPECT_EQ(group->curLODLevel(), Level::LODS);
    EXPECT_FALSE(MWLODGroupManager::instance()->Contains(group));
    group->ResetLodGroup();
    EXPECT_EQ(group->curLODLevel(), Level::LOD0);
    EXPECT_FALSE(MWLODGroupManager::instance()->Contains(group));
}

TEST_F(LodGroups, TheCloseUpForcesOnlyTheLocalPlayerToItsSpecialLevel) {
    const Handle<MWLODGroup> other = MakeGroup(Type::OtherPlayer, 0);
    // The other player gets close-up content as well, so its unchanged level shows that it was
    // passed over and not that it had nothing to show.
    other->LODSRenderers = {other->LOD2Renderers[0]};
    other->SetLod1();
    PerfTunerLod::SetPlayerToLODS();  // no local player yet
    EXPECT_EQ(other->curLODLevel(), Level::LOD1);

    const Handle<MWLODGroup> own = MakeGroup(Type::LocalPlayer, 0);
    own->LODSRenderers = {own->LOD2Renderers[0]};
    own->SetLod1();
    const Handle<GameObject> player = GameObject::Create("Player");
    // The controller marks the local player, and the group is then hung below that object. Before
    // this point the facade found no player and left everything alone.
    player->AddComponent<BraskEngine::PlayerController>();
    own->GetTransform()->SetParent(player->GetTransform());
    PerfTunerLod::SetPlayerToLODS();
    EXPECT_EQ(own->curLODLevel(), Level::LODS);
    EXPECT_EQ(other->curLODLevel(), Level::LOD1);
    PerfTunerLod::ResetPlaeryLodGroup();
    // Forced just once, the group returns to the `LOD1` it had before.
    EXPECT_EQ(own->curLODLevel(), Level::LOD1);
}

TEST_F(LodGroups, TheFacadePinsAModelsGroupsAndAModelOnATextureTakesTheCloseUpLevelWhereItHasOne) {
    const Handle<MWLODGroup> first = MakeGroup(Type::OtherPlayer, 0);
    const Handle<MWLODGroup> second = MakeGroup(Type::OtherPlayer, 0);
    // As a child of the first, the second group belongs to the same model, so one facade call on
    // the model reaches both.
    second->GetTransform()->SetParent(first->GetTransform());
    second->LODSRenderers = {second->LOD2Renderers[0]};
    GameObject& model = *first->GetGameObject();

    PerfTunerLod::SetLodNew(model, 1, true);
    EXPECT_EQ(first->curLODLevel(), Level::LOD1);
    EXPECT_EQ(second->curLODLevel(), Level::LOD1);
    PerfTunerLod::SetLodNew(model, -1, true);
    EXPECT_EQ(second->curLODLevel(), Level::LODS) << "a negative level forces the close-up level";
    PerfTunerLod::SetGOLodLevel(model, 2);
    EXPECT_EQ(second->curLODLevel(), Level::LOD2);

    // The first group has no close-up renderers: the whole model is pinned to 0, then the second forced to LODS.
    PerfTunerLod::SetRTTToLODS(model, true);
    EXPECT_EQ(first->curLODLevel(), Level::LOD0);
    EXPECT_EQ(second->curLODLevel(), Level::LODS);
    // The target is already at `LODS`; asking again leaves it there.
    PerfTunerLod::SetTargetToLODS(*second->GetGameObject());
    EXPECT_EQ(second->curLODLevel(), Level::LODS);

    PerfTunerLod::AddCameraCulling(model, 5, 12, true, 30);
    // A second call updates the component already on the model: there is still one, with interval
    // 6 and angle 40. The angle is taken over even with `false` before it.
    PerfTunerLod::AddCameraCulling(model, 6, 13, false, 40);
    EXPECT_EQ(model.GetComponents<CameraCulling>().size(), 1u);
    EXPECT_EQ(model.GetComponent<CameraCulling>()->Interval, 6);
    EXPECT_FLOAT_EQ(model.GetComponent<CameraCulling>()->Angle, 40);
}

TEST_F(LodGroups, ALevelWithoutRenderersIsRefusedAndTheLocalPlayerNeverTakesLOD2) {
    const test::GameLog log;
    const Handle<MWLODGroup> group = MakeGroup(Type::OtherPlayer, 0);
    group->SetLod1();
    group->ForceSetLodLevel(Level::None);
    // 3 is a value without renderers, like `None`. Each refusal is logged once and leaves the
    // group on `LOD1`.
    group->ForceSetLodLevel(static_cast<Level>(3));
    EXPECT_EQ(group->curLODLevel(), Level::LOD1);
    EXPECT_EQ(log.Count("no level of detail"), 2);

    group->SetLocalPlayerLODType();
    EXPECT_FALSE(MWLODGroupManager::instance()->Contains(group));
    // For the local player this request ends on `LOD0`: the group neither takes `LOD2` nor stays
    // on its `LOD1`, and the refusal is logged.
    group->SetLod2();
    EXPECT_EQ(group->curLODLevel(), Level::LOD0);
    EXPECT_EQ(log.Count("LocalPlayer不能设置为lod2, 请检查相关逻辑"), 1);
}

TEST_F(LodGroups, LayersDisableAndPoolingResets) {
    const Handle<MWLODGroup> group = MakeGroup(Type::Pet, 0);
    // A bit mask, and `SetLayer` takes a mask too, not a layer number. 1 << 5 is 32 and meets it,
    // so the group is disabled and unregistered; 1 << 4 is 16, shares no bit with it and brings
    // the group back.
    group->ignoreLayer = 1 << 5;
    group->SetLayer(1 << 5);
    EXPECT_FALSE(group->IsEnabled());
    EXPECT_FALSE(MWLODGroupManager::instance()->Contains(group));
    group->SetLayer(1 << 4);
    EXPECT_TRUE(MWLODGroupManager::instance()->Contains(group));

    group->SetLowLOD(Level::LOD1);
    group->SetLod2();
    group->PoolReset();
    EXPECT_EQ(group->curLODLevel(), Level::None);
    // Had the pool reset kept the low bound of `LOD1`, this request would stop there; reaching
    // `LOD2` shows that the bounds went with the level.
    group->SetLod2();
    EXPECT_EQ(group->curLODLevel(), Level::LOD2);
}

TEST_F(LodGroups, ASecondManagerHandsOverItsSettingsAndGoes) {
    // Asked for first, so that a manager is already running when the placed one wakes. The other
    // way round, the placed one would have nobody to hand its settings to.
    const Handle<MWLODGroupManager> running = MWLODGroupManager::instance();
    const Handle<GameObject> placed = GameObject::Create("Placed");
    placed->SetActive(false);
    const Handle<MWLODGroupManager> second = placed->AddComponent<MWLODGroupManager>();
    second->otherPlayerCfg = {80, 0.1f, 1, 1};
    placed->SetActive(true);
    // The handle turns false because the second manager is destroyed during its own activation.
    EXPECT_FALSE(second);
    EXPECT_EQ(MWLODGroupManager::instance(), running);
    EXPECT_EQ(running->GetLODCfg(Type::OtherPlayer).maxViewDistance, 80);
    EXPECT_EQ(running->GetLODCfg(Type::Boss).maxViewDistance, 0);  // Copied from the second, which had no `Reset`.
}

TEST_F(LodGroups, TheChangeCallbackHearsEveryAppliedLevel) {
    test::LuaHost lua;
    lua.Run("heard = {} ; watcher = {} ; function watcher.changed(self, level) heard[#heard + 1] = level end");
    const Handle<MWLODGroup> group = MakeGroup(Type::Monster, 0);
    lua.SetGlobal("group", group);
    lua.Run("group:SetLODChangeCallBack(watcher, watcher.changed)");
    // With this bound the two requests for `LOD2` are heard as 1 and 1: the callback gets the
    // level applied, not the one asked for, and is called again even when the level has not
    // changed. The last request gives the 0.
    group->SetLowLOD(Level::LOD1);
    group->SetLODLevel(Level::LOD2, false);
    group->SetLODLevel(Level::LOD2, false);
    group->SetLODLevel(Level::LOD0, false);
    EXPECT_EQ(lua.Eval<std::string>("table.concat(heard, ',')"), "1,1,0");
    EXPECT_EQ(lua.Eval<int>("Morwen.LOD.MWLODGroup.LODMax"), 2);
    EXPECT_EQ(lua.Eval<int>("group.curLODLevel"), 0);
}

}  // namespace

namespace {

TEST(WorldBindings, ThePartsMembersAreReachableFromLua) {
    const test::FreshScene fresh;
    test::LuaHost lua;
    // Each entry is a path read by Lua. A missing last member gives nil and fails its own row,
    // while a missing table on the way is a Lua error.
    const char* const names[] = {
        "PerfTuner.Distance",
        "PerfTuner.SetLayer",
        "PerfTuner.AddSceneEffect",
        "PerfTuner.CheckEffectLod",
        "PerfTuner.OverrideMaxDistanceFXLODGroup",
        "Morwen.LOD.MWLODGroup.ForceSetToLods",
        "Morwen.LOD.MWLODGroup.SetLodLoadFinishCallback",
        "Morwen.LOD.MWLODGroup.eLODLevel.LODS",
        "Halvar.LOD.FXLODGroup.SetOwnerMaxLODLevel",
        "SceneLoadManager.LoadSceneConfig",
        "SceneLoadManager.SetTimelineSceneNodeChecker",
        "SceneMask.StartToBlack",
    };
    for (const char* name : names) {
        EXPECT_TRUE(lua.Eval<bool>(std::string(name) + " ~= nil")) << name;
    }
    EXPECT_FLOAT_EQ(lua.Eval<float>("PerfTuner.Distance(0, 0, 0, 3, 4, 0)"), 5);
    // Scripts see the number behind the name; `LODS` is 5 and so lies outside the run from 0 to
    // `LODMax`, which is 2.
    EXPECT_EQ(lua.Eval<int>("Morwen.LOD.MWLODGroup.eLODLevel.LODS"), 5);
}

}  // namespace
