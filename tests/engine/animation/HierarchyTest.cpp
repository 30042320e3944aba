/*
 * Checks that a model whose bones are stripped from the object tree looks and moves like one that
 * keeps them. Each test spawns two heroes 5 apart, strips one, runs the same frames for both and
 * compares hand places and skinned vertices. The comparison holds only while both clocks agree, so
 * the walk starts at the same moment for both and each frame steps the two together. The second
 * test also copies the stripped hero and destroys the first, to prove that the copy depends on
 * nothing it left behind.
 */
#include <gmock/gmock.h>

#include "engine/animation/Animator.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/animation/support/Hero.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace test {
namespace {

using namespace engine;

constexpr char kHand[] = "Bip001 R Hand";

/// Two heroes that walk side by side in step: one is stripped, the other keeps its bones as a reference.
class HierarchyTest : public test::FreshSceneTest {
protected:
    HierarchyTest() { AddHero(content); }

    // Starts the walk at its very beginning, so that heroes spawned before the same frame stay in
    // step.
    Handle<Animator> Spawn(const Vector3& position) {
        const auto hero = Instantiate(&content.Load<GameObject>("hero.prefab"), position, Quaternion());
        const Handle<Animator> animator = hero->GetComponent<Animator>();
        animator->Play("Walk", 0, 0);
        return animator;
    }

    static size_t ObjectsOf(const Animator& animator) {
        return animator.GetComponentsInChildren<Transform>(true).size();
    }

    // Looks only below the animator and gives null when nothing matches, so a bone that was
    // stripped away is not found.
    static Handle<Transform> Find(const Animator& animator, std::string_view name) {
        for (const Handle<Transform> each : animator.GetComponentsInChildren<Transform>(true)) {
            if (each->Name() == name) {
                return each;
            }
        }
        return nullptr;
    }

    /// The skinned body's vertices in the world.
    static std::vector<Vector3> Skin(const Animator& animator) {
        const Handle<SkinnedMeshRenderer> body = animator.GetComponentInChildren<SkinnedMeshRenderer>();
        const Handle<Mesh> baked = CreateObject<Mesh>();
        body->BakeMesh(*baked);
        std::vector<Vector3> vertices;
        for (const Vector3& vertex : baked->Vertices()) {
            // Taking off the model's own position lets heroes that stand in different places be
            // compared vertex by vertex. Only the body's rotation and position are applied to the
            // baked vertices, not its scale.
            vertices.push_back(body->GetTransform()->Position() + body->GetTransform()->Rotation() * vertex -
                               animator.GetTransform()->Position());
        }
        return vertices;
    }

