/*
 * Dresses heroes in a cape and a coat and follows the pieces through binding, simulation and
 * pooling. The fixture packs the prefabs; a test spawns wearers, moves a piece under one of them
 * and hands it over from Lua, which ties it to the wearer's skeleton by bone paths. The cape then
 * swings frame by frame, kept off the thigh by a collider that is made on the wearer from the
 * lists in SwayBoneInfo. For reuse a piece is parked with Pool, taken off its wearer, woken with
 * Pool and, once it is under the next wearer, handed over again.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "character/equipment/EquipInfo.h"
#include "character/equipment/EquipSkeletonInfo.h"
#include "character/sway/MWSwayBone.h"
#include "character/sway/SwayBoneInfo.h"
#include "character/sway/SwayColliders.h"
#include "core/lifetime/IPoolReset.h"
#include "engine/animation/Animator.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/animation/support/Hero.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;
using Morwen::Animation::MWSwayBone;
using Morwen::Animation::SwayBoneInfo;

constexpr char kChest[] = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1";
constexpr char kThigh[] = "Bip001/Bip001 Pelvis/Bip001 L Thigh";
constexpr float kThighGuard = 0.4f;  ///< The radius of the sphere that keeps the cape off the left thigh.
constexpr float kClothRadius = 0.02f;
// Thirty frames make one second of simulated time, which the frame counts in the tests build on.
constexpr float kFrame = 1.0f / 30;

// Searches depth first in the order of the children and tests a child before going into it, so the
// first match in that order wins. The root itself is not tested, and null comes back when nothing
// below it has the name.
Handle<Transform> FindDeep(const Transform& root, std::string_view name) {
    for (Transform* child : root.Children()) {
        if (child->Name() == name) {
            return child;
        }
        if (const Handle<Transform> found = FindDeep(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

/// What the object cache does to a model that it takes back, and to one that it hands out.
void Pool(GameObject& model, bool park) {
    for (const Handle<Behaviour> behaviour : model.GetComponentsInChildren<Behaviour>(true)) {
        if (auto* resettable = dynamic_cast<IPoolReset*>(&*behaviour)) {
            // The pool call comes before the change of the enabled state: parking reaches a
            // component before it is switched off, and reuse before it is switched on.
            park ? resettable->PoolReset() : resettable->PoolReuse();
        }
        behaviour->SetEnabled(!park);
    }
}

class EquipmentTest : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    EquipmentTest() {
        test::AddHero(content);
        // The text goes through fmt, so literal braces are doubled. {0} is the chest path, {1} the
        // thigh path, {2} the guard's radius and {3} the cloth's. The path list names the thigh
        // and then the chest, but the collider list has one entry, so the thigh gets the guard and
        // the chest none.
        content.Add("cape.prefab",
                    fmt::format(R"({{"template": "hero_cape.glb", "overrides": {{"Cape Root": {{"components": {{
            "SwayBoneInfo": {{"m_PahtsList": ["{1}", "{0}"],
                "m_ColliderBasesList": [{{"m_Radius": {2}, "m_JustCollider": true}}]}},
            "EquipSkeletonInfo": {{"m_ParentPath": "{0}"}},
            "MWSwayBone": {{"m_Root": "@.", "m_Damping": 0.2, "m_Elasticity": 0.1, "m_Stiffness": 0.2,
                "m_Radius": {3}, "m_CollidersPath": ["{1}"]}}}}}}}}}})",
                                kChest, kThigh, kThighGuard, kClothRadius));
        // This text is not formatted, so its braces stand single. The bone paths start below
        // "Bip001": "Bip001 Pelvis" is expected to resolve to "Bip001/Bip001 Pelvis" on the
        // wearer.
        content.Add("coat.prefab", R"({"template": "hero_coat.glb", "overrides": {"Coat": {"components": {
            "EquipInfo": {"m_rootBonePath": "Bip001 Pelvis", "m_bones": ["Bip001 Pelvis/Bip001 Spine"],
                          "m_Debug": true}}}}})");
    }

    Handle<GameObject> Spawn(const Vector3& position) {
        return Instantiate(&content.Load<GameObject>("hero.prefab"), position, Quaternion());
    }

    /// Puts the cape under the model's root, as the scripts do, and hands it over.
    void Wear(const Transform& cape, GameObject& model) {
        // The piece must be a direct child of the cape instance here, and of the model in the next
        // line. LuaReuse moves it on to the chest bone, so it has to be looked up before that
        // call.
        cape.Find("Cape Root")->SetParent(model.GetTransform());
        SetGlobal("cape", model.GetTransform()->Find("Cape Root")->GetGameObject());
        Run("cape:GetComponent(EquipSkeletonInfo):LuaReuse()");
    }

    static std::vector<Handle<Transform>> Cloth(const GameObject& model) {
        // Three chains of six links in a fixed order, so that the lists of two models can be
        // compared index by index. A link that is not found enters as null.
        std::vector<Handle<Transform>> links;
        for (const char* chain : {"L", "M", "R"}) {
            for (int link = 0; link < 6; ++link) {
                links.push_back(FindDeep(*model.GetTransform(), fmt::format("Cape {0}{1}", chain, link)));
            }
        }
        return links;
    }

    /// The links that lie inside the thigh's guard, less a little for the length that each step keeps.
    static int LinksInGuard(const GameObject& model) {
        const Vector3 thigh = model.GetTransform()->Find(kThigh)->Position();
        int inside = 0;
        for (const Handle<Transform> link : Cloth(model)) {
            // A link counts when its centre is nearer to the thigh than 0.4 + 0.02 - 0.01 = 0.41,
            // that is, when its own radius reaches more than 0.01 into the sphere.
            inside += Vector3::Distance(link->Position(), thigh) < kThighGuard + kClothRadius - 0.01f;
        }
        return inside;
    }

    static void RunFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            FrameLoop::RunFrame(kFrame);
        }
    }

    test::PackedContent content;
};

TEST_F(EquipmentTest, ACapeTrailsSettlesAndKeepsOffTheThigh) {
    const Handle<GameObject> hero = Spawn({});
    const Handle<GameObject> cape = Instantiate(&content.Load<GameObject>("cape.prefab"));
    RunFrames(1);
    Wear(*cape->GetTransform(), *hero);
    const Handle<Transform> root = FindDeep(*hero->GetTransform(), "Cape Root");
    EXPECT_EQ(root->Parent(), hero->GetTransform()->Find(kChest)) << "bound at once";
    const Handle<Transform> thigh = hero->GetTransform()->Find(kThigh);
    ASSERT_TRUE(thigh->GetComponent<Morwen::Animation::SwayCollider>()) << "the guard is made on the wearer";
    EXPECT_FALSE(hero->GetTransform()->Find(kChest)->GetComponent<Morwen::Animation::SwayCollider>())
        << "a path without a recorded collider makes none";
    // Shows that the guard has work to do; otherwise the zeros counted later would prove nothing.
    EXPECT_GT(LinksInGuard(*hero), 0) << "as it hangs at rest, the cape would pass through the guard";

    RunFrames(30);
    EXPECT_EQ(LinksInGuard(*hero), 0);
    const Handle<Transform> hem = FindDeep(*hero->GetTransform(), "Cape M5");
    // Measured from the cape's root, so the distance that the hero runs drops out of the
    // comparison.
    const float restBehind = hem->Position().z - root->Position().z;

    // He runs forward at 4 metres a second: the hem falls behind the chest.
    for (int frame = 0; frame < 10; ++frame) {
        // 4 / 30 is about 0.133 metres a frame, or 1.33 metres in all. Moving him before each
        // frame gives the simulation a steady run and not one jump.
        hero->GetTransform()->Translate({0, 0, 4 * kFrame});
        RunFrames(1);
    }
    EXPECT_LT(hem->Position().z - root->Position().z, restBehind - 0.05f) << "it trails";
    EXPECT_EQ(LinksInGuard(*hero), 0);

    // Standing in his idle, it comes to rest again.
    RunFrames(90);
    // After three seconds of standing, the hem may shift by no more than 0.005 against the root
    // from one frame to the next.
    const Vector3 before = hem->Position() - root->Position();
    RunFrames(1);
    EXPECT_THAT(hem->Position() - root->Position(), IsNear(before, 0.005f)) << "it has settled";
    EXPECT_NEAR(hem->Position().z - root->Position().z, restBehind, 0.03f);
    EXPECT_EQ(LinksInGuard(*hero), 0);
}

// Compares a cape that went through the pool with a new one on a twin wearer. Anything left over
// from the first wearer would show as a difference between the two.
TEST_F(EquipmentTest, AfterPoolingTheSameCapeBindsToTheNextWearer) {
    // The three heroes are spawned together, so their animations stay in step and the last two can
    // be compared pose for pose.
    const Handle<GameObject> first = Spawn({});
    const Handle<GameObject> second = Spawn({5, 0, 0});
    const Handle<GameObject> third = Spawn({10, 0, 0});
    const Handle<GameObject> cape = Instantiate(&content.Load<GameObject>("cape.prefab"));
    RunFrames(1);
    Wear(*cape->GetTransform(), *first);
    RunFrames(30);

    const Handle<Transform> root = FindDeep(*first->GetTransform(), "Cape Root");
    // Parked while still on the first wearer, so that what it added to him can be removed. Going
    // back under its old instance puts the piece where Wear looks for it the second time.
    Pool(*root->GetGameObject(), true);
    root->SetParent(cape->GetTransform());
    RunFrames(3);
    EXPECT_FALSE(first->GetTransform()->Find(kThigh)->GetComponent<Morwen::Animation::SwayCollider>())
        << "the guard goes with the cape";
    Pool(*root->GetGameObject(), false);
    RunFrames(3);
    EXPECT_EQ(root->Parent(), cape->GetTransform()) << "nothing binds before the scripts hand it over";

    // Beside him, a third wearer in step with him puts on a new cape at the same moment: the two must hang alike.
    const Handle<GameObject> fresh = Instantiate(&content.Load<GameObject>("cape.prefab"));
    RunFrames(1);
    Wear(*cape->GetTransform(), *second);
    Wear(*fresh->GetTransform(), *third);
    EXPECT_EQ(root->Parent(), second->GetTransform()->Find(kChest));
    EXPECT_TRUE(second->GetTransform()->Find(kThigh)->GetComponent<Morwen::Animation::SwayCollider>());
    RunFrames(120);
    const std::vector<Handle<Transform>> reused = Cloth(*second);
    const std::vector<Handle<Transform>> made = Cloth(*third);
    for (size_t link = 0; link < reused.size(); ++link) {
        // Positions relative to each hero cancel the places at 5 and 10 where they stand.
        EXPECT_THAT(reused[link]->Position() - second->GetTransform()->Position(),
                    IsNear(made[link]->Position() - third->GetTransform()->Position(), 0.005f))
            << reused[link]->Name();
    }
    EXPECT_EQ(LinksInGuard(*second), 0);
}

TEST_F(EquipmentTest, ACoatBindsToTheWearersBonesAndTakesThemAgainAfterPooling) {
    const Handle<GameObject> first = Spawn({});
    const Handle<GameObject> second = Spawn({5, 0, 0});
    const Handle<GameObject> coat = Instantiate(&content.Load<GameObject>("coat.prefab"));
    // Two levels down: the first search looks beside the piece, the next one beside its parent. The coat's own copy of
    // the skeleton is left behind.
    const Handle<GameObject> holder = GameObject::Create("Holder");
    holder->GetTransform()->SetParent(first->GetTransform(), false);
    const Handle<EquipInfo> info = coat->GetTransform()->Find("Coat")->GetComponent<EquipInfo>();
    const auto renderer = info->GetComponent<SkinnedMeshRenderer>();
    info->GetTransform()->SetParent(holder->GetTransform(), false);
    SetGlobal("coat", info);
    Run("coat:LuaReuse()");
    RunFrames(2);
    ASSERT_TRUE(info->m_bBuildSuccess);
    EXPECT_EQ(renderer->RootBone(), first->GetTransform()->Find("Bip001/Bip001 Pelvis"));
    EXPECT_THAT(renderer->Bones(),
                testing::ElementsAre(first->GetTransform()->Find("Bip001/Bip001 Pelvis/Bip001 Spine")));

    Pool(*info->GetGameObject(), true);
    // Parking has to let go of the first wearer's bones, or the pooled coat would hold on to a
    // skeleton that may be gone by the next use.
    EXPECT_TRUE(renderer->Bones().empty());
    info->GetTransform()->SetParent(second->GetTransform(), false);
    Pool(*info->GetGameObject(), false);
    // As the scripts re-arm a model from the pool.
    SetGlobal("piece", info->GetGameObject());
    // Takes the whole object and not the component. The binding is complete when the call returns,
    // so no frame has to run before the checks.
    Run("PerfTuner.SetUnitObjectLuaReuse(piece)");
    ASSERT_TRUE(info->m_bBuildSuccess);
    // A true flag alone might be left over from the first wearer; the root bone proves the new
    // binding.
    EXPECT_EQ(renderer->RootBone(), second->GetTransform()->Find("Bip001/Bip001 Pelvis"));
}

}  // namespace
