/*
 * Runs the blend shape components on small hand-made meshes and compares what they compute with
 * values worked out by hand. Input goes in through component fields and packed assets, and a real
 * frame of the loop does the work. The results come back from the fields, the mesh's vertices or a
 * renderer's property block. Fields must be set before the frame that is to see them, so the tests
 * alternate between setting fields, running a frame and reading.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "character/blendshapes/TestWeightsSet.h"
#include "character/blendshapes/VerifyDeltaSet.h"
#include "engine/animation/AnimationClip.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/shader/ComputeShader.h"
#include "engine/graphics/texture/ImageCodecs.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using testing::ElementsAre;
using testing::FloatEq;

/// Four vertices at the origin, whose shape moves them by deltas whose largest components are 3, 0.5, 2 and 0.
TEST(VerifyDeltaSet, TheKernelAddsTheEncodedShapeAtTheWeight) {
    const test::FreshScene fresh;
    test::PackedContent content;
    // The kernel comes from the game's own shader folder, so a change to that file can break this
    // test.
    content.AddFile("VerifyDelta.compute", test::SourcePath("shaders/game/character/VerifyDelta.compute"));
    const std::vector<Vector3> deltas = {{3, 1, 0}, {0, 0.5f, -0.25f}, {0, 0, -2}, {0, 0, 0}};
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetVertices(std::vector<Vector3>(deltas.size()));
    mesh->AddBlendShapeFrame("Smile", {100, deltas});
    const Handle<GameObject> face = GameObject::Create("Face");
    face->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(mesh);
    const Handle<VerifyDeltaSet> check = face->AddComponent<VerifyDeltaSet>();
    // Set before the first frame, since that one frame must already leave the encoded deltas and
    // the magnitudes behind.
    check->shader = &content.Load<ComputeShader>("VerifyDelta.compute");
    FrameLoop::RunFrame(0.02);

    // The last largest component above 1 is the scale, 2; each vertex keeps its own largest as a share of it.
    EXPECT_EQ(check->maxMagnitude, 2);
    // Shares may exceed 1, because the scale need not be the overall maximum: 3 / 2 = 1.5, 0.5 / 2
    // = 0.25, 2 / 2 = 1.
    EXPECT_THAT(check->deltaVerticesMagnitude, ElementsAre(FloatEq(1.5f), FloatEq(0.25f), FloatEq(1), FloatEq(0)));
    // Each component is divided by the vertex's own largest and moved from -1..1 to 0..1. So (3,
    // 1, 0) / 3 = (1, 1/3, 0), and half of that plus 0.5 is (1, 2/3, 0.5).
    EXPECT_THAT(check->deltaVertices[0], IsNear(Vector3(1, 2 / 3.0f, 0.5f)));
    // A negative component lands below the middle: -0.25 / 0.5 = -0.5, which is stored as 0.25.
    EXPECT_THAT(check->deltaVertices[1], IsNear(Vector3(0.5f, 1, 0.25f)));
    EXPECT_THAT(check->deltaVertices[3], IsNear(Vector3(0.5f, 0.5f, 0.5f))) << "no delta, and no division by it";

    check->weightTest = 0.5f;
    // Rounds add up, as each starts from the vertices the last one left. At weight 0.5 the first
    // vertex goes to (1.5, 0.5, 0) and then to (3, 1, 0).
    for (int round = 1; round <= 2; ++round) {
        check->bSetWeight = true;
        FrameLoop::RunFrame(0.02);
        for (size_t vertex = 0; vertex < deltas.size(); ++vertex) {
            EXPECT_THAT(mesh->Vertices()[vertex], IsNear(deltas[vertex] * 0.5f * static_cast<float>(round)))
                << "round " << round << ", vertex " << vertex;
        }
    }
    // Takes back both rounds at once: the vertices return to the origin they started from, not to
    // the state after round one.
    check->bRevert = true;
    FrameLoop::RunFrame(0.02);
    EXPECT_THAT(mesh->Vertices(), testing::Each(IsNear(Vector3::Zero())));
}

/// A face of ten vertices, whose weights play for a clip of 2 s at 30 frames a second, with a delta texture 4 wide.
TEST(TestWeightsSet, PlaysAWeightForEachFrameOfTheClipInALoopThatStopsAndRestarts) {
    const test::FreshScene fresh;
    test::PackedContent content;
    std::string smile;
    // Each weight equals its own index, so the value read from the block tells directly which
    // frame of the clip was shown.
    for (int frame = 0; frame < 60; ++frame) {
        smile += (frame > 0 ? ", " : "") + std::to_string(frame);
    }
    content
        .Add("Resources/Face.asset", R"({"class": "BSFrameWeights", "m_testList": [
            {"propertyName": "_Smile", "propertyWeights": [)" +
                                         smile + R"(]},
            {"propertyName": "_Blink", "propertyWeights": []}, {"propertyName": "_Frown"}]})")
        .Add("Resources/BSTex/blendShape/BS_DeltaVertices_Face.png", EncodePng(Bitmap(4, 3)))
        .Add("Blink.anim", R"({"duration": 2, "frameRate": 30})");
    content.Open();
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetVertices(std::vector<Vector3>(10));
    const Handle<GameObject> face = GameObject::Create("Face");
    const Handle<SkinnedMeshRenderer> renderer = face->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    const Handle<TestWeightsSet> weights = face->AddComponent<TestWeightsSet>();
    weights->bsClip = &content.Load<AnimationClip>("Blink.anim");

    // Frames of a quarter second: the weight of frame (int)(time * 30) shows, then the time moves on. The third frame
    // is silenced at 15 while the time goes on; the sixth starts again after 37; at 2 s nothing shows, and 2.25 s is
    // past the end, so it loops.
    const struct {
        bool stop, reset;
        float smile;
    } kFrames[] = {
        {false, false, 0},  {false, false, 7},  {true, false, 0},   {false, false, 22},
        {false, false, 30}, {false, true, 37},  {false, false, 0},  {false, false, 7},
        {false, false, 15}, {false, false, 22}, {false, false, 30}, {false, false, 37},
        {false, false, 45}, {false, false, 52}, {false, false, 52}, {false, false, 0},
    };
    MaterialPropertyBlock block;
    // The rows share one running time, so none can be moved or dropped alone. Row 1 is at 0.25 s:
    // 0.25 * 30 = 7.5, cut to 7. Row 14 is at 2 s, where index 60 is past the last weight, 59, so
    // the block still holds the 52 of the row before.
    for (size_t frame = 0; frame < std::size(kFrames); ++frame) {
        weights->bStop = kFrames[frame].stop;
        weights->bReset = kFrames[frame].reset;
        FrameLoop::RunFrame(0.25);
        renderer->GetPropertyBlock(block);
        EXPECT_EQ(block.GetFloat("_Smile"), kFrames[frame].smile) << "frame " << frame;
    }
    // 2 s at 30 frames a second give the 60 frames, the same number as the weights listed for the
    // smile.
    EXPECT_EQ(weights->frameSum, 60);
    EXPECT_DOUBLE_EQ(weights->updateTime, 1.0 / 30);
    // The row count is rounded up: 10 / 4 is 2.5, so the last of the three rows is only partly
    // used.
    EXPECT_EQ(weights->steps, 3) << "10 vertices in rows of 4";
    EXPECT_EQ(block.GetInt(TestDeltasSet::SHOW_MOTION), 1);
    EXPECT_EQ(block.GetInt("_Steps"), 3);
    // The test assigns no texture. The component finds the one packed under the object's name,
    // Face, by itself.
    EXPECT_TRUE(block.GetTexture("_blendShapeDeltaVertTex"));

    const test::LogCapture log;
    // The three lists take three paths: 60 weights, a list that is there but empty, and an entry
    // without the weights key, which counts as null.
    weights->TestWeightsIfSaved();
    EXPECT_EQ(log.Text(), "3\n_Smile: weight list length is 60\n_Frown: weight list null\n")
        << "an empty list logs nothing";
    DestroyImmediate(face.Get());
}

// Only the first and third parts are active. The middle one shows that an inactive renderer's
// block is left without the property, rather than given a zero.
TEST(TestDeltasSet, SwitchesTheShapesOfTheActiveRenderersBelowIt) {
    const test::FreshScene fresh;
    const Handle<GameObject> root = GameObject::Create("Face");
    std::vector<Handle<Renderer>> renderers;
    for (const bool active : {true, false, true}) {
        const Handle<GameObject> part = GameObject::Create("Part");
        part->GetTransform()->SetParent(root->GetTransform());
        part->SetActive(active);
        renderers.push_back(part->AddComponent<MeshRenderer>());
    }
    // Added once the parts hang below the root, so that they are there to be found when the frame
    // runs.
    const Handle<TestDeltasSet> deltas = root->AddComponent<TestDeltasSet>();
    deltas->showMotion = 0;
    FrameLoop::RunFrame(0.02);
    MaterialPropertyBlock block;
    for (size_t part = 0; part < renderers.size(); ++part) {
        renderers[part]->GetPropertyBlock(block);
        EXPECT_EQ(block.Has(TestDeltasSet::SHOW_MOTION), part != 1) << part;
        // A property that is missing also reads as 0, so this holds for the middle part too. Only
        // the check for presence above tells the two cases apart.
        EXPECT_EQ(block.GetInt(TestDeltasSet::SHOW_MOTION), 0) << part;
    }
    DestroyImmediate(root.Get());
}

}  // namespace
