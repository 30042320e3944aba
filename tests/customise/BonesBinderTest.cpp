/*
 * Checks how BonesBinder carries one mesh's skinning over to a renderer with a different skeleton.
 * A parameterized suite sends single bone weights through GetBone; the tests after it run
 * BindBones on whole renderers, its refusals, the diagnostic log lines and the Lua bindings.
 * Skeleton builds bone lists from names, so a bone's place in kOriginNames or kDestNames is the
 * index that the weights use, and reordering either list changes what the tests expect.
 * OriginModelData's weights are class-wide, so the script test that fills them also resets them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "customise/editor/BonesBinder.h"
#include "customise/editor/OriginModelData.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/customise/support/ClientLines.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;

// Bone i is named names[i], stands i units above offset and is turned 10 x i degrees about y. With
// offset (3, 0, 1), bone 2 stands at (3, 2, 1), turned by 20 degrees. The differing places and
// turns let the bind pose test notice a pose that was computed from the wrong bone.
std::vector<Handle<Transform>> Skeleton(const std::vector<std::string>& names, Vector3 offset) {
    std::vector<Handle<Transform>> bones;
    for (size_t i = 0; i < names.size(); ++i) {
        Transform* bone = GameObject::Create(names[i])->GetTransform();
        bone->SetPosition(offset + Vector3(0, static_cast<float>(i), 0));
        bone->SetLocalEulerAngles(Vector3(0, 10.0f * i, 0));
        bones.push_back(bone);
    }
    return bones;
}

// The origin's bones: 0 the head, 1 and 4 morph bones, 2 a bone that only looks like one, 3 the jaw.
const std::vector<std::string> kOriginNames{"Head_M", "Morphs_Nose", "Morphs", "Jaw", "Morphs_Eye_L"};
// The destination lacks the morph bones but "Morphs" itself; 6 and 9 are its stand-ins.
const std::vector<std::string> kDestNames{"Root", "Jaw", "Head_M", "Morphs", "Neck", "Spine", "Six", "A", "B", "Nine"};

// The indices in from refer to kOriginNames, those in to refer to kDestNames. In the braces the
// four weights come first, then the four bone indices. The text in what becomes the test's name,
// so it must stay unique once its spaces are gone.
struct WeightCase {
    const char* what;
    BoneWeight from;
    BoneWeight to;
};

class BonesBinderTest : public testing::TestWithParam<WeightCase> {};

// GetBone works from the destination bones given to the constructor and the origin bones given to
// the call, so both renderers can be empty handles here. Slot k of the result answers to slot k of
// the input, even where its weight has moved to another slot.
TEST_P(BonesBinderTest, InfluencesAreRenamedAndMorphWeightsFolded) {
    const WeightCase& row = GetParam();
    const BonesBinder binder({}, {}, Skeleton(kDestNames, Vector3::Zero()));
    const BoneWeight result = binder.GetBone(row.from, Skeleton(kOriginNames, Vector3::Zero()));
    EXPECT_THAT(result.bones, testing::ElementsAreArray(row.to.bones));
    // Folded weights are float sums such as 0.6 + 0.4, so they get a tolerance, while the bone
    // indices above must match exactly.
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(result.weights[k], row.to.weights[k], 1e-6) << k;
    }
}

// In "head and morph", slot 0 is Head_M, index 2 in the destination, and takes the 0.5 of
// Morphs_Nose; that slot is left at index 6 with weight 0, and Jaw goes from 3 to 1. Without a
// head slot, as in "morphs only", the first morph slot gets index 9 and the whole 0.6 + 0.4 = 1,
// the second gets 6. "Morphs" itself is found by name and keeps its 0.3. Index 17 lies past the
// five origin bones and becomes 6, but keeps its weight.
INSTANTIATE_TEST_SUITE_P(
    Weights, BonesBinderTest,
    testing::Values(WeightCase{"head and morph", {{0.5f, 0.5f, 0, 0}, {0, 1, 3, 3}}, {{1, 0, 0, 0}, {2, 6, 1, 1}}},
                    // A morph slot after the head's still empties into the head slot.
                    WeightCase{
                        "morph first", {{0.25f, 0.5f, 0.25f, 0}, {4, 0, 3, 3}}, {{0, 0.75f, 0.25f, 0}, {6, 2, 1, 1}}},
                    WeightCase{"morphs only", {{0.6f, 0.4f, 0, 0}, {1, 4, 3, 3}}, {{1, 0, 0, 0}, {9, 6, 1, 1}}},
                    WeightCase{"plain Morphs", {{0.3f, 0.7f, 0, 0}, {2, 3, 3, 3}}, {{0.3f, 0.7f, 0, 0}, {3, 1, 1, 1}}},
                    WeightCase{"unknown bone", {{1, 0, 0, 0}, {17, 3, 3, 3}}, {{1, 0, 0, 0}, {6, 1, 1, 1}}}),
    [](const testing::TestParamInfo<WeightCase>& info) {
        // GoogleTest allows no spaces in the name of a parameterized test, so "head and morph"
        // becomes "headandmorph".
        std::string name = info.param.what;
        std::erase(name, ' ');
        return name;
    });

TEST(BonesBinding, TheDestinationIsSkinnedToTheNewBonesWithPosesTakenNow) {
    const test::FreshScene fresh;
    const std::vector<Handle<Transform>> originBones = Skeleton(kOriginNames, Vector3::Zero());
    const std::vector<Handle<Transform>> destBones = Skeleton(kDestNames, Vector3(3, 0, 1));
    // Both meshes get these same three vertices, because the weights go across vertex by vertex
    // and BindBones refuses meshes whose vertices do not match.
    const std::vector<Vector3> vertices{{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};

    const Handle<SkinnedMeshRenderer> origin = GameObject::Create("origin")->AddComponent<SkinnedMeshRenderer>();
    const Handle<Mesh> originMesh = CreateObject<Mesh>();
    originMesh->SetVertices(vertices);
    // Vertex 0 mixes the head with a morph bone, vertex 1 has morph bones only, and vertex 2 hangs
    // on the jaw alone. The spare slots of vertex 2 name bone 0 and come out as 2, which shows
    // that slots of weight 0 are renamed too.
    const std::vector<BoneWeight> weights{
        {{0.5f, 0.5f, 0, 0}, {0, 1, 3, 3}}, {{0.6f, 0.4f, 0, 0}, {1, 4, 3, 3}}, {{1, 0, 0, 0}, {3, 0, 0, 0}}};
    originMesh->SetBoneWeights(weights);
    origin->SetSharedMesh(originMesh);
    origin->SetBones(originBones);

    const Handle<SkinnedMeshRenderer> dest = GameObject::Create("dest")->AddComponent<SkinnedMeshRenderer>();
    // The renderer is moved and turned before the binding, so poses that left out its transform
    // would fail the comparison below.
    dest->GetTransform()->SetPosition(Vector3(2, 1, 0));
    dest->GetTransform()->SetLocalEulerAngles(Vector3(0, 0, 30));
    const Handle<Mesh> destMesh = CreateObject<Mesh>();
    destMesh->SetVertices(vertices);
    dest->SetSharedMesh(destMesh);

    BonesBinder(origin, dest, destBones).BindBones();
    EXPECT_EQ(dest->Bones(), destBones);
    const std::vector<BoneWeight>& bound = destMesh->BoneWeights();
    // This is an assertion rather than an expectation because the indexing below would run past
    // the end of a shorter list.
    ASSERT_EQ(bound.size(), 3u);
    EXPECT_THAT(bound[0].bones, testing::ElementsAre(2, 6, 1, 1));
    EXPECT_THAT(bound[0].weights, testing::ElementsAre(1, 0, 0, 0));
    EXPECT_THAT(bound[1].bones, testing::ElementsAre(9, 6, 1, 1));
    EXPECT_THAT(bound[2].bones, testing::ElementsAre(1, 2, 2, 2));
    EXPECT_THAT(bound[2].weights, testing::ElementsAre(1, 0, 0, 0));
    // A pose takes a point of the renderer into its bone's space as the two stand now.
    ASSERT_EQ(destMesh->BindPoses().size(), destBones.size());
    // Poses are compared by what they do to a point, not entry by entry. The expected value goes
    // from the renderer's space to the world and then into the space of bone i, so pose i must
    // belong to destBones[i].
    const Vector3 point(0.5f, -1, 2);
    for (size_t i = 0; i < destBones.size(); ++i) {
        const Vector3 expected = destBones[i]->InverseTransformPoint(dest->GetTransform()->TransformPoint(point));
        EXPECT_LT(Vector3::Distance(destMesh->BindPoses()[i].MultiplyPoint(point), expected), 1e-4f) << i;
    }
    // The origin keeps its own skinning.
    EXPECT_THAT(originMesh->BoneWeights()[0].bones, testing::ElementsAre(0, 1, 3, 3));
}

// The first attempt finds no mesh on the destination, the second finds one vertex against the
// origin's two. The destination mesh is therefore set between the two calls and not with the rest
// of the setup.
TEST(BonesBinding, AMeshOfOtherVerticesOrAMissingMeshIsRefused) {
    const test::FreshScene fresh;
    const Handle<SkinnedMeshRenderer> origin = GameObject::Create("origin")->AddComponent<SkinnedMeshRenderer>();
    const Handle<Mesh> originMesh = CreateObject<Mesh>();
    originMesh->SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}});
    originMesh->SetBoneWeights(std::vector<BoneWeight>(2));
    origin->SetSharedMesh(originMesh);
    const Handle<SkinnedMeshRenderer> dest = GameObject::Create("dest")->AddComponent<SkinnedMeshRenderer>();
    EXPECT_THROW(BonesBinder(origin, dest, {}).BindBones(), std::invalid_argument);
    const Handle<Mesh> destMesh = CreateObject<Mesh>();
    destMesh->SetVertices(std::vector<Vector3>{{0, 0, 0}});
    dest->SetSharedMesh(destMesh);
    EXPECT_THROW(BonesBinder(origin, dest, {}).BindBones(), std::invalid_argument);
    // The refusal has to come before the weights are written, or the mesh would be left with
    // skinning that does not fit it.
    EXPECT_TRUE(destMesh->BoneWeights().empty());
}

// DeBugTest writes one line per vertex; TestLogForOne writes a line only if the named bone is
// among the vertex's bones. Vertex 1 is all Jaw, so asking it for Head_M adds nothing, while
// vertex 0 has Morphs in slot 2 and is logged. That makes 2 + 0 + 1 = 3 lines, in the order of the
// calls.
TEST(BonesBinding, TheDiagnosticLinesNameEachVertexsFourBones) {
    const test::FreshScene fresh;
    const std::vector<Handle<Transform>> bones = Skeleton(kOriginNames, Vector3::Zero());
    const Handle<SkinnedMeshRenderer> renderer = GameObject::Create("skin")->AddComponent<SkinnedMeshRenderer>();
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetVertices(std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}});
    mesh->SetBoneWeights(
        std::vector<BoneWeight>{{{0.5f, 0.25f, 0.25f, 0}, {0, 1, 2, 3}}, {{1, 0, 0, 0}, {3, 3, 3, 3}}});
    renderer->SetSharedMesh(mesh);

    const test::ClientLines log(LogType::Log);
    BonesBinder::DeBugTest(renderer, bones, "face");
    BonesBinder::TestLogForOne(mesh->BoneWeights()[1], bones, 1, "one", "Head_M");
    BonesBinder::TestLogForOne(mesh->BoneWeights()[0], bones, 0, "one", "Morphs");
    EXPECT_THAT(log.Lines(),
                testing::ElementsAre(
                    "face  测试    顶点 i :0的受影响骨骼有：Head_M  0.5  |Morphs_Nose  0.25  |Morphs  0.25  |Jaw  0",
                    "face  测试    顶点 i :1的受影响骨骼有：Jaw  1  |Jaw  0  |Jaw  0  |Jaw  0",
                    "one  测试    顶点 i :0的受影响骨骼有：Head_M  0.5  |Morphs_Nose  0.25  |Morphs  0.25  |Jaw  0"));
}

// Scripts build and read bone weights, remap one, log it, and read the face's own weights.
TEST(BonesBinding, ScriptsReachTheWeightsTheRemapAndTheLogs) {
    const test::FreshScene fresh;
    // The first vertex keeps its defaults and the script reads the second, which is face[2]
    // because Lua tables count from 1. The bone indices inside a weight still count from 0.
    OriginModelData::_originBoneWeights =
        std::make_shared<std::vector<BoneWeight>>(std::vector<BoneWeight>{{}, {{0.25f, 0.75f, 0, 0}, {3, 4, 0, 0}}});
    const test::ClientLines lines(LogType::Log);
    const test::LuaSnippets lua;
    lua.Run(R"(
        local function skeleton(names)
            local bones = {}
            for i, name in ipairs(names) do
                bones[i] = Engine.GameObject.New(name).transform
            end
            return bones
        end
        local Binder = CharacterCustomize.BonesBinder
        local dest = skeleton({"Root", "Jaw", "Head_M"})
        local weight = Engine.BoneWeight.New()
        weight.boneIndex0, weight.weight0, weight.boneIndex1, weight.weight1 = 0, 0.5, 1, 0.5
        weight.boneIndex2, weight.boneIndex3 = 1, 1
        local bound = Binder.New(nil, nil, dest):GetBone(weight, skeleton({"Head_M", "Morphs_Nose"}))
        assert(bound.boneIndex0 == 2 and bound.weight0 == 1, "the head takes the morph weight")
        assert(bound.boneIndex1 == 6 and bound.weight1 == 0, "a bone that the destination lacks")
        Binder.TestLog(bound, dest, 3, "all")
        Binder.TestLogForOne(bound, dest, 4, "one", "Head_M")
        Binder.TestLogForOne(bound, dest, 5, "none", "Jaw")

        local face = CharacterCustomize.OriginModelData.originBoneWeights
        assert(#face == 2 and face[2].boneIndex1 == 4 and face[2].weight1 == 0.75, "the face's weights")
    )");
    // The remapped slots hold 2, 6, 6, 6, and the script's destination has only three bones, so
    // just the start of the lines is compared. Jaw, index 1, is not among those slots, which is
    // why the call with "none" leaves no line.
    EXPECT_THAT(lines.Lines(),
                testing::ElementsAre(testing::StartsWith("all  测试    顶点 i :3的受影响骨骼有：Head_M  1"),
                                     testing::StartsWith("one  测试    顶点 i :4")));
    OriginModelData::_originBoneWeights.reset();
}

}  // namespace
