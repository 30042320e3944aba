/*
 * Times the bake of ten players in equal outfits against the bare texture copies and mesh
 * combinations. Both sides draw on one Wardrobe of five parts, in which meshes[part] and
 * materials[part][sub] follow the order of kParts. Ours dresses the players, asks each for a bake,
 * runs two frames, checks the last player and destroys them all; dressing, checking and destroying
 * are kept off the clock. Baseline makes three texture arrays and ten combined meshes per
 * iteration and destroys them off the clock.
 */
#include <array>
#include <string>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/graphics/texture/LayeredTextures.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/assets/support/RunningAssets.h"
#include "world/streaming/lod/HVLODGroup.h"
#include "world/streaming/lod/MWLODGroup.h"
#include "world/streaming/lod/PlayerLODHelper.h"

namespace {

using namespace engine;
using Halvar::LOD::HVLODGroup;
using Halvar::LOD::PlayerLODHelper;

constexpr int kPlayers = 10;
constexpr int kTextureSize = 256;
constexpr int kTriangles = 400;
/// Top, bottom, weapon, hair and face, by the endings that the bake sorts them by, with their sub-meshes.
constexpr std::array<std::pair<const char*, int>, 5> kParts = {
    {{"p_top", 2}, {"p_bottom", 1}, {"p_sword", 1}, {"p_head", 1}, {"p_face", 3}}};
/// The parts' albedo and normal slices.
constexpr int kAlbedoSlices = 6;
/// Only the top, the bottom and the weapon have PBR maps.
constexpr int kPbrSlices = 3;

/// The parts' meshes and materials, made once and worn by every player, as equal outfits are.
struct Wardrobe {
    // Members are built in the order of declaration, so the assets exist before the constructor's
    // body settles them and then makes the meshes and materials.
    test::RunningAssets assets{{"mat_role_top_bottom_weapon_lod0.mat", "{}"},
                               {"mat_role_top_bottom_weapon_lod1.mat", "{}"},
                               {"mat_role_skin_lod0.mat", "{}"},
                               {"mat_role_skin_lod1.mat", "{}"},
                               {"mat_role_full.mat", "{}"}};
    std::vector<Handle<Mesh>> meshes;
    std::vector<std::vector<Handle<Material>>> materials;
    std::vector<Handle<Texture2D>> albedo;
    std::vector<Handle<Texture2D>> normal;
    std::vector<Handle<Texture2D>> pbr;

    Wardrobe() {
        assets.Settle();
        for (const auto& [name, subMeshes] : kParts) {
            meshes.push_back(MakeMesh(name, subMeshes));
            std::vector<Handle<Material>> own;
            for (int sub = 0; sub < subMeshes; ++sub) {
                own.push_back(MakeMaterial(std::string(name) + std::to_string(sub)));
            }
            materials.push_back(own);
        }
    }

    // Each sub-mesh gets 1200 vertices of its own and no vertex is shared between triangles, so
    // vertex and index counts are equal: 2400 for the top with its two sub-meshes.
    static Handle<Mesh> MakeMesh(const std::string& name, int subMeshes) {
        const Handle<Mesh> mesh = CreateObject<Mesh>();
        mesh->SetName(name);
        const int vertices = 3 * kTriangles * subMeshes;
        std::vector<Vector3> positions;
        std::vector<BoneWeight> weights(vertices);
        for (int i = 0; i < vertices; ++i) {
            // As 7, 5 and 3 have no common factor, the positions repeat after 105 vertices, and
            // neighbouring vertices differ.
            positions.emplace_back(static_cast<float>(i % 7), static_cast<float>(i % 5), static_cast<float>(i % 3));
        }
        mesh->SetVertices(positions);
        mesh->SetBoneWeights(weights);
        // One bind pose, matching the one bone that Dress() gives each renderer. The weights above
        // keep their default values.
        mesh->SetBindPoses(std::vector<Matrix4x4>{Matrix4x4::Identity()});
        mesh->SetSubMeshCount(subMeshes);
        for (int sub = 0; sub < subMeshes; ++sub) {
            std::vector<int> triangles(3 * kTriangles);
            for (int i = 0; i < 3 * kTriangles; ++i) {
                // Sub-mesh 1 starts at 1 * 3 * 400 = 1200, right behind the last vertex of
                // sub-mesh 0.
                triangles[i] = sub * 3 * kTriangles + i;
            }
            mesh->SetTriangles(triangles, sub);
        }
        return mesh;
    }

