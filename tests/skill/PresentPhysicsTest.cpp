/*
 * Drives three presentation components through real physics and frame steps: a ragdoll that takes
 * over an animated character, a crate that breaks into pieces, and an outline whose width may be
 * asked for before there is a renderer. Small fixture structs build the objects in code, and the
 * tests then switch a component on and read back velocities, enabled flags and poses. Frames are
 * run by hand, so set-up and repeated tries happen at known points. Tests that loop over cases
 * build and destroy their objects on each turn, so no body or collider carries over.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/PerfTunerSkills.h"
#include "skill/plugins/present/Destructibles.h"
#include "skill/plugins/present/RagdollEffect.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;

// The local position is set after the parenting, so it counts from the parent; the false makes the
// child keep its local placement and not its world one.
Handle<GameObject> AddChild(const char* name, Transform* parent, const Vector3& localPosition) {
    const Handle<GameObject> object = GameObject::Create(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(localPosition);
    return object;
}

// The body starts kinematic, so the bone stays where it is put until the ragdoll hands it to the
// physics.
Handle<Rigidbody> AddBone(const Handle<GameObject>& bone) {
    bone->AddComponent<BoxCollider>()->SetSize({0.3f, 0.5f, 0.3f});
    const Handle<Rigidbody> body = bone->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    return body;
}

/// A character with a capsule, a state machine and a skin over hips and spine, each with a body; the spine hangs on
/// the hips by a joint. Its ragdoll sets itself up on the first frame.
struct Hero {
    // The order of these members matters, because each initialiser uses earlier ones: hips needs
    // root, spine needs hips, the bodies need their bones, and the joint needs spine. C++
    // initialises them in the order of declaration.
    Handle<GameObject> root = GameObject::Create("Hero");
    Handle<GameObject> hips = AddChild("Hips", root->GetTransform(), {0, 1, 0});
    Handle<GameObject> spine = AddChild("Spine", hips->GetTransform(), {0, 0.5f, 0});
    Handle<Rigidbody> hipsBody = AddBone(hips);
    Handle<Rigidbody> spineBody = AddBone(spine);
    Handle<CapsuleCollider> capsule = root->AddComponent<CapsuleCollider>();
    Handle<Animator> animator = root->AddComponent<Animator>();
    Handle<CharacterJoint> joint = spine->AddComponent<CharacterJoint>();
    Handle<RagdollEffect> ragdoll;

    explicit Hero(bool hasSkin = true) {
        root->GetTransform()->SetPosition({0, 0, 0});
        // The anchor is the bottom of the spine's box, which is 0.5 high: 0.25 below its centre.
        // With the hips at y = 1 and the spine at y = 1.5 it lies at y = 1.25, exactly the top of
        // the hips' box.
        joint->SetAnchor({0, -0.25f, 0});
        joint->SetConnectedBody(hipsBody);
        // The skin is how the ragdoll learns the root bone. Without it, and with rigidBody unset,
        // there is no body to kick.
        if (hasSkin) {
            AddChild("Body", root->GetTransform(), {})
                ->AddComponent<SkinnedMeshRenderer>()
                ->SetRootBone(hips->GetTransform());
        }
        // Added last, when bones, joint and skin are all in place for it to find; the frame below
        // then runs its set-up. The tests count on that having happened, since they expect the
        // ragdoll to be disabled already.
        ragdoll = root->AddComponent<RagdollEffect>();
        ragdoll->power = 2;
        FrameLoop::RunFrame(0.02);
    }
};

TEST(RagdollEffect, SetsItselfUpOffAndThrowsAwayFromItsStartWhenEnabled) {
    const test::FreshScene fresh;
    struct Case {
        const char* what;
        Vector3 startV3;
        bool hasStartPoint;
        float upPower;
        Vector3 velocity;
    };
    // The hero stands at the origin facing +z; power 2, rate 0.5.
    for (const auto& [what, startV3, hasStartPoint, upPower, velocity] : {
             // The distance to the start plays no part: 3 units away or 4, the speed is 2, the
             // power. The upward part is half of upPower, so 4 gives 2.
             Case{"from startV3", {0, 0, -3}, false, 0, {0, 0, 2}},
             Case{"startV3 before the start point", {3, 0, 0}, true, 0, {-2, 0, 0}},
             Case{"from the start point", {}, true, 0, {0, 0, -2}},
             Case{"forwards, and up", {}, false, 4, {0, 2, 2}},
         }) {
        SCOPED_TRACE(what);
        Hero hero;
        EXPECT_FALSE(hero.ragdoll->IsEnabled());
        EXPECT_TRUE(hero.hipsBody->IsKinematic());
        EXPECT_TRUE(hero.joint->EnablesProjection()) << "the set-up's disable restores";
        const Handle<GameObject> start = GameObject::Create("Start");
        start->GetTransform()->SetPosition({0, 0, 4});
        // A zero startV3 counts as not set. The third case therefore goes by the start point at z
        // = 4 and is thrown towards -z, and the fourth, with neither, is thrown forwards.
        hero.ragdoll->startV3 = startV3;
        hero.ragdoll->startPoint = hasStartPoint ? Handle<Transform>(start->GetTransform()) : Handle<Transform>();
        hero.ragdoll->upPower = upPower;

        hero.ragdoll->SetEnabled(true);
        EXPECT_FALSE(hero.animator->IsEnabled());
        EXPECT_FALSE(hero.capsule->IsEnabled());
        EXPECT_FALSE(hero.hipsBody->IsKinematic());
        EXPECT_FALSE(hero.spineBody->IsKinematic());
        EXPECT_THAT(hero.hipsBody->Velocity(), IsNear(velocity, 1e-4f));
        EXPECT_THAT(hero.spineBody->Velocity(), IsNear(Vector3::Zero(), 1e-4f)) << "only the kicked body";
        DestroyImmediate(hero.root);
        DestroyImmediate(start);
    }
}

TEST(RagdollEffect, AThrowOnItsOwnPlaceGetsOnlyTheUpwardKick) {
    const test::FreshScene fresh;
    for (const float upPower : {0.0f, 2.0f}) {
        Hero hero;
        // The hero is moved off the origin because a startV3 of zero would count as not set and
        // throw it forwards. With start and hero both at (1, 0, 0) there is no direction to throw
        // in, so an upPower of 2 leaves just (0, 1, 0).
        hero.root->GetTransform()->SetPosition({1, 0, 0});
        hero.ragdoll->startV3 = {1, 0, 0};
        hero.ragdoll->upPower = upPower;
        hero.ragdoll->SetEnabled(true);
        EXPECT_THAT(hero.hipsBody->Velocity(), IsNear(Vector3(0, upPower / 2, 0), 1e-4f));
        DestroyImmediate(hero.root);
    }
}

TEST(RagdollEffect, PutsTheCharacterBackWithItsRootBoneWhereItStood) {
    const test::FreshScene fresh;
    for (const bool templateNamesTheBody : {false, true}) {
        SCOPED_TRACE(templateNamesTheBody ? "rigidBody set" : "rigidBody found on the root bone");
        Hero hero;
        if (templateNamesTheBody) {
            hero.ragdoll->rigidBody = hero.hipsBody;
        }
        // Moves the hips after the set-up frame, so the pose put back must be the one at the
        // moment of enabling, not the (0, 1, 0) that the set-up saw.
        hero.hips->GetTransform()->SetLocalPosition({0.2f, 1.1f, 0});
        hero.ragdoll->SetEnabled(true);
        // Fifty frames of 0.02 s are one second of falling.
        for (int frame = 0; frame < 50; ++frame) {
            FrameLoop::RunFrame(0.02);
        }
        EXPECT_LT(hero.hips->GetTransform()->LocalPosition().y, 0.5f) << "it fell";
        EXPECT_LT(Mathf::Abs(hero.joint->SwingAngle()), 40 + 3);
        // The two bodies must have fallen as one: the joint's anchor, worked out from either side,
        // is the same point to within 0.02.
        EXPECT_THAT(hero.joint->WorldAnchor(), IsNear(hero.joint->ConnectedWorldAnchor(), 0.02f));

        // No frame runs between this and the checks, so the pose and the components have to be
        // restored within the call itself.
        hero.ragdoll->SetEnabled(false);
        EXPECT_THAT(hero.hips->GetTransform()->LocalPosition(), IsNear(Vector3(0.2f, 1.1f, 0), 1e-5f));
        EXPECT_TRUE(hero.animator->IsEnabled());
        EXPECT_TRUE(hero.capsule->IsEnabled());
        EXPECT_TRUE(hero.hipsBody->IsKinematic());
        EXPECT_TRUE(hero.spineBody->IsKinematic());
        DestroyImmediate(hero.root);
    }
}

TEST(RagdollEffect, WithoutABodyToKickNothingIsThrown) {
    const test::FreshScene fresh;
    Hero hero(/*hasSkin=*/false);
    // Projection is switched off by hand so that finding it on at the end proves that disabling
    // restores it, even when nothing was thrown.
    hero.joint->SetEnableProjection(false);
    hero.ragdoll->SetEnabled(true);
    EXPECT_TRUE(hero.animator->IsEnabled());
    EXPECT_TRUE(hero.capsule->IsEnabled());
    EXPECT_TRUE(hero.hipsBody->IsKinematic());
    hero.ragdoll->SetEnabled(false);
    EXPECT_TRUE(hero.joint->EnablesProjection());
}

