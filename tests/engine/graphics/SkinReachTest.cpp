/*
 * Checks the cheap box that tells culling how far a skinned mesh, or a part carried by a bone, can
 * reach without working out its bones. The fixture builds one small character, and its tests pose
 * it, change its parents or run frames. The first tests call SkinReach directly and compare its
 * box with the measured bounds; the later ones watch culling itself through visibility, pixel
 * counts, the number of boxes asked for and the moves a bone reports. The character is moved to a
 * height of -500 to leave the view and to 10 to return.
 */
#include "engine/graphics/internal/scene/SkinReach.h"

#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/mesh/Deformation.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using test::Stage;

/// A chain of three bones and the renderer under a character's root, and a green sword in the last bone's hand, with
/// a vertex on each bone and one half way along each link, and a bind pose that puts the mesh a little off its bones.
class SkinReaching : public test::FreshSceneTest {
protected:
    SkinReaching() {
        m_renderer->GetTransform()->SetParent(m_character);
        m_bones[0]->SetParent(m_character);
        // Starts at 1 because the first bone hangs on the character. Each further bone sits 10
        // above its parent, which puts the three at heights 0, 10 and 20.
        for (size_t bone = 1; bone < std::size(m_bones); ++bone) {
            m_bones[bone]->SetParent(m_bones[bone - 1]);
            m_bones[bone]->SetLocalPosition({0, 10, 0});
        }
        const BoneWeight first = {{1}, {0}};
        const BoneWeight second = {{1}, {1}};
        // Weights come first, then the indices of the bones: this vertex follows bones 1 and 2 by
        // half each.
        const BoneWeight between = {{0.5f, 0.5f}, {1, 2}};
        const BoneWeight third = {{1}, {2}};
        // A bind pose takes a vertex into the space of its bone: (2, 10, 0) becomes (2, 0, 0) for
        // bone 1, and (-3, 20, 0) becomes (-3, 0, 0) for bone 2.
        m_mesh->SetData({.vertices = {{0, 0, 0}, {2, 10, 0}, {0, 15, 1}, {-3, 20, 0}},
                         .boneWeights = {first, second, between, third},
                         .indices = {0, 2, 1, 0, 3, 2},
                         .subMeshes = {{0, 6}},
                         .bindPoses = {Matrix4x4::Identity(), Matrix4x4::Translate({0, -10, 0}),
                                       Matrix4x4::Translate({0, -20, 0})}});
        m_renderer->SetSharedMesh(m_mesh);
        // The order must match the bind poses and the indices in the weights.
        m_renderer->SetBones({m_bones[0], m_bones[1], m_bones[2]});
        m_renderer->SetSharedMaterial(&Stage::Solid(Color::Red()));
        m_sword.GetTransform()->SetParent(m_bones[2], false);
        m_sword.GetTransform()->SetLocalPosition({1, 2, 0});
        m_sword.GetTransform()->SetLocalEulerAngles({0, 0, 30});
    }

    // Builds from scratch on each call, so a change of parents or bones made by a test is taken
    // into account. The result is empty when no box can be given.
    std::optional<Bounds> Reach() {
        SkinReach reach;
        reach.Build(m_renderer->Bones(), m_mesh->Data(), MeasureBoneReach(m_mesh->Data()));
        return reach.Measure();
    }

    // Declared first, so the stage exists before the objects below are created and is destroyed
    // after them.
    Stage m_stage;
    Handle<Transform> m_character = GameObject::Create()->GetTransform();
    Handle<Transform> m_bones[3] = {GameObject::Create()->GetTransform(), GameObject::Create()->GetTransform(),
                                    GameObject::Create()->GetTransform()};
    Handle<Mesh> m_mesh = CreateObject<Mesh>();
    Handle<SkinnedMeshRenderer> m_renderer = GameObject::Create()->AddComponent<SkinnedMeshRenderer>();
    MeshRenderer& m_sword = Stage::AddQuad({0, 0, 2, 6}, Stage::Solid(Color::Green()));
};