    PackedContent content;
};

TEST_F(HierarchyTest, AStrippedModelKeepsFewerObjectsStillDeformsAndGetsItsBonesBackInTheirPose) {
    const Handle<Animator> stripped = Spawn({0, 0, 0});
    const Handle<Animator> reference = Spawn({5, 0, 0});
    const Handle<GameObject> sword = GameObject::Create("Sword");
    // Without keeping its world place, the sword takes its local values over to the hand; the next
    // line then sets the grip.
    sword->GetTransform()->SetParent(Find(*stripped, kHand), false);
    sword->GetTransform()->SetLocalPosition({0.1f, 0, 0});
    FrameLoop::RunFrame(0.1);
    // The sword hangs below the model by now and is counted too, so the same number must come back
    // after the bones are restored.
    const size_t before = ObjectsOf(*stripped);

    stripped->OptimizeTransformHierarchy({kHand});
    EXPECT_FALSE(stripped->HasTransformHierarchy());
    EXPECT_LT(ObjectsOf(*stripped), before / 2) << "the bones are out of the model's hierarchy";
    const Handle<Transform> hand = Find(*stripped, kHand);
    ASSERT_TRUE(hand) << "a named bone stays";
    EXPECT_EQ(hand->Parent(), stripped->GetTransform()) << "right under the model";
    EXPECT_EQ(sword->GetTransform()->Parent(), hand) << "with what hangs from it";

    for (int frame = 0; frame < 10; ++frame) {
        FrameLoop::RunFrame(0.05);
    }
    const Vector3 offset(5, 0, 0);
    // The reference walks 5 to the side, so that much is added before the places are compared.
    EXPECT_THAT(hand->Position() + offset, IsNear(Find(*reference, kHand)->Position(), 1e-3f)) << "posed as the other";
    EXPECT_THAT(sword->GetTransform()->Position() + offset,
                IsNear(Find(*reference, kHand)->TransformPoint({0.1f, 0, 0}), 1e-3f));
    const std::vector<Vector3> skin = Skin(*stripped);
    const std::vector<Vector3> expected = Skin(*reference);
    ASSERT_EQ(skin.size(), expected.size());
    // A stride of 97 checks vertices 0, 97, 194 and so on, a spread over the whole body without
    // testing each one.
    for (size_t vertex = 0; vertex < skin.size(); vertex += 97) {
        EXPECT_THAT(skin[vertex], IsNear(expected[vertex], 1e-3f)) << vertex;
    }

    const Vector3 handBefore = hand->Position();
    stripped->DeoptimizeTransformHierarchy();
    EXPECT_TRUE(stripped->HasTransformHierarchy());
    EXPECT_EQ(ObjectsOf(*stripped), before);
    // While stripped, the hand sat right under the model; its old parent has to be found again,
    // without a jump in its world pose.
    EXPECT_EQ(hand->Parent()->Name(), "Bip001 R Forearm");
    EXPECT_THAT(hand->Position(), IsNear(handBefore, 1e-4f)) << "restored in the pose it had";
    FrameLoop::RunFrame(0.05);
    EXPECT_THAT(hand->Position() + offset, IsNear(Find(*reference, kHand)->Position(), 1e-3f)) << "still in step";
}

TEST_F(HierarchyTest, ACopyOfAStrippedModelIsStrippedWithBonesOfItsOwn) {
    const Handle<Animator> stripped = Spawn({0, 0, 0});
    const Handle<Animator> reference = Spawn({5, 0, 0});
    FrameLoop::RunFrame(0.1);
    // Counted before stripping, as the number that the copy must reach at the end, though the copy
    // itself never had its bones in the tree.
    const size_t whole = ObjectsOf(*stripped);
    stripped->OptimizeTransformHierarchy({kHand});
    FrameLoop::RunFrame(0.05);

    const Handle<GameObject> copy = Instantiate(stripped->GetGameObject());
    const Handle<Animator> copied = copy->GetComponent<Animator>();
    EXPECT_FALSE(copied->HasTransformHierarchy());
    EXPECT_EQ(ObjectsOf(*copied), ObjectsOf(*stripped));
    const Handle<Transform> hand = Find(*copied, kHand);
    ASSERT_TRUE(hand);
    // Finding a hand in the copy is not enough: it must be another object than the original's.
    EXPECT_NE(hand, Find(*stripped, kHand));
    ASSERT_TRUE(reference->IsHuman());
    EXPECT_TRUE(copied->IsHuman()) << "its bones are found among the stripped ones";
    // Only the hand was kept by name, so the left foot has to be found among the stripped bones.
    EXPECT_TRUE(copied->GetBoneTransform(HumanBodyBones::LeftFoot));

    // The copy moves to where the reference stands, so the places below compare without an offset.
    copy->GetTransform()->SetPosition({5, 0, 0});
    Destroy(stripped->GetGameObject());
    // The frame lets the destruction take effect. Had the copy's renderer kept handles to the
    // original's bones, they would be empty from here on.
    FrameLoop::RunFrame(0.05);
    for (const Handle<Transform>& bone : copied->GetComponentInChildren<SkinnedMeshRenderer>()->Bones()) {
        ASSERT_TRUE(bone) << "a bone went with the original";
    }
    // The copy's animator need not be at the reference's moment of the walk, so both start again
    // together.
    copied->Play("Walk", 0, 0);
    reference->Play("Walk", 0, 0);
    for (int frame = 0; frame < 10; ++frame) {
        FrameLoop::RunFrame(0.05);
    }
    EXPECT_THAT(hand->Position(), IsNear(Find(*reference, kHand)->Position(), 1e-3f)) << "posed by its own rig";
    const std::vector<Vector3> skin = Skin(*copied);
    const std::vector<Vector3> expected = Skin(*reference);
    ASSERT_EQ(skin.size(), expected.size());
    for (size_t vertex = 0; vertex < skin.size(); vertex += 97) {
        EXPECT_THAT(skin[vertex], IsNear(expected[vertex], 1e-3f)) << vertex;
    }

    copied->DeoptimizeTransformHierarchy();
    EXPECT_EQ(ObjectsOf(*copied), whole) << "its bones come back into its own hierarchy";
    EXPECT_EQ(hand->Parent()->Name(), "Bip001 R Forearm");
}

}  // namespace
}  // namespace test