/// A crate of two pieces at (±0.5, 0.5, 0), whose box stands for both until it cracks.
struct Crate {
    Handle<GameObject> root = GameObject::Create("Crate");
    Handle<BoxCollider> box = root->AddComponent<BoxCollider>();
    std::vector<Handle<Rigidbody>> pieces;
    Handle<DestructibleObjectController> controller;

    Crate() {
        root->GetTransform()->SetPosition({0, 0.5f, 0});
        for (const float x : {-0.5f, 0.5f}) {
            const Handle<GameObject> piece = AddChild("Piece", root->GetTransform(), {x, 0, 0});
            piece->AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Cube));
            piece->AddComponent<MeshRenderer>();
            const auto collider = piece->AddComponent<MeshCollider>();
            collider->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Cube));
            collider->SetEnabled(false);
            pieces.push_back(piece->AddComponent<Rigidbody>());
            // Without gravity the pieces stay in place, and the check that they use it after the
            // crack shows that Crack turned it on.
            pieces.back()->SetUseGravity(false);
        }
        // Comes after the pieces, because its list of colliders already holds both when the first
        // test reads it, with no frame run in between.
        controller = root->AddComponent<DestructibleObjectController>();
    }
    ~Crate() { DestroyImmediate(root); }
};

TEST(DestructibleObjectController, CrackHandsOverToThePiecesAndBlowsThemApart) {
    const test::FreshScene fresh;
    // Power 0 must still swap the box for the pieces; just the velocities come out as zero.
    for (const float power : {0.0f, 2.0f}) {
        SCOPED_TRACE(power);
        Crate crate;
        ASSERT_EQ(crate.controller->_colliders.size(), 2u);
        crate.controller->Crack({0, 0.5f, -1}, power);
        EXPECT_FALSE(crate.box->IsEnabled());
        for (int index = 0; index < 2; ++index) {
            const Handle<Rigidbody> piece = crate.pieces[index];
            EXPECT_TRUE(piece->GetComponent<MeshCollider>()->IsEnabled());
            EXPECT_TRUE(piece->UsesGravity());
            // (piece − attack) × 0.4 + (piece's centre − crate's centre) × 0.18, times the power.
            const float x = index == 0 ? -0.5f : 0.5f;
            // For the left piece with power 2: (-0.5, 0, 1) × 0.4 is (-0.2, 0, 0.4), adding
            // (-0.09, 0, 0) gives (-0.29, 0, 0.4), and doubled that is (-0.58, 0, 0.8).
            const Vector3 expected = (Vector3(x, 0, 1) * 0.4f + Vector3(x, 0, 0) * 0.18f) * power;
            EXPECT_THAT(piece->Velocity(), IsNear(expected, 1e-4f));
        }
    }
}

