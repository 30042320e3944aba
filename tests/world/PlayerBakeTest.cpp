/*
 * Builds small players from named skinned parts, bakes them and checks the renderers, meshes and
 * texture arrays that result. A player is a model with its parts as children, each part with a
 * level group, and a PlayerLODHelper added last; BakeLOD is called, time runs on, and the result
 * is read from the model's MWLODGroup. Source meshes and materials come from caches in the
 * fixture, so two players can wear the same parts and the pools can share what is baked from them.
 * Slices are read back from vertex alpha, in steps of 0.1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/graphics/Material.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/object/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "world/streaming/lod/AssetPools.h"
#include "world/streaming/lod/HVLODGroup.h"
#include "world/streaming/lod/MWLODGroup.h"
#include "world/streaming/lod/PlayerLODHelper.h"

namespace {

using namespace engine;
using Halvar::LOD::CombineMeshManager;
using Halvar::LOD::HVLODGroup;
using Halvar::LOD::PlayerLODHelper;
using Halvar::LOD::TextureArrayManager;
using Morwen::LOD::MWLODGroup;

// The fixture names this layer before a player is made; the last test moves a model onto it.
constexpr int kLocalPlayerLayer = 12;

/// A mesh of one triangle for each sub-mesh, white, with one bone.
Handle<Mesh> MakeMesh(const std::string& name, int subMeshes) {
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetName(name);
    // No vertex is shared between sub-meshes: sub-mesh 0 uses vertices 0 to 2, sub-mesh 1 uses 3
    // to 5. The tests count on these sizes when they index into a combined mesh.
    std::vector<Vector3> vertices;
    for (int i = 0; i < 3 * subMeshes; ++i) {
        vertices.emplace_back(static_cast<float>(i), 0, 0);
    }
    mesh->SetVertices(vertices);
    // White has alpha 1, which no slice here uses, so a colour written by the bake stands out.
    mesh->SetColors(std::vector<Color>(vertices.size(), Color::White()));
    // One bind pose, to match the single bone that MakePlayer gives each renderer.
    mesh->SetBindPoses(std::vector<Matrix4x4>{Matrix4x4::Identity()});
    mesh->SetSubMeshCount(subMeshes);
    for (int sub = 0; sub < subMeshes; ++sub) {
        mesh->SetTriangles(std::vector<int>{3 * sub, 3 * sub + 1, 3 * sub + 2}, sub);
    }
    return mesh;
}

Handle<Texture2D> MakeTexture(const std::string& name, int size = 4) {
    const Handle<Texture2D> texture = CreateObject<Texture2D>(size, size);
    texture->SetName(name);
    return texture;
}

/// A material whose textures are named after the part and the property.
Handle<Material> MakeMaterial(const std::string& part, std::initializer_list<const char*> properties, int size = 4) {
    const Handle<Material> material = CreateObject<Material>();
    material->SetName(part);
    for (const char* property : properties) {
        material->SetTexture(property, MakeTexture(part + property, size));
    }
    return material;
}

class PlayerBake : public test::FreshSceneTest {
protected:
    PlayerBake() {
        Layers::SetLayerName(kLocalPlayerLayer, "LocalPlayer");
        m_assets.Settle();
    }

    // The defaults describe a player that bakes; a test changes one field by name. A
    // bottomTextureSize other than 4 sets the bottom apart from the other parts' 4 by 4 textures.
    struct Options {
        Color hairColor = Color(1, 0.5f, 0, 1);
        bool withBottom = true;
        int bottomTextureSize = 4;
    };

    /// A player with a top of two materials, a bottom, a weapon, hair and a face; all levels of a part share its
    /// renderer, but `LOD2` of the hair has its own tinted material.
    Handle<PlayerLODHelper> MakePlayer(const Options& options) {
        const Handle<GameObject> model = GameObject::Create("Player");
        // The baked LOD2 renderer takes this child as its root bone.
        GameObject::Create("Bip001")->GetTransform()->SetParent(model->GetTransform());
        const auto part = [&](const std::string& name, int subMeshes, std::vector<Handle<Material>> materials) {
            const Handle<GameObject> object = GameObject::Create(name);
            object->GetTransform()->SetParent(model->GetTransform());
            const Handle<SkinnedMeshRenderer> renderer = object->AddComponent<SkinnedMeshRenderer>();
            renderer->SetSharedMesh(MakeMeshOnce(name, subMeshes));
            renderer->SetSharedMaterials(materials);
            renderer->SetBones({model->GetTransform()});
            const Handle<HVLODGroup> group = object->AddComponent<HVLODGroup>();
            group->_LOD0Renderers = group->_LOD1Renderers = group->_LOD2Renderers = {renderer};
            return group;
        };
        const char* pbr[] = {"_MainTex", "_BumpMap", "_PBRMap"};
        // The second material has the skin property names, so the top's second sub-mesh goes to
        // the skin renderer with a slice of its own, while the first takes slice 0.
        part("p_top", 2,
             {MakeMaterialOnce("top", {pbr[0], pbr[1], pbr[2]}),
              MakeMaterialOnce("topskin", {"_Diffuse", "_NormalMap", "_DetailNormal"})});
        if (options.withBottom) {
            part("p_bottom", 1, {MakeMaterialOnce("bottom", {pbr[0], pbr[1], pbr[2]}, options.bottomTextureSize)});
        }
        part("p_sword", 1, {MakeMaterialOnce("weapon", {pbr[0], pbr[1], pbr[2]})});
        const Handle<HVLODGroup> hair = part("p_head", 1, {MakeMaterialOnce("hair", {"_MainTex", "_BumpMap"})});
        // Made anew for each player rather than cached, so that players may differ in hair colour.
        // It has no textures; the bake carries its colour into the vertices.
        const Handle<Material> tinted = CreateObject<Material>();
        tinted->SetColor("_Color", options.hairColor);
        const Handle<SkinnedMeshRenderer> farHair = GameObject::Create("far")->AddComponent<SkinnedMeshRenderer>();
        farHair->GetTransform()->SetParent(hair->GetTransform());
        farHair->SetSharedMesh(hair->_LOD0Renderers[0].As<SkinnedMeshRenderer>()->SharedMesh());
        farHair->SetSharedMaterial(tinted);
        farHair->SetBones({model->GetTransform()});
        // Replaces the LOD2 list alone; the nearer levels keep the textured hair.
        hair->_LOD2Renderers = {farHair};
        part("p_face", 3,
             {MakeMaterialOnce("face", {"_Diffuse", "_NormalMap"}), MakeMaterialOnce("eye", {}),
              MakeMaterialOnce("lash", {})});
        // Added when the parts already hang under the model, so the helper finds a complete
        // player.
        return model->AddComponent<PlayerLODHelper>();
    }

    // The first use of a name inserts an empty handle, which is then filled. The key is the name
    // alone, so a later call with another subMeshes gets the first mesh unchanged.
    Handle<Mesh> MakeMeshOnce(const std::string& name, int subMeshes) {
        auto& mesh = m_meshes[name];
        if (!mesh) {
            mesh = MakeMesh(name, subMeshes);
        }
        return mesh;
    }
    Handle<Material> MakeMaterialOnce(const std::string& name, std::initializer_list<const char*> properties,
                                      int size = 4) {
        // The size is part of the key, so "bottom4" and "bottom8" are different materials. The
        // property list is not: a name has to come with the same list each time.
        auto& material = m_materials[name + std::to_string(size)];
        if (!material) {
            material = MakeMaterial(name, properties, size);
        }
        return material;
    }

    // Lists the alphas in vertex order with runs of equal neighbours joined: 0, 0, 0.1, 0.1, 0
    // gives 0, 0.1, 0. A slice that returns later is listed again, and a mesh without colours
    // gives an empty list.
    static std::vector<float> AlphasOf(Handle<Renderer> renderer) {
        std::vector<float> alphas;
        for (const Color& color : renderer.As<SkinnedMeshRenderer>()->SharedMesh()->Colors()) {
            if (alphas.empty() || std::abs(alphas.back() - color.a) > 1e-4f) {
                alphas.push_back(color.a);
            }
        }
        return alphas;
    }

    // The results are read after these 1.2 s, not straight after the call, because the bake also
    // needs the materials from m_assets.
    static void Bake(Handle<PlayerLODHelper> helper) {
        helper->BakeLOD();
        test::RunningAssets::RunFor(1.2);
    }

    // Empty descriptions are enough, since the bake puts in the texture arrays that the tests look
    // for.
    test::RunningAssets m_assets{{"mat_role_top_bottom_weapon_lod0.mat", "{}"},
                                 {"mat_role_top_bottom_weapon_lod1.mat", "{}"},
                                 {"mat_role_skin_lod0.mat", "{}"},
                                 {"mat_role_skin_lod1.mat", "{}"},
                                 {"mat_role_full.mat", "{}"}};
    std::map<std::string, Handle<Mesh>> m_meshes;
    std::map<std::string, Handle<Material>> m_materials;
};

TEST_F(PlayerBake, PartsBecomeSixThreeAndOneRenderersWithSlicesInVertexAlpha) {
    // Made before the player, so the check at the end covers errors from building and baking
    // alike.
    const test::GameLog log;
    const Handle<PlayerLODHelper> helper = MakePlayer({});
    Bake(helper);
    ASSERT_TRUE(helper->IsBaked());
    const Handle<MWLODGroup> group = helper->GetComponent<MWLODGroup>();
    EXPECT_EQ(group->LOD0Renderers.size(), 6u);
    EXPECT_EQ(group->LOD1Renderers.size(), 3u);
    EXPECT_EQ(group->LOD2Renderers.size(), 1u);
    EXPECT_TRUE(group->IsEnabled());
    EXPECT_EQ(group->lodType, MWLODGroup::eLODType::OtherPlayer);
    EXPECT_FALSE(helper->GetTransform()->Find("p_top")->GetGameObject()->ActiveSelf());

    // Top 0, bottom 1, weapon 2, face 3, the top's skin 4, hair 5; LOD2 is top, bottom, weapon, the tinted hair, face
    // and the top's second sub-mesh with the top's slice.
    const std::vector<float> full = AlphasOf(group->LOD2Renderers[0]);
    // Slice n is stored as n / 10, so 0.5 is slice 5, the hair. The closing 0 is the top's second
    // sub-mesh, kept apart from the first 0 because AlphasOf joins neighbours only.
    EXPECT_THAT(full, testing::Pointwise(testing::FloatNear(1e-4f), {0.0f, 0.1f, 0.2f, 0.5f, 0.3f, 0.0f}));
    // Each piece brings its part's whole vertex set, whichever sub-mesh it draws: 6 from the top,
    // 3 from the bottom and 3 from the weapon, so the hair starts at 12. Its tint (1, 0.5, 0) is
    // stored times 0.3, as (0.3, 0.15, 0).
    const Color hair = group->LOD2Renderers[0].As<SkinnedMeshRenderer>()->SharedMesh()->Colors()[12];
    EXPECT_NEAR(hair.r, 0.3f, 1e-5f);
    EXPECT_NEAR(hair.g, 0.15f, 1e-5f);
    EXPECT_NEAR(hair.b, 0, 1e-5f);
    EXPECT_THAT(AlphasOf(group->LOD0Renderers[1]), testing::Pointwise(testing::FloatNear(1e-4f), {0.4f}));
    // The parts' own meshes are left white for whoever wears them unbaked.
    EXPECT_EQ(m_meshes["p_top"]->Colors()[0], Color::White());

    const Handle<SkinnedMeshRenderer> lod2 = group->LOD2Renderers[0].As<SkinnedMeshRenderer>();
    EXPECT_EQ(lod2->Quality(), SkinQuality::Bones2);
    // One bone for each of the six combined pieces; they are not merged, though they all name the
    // model's transform.
    EXPECT_EQ(lod2->Bones().size(), 6u);
    EXPECT_EQ(lod2->RootBone(), helper->GetTransform()->Find("Bip001"));
    EXPECT_EQ(lod2->GetShadowCastingMode(), ShadowCastingMode::Off);
    const Handle<Texture2DArray> albedo = lod2->SharedMaterial()->GetTexture("_MainTex").As<Texture2DArray>();
    ASSERT_TRUE(albedo);
    // Slices 0 to 5, even though no LOD2 vertex names slice 4.
    EXPECT_EQ(albedo->Depth(), 6);
    // Albedo is colour and is decoded from sRGB when sampled; normals are plain numbers that such
    // a decode would bend, so their array is linear.
    EXPECT_FALSE(albedo->IsLinear());
    EXPECT_TRUE(lod2->SharedMaterial()->GetTexture("_BumpMap").As<Texture2DArray>()->IsLinear());
    EXPECT_TRUE(group->LOD0Renderers[1]->SharedMaterial()->GetTexture("_DetailNormal"));
    EXPECT_FALSE(log.HasErrors());
}

TEST_F(PlayerBake, WithoutABottomTheWeaponTakesTheSecondSlice) {
    const Handle<PlayerLODHelper> helper = MakePlayer({.withBottom = false});
    Bake(helper);
    const std::vector<float> full = AlphasOf(helper->GetComponent<MWLODGroup>()->LOD2Renderers[0]);
    // The later slices move down by one: weapon 1, face 2, the top's skin 3 and hair 4. LOD2 draws
    // the hair before the face, hence 0.4 ahead of 0.2.
    EXPECT_THAT(full, testing::Pointwise(testing::FloatNear(1e-4f), {0.0f, 0.1f, 0.4f, 0.2f, 0.0f}));
}

TEST_F(PlayerBake, EqualPartsShareArraysAndMeshesAndOtherHairColoursDoNot) {
    const Handle<PlayerLODHelper> first = MakePlayer({});
    const Handle<PlayerLODHelper> second = MakePlayer({});
    const Handle<PlayerLODHelper> blond = MakePlayer({.hairColor = Color(1, 1, 0, 1)});
    Bake(first);
    Bake(second);
    Bake(blond);
    second->BakeLOD();  // a second call bakes nothing
    test::RunningAssets::RunFor(1.2);
    const auto full = [](Handle<PlayerLODHelper> helper) {
        return helper->GetComponent<MWLODGroup>()->LOD2Renderers[0].As<SkinnedMeshRenderer>();
    };
    const Handle<Texture> albedo = full(first)->SharedMaterial()->GetTexture("_MainTex");
    EXPECT_EQ(albedo, full(second)->SharedMaterial()->GetTexture("_MainTex"));
    // One reference for each player. The blond one shares the array as well, because hair colour
    // lives in the vertices; for the same reason its mesh is its own, and the mesh count below is
    // 2.
    EXPECT_EQ(TextureArrayManager::instance()->RefCountOf(albedo->Name()), 3);
    EXPECT_EQ(full(first)->SharedMesh(), full(second)->SharedMesh());
    EXPECT_NE(full(first)->SharedMesh(), full(blond)->SharedMesh());
    EXPECT_EQ(CombineMeshManager::instance()->RefCountOf(full(first)->SharedMesh()->Name()), 2);

    // The destroyed player gives its reference back at once, from 3 to 2, and the array lives on
    // for the other two.
    DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(TextureArrayManager::instance()->RefCountOf(albedo->Name()), 2);
    EXPECT_TRUE(albedo);
}

TEST_F(PlayerBake, TexturesOfAnotherSizeLeaveThePartsAsTheyAre) {
    const test::GameLog log;
    // The slices of a texture array have one size, so an 8 by 8 bottom cannot join the 4 by 4
    // parts. The bake then reports it, leaves the parts active and keeps the group off.
    const Handle<PlayerLODHelper> helper = MakePlayer({.bottomTextureSize = 8});
    Bake(helper);
    EXPECT_TRUE(log.Contains("differs in size or format"));
    EXPECT_TRUE(GameObject::Find("p_top")->ActiveSelf());
    EXPECT_FALSE(helper->GetComponent<MWLODGroup>()->IsEnabled());
}

TEST_F(PlayerBake, AModelOnTheLocalPlayerLayerGetsALocalPlayerGroup) {
    const Handle<PlayerLODHelper> helper = MakePlayer({});
    // The layer is set before Init, which picks the group's type from it and gives the same layer
    // to the objects it makes.
    helper->GetGameObject()->SetLayer(kLocalPlayerLayer);
    helper->Init();
    const Handle<MWLODGroup> group = helper->GetComponent<MWLODGroup>();
    EXPECT_EQ(group->lodType, MWLODGroup::eLODType::LocalPlayer);
    EXPECT_FALSE(group->IsEnabled());
    // The mask has one bit for each level: 2 is 1 << 1, so this renderer belongs to LOD1 alone.
    EXPECT_EQ(group->MaskOfRenderer(group->LOD1Renderers[0]), 2);
    EXPECT_EQ(GameObject::Find("baked_lod0")->Layer(), kLocalPlayerLayer);
}

}  // namespace
