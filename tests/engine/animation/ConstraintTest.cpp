/*
 * Checks that a constrained object ends each frame at the weighted mean of its sources. One scene
 * is carried through a chain of changes, so every step starts from the place that the last one
 * left, and a frame has to run before a change shows.
 */
#include <gmock/gmock.h>

#include "engine/animation/ParentConstraint.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;

Handle<Transform> Place(const char* name, const Vector3& position, const Vector3& angles = {}) {
    const Handle<Transform> transform = GameObject::Create(name)->GetTransform();
    transform->SetPosition(position);
    transform->SetEulerAngles(angles);
    return transform;
}

TEST(ParentConstraint, TheObjectFollowsItsWeightedSourcesWithTheirOffsetsAfterTheFrame) {
    const test::FreshScene fresh;
    const Handle<Transform> left = Place("Left", {0, 0, 0});
    const Handle<Transform> right = Place("Right", {4, 0, 0}, {0, 90, 0});
    const Handle<ParentConstraint> sword = GameObject::Create("Sword")->AddComponent<ParentConstraint>();
    sword->AddSource({left, 1});
    EXPECT_EQ(sword->AddSource({right, 3}), 1);
    FrameLoop::RunFrame(0.02);
    // The weights 1 and 3 need not add up to 1: (0 × 1 + 4 × 3) / 4 = 3.
    EXPECT_THAT(sword->GetTransform()->Position(), IsNear(Vector3(3, 0, 0)));

    sword->SetSource(0, {left, 0});
    // Offsets pair up with the sources by index, so the second one belongs to the right source.
    sword->translationOffsets = {{}, {0, 0, 1}};
    FrameLoop::RunFrame(0.02);
    // One metre ahead of the right source, which looks along +x.
    EXPECT_THAT(sword->GetTransform()->Position(), IsNear(Vector3(5, 0, 0)));
    EXPECT_THAT(sword->GetTransform()->EulerAngles(), IsNear(Vector3(0, 90, 0)));

    right->SetPosition({4, 2, 0});
    sword->weight = 0.5f;
    FrameLoop::RunFrame(0.02);
    // The full target is (5, 2, 0), and a weight of 0.5 goes half way there from (5, 0, 0).
    EXPECT_THAT(sword->GetTransform()->Position(), IsNear(Vector3(5, 1, 0))) << "half way from where it was";

    DestroyImmediate(right->GetGameObject());
    const Vector3 before = sword->GetTransform()->Position();
    FrameLoop::RunFrame(0.02);
    EXPECT_THAT(sword->GetTransform()->Position(), IsNear(before)) << "no living source with weight: left alone";
    EXPECT_THROW(sword->GetSource(2), std::exception);
    // The destroyed source still holds its slot until it is removed by index.
    sword->RemoveSource(1);
    EXPECT_EQ(sword->SourceCount(), 1);
}

}  // namespace
