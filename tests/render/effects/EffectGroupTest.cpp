/*
 * Checks which effect instances an EffectGroup shows for a requested variant, and which sorting
 * order an EffectDepth hands out. The group tests send every request through ChangeEffectIndex,
 * which also takes a lock and its release, and read the result from GetEffects and the active
 * flags of the instances. The depth test writes 0 over an applied order to see whether a setter
 * applies it again.
 */
#include "engine/canvas/Canvas.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/effects/fx/EffectDepth.h"
#include "render/effects/fx/EffectGroup.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class EffectGroupTest : public test::FreshSceneTest {
protected:
    EffectGroupTest() {
        spark = GameObject::Create("Spark");
        smoke = GameObject::Create("Smoke");
        group = GameObject::Create("Group")->AddComponent<EffectGroup>();
        // Variant 0 is a spark and smoke, variant 1 a spark alone.
        group->mEffects = {{spark, {1, 0, 0}, 0}, {smoke, {0, 2, 0}, 0}, {spark, {0, 0, 3}, 1}};
    }
    ~EffectGroupTest() override { DestroyImmediate(group->GetGameObject()); }

    /// Which variants show, by their first instance.
    std::vector<bool> Shown(std::initializer_list<int> variants) const {
        std::vector<bool> shown;
        for (const int variant : variants) {
            const auto effects = group->GetEffects(variant);
            // A variant not made yet and one that is hidden both read as false, so tests that care
            // about the difference ask GetEffects directly. Only the first instance is looked at,
            // which stands for its whole variant.
            shown.push_back(effects && effects->front()->ActiveSelf());
        }
        return shown;
    }

    Handle<GameObject> spark;
    Handle<GameObject> smoke;
    Handle<EffectGroup> group;
};

TEST_F(EffectGroupTest, AVariantIsMadeWhenFirstShownAndTheOthersHide) {
    // Nothing is instantiated up front: the result stays empty until the variant is first asked
    // for.
    EXPECT_FALSE(group->GetEffects(0));
    group->ChangeEffectIndex(0);
    const std::vector<Handle<GameObject>> first = group->GetEffects(0).value();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->Name(), "Spark");
    EXPECT_EQ(first[1]->Name(), "Smoke");
    EXPECT_EQ(first[1]->GetTransform()->Parent(), group->GetTransform());
    // The entry's vector becomes the instance's position relative to the group.
    EXPECT_EQ(first[1]->GetTransform()->LocalPosition(), Vector3(0, 2, 0));

    group->ChangeEffectIndex(1);
    EXPECT_EQ(Shown({0, 1}), (std::vector<bool>{false, true}));
    group->ChangeEffectIndex(0);
    EXPECT_EQ(Shown({0, 1}), (std::vector<bool>{true, false}));
    // The same handles as before: coming back to a variant shows its old instances again and makes
    // no new ones.
    EXPECT_EQ(group->GetEffects(0), first);

    // A variant that no entry carries makes nothing, but hides the rest.
    group->ChangeEffectIndex(2);
    EXPECT_EQ(Shown({0, 1, 2}), (std::vector<bool>{false, false, false}));
    // The index is below the count of three entries, so it is handled as a normal request even
    // though no entry has variant 2.
    EXPECT_EQ(group->m_index, 2);
    // At or past the count of entries nothing changes.
    group->ChangeEffectIndex(1);
    group->ChangeEffectIndex(3);
    EXPECT_EQ(Shown({0, 1}), (std::vector<bool>{false, true}));
    // The request is still recorded although the shown variant stays, so m_index need not name
    // what is visible.
    EXPECT_EQ(group->m_index, 3);
}

TEST_F(EffectGroupTest, ALockHidesAllAndItsReleaseShowsTheLastRequest) {
    // Before any request there is nothing to show.
    group->ChangeEffectIndex(EffectGroup::kReleaseLock);
    EXPECT_FALSE(group->GetEffects(0));
    group->ChangeEffectIndex(0);
    // Minus one is the lock. It hides variant 0 but keeps its instances.
    group->ChangeEffectIndex(-1);
    EXPECT_EQ(Shown({0}), (std::vector<bool>{false}));
    group->ChangeEffectIndex(1);
    // A request under the lock is remembered without making anything; the release then creates
    // variant 1 and shows it.
    EXPECT_FALSE(group->GetEffects(1));
    group->ChangeEffectIndex(EffectGroup::kReleaseLock);
    EXPECT_EQ(Shown({0, 1}), (std::vector<bool>{false, true}));
}

TEST(EffectDepthTest, TheOrderIsTheBaseAndTheOwnOnRenderersOrACanvas) {
    const test::FreshScene fresh;
    const Handle<GameObject> effect = GameObject::Create("Effect");
    const Handle<GameObject> child = GameObject::Create("Child");
    child->GetTransform()->SetParent(effect->GetTransform());
    const Handle<MeshRenderer> renderer = child->AddComponent<MeshRenderer>();
    // An inactive child has to get its order as well, or it would come up with the wrong one when
    // activated later.
    child->SetActive(false);
    EffectDepth& depth = *effect->AddComponent<EffectDepth>();
    depth.SetBaseOrder(100);
    depth.SetOrder(5);
    EXPECT_EQ(renderer->SortingOrder(), 105);

    // An equal order does not apply again; the same base does.
    renderer->SetSortingOrder(0);
    depth.SetOrder(5);
    EXPECT_EQ(renderer->SortingOrder(), 0);
    depth.SetBaseOrder(100);
    EXPECT_EQ(renderer->SortingOrder(), 105);

    depth.IsRenderer = false;
    // IsRenderer is a plain field, so changing it applies nothing until this call. The order then
    // goes to a Canvas on the effect itself, which had none before.
    depth.Excute();
    const Handle<Canvas> canvas = effect->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 105);
    DestroyImmediate(effect);
}

}  // namespace
