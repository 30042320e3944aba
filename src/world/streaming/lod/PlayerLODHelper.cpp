/*
 * Merges the separate body parts of a character into a few skinned renderers for each of three
 * levels of detail. `BakeLOD` prepares nodes and renderers in `Init`, then starts the routine
 * `Bake`, which packs the parts' textures into arrays, makes the materials, combines the meshes,
 * and at last hides the parts and enables the final group. Vertex colours tie the steps together:
 * their alpha carries the array slice that a part's textures went to. Arrays and meshes come from
 * pools keyed by their contents' names, so characters with the same parts share them.
 */
#include "world/streaming/lod/PlayerLODHelper.h"

#include "assets/AssetDepot.h"
#include "core/Debugger.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "world/streaming/lod/AssetPools.h"
#include "world/streaming/lod/HVLODGroup.h"
#include "world/streaming/lod/MWLODGroup.h"

using namespace engine;
using Morwen::LOD::MWLODGroup;

namespace Halvar::LOD {
namespace {

constexpr const char* kLayer = "LocalPlayer";
constexpr int kLevel0 = 0;
constexpr int kLevel1 = 1;
constexpr int kLevel2 = 2;
/// Parts that keep their own material.
const Color kOwnMaterial(0, 0, 0, 1);

// `level` must be 0 to 2, as it indexes the table unchecked; callers pass the constants above.
std::vector<Handle<Renderer>>& SetOf(HVLODGroup& part, int level) {
    std::vector<Handle<Renderer>>* sets[] = {&part._LOD0Renderers, &part._LOD1Renderers, &part._LOD2Renderers};
    return *sets[level];
}

// A null result is not dropped by `CombineTextures`: it enters the list, and
// `CreateTexture2DArray` then refuses the whole array.
Handle<Texture2D> TextureOf(Handle<Material> material, const char* name) {
    return material ? material->GetTexture(name).As<Texture2D>() : nullptr;
}

/// Between the names that make a key, so that "ab" + "c" and "a" + "bc" differ.
constexpr const char* kKeySeparator = "|";

}  // namespace

// Slice 0 has alpha 0, and each further slice adds `kSliceScale`. The other channels stay free for
// a tint, which `BakeLOD2` uses for the hair.
Color PlayerLODHelper::Slice(int index) {
    return {1, 1, 1, static_cast<float>(index) * kSliceScale};
}

// Looks at the first renderer of the set alone. A missing part, an empty set and a null first
// entry all give null, which callers take to mean that the part has nothing at this level.
Handle<SkinnedMeshRenderer> PlayerLODHelper::FirstSkinned(Handle<HVLODGroup> part, int level) {
    if (!part) {
        return nullptr;
    }
    const std::vector<Handle<Renderer>>& set = SetOf(*part, level);
    return set.empty() || !set.front() ? nullptr : set.front().As<SkinnedMeshRenderer>();
}

void PlayerLODHelper::BakeLOD() {
    Init();
    if (_baked) {
        return;
    }
    // Set before the routine starts, so a second call during its waits does not start another. It
    // marks a bake as requested, not finished, and stays set when the textures cannot be combined,
    // so there is no second try.
    _baked = true;
    StartRoutine(Bake());
}

Handle<GameObject> PlayerLODHelper::CreateLODNode(const std::string& name, const std::string& layerName,
                                                  Handle<Transform> parent) {
    const Handle<GameObject> node = GameObject::Create(name);
    // An unknown layer name gives a negative number; the node then keeps the layer it was created
    // with.
    if (const int layer = Layers::NameToLayer(layerName); layer >= 0) {
        node->SetLayer(layer);
    }
    node->GetTransform()->SetParent(parent, false);
    // The node coincides with its parent, so a baked renderer adds no offset of its own.
    node->GetTransform()->SetLocalPose(Vector3::Zero(), Quaternion::Identity(), Vector3::One());
    return node;
}

Handle<SkinnedMeshRenderer> PlayerLODHelper::AddBakedRenderer(Handle<GameObject> levelNode, const char* name) {
    return CreateLODNode(name, kLayer, levelNode->GetTransform())->AddComponent<SkinnedMeshRenderer>();
}

void PlayerLODHelper::Init() {
    if (_inited) {
        return;
    }
    _inited = true;
    for (const Handle<HVLODGroup> group : GetGameObject()->GetComponentsInChildren<HVLODGroup>()) {
        // Parts are told apart by the end of their object's name, and one that matches no suffix
        // is taken as the weapon. When two objects match the same part, the later one replaces the
        // earlier.
        const std::string& name = group->GetGameObject()->Name();
        if (name.ends_with("_face")) {
            _face = group;
        } else if (name.ends_with("_head")) {
            _hair = group;
        } else if (name.ends_with("_top")) {
            _top = group;
        } else if (name.ends_with("_bottom")) {
            _bottom = group;
        } else {
            _weapon = group;
        }
    }

    // A renderer that was already assigned, for instance through the saved fields, is kept; only
    // gaps are filled.
    const auto fill = [this](Handle<SkinnedMeshRenderer>& field, Handle<GameObject> node, const char* name) {
        if (!field) {
            field = AddBakedRenderer(node, name);
        }
    };
    const Handle<GameObject> lod0 = CreateLODNode("baked_lod0", kLayer, GetTransform());
    fill(_smr_LOD0_top_bottom_weapon, lod0, "top_bottom_weapon");
    fill(_smr_LOD0_skin, lod0, "skin");
    fill(_smr_LOD0_hair, lod0, "hair");
    fill(_smr_LOD0_face, lod0, "face");
    fill(_smr_LOD0_eye, lod0, "eye");
    fill(_smr_LOD0_eyelash, lod0, "eyelash");
    const Handle<GameObject> lod1 = CreateLODNode("baked_lod1", kLayer, GetTransform());
    fill(_smr_LOD1_top_bottom_weapon, lod1, "top_bottom_weapon");
    fill(_smr_LOD1_skin, lod1, "skin");
    fill(_smr_LOD1_hair, lod1, "hair");
    const Handle<GameObject> lod2 = CreateLODNode("baked_lod2", kLayer, GetTransform());
    fill(_smr_LOD2_full, lod2, "full");

    _final = GetComponent<MWLODGroup>();
    if (!_final) {
        _final = GetGameObject()->AddComponent<MWLODGroup>();
    }
    _final->LOD0Renderers = {
        _smr_LOD0_top_bottom_weapon, _smr_LOD0_skin, _smr_LOD0_hair, _smr_LOD0_face, _smr_LOD0_eye, _smr_LOD0_eyelash};
    // There is no face or eye renderer at this level: `BakeLOD1` merges the face into the skin.
    _final->LOD1Renderers = {_smr_LOD1_top_bottom_weapon, _smr_LOD1_skin, _smr_LOD1_hair};
    _final->LOD2Renderers = {_smr_LOD2_full};
    const int layer = Layers::NameToLayer(kLayer);
    // The type decides which distances `MWLODGroupManager` uses: with its defaults, a view
    // distance of 200 m for the local player and 60 m for others. The check for a negative layer
    // keeps an unknown layer name from ever matching.
    _final->lodType = layer >= 0 && GetGameObject()->Layer() == layer ? MWLODGroup::eLODType::LocalPlayer
                                                                      : MWLODGroup::eLODType::OtherPlayer;
    // Stays off until `Bake` has given the renderers their meshes.
    _final->SetEnabled(false);
    // The group was made, or woke, before it had these sets.
    _final->BuildMaskTable();

    // Becomes the root bone of the baked renderers.
    _rootBone = GetTransform()->Find("Bip001");
    _matRef = BraskEngine::RefSet::New();
}

// The order matters: the arrays must exist before the materials that point to them, and the parts
// must stay until the three levels have been read from them. The waits spread the work over time.
Routine PlayerLODHelper::Bake() {
    co_await Seconds(kStepSeconds);
    // On failure the parts stay active and the final group stays disabled, so the character keeps
    // its unbaked look.
    if (!CombineTextures()) {
        co_return;
    }
    TakePartMaterials();
    MakeBakedMaterials();
    co_await Seconds(kStepSeconds);
    BakeLOD0();
    BakeLOD1();
    BakeLOD2();
    // Hidden only now, once the renderers that replace them are filled.
    for (const Handle<HVLODGroup> part : {_face, _hair, _top, _bottom, _weapon}) {
        if (part) {
            part->GetGameObject()->SetActive(false);
        }
    }
    if (_final) {
        _final->SetEnabled(true);
    }
}

bool PlayerLODHelper::CombineTextures() {
    if (_d_full) {
        return true;
    }
    std::vector<Handle<Texture2D>> albedo;
    std::vector<Handle<Texture2D>> normal;
    std::vector<Handle<Texture2D>> pbr;
    int slice = 0;
    // Takes one material's textures as the next slice and stores its number in `index`. A missing
    // part or material uses up no slice and leaves `index` untouched. With every part present,
    // top, bottom, weapon, face, top's skin and hair get 0 to 5; without a weapon, the face gets 2
    // and the hair 4.
    const auto visit = [&](Handle<HVLODGroup> part, int level, int materialIndex, const char* albedoName,
                           const char* normalName, const char* pbrName, int& index) {
        const Handle<SkinnedMeshRenderer> renderer = FirstSkinned(part, level);
        if (!renderer) {
            return;
        }
        const std::vector<Handle<Material>>& materials = renderer->SharedMaterials();
        if (materialIndex >= static_cast<int>(materials.size())) {
            return;
        }
        const Handle<Material> material = materials[materialIndex];
        albedo.push_back(TextureOf(material, albedoName));
        normal.push_back(TextureOf(material, normalName));
        if (pbrName) {
            pbr.push_back(TextureOf(material, pbrName));
        }
        index = slice++;
    };
    // The three parts with a `_PBRMap` must be visited first: `pbr` is then a leading run of the
    // same slices, and one slice number serves the three arrays.
    visit(_top, kLevel0, 0, "_MainTex", "_BumpMap", "_PBRMap", _idx_LOD1_top);
    if (const Handle<SkinnedMeshRenderer> top = FirstSkinned(_top, kLevel0)) {
        _mat_LOD0_top_bottom_weapon = top->SharedMaterial();
    }
    visit(_bottom, kLevel0, 0, "_MainTex", "_BumpMap", "_PBRMap", _idx_LOD1_bottom);
    visit(_weapon, kLevel0, 0, "_MainTex", "_BumpMap", "_PBRMap", _idx_LOD1_weapon);
    // The face is taken from level 2 because `BakeLOD1` and `BakeLOD2` both use its level 2 mesh.
    visit(_face, kLevel2, 0, "_Diffuse", "_NormalMap", nullptr, _idx_LOD1_face);
    // The top's second material is its skin, a slice of its own; a top with one material has none.
    visit(_top, kLevel0, 1, "_Diffuse", "_NormalMap", nullptr, _idx_LOD0_topskin);
    visit(_hair, kLevel0, 0, "_MainTex", "_BumpMap", nullptr, _idx_LOD0_hair);
    // With fewer than two slices no array is made, yet the bake goes on; `MakeBakedMaterials` then
    // leaves the templates' own textures in place.
    if (albedo.size() < 2) {
        return true;
    }
    // Albedo holds colours, while normals and PBR values are plain data, hence the linear flag for
    // the latter two. Each array is attempted only if the one before succeeded, and those already
    // made stay in their members until `OnDestroy` releases them.
    _d_full = CreateTexture2DArray(albedo, false);
    _n_full = _d_full ? CreateTexture2DArray(normal, true) : nullptr;
    _pbr_top_bottom_weapon = _n_full ? CreateTexture2DArray(pbr, true) : nullptr;
    if (!_d_full || !_n_full || !_pbr_top_bottom_weapon) {
        Debugger::LogError(Concat("PlayerLODHelper ", Name(), ": the parts keep their own look, as their textures ",
                                  "cannot share arrays."));
        return false;
    }
    return true;
}

// Returns a pooled array for the same texture names in the same order, or builds one. Textures are
// identified by name alone, so different textures need different names. An empty list gives null
// without a log entry, while a missing or unlike texture is logged.
Handle<Texture2DArray> PlayerLODHelper::CreateTexture2DArray(const std::vector<Handle<Texture2D>>& textures,
                                                             bool linear) {
    if (textures.empty()) {
        return nullptr;
    }
    std::string key;
    for (const Handle<Texture2D> texture : textures) {
        if (!texture) {
            Debugger::LogError("CreateTexture2DArray: a texture of the list is missing.");
            return nullptr;
        }
        key += Concat(texture->Name(), kKeySeparator);
    }
    const Handle<TextureArrayManager> pool = TextureArrayManager::instance();
    if (const Handle<Texture2DArray> pooled = pool->Get(key)) {
        return pooled;
    }
    const Texture2D& first = *textures.front();
    // The layers of a texture array share one size and format, so a single odd texture rules out
    // the whole array.
    for (const Handle<Texture2D> texture : textures) {
        if (texture->Width() != first.Width() || texture->Height() != first.Height() ||
            texture->Format() != first.Format()) {
            Debugger::LogError(Concat("CreateTexture2DArray: \"", texture->Name(),
                                      "\" differs in size or format from \"", first.Name(), "\"."));
            return nullptr;
        }
    }
    const Handle<Texture2DArray> array = CreateObject<Texture2DArray>(
        first.Width(), first.Height(), static_cast<int>(textures.size()), first.Format(), true, linear);
    // The name doubles as the pool key: `OnDestroy` releases the array by its `Name()`, so it must
    // not be changed later.
    array->SetName(key);
    // Wrap and filter modes can be set once for the whole array, so the first texture's settings
    // apply to the others.
    array->SetWrapMode(first.WrapMode());
    array->SetWrapModeV(first.WrapModeV());
    array->SetFilterMode(first.GetFilterMode());
    for (size_t slice = 0; slice < textures.size(); ++slice) {
        array->CopyLayer(*textures[slice], 0, static_cast<int>(slice));
    }
    pool->Add(array);
    return array;
}

void PlayerLODHelper::TakePartMaterials() {
    // An index past the renderer's materials gives null instead of reading out of range, as for a
    // face without a separate eyelash material.
    const auto material = [](Handle<SkinnedMeshRenderer> renderer, size_t index) {
        return renderer && index < renderer->SharedMaterials().size() ? renderer->SharedMaterials()[index] : nullptr;
    };
    _mat_LOD0_hair = material(FirstSkinned(_hair, kLevel0), 0);
    _mat_LOD1_hair = material(FirstSkinned(_hair, kLevel1), 0);
    const Handle<SkinnedMeshRenderer> face = FirstSkinned(_face, kLevel0);
    // The indices 0, 1 and 2 pair with the face's submeshes of the same numbers in `BakeLOD0`.
    _mat_LOD0_face = material(face, 0);
    _mat_LOD0_eye = material(face, 1);
    _mat_LOD0_eyelash = material(face, 2);
}

Handle<Material> PlayerLODHelper::MaterialFrom(const std::string& templateName) {
    const Handle<Material> original = BraskEngine::AssetDepot::LoadAsset(templateName, _matRef).As<Material>();
    if (!original) {
        Debugger::LogError(Concat("PlayerLODHelper: no material template \"", templateName, "\"."));
        return nullptr;
    }
    // The template is shared, so textures are set on a copy. `_matRef` holds on to what was loaded
    // until `OnDestroy`.
    Material& copy = original->Copy();
    return &copy;
}

void PlayerLODHelper::MakeBakedMaterials() {
    // Puts the shared arrays into one material under the given texture names. A material whose
    // template was not found is passed over; a null `pbr` name means the material takes no such
    // map.
    const auto arrays = [this](Handle<Material> material, const char* albedo, const char* normal, const char* pbr) {
        if (!material) {
            return;
        }
        if (_d_full) {
            material->SetTexture(albedo, _d_full);
            material->SetTexture(normal, _n_full);
            if (pbr) {
                material->SetTexture(pbr, _pbr_top_bottom_weapon);
            }
        }
    };
    _mat_LOD0_top_bottom_weapon = MaterialFrom("mat_role_top_bottom_weapon_lod0");
    arrays(_mat_LOD0_top_bottom_weapon, "_MainTex", "_BumpMap", "_PBRMap");
    _mat_LOD1_top_bottom_weapon = MaterialFrom("mat_role_top_bottom_weapon_lod1");
    arrays(_mat_LOD1_top_bottom_weapon, "_MainTex", "_BumpMap", "_PBRMap");
    _mat_LOD0_skin = MaterialFrom("mat_role_skin_lod0");
    arrays(_mat_LOD0_skin, "_Diffuse", "_NormalMap", nullptr);
    const Handle<SkinnedMeshRenderer> top = FirstSkinned(_top, kLevel0);
    // Detail maps are not packed into arrays; they are carried over as they are from the top's
    // second material, the one whose submesh `BakeLOD0` puts into the skin renderer.
    if (_mat_LOD0_skin && top && top->SharedMaterials().size() >= 2 && top->SharedMaterials()[1]) {
        const Material& skin = *top->SharedMaterials()[1];
        for (const char* name : {"_DetailNormal", "_MaterialTex", "_LookUpMap", "_makeupmask", "_areaMask"}) {
            _mat_LOD0_skin->SetTexture(name, skin.GetTexture(name));
        }
    }
    _mat_LOD1_skin = MaterialFrom("mat_role_skin_lod1");
    arrays(_mat_LOD1_skin, "_Diffuse", "_NormalMap", nullptr);
    _mat_LOD2_full = MaterialFrom("mat_role_full");
    arrays(_mat_LOD2_full, "_MainTex", "_BumpMap", nullptr);
}

CombineInstance PlayerLODHelper::CreateCombineInstance(Handle<SkinnedMeshRenderer> smr, int subMeshIndex,
                                                       Color /*color*/) {
    // The colour goes to the combined mesh: the part's own mesh is shared with whoever wears the part unbaked.
    CombineInstance input;
    input.mesh = smr->SharedMesh();
    input.subMeshIndex = subMeshIndex;
    input.transform = smr->GetTransform()->LocalToWorldMatrix();
    return input;
}

// The colours belong in the key because they are painted into the combined mesh. The same top in
// slice 0 and in slice 1 needs two meshes, as the alpha differs.
std::string PlayerLODHelper::GetMeshName(const std::vector<CombineInstance>& inputs, const std::vector<Color>& colors) {
    std::string key;
    for (size_t i = 0; i < inputs.size(); ++i) {
        const Color color = i < colors.size() ? colors[i] : Color();
        key += Concat(inputs[i].mesh ? inputs[i].mesh->Name() : std::string(), inputs[i].subMeshIndex, "(",
                      Format("{0},{1},{2},{3}", color.r, color.g, color.b, color.a), ")", kKeySeparator);
    }
    return key;
}

// Combines the usable sources into one mesh and gives `target` one material for it. That is why
// parts with different textures need a slice number in their vertices. If no source is usable, the
// target is left as it was.
void PlayerLODHelper::BakeRenderer(Handle<SkinnedMeshRenderer> target, const std::vector<Source>& sources,
                                   SkinQuality quality, Handle<Material> material, bool shadows) {
    std::vector<CombineInstance> inputs;
    std::vector<Color> colors;
    std::vector<Handle<Transform>> bones;
    for (const Source& source : sources) {
        const Handle<SkinnedMeshRenderer> renderer = FirstSkinned(source.part, source.level);
        // A skipped source adds no input, colour or bones, so the three lists stay in step.
        if (!renderer || !renderer->SharedMesh() || source.subMesh >= renderer->SharedMesh()->SubMeshCount()) {
            continue;
        }
        inputs.push_back(CreateCombineInstance(renderer, source.subMesh, source.color));
        colors.push_back(source.color);
        // Bones follow the order of the inputs, repeats included: in `BakeLOD2` the top is listed
        // twice and so adds its bones twice. They are collected even when the mesh is pooled,
        // since they belong to this character and not to the mesh.
        bones.insert(bones.end(), renderer->Bones().begin(), renderer->Bones().end());
    }
    if (inputs.empty() || !target) {
        return;
    }
    const std::string key = GetMeshName(inputs, colors);
    const Handle<CombineMeshManager> pool = CombineMeshManager::instance();
    Handle<Mesh> mesh = pool->Get(key);
    if (!mesh) {
        mesh = CreateObject<Mesh>();
        mesh->SetName(key);
        mesh->CombineMeshes(inputs, true, false);
        std::vector<Color> painted;
        // One colour per vertex, in the order of the inputs: with meshes of 300 and 200 vertices,
        // entries 0 to 299 get the first colour and 300 to 499 the second.
        for (size_t i = 0; i < inputs.size(); ++i) {
            painted.insert(painted.end(), inputs[i].mesh->VertexCount(), colors[i]);
        }
        mesh->SetColors(painted);
        mesh->RecalculateBounds();
        pool->Add(mesh);
    }
    target->SetQuality(quality);
    target->SetSharedMesh(mesh);
    target->SetSharedMaterial(material);
    target->SetBones(bones);
    target->SetRootBone(_rootBone);
    // Passing true leaves the target's shadow settings as they are; it does not switch them on.
    if (!shadows) {
        target->SetShadowCastingMode(ShadowCastingMode::Off);
        target->SetReceiveShadows(false);
    }
}

// The finest level, and the one with shadows. Clothes and weapon share one mesh through their
// slices; hair, face, eyes and eyelashes each keep a renderer with the part's own material, so
// they carry `kOwnMaterial` and no slice.
void PlayerLODHelper::BakeLOD0() {
    const SkinQuality four = SkinQuality::Bones4;
    BakeRenderer(_smr_LOD0_top_bottom_weapon,
                 {{_top, kLevel0, 0, Slice(_idx_LOD1_top)},
                  {_bottom, kLevel0, 0, Slice(_idx_LOD1_bottom)},
                  {_weapon, kLevel0, 0, Slice(_idx_LOD1_weapon)}},
                 four, _mat_LOD0_top_bottom_weapon, true);
    BakeRenderer(_smr_LOD0_skin, {{_top, kLevel0, 1, Slice(_idx_LOD0_topskin)}}, four, _mat_LOD0_skin, true);
    BakeRenderer(_smr_LOD0_hair, {{_hair, kLevel0, 0, kOwnMaterial}}, four, _mat_LOD0_hair, true);
    BakeRenderer(_smr_LOD0_face, {{_face, kLevel0, 0, kOwnMaterial}}, four, _mat_LOD0_face, true);
    BakeRenderer(_smr_LOD0_eye, {{_face, kLevel0, 1, kOwnMaterial}}, four, _mat_LOD0_eye, true);
    BakeRenderer(_smr_LOD0_eyelash, {{_face, kLevel0, 2, kOwnMaterial}}, four, _mat_LOD0_eyelash, true);
}

void PlayerLODHelper::BakeLOD1() {
    const SkinQuality four = SkinQuality::Bones4;
    BakeRenderer(_smr_LOD1_top_bottom_weapon,
                 {{_top, kLevel1, 0, Slice(_idx_LOD1_top)},
                  {_bottom, kLevel1, 0, Slice(_idx_LOD1_bottom)},
                  {_weapon, kLevel1, 0, Slice(_idx_LOD1_weapon)}},
                 four, _mat_LOD1_top_bottom_weapon, false);
    BakeRenderer(_smr_LOD1_hair, {{_hair, kLevel1, 0, kOwnMaterial}}, four, _mat_LOD1_hair, false);
    // Face and top's skin become one mesh here. The face comes from its level 2 set, the one whose
    // textures went into the face slice.
    BakeRenderer(_smr_LOD1_skin,
                 {{_face, kLevel2, 0, Slice(_idx_LOD1_face)}, {_top, kLevel1, 1, Slice(_idx_LOD0_topskin)}}, four,
                 _mat_LOD1_skin, false);
}

void PlayerLODHelper::BakeLOD2() {
    // White apart from the slice, unless the hair has a material to take a colour from.
    Color hairTint = Slice(_idx_LOD0_hair);
    if (const Handle<SkinnedMeshRenderer> hair = FirstSkinned(_hair, kLevel2); hair && hair->SharedMaterial()) {
        const Color own = hair->SharedMaterial()->GetColor("_Color");
        // The whole body has one material at this level, so the hair's own colour has to travel in
        // its vertices. Red, green and blue are scaled by `kHairTint`; the alpha must stay, as it
        // holds the slice.
        hairTint = Color(own.r * kHairTint, own.g * kHairTint, own.b * kHairTint, hairTint.a);
    }
    BakeRenderer(_smr_LOD2_full,
                 {{_top, kLevel2, 0, Slice(_idx_LOD1_top)},
                  {_bottom, kLevel2, 0, Slice(_idx_LOD1_bottom)},
                  {_weapon, kLevel2, 0, Slice(_idx_LOD1_weapon)},
                  {_hair, kLevel2, 0, hairTint},
                  {_face, kLevel2, 0, Slice(_idx_LOD1_face)},
                  {_top, kLevel2, 1, Slice(_idx_LOD1_top)}},
                 SkinQuality::Bones2, _mat_LOD2_full, false);
}

void PlayerLODHelper::OnDestroy() {
    // Null when `Init` never ran.
    if (_matRef) {
        _matRef->ReleaseRef();
    }
    const Handle<TextureArrayManager> pool = TextureArrayManager::instance();
    // Gives back the arrays that were obtained, which may be fewer than three after a failed
    // `CombineTextures`.
    for (const Handle<Texture2DArray> array : {_d_full, _n_full, _pbr_top_bottom_weapon}) {
        if (array) {
            pool->Release(array->Name());
        }
    }
}

// The renderers are saved fields, so they can be assigned beforehand, and `Init` then keeps them.
// Materials, slices and flags belong to the running bake and are not listed.
void PlayerLODHelper::Describe(ClassBuilder<PlayerLODHelper>& type) {
    using Self = PlayerLODHelper;
    type.Field("_smr_LOD0_top_bottom_weapon", &Self::_smr_LOD0_top_bottom_weapon, Saved)
        .Field("_smr_LOD0_skin", &Self::_smr_LOD0_skin, Saved)
        .Field("_smr_LOD0_hair", &Self::_smr_LOD0_hair, Saved)
        .Field("_smr_LOD0_face", &Self::_smr_LOD0_face, Saved)
        .Field("_smr_LOD0_eye", &Self::_smr_LOD0_eye, Saved)
        .Field("_smr_LOD0_eyelash", &Self::_smr_LOD0_eyelash, Saved)
        .Field("_smr_LOD1_top_bottom_weapon", &Self::_smr_LOD1_top_bottom_weapon, Saved)
        .Field("_smr_LOD1_skin", &Self::_smr_LOD1_skin, Saved)
        .Field("_smr_LOD1_hair", &Self::_smr_LOD1_hair, Saved)
        .Field("_smr_LOD2_full", &Self::_smr_LOD2_full, Saved)
        .Method("BakeLOD", &Self::BakeLOD, Scripted)
        .Method("IsBaked", &Self::IsBaked, Scripted);
}

}  // namespace Halvar::LOD
