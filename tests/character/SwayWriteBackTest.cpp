/*
 * Tails of swaying bones are carried about by their character, and the tests look at where the
 * bones stand and which debug lines a frame leaves. Tail builds the chain and puts the component
 * on its first link; the tests set the component up further, move the character and run
 * FrameLoop::RunFrame. Places are compared in the world, or in the space of the tail's root where
 * the character's own travel must not count.
 */
#include <gmock/gmock.h>

#include <vector>

#include "character/PerfTuner.h"
#include "character/sway/MWSwayBone.h"
#include "core/GameState.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using Morwen::Animation::MWSwayBone;

/// A tail of five links of 0.1 under a character of that scale, which is turned a quarter about y.
std::vector<Handle<Transform>> Tail(const Vector3& scale) {
    const Handle<Transform> character = GameObject::Create("Character")->GetTransform();
    character->SetLocalPose({}, Quaternion::Euler(0, 90, 0), scale);
    std::vector<Handle<Transform>> links = {GameObject::Create("Tail")->GetTransform()};
    links.front()->SetParent(character, false);
    links.front()->SetLocalPosition({0, 1, 0});
    for (int link = 1; link < 5; ++link) {
        links.push_back(GameObject::Create("Link")->GetTransform());
        links.back()->SetParent(links[link - 1], false);
        // Four links hang below the first, each 0.1 further along its parent's -z, so at rest the
        // tip is at (0, 0, -0.4) in the first link's space.
        links.back()->SetLocalPosition({0, 0, -0.1f});
    }
    const Handle<MWSwayBone> sway = links.front()->GetGameObject()->AddComponent<MWSwayBone>();
    sway->m_Root = links.front();
    sway->m_Damping = 0.1f;
    sway->m_Elasticity = 0.05f;
    return links;
}

TEST(SwayWriteBack, BonesStandAtTheSameSwungPlacesUnderAnEvenScaleAndAnUnevenOne) {
    const test::FreshScene fresh;
    // The first is written back through the parents' rotations, the second through their world matrices.
    const std::vector<Handle<Transform>> even = Tail(Vector3::One());
    const std::vector<Handle<Transform>> uneven = Tail({1, 1, 1.001f});
    FrameLoop::RunFrame(1.0 / 30);
    for (int frame = 0; frame < 10; ++frame) {
        for (const auto* tail : {&even, &uneven}) {
            // Both tails take the same step in the same frame, 0.5 over the ten frames, so the
            // scale is what can set them apart.
            tail->front()->Root()->Translate({0.05f, 0, 0});
        }
        FrameLoop::RunFrame(1.0 / 30);
    }
    const Vector3 tip = even.back()->Position();
    EXPECT_GT(Vector3::Distance(tip, even.front()->Position() + Vector3(0.4f, 0, 0)), 0.01f) << "it swings";
    for (size_t link = 1; link < even.size(); ++link) {
        // Each link keeps its length, and the tips agree as far as the uneven scale stretches the chain.
        EXPECT_NEAR(Vector3::Distance(even[link]->Position(), even[link - 1]->Position()), 0.1f, 1e-4f);
        // The chain lies along the stretched axis: four links of 0.1 become 0.4004 there, and the
        // 0.0004 more is inside the tolerance of 0.001.
        EXPECT_THAT(uneven[link]->Position(), IsNear(even[link]->Position(), 1e-3f)) << link;
    }

    // Switched off, the chain goes back to how it hangs at rest.
    PerfTuner::SetSwayBoneState(even.front()->Root()->GetGameObject(), false);
    EXPECT_FALSE(even.front()->GetComponent<MWSwayBone>()->IsEnabled());
    EXPECT_THAT(even.back()->Position(), IsNear(even.front()->TransformPoint({0, 0, -0.4f})));
    PerfTuner::SetSwayBoneState(even.front()->Root()->GetGameObject(), true);
    EXPECT_TRUE(even.front()->GetComponent<MWSwayBone>()->IsEnabled());
}

TEST(SwayWriteBack, TheEditorShowsEachLinkAndItsCollisionSphere) {
    const test::FreshScene fresh;
    const std::vector<Handle<Transform>> tail = Tail(Vector3::One());
    tail.front()->GetComponent<MWSwayBone>()->m_Radius = 0.02f;
    FrameLoop::RunFrame(1.0 / 30);
    EXPECT_TRUE(DebugLines::OfThisFrame().empty()) << "not in a player's build";

    BraskClient::GameState::IsEditor = true;
    FrameLoop::RunFrame(1.0 / 30);
    int links = 0;
    int arcs = 0;
    for (const DebugLines::Line& line : DebugLines::OfThisFrame()) {
        if (line.color == Color::White()) {
            ++links;
            EXPECT_NEAR(Vector3::Distance(line.from, line.to), 0.1f, 1e-4f);
        } else {
            ++arcs;
            // A circle of radius 0.02 in twelve parts has chords of 2 * 0.02 * sin(15°), about
            // 0.0104.
            EXPECT_LT(Vector3::Distance(line.from, line.to), 0.02f);
        }
    }
    EXPECT_EQ(links, 4);
    EXPECT_EQ(arcs, 5 * 3 * 12) << "three circles round each of the five particles";
}

TEST(SwayBone, ATailSwingsOnlyNearTheEyeStartsAfreshOnComingBackAndHangsAsSetUpAtNoWeight) {
    const test::FreshScene fresh;
    const std::vector<Handle<Transform>> tail = Tail(Vector3::One());
    const Handle<MWSwayBone> sway = tail.front()->GetComponent<MWSwayBone>();
    const Handle<Transform> eye = GameObject::Create("Eye")->GetTransform();
    sway->m_DistantDisable = true;
    sway->m_ReferenceObject = eye;
    sway->m_DistanceToObject = 5;
    FrameLoop::RunFrame(1.0 / 30);
    const Vector3 atRest = {0, 0, -0.4f};  ///< The tip, in the space of the tail's root.
    // Measured in the root's space, the tip shows the bending of the chain; the 0.05 a frame that
    // the whole character travels drops out.
    const auto tip = [&] { return tail.front()->InverseTransformPoint(tail.back()->Position()); };
    const auto run = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            tail.front()->Root()->Translate({0.05f, 0, 0});
            FrameLoop::RunFrame(1.0 / 30);
        }
    };
    run(5);
    EXPECT_GT(Vector3::Distance(tip(), atRest), 0.01f) << "near, it swings";

    eye->SetPosition({-100, 0, 0});
    run(5);
    EXPECT_THAT(tip(), IsNear(atRest)) << "far, it is neither swung nor set back again";
    eye->SetPosition({});
    // This frame moves the character too, yet the tip has to stay put. Had the chain kept its
    // state from before the pause, the distance travelled meanwhile would show as a swing.
    run(1);
    EXPECT_THAT(tip(), IsNear(atRest, 1e-4f)) << "back near, it starts from where the bones are";
    run(3);
    EXPECT_GT(Vector3::Distance(tip(), atRest), 0.01f);

    // No frame follows before the check, so SetWeight itself has to put the bones back. The three
    // moving frames after it show that nothing swings them again.
    sway->SetWeight(0);
    EXPECT_THAT(tip(), IsNear(atRest)) << "at once";
    run(3);
    EXPECT_THAT(tip(), IsNear(atRest));
}

}  // namespace
