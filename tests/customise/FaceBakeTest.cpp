/*
 * Checks how the high model's face is baked onto the low one, as a mesh and as a texture. The mesh
 * tests build two small skinned faces, move the high one's morph bone and let FaceBakeHelp copy
 * the pose, skin the vertices with it and give the low renderer a new mesh in which the head
 * stands in for the morph bones. The texture tests draw makeup over a base into a render texture
 * and read single pixels back. FaceBakeHelp is one shared instance, so the makeup record of the
 * last texture bake stays on it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "customise/FaceMakeup.h"
#include "customise/FaceModelDataHigh.h"
#include "customise/FaceModelDataLow.h"
#include "customise/bake/FaceBakeHelp.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;
using test::LooksLike;

constexpr std::string_view kHead = "Bip001 Head";
constexpr std::string_view kNose = "Morphs_Nose";

// The label names the check that failed, since the lines reported are those of this helper and not
// of its caller.
void ExpectNear(const Vector3& actual, const Vector3& expected, std::string_view what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Slot i pairs bones[i] with weights[i]. The tests fill unused slots with weight 0, which makes
// their bone index meaningless.
BoneWeight Influence(std::array<int, 4> bones, std::array<float, 4> weights) {
    BoneWeight influence;
    influence.bones = bones;
    influence.weights = weights;
    return influence;
}

Handle<Texture2D> Solid(int width, int height, const Color& color) {
    const Handle<Texture2D> texture = CreateObject<Texture2D>(width, height, TextureFormat::RGBA32, false);
    texture->SetPixels(std::vector<Color>(static_cast<size_t>(width * height), color));
    texture->Apply();
    return texture;
}

/// A face of three vertices on a head bone with one morph bone below it: the first vertex follows the head, the second
/// the nose, the third both by halves. A blend shape lifts the second.
struct Face {
    Handle<GameObject> root;
    Handle<SkinnedMeshRenderer> renderer;
    Handle<Transform> head;
    Handle<Transform> nose;
};

// Every transform starts at the origin without rotation, so identity bind poses are right and the
// face at rest equals its raw vertices. The nose hangs below the head, so turning the head also
// carries the nose. Root, bones and skin are separate objects, as the low and high skeletons are
// matched by the names of their bones.
Face MakeFace(std::string_view name) {
    Face face;
    face.root = GameObject::Create(std::string(name));
    face.head = GameObject::Create(std::string(kHead))->GetTransform();
    face.head->SetParent(face.root->GetTransform(), false);
    face.nose = GameObject::Create(std::string(kNose))->GetTransform();
    face.nose->SetParent(face.head, false);
    const Handle<GameObject> skin = GameObject::Create("Face");
    skin->GetTransform()->SetParent(face.root->GetTransform(), false);
    face.renderer = skin->AddComponent<SkinnedMeshRenderer>();

    MeshData data;
    data.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    data.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    data.tangents = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, -1}};
    data.uvs[0] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
    // The indices refer to the list given to SetBones below: 0 is the head, 1 the nose. Moving the
    // nose by 0.5 moves the second vertex by 0.5 and the third by 0.25.
    data.boneWeights = {Influence({0, 0, 0, 0}, {1, 0, 0, 0}), Influence({1, 0, 0, 0}, {1, 0, 0, 0}),
                        Influence({0, 1, 0, 0}, {0.5f, 0.5f, 0, 0})};
    data.bindPoses = {Matrix4x4::Identity(), Matrix4x4::Identity()};
    data.indices = {0, 1, 2};
    data.subMeshes = {{0, 3}};
    // One frame at weight 100 with a delta for each vertex; the two empty lists leave normals and
    // tangents without deltas.
    data.blendShapes = {{"Lift", {{100, {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}}, {}, {}}}}};
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetName("FaceMesh");
    mesh->SetData(std::move(data));
    face.renderer->SetSharedMesh(mesh);
    face.renderer->SetBones({face.head, face.nose});
    face.renderer->SetRootBone(face.head);
    return face;
}

template <class Data>
Handle<Data> AddFaceData(const Face& face) {
    // The root is inactive while the component is added and its renderer assigned, so what the
    // component does on waking finds the renderer already set. Added to an active root, it would
    // wake before the assignment.
    face.root->SetActive(false);
    const Handle<Data> data = face.root->AddComponent<Data>();
    data->skinnedMeshRenderer = face.renderer;
    face.root->SetActive(true);
    return data;
}

std::vector<Vector3> Posed(SkinnedMeshRenderer& renderer) {
    const Handle<Mesh> result = CreateObject<Mesh>();
    // Skins the renderer's current mesh with its current bones into a separate mesh, so the shared
    // mesh stays as it is and the pose can be checked again after each change.
    renderer.BakeMesh(*result);
    return result->Vertices();
}

TEST(FaceMeshBake, TheShapeStaysInTheMeshTheHeadStillTurnsItAndTheBlendShapeIsKept) {
    const test::FreshScene fresh;
    const Face low = MakeFace("Low");
    const Face high = MakeFace("High");
    const Handle<FaceModelDataLow> lowData = AddFaceData<FaceModelDataLow>(low);
    const Handle<FaceModelDataHigh> highData = AddFaceData<FaceModelDataHigh>(high);
    const Handle<Mesh> raw = low.renderer->SharedMesh();
    high.nose->SetLocalPosition({0, 0, 0.5f});

    FaceBakeHelp::Instance().BakeMesh(lowData, highData);

    const Mesh& baked = *low.renderer->SharedMesh();
    // Other models share the raw mesh, so the bake has to give this renderer a mesh of its own
    // instead of writing into the shared one.
    ASSERT_NE(&baked, raw.Get());
    ExpectNear(low.nose->LocalPosition(), {0, 0, 0.5f}, "the low nose is posed as the high one");
    ExpectNear(baked.Vertices()[1], {1, 0, 0.5f}, "the nose's vertex");
    // Half of the weight is on the nose, so half of its 0.5 reaches this vertex: 0.25.
    ExpectNear(baked.Vertices()[2], {0, 1, 0.25f}, "the shared vertex");
    // The nose's offset is now part of the vertices. If its bone stayed in the skin as well, the
    // offset would be applied twice when drawing.
    ASSERT_EQ(low.renderer->Bones().size(), 1u);
    EXPECT_EQ(low.renderer->Bones()[0], low.head);
    for (const BoneWeight& weight : baked.BoneWeights()) {
        // Index 0 now means the head in the shortened list. The sum of the first two slots must
        // still be 1, or a vertex would be pulled towards the origin.
        EXPECT_EQ(weight.bones[0], 0);
        EXPECT_FLOAT_EQ(weight.weights[0] + weight.weights[1], 1);
    }
    ASSERT_EQ(baked.BlendShapeCount(), 1);
    EXPECT_EQ(baked.GetBlendShape(0).name, "Lift");
    ExpectNear(baked.GetBlendShape(0).frames[0].deltaVertices[1], {0, 1, 0}, "the blend shape's delta");
    EXPECT_FLOAT_EQ(baked.GetBlendShape(0).frames[0].weight, 100);

    // The morph bone back at rest changes nothing; the head bone still carries the face.
    low.nose->SetLocalPosition({0, 0, 0});
    ExpectNear(Posed(*low.renderer)[1], {1, 0, 0.5f}, "the shape with the morph bone at rest");
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    low.head->SetLocalRotation(turn);
    ExpectNear(Posed(*low.renderer)[1], turn * Vector3(1, 0, 0.5f), "the nose turned with the head");
    // The head goes back to rest first, so that the check after the second bake compares positions
    // without the turn.
    low.head->SetLocalRotation(Quaternion::Identity());

    // A second bake poses bones that no longer belong to the skin, so the shape stays.
    high.nose->SetLocalPosition({0, 0, -0.5f});
    FaceBakeHelp::Instance().BakeMesh(lowData, highData);
    ExpectNear(Posed(*low.renderer)[1], {1, 0, 0.5f}, "the shape after a second bake");
}

TEST(FaceMeshBake, ARecycledLowModelTakesTheNextFaceAndDropsTheBakedMesh) {
    const test::FreshScene fresh;
    const Face low = MakeFace("Low");
    const Face high = MakeFace("High");
    const Handle<FaceModelDataLow> lowData = AddFaceData<FaceModelDataLow>(low);
    const Handle<FaceModelDataHigh> highData = AddFaceData<FaceModelDataHigh>(high);
    const Handle<Mesh> raw = low.renderer->SharedMesh();
    high.nose->SetLocalPosition({0, 0, 0.5f});
    FaceBakeHelp::Instance().BakeMesh(lowData, highData);
    const Handle<Mesh> first = low.renderer->SharedMesh();

    // Reset and reuse together bring back the raw mesh, both bones and the rest pose. All three
    // belong together: the raw weights refer to bone 1, which the shortened list lacks, and a nose
    // left at 0.5 would still bend the raw mesh.
    lowData->PoolReset();
    lowData->PoolReuse();
    EXPECT_EQ(low.renderer->SharedMesh(), raw);
    EXPECT_EQ(low.renderer->Bones().size(), 2u);
    ExpectNear(low.nose->LocalPosition(), {0, 0, 0}, "the morph bone is back at rest");
    ExpectNear(Posed(*low.renderer)[1], {1, 0, 0}, "the recycled face has its first shape");
    // Destruction takes effect when a frame runs, so the handle is tested only afterwards; it
    // turns false once its mesh is gone.
    test::Stage::RunFrame();
    EXPECT_FALSE(first) << "the baked mesh is destroyed once it is replaced";

    high.nose->SetLocalPosition({0, 0, -0.25f});
    // This bake takes effect because the raw mesh and its morph bone are back. Without the reset
    // the face would keep the first wearer's 0.5, as a repeated bake does.
    FaceBakeHelp::Instance().BakeMesh(lowData, highData);
    ExpectNear(Posed(*low.renderer)[1], {1, 0, -0.25f}, "the next wearer's face");
}

TEST(FaceMeshBake, TheBakedMeshGoesWithTheModelAndTheRawOneStays) {
    const test::FreshScene fresh;
    const Face low = MakeFace("Low");
    const Face high = MakeFace("High");
    const Handle<FaceModelDataLow> lowData = AddFaceData<FaceModelDataLow>(low);
    const Handle<FaceModelDataHigh> highData = AddFaceData<FaceModelDataHigh>(high);
    const Handle<Mesh> raw = low.renderer->SharedMesh();
    high.nose->SetLocalPosition({0, 0, 0.5f});
    FaceBakeHelp::Instance().BakeMesh(lowData, highData);
    const Handle<Mesh> baked = low.renderer->SharedMesh();
    ASSERT_NE(baked, raw);
    baked->Buffers();  // On the GPU, as its first draw would put it.
    // Counted once the baked mesh has its buffers, so that the drop after the destruction can show
    // that they were released.
    const int buffers = GraphicsDevice::ObjectCounts().buffers;

    Destroy(low.root);
    test::Stage::RunFrame();

    EXPECT_FALSE(baked) << "the mesh that the bake made for this face";
    EXPECT_TRUE(raw) << "the model's own mesh, which others share";
    EXPECT_LT(GraphicsDevice::ObjectCounts().buffers, buffers) << "the baked mesh's GL buffers";
}

TEST(FaceMeshBake, SkeletonsThatDoNotMatchAreLeftAlone) {
    const test::FreshScene fresh;
    const Face low = MakeFace("Low");
    const Face high = MakeFace("High");
    const Handle<FaceModelDataLow> lowData = AddFaceData<FaceModelDataLow>(low);
    const Handle<FaceModelDataHigh> highData = AddFaceData<FaceModelDataHigh>(high);
    const Handle<Mesh> raw = low.renderer->SharedMesh();
    // Same number of bones, one other name: that alone must stop the bake before it changes the
    // mesh or moves a bone.
    high.nose->GetGameObject()->SetName("Morphs_Chin");
    high.nose->SetLocalPosition({0, 0, 0.5f});
    FaceBakeHelp::Instance().BakeMesh(lowData, highData);
    EXPECT_EQ(low.renderer->SharedMesh(), raw);
    ExpectNear(low.nose->LocalPosition(), {0, 0, 0}, "no bone is posed");

    // This bone is added to the hierarchy but not to the renderer's bone list. With the nose's
    // name put back, the additional child is the one difference left, so the comparison covers the
    // transforms below the skeleton too.
    const Handle<Transform> extra = GameObject::Create("Morphs_Brow")->GetTransform();
    extra->SetParent(high.head, false);
    high.nose->GetGameObject()->SetName(std::string(kNose));
    EXPECT_FALSE(FaceBakeHelp::Instance().TransformBone(low.renderer, high.renderer));
    EXPECT_FALSE(FaceBakeHelp::Instance().TransformBone(low.renderer, {}));
}

TEST(FaceMeshBake, InfluencesFoldIntoTheHead) {
    const test::FreshScene fresh;
    std::vector<Handle<Transform>> previous;
    // The old indices are 0 neck, 1 head, 2 and 3 the morph bones, 4 the bone named Morphs. In
    // kept the last one moves to index 2, so each influence needs its index translated as well as
    // its weight checked.
    for (const char* name : {"Bip001 Neck", "Bip001 Head", "Morphs_A", "Morphs_B", "Morphs"}) {
        previous.push_back(GameObject::Create(name)->GetTransform());
    }
    const std::vector<Handle<Transform>> kept = {previous[0], previous[1], previous[4]};
    const std::vector<Handle<Transform>> headless = {previous[0], previous[4]};
    struct Case {
        const char* what;
        BoneWeight influence;
        const std::vector<Handle<Transform>>* bones;
        int headIndex;
        BoneWeight expected;
    };
    // In the first row the morph weights 0.3 and 0.2 join the head's 0.5 in slot 0, giving 1. The
    // second row has no head weight, yet 0.6 and 0.4 still gather in slot 0 under the head's
    // index. Without a head bone nothing is gathered: the morph's 0.7 goes to index 0 and stays
    // apart from the neck's 0.3. In the last row only the index changes, from 4 to 2.
    const Case cases[] = {
        {"head and two morphs", Influence({1, 2, 3, 0}, {0.5f, 0.3f, 0.2f, 0}), &kept, 1,
         Influence({1, 1, 1, 0}, {1, 0, 0, 0})},
        {"morphs only", Influence({2, 3, 0, 0}, {0.6f, 0.4f, 0, 0}), &kept, 1, Influence({1, 1, 0, 0}, {1, 0, 0, 0})},
        {"no head bone", Influence({2, 0, 0, 0}, {0.7f, 0.3f, 0, 0}), &headless, 0,
         Influence({0, 0, 0, 0}, {0.7f, 0.3f, 0, 0})},
        {"a bone named Morphs stays", Influence({4, 1, 0, 0}, {0.5f, 0.5f, 0, 0}), &kept, 1,
         Influence({2, 1, 0, 0}, {0.5f, 0.5f, 0, 0})},
    };
    for (const Case& row : cases) {
        const BoneWeight result = FaceBakeHelp::GetBone(row.influence, previous, *row.bones, row.headIndex);
        for (size_t slot = 0; slot < 4; ++slot) {
            // The index of a slot without weight has no effect on skinning, so only its weight is
            // compared.
            if (row.expected.weights[slot] > 0) {
                EXPECT_EQ(result.bones[slot], row.expected.bones[slot]) << row.what << " slot " << slot;
            }
            EXPECT_NEAR(result.weights[slot], row.expected.weights[slot], 1e-6f) << row.what << " slot " << slot;
        }
    }
}

TEST(FaceMeshBake, SkinningSumsTheWeightedBonesAndAnUnweightedVertexFallsToTheOrigin) {
    const test::FreshScene fresh;
    const Matrix4x4 bones[] = {Matrix4x4::TRS({1, 0, 0}, {}, Vector3::One()),
                               Matrix4x4::TRS({0, 2, 0}, {}, Vector3::One())};
    // The offsets (1, 0, 0) and (0, 2, 0) at half weight add (0.5, 1, 0) to the point (0, 0, 1). A
    // normal is a direction and ignores them, and the tangent's w, a sign, passes through
    // unchanged.
    const SkinnedVertex mixed = FaceBakeHelp::ApplyBoneMatrix(Influence({0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}), bones,
                                                              {0, 0, 1}, {0, 1, 0}, {1, 0, 0, -1});
    ExpectNear(mixed.position, {0.5f, 1, 1}, "a half and half vertex");
    ExpectNear(mixed.normal, {0, 1, 0}, "its normal");
    EXPECT_FLOAT_EQ(mixed.tangent.w, -1);
    // With all weights 0 the summed matrix is zero, so (3, 3, 3) ends at the origin rather than
    // staying where it was.
    const SkinnedVertex none =
        FaceBakeHelp::ApplyBoneMatrix(Influence({0, 0, 0, 0}, {0, 0, 0, 0}), bones, {3, 3, 3}, {0, 1, 0}, {1, 0, 0, 1});
    ExpectNear(none.position, {0, 0, 0}, "an unweighted vertex");
    ExpectNear(none.normal, {0, 0, 0}, "its normal");
}

TEST(FaceMeshBake, ANormalLeansWithASurfaceThatABoneStretches) {
    const test::FreshScene fresh;
    // The plane x = y, stretched twice along x, holds the direction (2, -1, 0): its normal leans to (1, 2, 0).
    const Matrix4x4 bones[] = {Matrix4x4::Scale({2, 1, 1})};
    // The normal is divided by the stretch, giving (1 / 2, 1, 0), and is not brought back to
    // length 1. The tangent becomes (2, -1, 0), and 0.5 * 2 - 1 = 0 keeps them at right angles.
    // Stretched like a point, the normal would be (2, 1, 0), with a dot product of 3.
    const SkinnedVertex stretched = FaceBakeHelp::ApplyBoneMatrix(Influence({0, 0, 0, 0}, {1, 0, 0, 0}), bones,
                                                                  {1, 1, 0}, {1, 1, 0}, {1, -1, 0, 1});
    ExpectNear(stretched.position, {2, 1, 0}, "the stretched point");
    ExpectNear(stretched.normal, {0.5f, 1, 0}, "the normal, as the skinning shader turns it");
    EXPECT_NEAR(Vector3::Dot(stretched.normal, stretched.tangent.XYZ()), 0, 1e-5f) << "still across the surface";
}

/// Faces drawn with the game's skin shader, for the texture bakes.
class FaceTextureBake : public test::FreshSceneTest {
protected:
    FaceTextureBake() {
        // The client reads every shader at start; here the two that bake are read by hand.
        m_stage.Content().Load<Shader>("Shaders/character/FaceTextureBaker.shader");
        m_stage.Content().Load<Shader>("Shaders/character/BakeFace.shader");
    }

    // Both faces use the same shader but keep their base in different slots: the high one in
    // _MainTex, the low one in _Diffuse.
    Handle<Material> SkinMaterial(std::string_view slot, const Handle<Texture>& texture) {
        const Handle<Material> material = &m_stage.NewMaterial("character/SkinFull.shader");
        material->SetTexture(ShaderName(slot), texture);
        return material;
    }

    // u and v must stay below 1, as 1 would give a pixel just outside the texture. The result is
    // cut down to a whole pixel: at 64 pixels, v 0.4 is 25.6 and reads row 25.
    static Color Texel(const Handle<RenderTexture>& texture, float u, float v) {
        const int x = static_cast<int>(u * static_cast<float>(texture->Width()));
        const int y = static_cast<int>(v * static_cast<float>(texture->Height()));
        return texture->ReadPixels(x, y, 1, 1).GetPixel(0, 0);
    }

    test::PipelineStage m_stage;
};

TEST_F(FaceTextureBake, TheHighFacesMakeupIsBakedIntoTheLowFacesDiffuse) {
    const Face low = MakeFace("Low");
    const Face high = MakeFace("High");
    const Color skin = Color::Gray();
    high.renderer->SetSharedMaterials({SkinMaterial("_MainTex", Solid(4, 4, skin))});
    const Handle<Texture2D> raw = Solid(4, 4, Color::White());
    low.renderer->SetSharedMaterials({SkinMaterial("_Diffuse", raw)});
    MaterialPropertyBlock block;
    const Handle<Texture2D> blush = Solid(512, 256, Color::Red());
    block.SetTexture("_BlushTex", blush);
    block.SetColor("_Blush_Color", Color::White());
    block.SetFloat("_BlushDensity", 1);
    high.renderer->SetPropertyBlock(block);
    const Handle<FaceModelDataLow> lowData = AddFaceData<FaceModelDataLow>(low);
    const Handle<FaceModelDataHigh> highData = AddFaceData<FaceModelDataHigh>(high);
    lowData->faceBakedRT = RenderTexture::GetTemporary(64, 64, 0);
    const Handle<RenderTexture> given = lowData->faceBakedRT;

    FaceBakeHelp::Instance().BakeTexture(lowData, highData);

    EXPECT_EQ(lowData->faceBakedRT, given) << "the bake draws into the texture it is given";
    const Handle<Material> lowMaterial = low.renderer->GetMaterial();
    EXPECT_EQ(lowMaterial->GetTexture("_Diffuse"), given);
    // The blush covers u 0.25 to 0.75 and v 0.25 to 0.5 of the face map.
    EXPECT_THAT(Texel(given, 0.5f, 0.4f), LooksLike(Color::Red()));
    EXPECT_THAT(Texel(given, 0.5f, 0.7f), LooksLike(skin));
    EXPECT_THAT(Texel(given, 0.1f, 0.4f), LooksLike(skin));
    // The bake gathers the renderer's property block into a makeup record and keeps it on the
    // shared instance.
    ASSERT_TRUE(FaceBakeHelp::Instance().makeUps);
    EXPECT_EQ(FaceBakeHelp::Instance().makeUps->blushTexture, blush);

    lowData->ResetRawTexture();
    EXPECT_EQ(lowMaterial->GetTexture("_Diffuse"), raw) << "reuse gives the first diffuse back";
}

TEST_F(FaceTextureBake, ALayerColourThatTheBlockLacksIsTheGlobalOneTheLiveFaceShows) {
    // The editor gives the blush its colour as a global; a colour in the block wins over it, as when drawn live.
    const Face low = MakeFace("Low");
    const Face high = MakeFace("High");
    high.renderer->SetSharedMaterials({SkinMaterial("_MainTex", Solid(4, 4, Color::Gray()))});
    low.renderer->SetSharedMaterials({SkinMaterial("_Diffuse", Solid(4, 4, Color::White()))});
    MaterialPropertyBlock block;
    // A white layer texture leaves the tint as the only source of colour, so the pixel tells which
    // of the two colours was used.
    block.SetTexture("_BlushTex", Solid(512, 256, Color::White()));
    block.SetFloat("_BlushDensity", 1);
    high.renderer->SetPropertyBlock(block);
    const Handle<FaceModelDataLow> lowData = AddFaceData<FaceModelDataLow>(low);
    const Handle<FaceModelDataHigh> highData = AddFaceData<FaceModelDataHigh>(high);
    lowData->faceBakedRT = RenderTexture::GetTemporary(64, 64, 0);
    Shader::Globals().SetColor("_Blush_Color", Color::Red());

    FaceBakeHelp::Instance().BakeTexture(lowData, highData);
    EXPECT_THAT(Texel(lowData->faceBakedRT, 0.5f, 0.4f), LooksLike(Color::Red())) << "the global colour";

    // The global red is still set at this point, so a blue pixel proves that the block comes
    // first.
    block.SetColor("_Blush_Color", Color::Blue());
    high.renderer->SetPropertyBlock(block);
    FaceBakeHelp::Instance().BakeTexture(lowData, highData);
    EXPECT_THAT(Texel(lowData->faceBakedRT, 0.5f, 0.4f), LooksLike(Color::Blue())) << "the block's colour";
    // The globals are not tied to this fixture's objects, so the red is cleared by hand rather
    // than left for whatever draws a blush next.
    Shader::Globals().SetColor("_Blush_Color", Color(0, 0, 0, 0));
}

TEST_F(FaceTextureBake, AMakeupRecordIsDrawnLayerByLayerOverTheBase) {
    const Color base(0.2f, 0.6f, 0.2f);
    const Handle<Texture2D> baseTexture = Solid(64, 64, base);
    // Only the applique is filled in. The pixels outside it must still look like the base, which
    // shows that the layers left at their defaults add nothing.
    const auto makeup = std::make_shared<FaceMakeup>();
    makeup->appliqueTexture = Solid(8, 8, Color::Red());
    makeup->Applique_Color = Color::White();
    makeup->AppliqueDensity = 1;
    makeup->AppliqueScale = 0.25f;
    const Handle<RenderTexture> small = RenderTexture::GetTemporary(32, 32, 0);

    // The target takes its size from the base texture: 64 here, against the 32 of the one passed
    // in. Callers therefore have to go on with the returned handle, which may not be the one they
    // gave.
    const Handle<RenderTexture> baked = FaceBakeHelp::Instance().BakeTexture(small, makeup, baseTexture);

    ASSERT_TRUE(baked);
    EXPECT_NE(baked, small) << "a target of another size is replaced";
    EXPECT_EQ(baked->Width(), 64);
    // The applique at scale 0.25 and the centre covers 384 to 640 of 1024 units each way: pixels 24 to 40.
    EXPECT_THAT(baked->ReadPixels(32, 32, 1, 1).GetPixel(0, 0), LooksLike(Color::Red()));
    // Pixel (25, 38) is close to a corner of the square from 24 to 40, while 22 and 41 fall just
    // outside it on two different sides, so a wrong scale or centre would show.
    EXPECT_THAT(baked->ReadPixels(25, 38, 1, 1).GetPixel(0, 0), LooksLike(Color::Red()));
    EXPECT_THAT(baked->ReadPixels(22, 32, 1, 1).GetPixel(0, 0), LooksLike(base));
    EXPECT_THAT(baked->ReadPixels(32, 41, 1, 1).GetPixel(0, 0), LooksLike(base));
    EXPECT_EQ(FaceBakeHelp::Instance().makeUps, makeup);

    // In place when the size fits; without a record only the base is drawn.
    const Handle<RenderTexture> again = FaceBakeHelp::Instance().BakeTexture(baked, nullptr, baseTexture);
    EXPECT_EQ(again, baked);
    EXPECT_THAT(again->ReadPixels(32, 32, 1, 1).GetPixel(0, 0), LooksLike(base));
}

}  // namespace