    // Gives each of the five properties a texture of its own, so the eight materials hold 40
    // textures and share none.
    Handle<Material> MakeMaterial(const std::string& name) {
        const Handle<Material> material = CreateObject<Material>();
        for (const char* property : {"_MainTex", "_BumpMap", "_PBRMap", "_Diffuse", "_NormalMap"}) {
            const Handle<Texture2D> texture = CreateObject<Texture2D>(kTextureSize, kTextureSize);
            texture->SetName(name + property);
            material->SetTexture(property, texture);
        }
        return material;
    }
};

Wardrobe& TheWardrobe() {
    // Created on first use and never deleted, so its engine objects are not torn down by a static
    // destructor at exit.
    static Wardrobe* const wardrobe = new Wardrobe();
    return *wardrobe;
}

// Builds the players anew for each bake. All ten carry the same mesh and material handles, which
// is what makes their outfits equal, and the helper is added last, when the five parts already
// hang below the model.
std::vector<Handle<PlayerLODHelper>> Dress(Wardrobe& wardrobe) {
    std::vector<Handle<PlayerLODHelper>> players;
    for (int player = 0; player < kPlayers; ++player) {
        const Handle<GameObject> model = GameObject::Create("Player");
        GameObject::Create("Bip001")->GetTransform()->SetParent(model->GetTransform());
        for (size_t part = 0; part < kParts.size(); ++part) {
            const Handle<GameObject> object = GameObject::Create(kParts[part].first);
            object->GetTransform()->SetParent(model->GetTransform());
            const Handle<SkinnedMeshRenderer> renderer = object->AddComponent<SkinnedMeshRenderer>();
            renderer->SetSharedMesh(wardrobe.meshes[part]);
            renderer->SetSharedMaterials(wardrobe.materials[part]);
            renderer->SetBones({model->GetTransform()});
            const Handle<HVLODGroup> group = object->AddComponent<HVLODGroup>();
            // One renderer stands for all three levels of the part.
            group->_LOD0Renderers = group->_LOD1Renderers = group->_LOD2Renderers = {renderer};
        }
        players.push_back(model->AddComponent<PlayerLODHelper>());
    }
    return players;
}

/// Destroys the players and sweeps the pools, so that the next bake finds them empty.
void Undress(const std::vector<Handle<PlayerLODHelper>>& players) {
    for (const Handle<PlayerLODHelper> player : players) {
        DestroyImmediate(player->GetGameObject());
    }
    FrameLoop::RunFrame(6);
    FrameLoop::RunFrame(0);
}

/// Each player bakes in the frames after its request; a frame of half a second passes each wait at once.
void Ours(benchmark::State& state) {
    Wardrobe& wardrobe = TheWardrobe();
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<Handle<PlayerLODHelper>> players = Dress(wardrobe);
        state.ResumeTiming();
        for (const Handle<PlayerLODHelper> player : players) {
            // All ten requests are made before a frame runs, so the two frames below serve them
            // together.
            player->BakeLOD();
        }
        FrameLoop::RunFrame(PlayerLODHelper::kStepSeconds);
        FrameLoop::RunFrame(PlayerLODHelper::kStepSeconds);
        state.PauseTiming();
        // The last player stands for the rest: its group must be enabled, and its level 2 material
        // must hold an array of six slices.
        const Handle<Morwen::LOD::MWLODGroup> group = players.back()->GetComponent<Morwen::LOD::MWLODGroup>();
        const Handle<Material> full = group->LOD2Renderers[0]->SharedMaterial();
        // A null material gives a null array here, which the check below reports instead of
        // reading through it.
        const Handle<Texture2DArray> albedo = full ? full->GetTexture("_MainTex").As<Texture2DArray>() : nullptr;
        if (!group->IsEnabled() || !albedo || albedo->Depth() != kAlbedoSlices) {
            state.SkipWithError("A player was not baked.");
        }
        Undress(players);
        state.ResumeTiming();
    }
}

/// The slice copies into fresh arrays and the combinations into fresh meshes that the bake makes: once, as the ten
/// equal outfits share them through the pools.
void Baseline(benchmark::State& state) {
    Wardrobe& wardrobe = TheWardrobe();
    const auto first = [&](size_t part) { return wardrobe.materials[part].front(); };
    for (auto _ : state) {
        {
            std::vector<Handle<Object>> made;
            for (const char* property : {"_MainTex", "_BumpMap", "_PBRMap"}) {
                // Compared as text, since the pointers of two equal literals need not be equal.
                const int slices = property == std::string_view("_PBRMap") ? kPbrSlices : kAlbedoSlices;
                // The last argument is false for _MainTex alone, as the second characters of the
                // three names are M, B and P.
                const Handle<Texture2DArray> array = CreateObject<Texture2DArray>(
                    kTextureSize, kTextureSize, slices, TextureFormat::RGBA32, true, property[1] != 'M');
                for (int slice = 0; slice < slices; ++slice) {
                    // There are five parts but six albedo and normal slices, so slice 5 wraps
                    // round to part 0 and copies the top's texture again.
                    const Handle<Texture> texture = first(slice % kParts.size())->GetTexture(property);
                    array->CopyLayer(*texture.As<Texture2D>(), 0, slice);
                }
                made.push_back(array);
            }
            // Level 0: three parts, the skin, hair and the face's three; level 1: three parts, hair and the skin of
            // two; level 2: six.
            const std::vector<std::vector<std::pair<int, int>>> renderers = {
                {{0, 0}, {1, 0}, {2, 0}},
                {{0, 1}},
                {{3, 0}},
                {{4, 0}},
                {{4, 1}},
                {{4, 2}},
                {{0, 0}, {1, 0}, {2, 0}},
                {{3, 0}},
                {{4, 0}, {0, 1}},
                {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {0, 1}}};
            // Each entry lists the pairs of part and sub-mesh that go into one mesh, so the last
            // one joins six sub-meshes into 2400 triangles.
            for (const auto& sources : renderers) {
                std::vector<CombineInstance> inputs;
                for (const auto& [part, sub] : sources) {
                    inputs.push_back({.mesh = wardrobe.meshes[part], .subMeshIndex = sub, .transform = {}});
                }
                const Handle<Mesh> mesh = CreateObject<Mesh>();
                mesh->CombineMeshes(inputs, true, false);
                made.push_back(mesh);
            }
            state.PauseTiming();
            for (const Handle<Object> object : made) {
                DestroyImmediate(object.Get());
            }
            state.ResumeTiming();
        }
    }
}

const bench::Comparison kBake("world/bake", 1.3, Ours, Baseline);

}  // namespace