TEST_F(SkinReaching, TheBoxHoldsTheMeasuredBoundsInEveryPose) {
    // Place, turn and scale pose the character, bend and stretch the middle bone, and reach is the
    // last bone's position relative to it. The rows include uneven and mirrored scales, a link
    // pulled to 40, four times its length, and a last bone that falls onto its parent.
    const struct {
        Vector3 place;
        Vector3 turn;
        Vector3 scale;
        Vector3 bend;
        Vector3 stretch;
        Vector3 reach;
    } poses[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {0, 10, 0}},
        {{300, -20, 7}, {0, 90, 0}, {1, 1, 1}, {0, 0, 90}, {1, 1, 1}, {0, 10, 0}},
        {{0, 0, 0}, {30, 40, 50}, {2, 0.5f, 3}, {80, 0, 10}, {1, 4, 1}, {5, 3, -2}},
        {{-5, 5, 5}, {0, 0, 180}, {-1, 1, 1}, {0, 170, 0}, {0.1f, 0.1f, 0.1f}, {0, 40, 0}},
        {{1, 2, 3}, {10, 0, 0}, {1, 1, 1}, {-60, 20, 0}, {-2, 1, 0.5f}, {0, 0, 0}},
    };
    for (int row = 0; const auto& pose : poses) {
        ++row;
        m_character->SetPosition(pose.place);
        m_character->SetLocalEulerAngles(pose.turn);
        m_character->SetLocalScale(pose.scale);
        m_bones[1]->SetLocalEulerAngles(pose.bend);
        m_bones[1]->SetLocalScale(pose.stretch);
        m_bones[2]->SetLocalPosition(pose.reach);
        // The last bone turns half as far as the middle one, so a bend of 90 degrees adds another
        // 45 at the end of the chain.
        m_bones[2]->SetLocalEulerAngles(pose.bend * 0.5f);
        const std::optional<Bounds> reach = Reach();
        ASSERT_TRUE(reach) << row;
        const Bounds bounds = m_renderer->GetBounds();
        for (int axis = 0; axis < 3; ++axis) {
            // The box may be larger than the measured bounds but not smaller on any side, or
            // culling would drop a mesh that is partly in view.
            EXPECT_LE(reach->Min()[axis], bounds.Min()[axis]) << row << " " << axis;
            EXPECT_GE(reach->Max()[axis], bounds.Max()[axis]) << row << " " << axis;
        }
        // Not so loose that it would never pass over anything.
        EXPECT_LE(reach->extents.Magnitude(), 10 * bounds.extents.Magnitude() + 1) << row;

        SkinReach carried;
        // A rigid part has no weights; its box is built from its transform and the bounds of its
        // mesh, and has to follow the bones above it through the same poses.
        carried.BuildAround(*m_sword.GetTransform(), m_sword.GetComponent<MeshFilter>()->SharedMesh()->GetBounds());
        const std::optional<Bounds> around = carried.Measure();
        ASSERT_TRUE(around) << row;
        const Bounds sword = m_sword.GetBounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(around->Min()[axis], sword.Min()[axis]) << row << " " << axis;
            EXPECT_GE(around->Max()[axis], sword.Max()[axis]) << row << " " << axis;
        }
    }
}

TEST_F(SkinReaching, NothingIsSaidWithoutEveryMovingBoneOrACommonAncestor) {
    EXPECT_TRUE(Reach());
    // The last bone leaves the chain but still shares the character as an ancestor, so a box
    // remains possible.
    m_bones[2]->SetParent(m_character);
    EXPECT_TRUE(Reach());
    // Now the first two bones have a root of their own, and no transform lies above all three.
    m_bones[0]->SetParent(nullptr);
    EXPECT_FALSE(Reach());
    // Restores the common ancestor, so that the missing bone is the only cause left for an empty
    // result below.
    m_bones[0]->SetParent(m_character);
    // The weights still name bone 2, which is no longer in the list.
    m_renderer->SetBones({m_bones[0], m_bones[1]});
    EXPECT_FALSE(Reach());
}

/// Counts the boxes that culling asks it for.
class ReachCounter : public MeshRenderer {
    BRASK_CLASS(ReachCounter, MeshRenderer)

public:
    int reaches = 0;

protected:
    // Counts and then hands on the usual answer, so culling behaves as for a plain MeshRenderer.
    std::optional<Bounds> MeasureReach() override {
        ++reaches;
        return MeshRenderer::MeasureReach();
    }
};

void ReachCounter::Describe(ClassBuilder<ReachCounter>&) {}

