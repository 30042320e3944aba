#include <gmock/gmock.h>

#include <vector>

#include "character/blendshapes/VerifyDeltaSet.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/shader/ComputeShader.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"
#include "tests/support/Folders.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::FloatEq;

/// Four vertices at the origin, whose shape moves them by deltas whose largest components are 3, 0.5, 2 and 0.
TEST(VerifyDeltaSet, TheKernelAddsTheEncodedShapeAtTheWeight) {
    test::PackedContent content;
    content.AddFile("VerifyDelta.compute", test::SourcePath("shaders/game/character/VerifyDelta.compute"));
    const std::vector<Vector3> deltas = {{3, 1, 0}, {0, 0.5f, -0.25f}, {0, 0, -2}, {0, 0, 0}};
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetVertices(std::vector<Vector3>(deltas.size()));
    mesh->AddBlendShapeFrame("Smile", {100, deltas});
    const Handle<GameObject> face = GameObject::Create("Face");
    face->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(mesh);
    const Handle<VerifyDeltaSet> check = face->AddComponent<VerifyDeltaSet>();
    check->shader = &content.Load<ComputeShader>("VerifyDelta.compute");
    FrameLoop::RunFrame(0.02);

    // The last largest component above 1 is the scale, 2; each vertex keeps its own largest as a share of it.
    EXPECT_EQ(check->maxMagnitude, 2);
    EXPECT_THAT(check->deltaVerticesMagnitude, ElementsAre(FloatEq(1.5f), FloatEq(0.25f), FloatEq(1), FloatEq(0)));
    EXPECT_THAT(check->deltaVertices[0], IsNear(Vector3(1, 2 / 3.0f, 0.5f)));
    EXPECT_THAT(check->deltaVertices[1], IsNear(Vector3(0.5f, 1, 0.25f)));
    EXPECT_THAT(check->deltaVertices[3], IsNear(Vector3(0.5f, 0.5f, 0.5f))) << "no delta, and no division by it";

    check->weightTest = 0.5f;
    for (int round = 1; round <= 2; ++round) {
        check->bSetWeight = true;
        FrameLoop::RunFrame(0.02);
        for (size_t vertex = 0; vertex < deltas.size(); ++vertex) {
            EXPECT_THAT(mesh->Vertices()[vertex], IsNear(deltas[vertex] * 0.5f * static_cast<float>(round)))
                << "round " << round << ", vertex " << vertex;
        }
    }
    check->bRevert = true;
    FrameLoop::RunFrame(0.02);
    EXPECT_THAT(mesh->Vertices(), testing::Each(IsNear(Vector3::Zero())));
}

}  // namespace