TEST(DestructibleObjectController, AnOwnMeshColliderGoesOffAndOnAgain) {
    const test::FreshScene fresh;
    Crate crate;
    const auto own = crate.root->AddComponent<MeshCollider>();
    own->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Cube));
    crate.controller->_selfCollider = own;
    // The same collider is now both the crate's own and one of the pieces'. It ends up enabled
    // only if switching the list on comes after switching the own collider off.
    crate.controller->_colliders.push_back(own);
    crate.controller->Crack({}, 1);
    EXPECT_TRUE(own->IsEnabled());
}

// The width lives in the renderer's property block and not in its material. A renderer that has
// been given no width reads 0.
float LineSize(const Renderer& renderer) {
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block.GetFloat(DestructibleOutline::LineSizeId());
}

void Wait(float seconds) {
    // Rounded because 0.6f / 0.05f need not come out as exactly 12, and cutting off the fraction
    // could lose a frame.
    for (int frame = 0; frame < Mathf::RoundToInt(seconds / 0.05f); ++frame) {
        FrameLoop::RunFrame(0.05);
    }
}

TEST(DestructibleOutline, AWidthWaitsForItsRendererAndTheRetryStopsOnceApplied) {
    const test::FreshScene fresh;
    const Handle<GameObject> crate = GameObject::Create("Crate");
    const Handle<DestructibleOutline> outline = crate->AddComponent<DestructibleOutline>();
    FrameLoop::RunFrame(0.05);
    PerfTunerSkills::SetDestructibleOutLine(*crate, true);
    EXPECT_TRUE(outline->IsInvoking("Initoutline"));
    Wait(0.6f);
    EXPECT_TRUE(outline->IsInvoking("Initoutline")) << "no renderer yet: it tries again";

    crate->AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Cube));
    const Handle<MeshRenderer> renderer = crate->AddComponent<MeshRenderer>();
    outline->SetOutline(false);  // replaces the waiting width, and schedules nothing more
    EXPECT_EQ(LineSize(*renderer), 0);
    // With a renderer present the width is there at once, without waiting for the next try.
    outline->SetOutline(true);
    EXPECT_FLOAT_EQ(LineSize(*renderer), 0.02f);
    Wait(1.1f);
    EXPECT_FALSE(outline->IsInvoking()) << "the retry found nothing waiting and stopped";
    DestroyImmediate(crate);
}

TEST(DestructibleOutline, TheRetryAppliesTheWaitingWidthOnceTheRendererComes) {
    const test::FreshScene fresh;
    const Handle<GameObject> crate = GameObject::Create("Crate");
    const Handle<DestructibleOutline> outline = crate->AddComponent<DestructibleOutline>();
    // On, off and on again before there is a renderer: the last request is the one that must
    // survive.
    outline->SetOutline(true);
    outline->SetOutline(false);
    outline->SetOutline(true);
    Wait(0.6f);
    crate->AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Cube));
    const Handle<MeshRenderer> renderer = crate->AddComponent<MeshRenderer>();
    // Adding a renderer does not apply the width by itself; that is left to the next try, which
    // falls within the second waited below.
    EXPECT_EQ(LineSize(*renderer), 0);
    Wait(1);
    EXPECT_FLOAT_EQ(LineSize(*renderer), 0.02f);
    EXPECT_FALSE(outline->IsInvoking());
    DestroyImmediate(crate);
}

}  // namespace