TEST_F(SkinReaching, APartOutOfViewThatHasStoppedMovingComesToRest) {
    m_character->SetPosition({20, -500, 0});
    const Handle<GameObject> part = GameObject::Create();
    part->AddComponent<MeshFilter>()->SetSharedMesh(m_sword.GetComponent<MeshFilter>()->SharedMesh());
    ReachCounter& counter = *part->AddComponent<ReachCounter>();
    counter.SetSharedMaterial(&Stage::Solid(Color::Blue()));
    part->GetTransform()->SetParent(m_bones[2], false);
    for (int frame = 0; frame < 10; ++frame) {
        // A new angle in each frame keeps the part moving, from 0 up to 90 degrees.
        m_bones[2]->SetLocalEulerAngles({0, 0, 10.0f * frame});
        Stage::RunFrame();
    }
    // One of the ten frames may pass without a measurement.
    EXPECT_GE(counter.reaches, 9) << "a moving part out of view is culled by its box";
    const int whileMoving = counter.reaches;
    for (int frame = 0; frame < 100; ++frame) {
        Stage::RunFrame();
    }
    // A part that never came to rest would be measured about 100 times here.
    EXPECT_LE(counter.reaches - whileMoving, 31) << "one that has stopped is measured again, and then rests";
    EXPECT_FALSE(counter.IsVisible());

    // Only the character moves, so the resting part must be woken by a change far above it, and
    // within a single frame.
    m_character->SetPosition({20, 10, 0});
    Stage::RunFrame();
    EXPECT_TRUE(counter.IsVisible());
    EXPECT_GT(Stage::CountPixels(Color::Blue()), 0);
}

class Heard : public TransformListener {
public:
    // A move is reported once and then not again until someone has read the transform's place, so
    // the count also tells whether a frame has read the bone.
    void OnTransformMoved() override { ++moves; }

    int moves = 0;
};

TEST_F(SkinReaching, ACharacterOutOfViewLeavesItsBonesUnworkedAndIsDrawnOnceInView) {
    m_character->SetPosition({20, 10, 0});
    Stage::RunFrame();
    EXPECT_TRUE(m_renderer->IsVisible());
    const int shown = Stage::CountPixels(Color::Red());
    const int swordShown = Stage::CountPixels(Color::Green());
    EXPECT_GT(shown, 0);
    EXPECT_GT(swordShown, 0);

    Heard heard;
    m_bones[2]->AddListener(heard);
    // The moves to -500 and -510 are heard, since the frame before each had read the bone. Those
    // to -520 and back to 10 are not, which leaves the count at 2.
    for (const float y : {-500, -510, -520, 10}) {
        m_character->SetPosition({20, y, 0});
        m_bones[2]->SetLocalEulerAngles({0, 0, y});
        Stage::RunFrame();
    }
    // The first frame out of view still measured the bones, as the frame before had seen them; after it no one read
    // where the bone went, and so no later move was heard.
    EXPECT_EQ(heard.moves, 2);
    EXPECT_TRUE(m_renderer->IsVisible());
    m_bones[2]->SetLocalEulerAngles({0, 0, 0});
    // Hearing this move proves that the frame back in view has read the bone again.
    EXPECT_EQ(heard.moves, 3);
    Stage::RunFrame();
    // Place and angle are those of the first frame again, so the same number of pixels must
    // appear; a mesh drawn twice or with old bones could differ.
    EXPECT_EQ(Stage::CountPixels(Color::Red()), shown);
    EXPECT_EQ(Stage::CountPixels(Color::Green()), swordShown);
    // The bones belong to the fixture and outlive this local listener, so it has to be taken off
    // before it goes.
    m_bones[2]->RemoveListener(heard);
}

TEST_F(SkinReaching, ABoneThatAnotherParentTakesIntoViewBringsItsMeshAlong) {
    m_character->SetPosition({20, -500, 0});
    Stage::RunFrame();
    EXPECT_FALSE(m_renderer->IsVisible());
    const Handle<Transform> holder = GameObject::Create()->GetTransform();
    holder->SetPosition({20, 10, 0});
    // Placed before it gets its parent, the holder stays in view while the character remains at
    // -500.
    holder->SetParent(m_character);
    // The bone keeps its local offset of 10 and so lands just above the holder. The character is
    // still the common ancestor, but the way up to it has changed, and the box must follow without
    // any call to the renderer.
    m_bones[2]->SetParent(holder, false);
    Stage::RunFrame();
    EXPECT_TRUE(m_renderer->IsVisible());
}

}  // namespace
