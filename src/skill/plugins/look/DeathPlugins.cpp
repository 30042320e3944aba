/*
 * Dissolves or sinks the caster by computing a value from the track time on every update and
 * writing it to a material or transform. The first plugin works on the mesh's own material. The
 * second gathers the renderers, keeps their materials, waits for an asynchronous load to fill the
 * static s_dicMesh, then shows a copy of the cached material and drives that. PoolReset puts the
 * kept materials back, which works only before OnDestroy or OnReset has cleared them. The third
 * moves the caster down from a remembered height.
 */
#include "skill/plugins/look/DeathPlugins.h"

#include <algorithm>

#include "assets/AssetDepot.h"
#include "assets/RefSet.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "character/baked/TARunSkinnedMeshGPUInstance.h"
#include "core/Debugger.h"
#include "engine/device/Application.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;
using BraskEngine::AssetDepot;
using BraskEngine::AssetLoaderPtr;
using BraskEngine::RefSet;
using SkillsEditor::Framework::Common;
using SkillsEditor::Framework::TimeDataStr;

namespace SkillsEditor::Plugin {

namespace {

// The plain and the instanced variant of one shader; _SetMaterial compares shader names with these
// to decide on a switch.
constexpr std::string_view kCloth = "TA/Character/Cloth";
constexpr std::string_view kInstancedCloth = "TA/SkinnedInstancing/Character/Cloth";

/// From 0 at the track's start to 1 at its end, or back; a track of no length is complete.
float DissolveValue(const Framework::PluginBase& plugin, const TimeDataStr& data, float time, bool reverse) {
    // With a frame time of 0.05 and 20 frames the span is 1 second, so a time of 0.25 gives 0.25,
    // or 0.75 in reverse. The test for a positive span also keeps a zero length from dividing.
    const float span = plugin.GetFrameTime() * static_cast<float>(data.endFrame - data.startFrame);
    const float done = span > 0 ? time / span : 1;
    return reverse ? 1 - done : done;
}

void Activate(const Handle<GameObject>& caster) {
    if (!caster->ActiveSelf()) {
        caster->SetActive(true);
    }
}

// False for an empty material or one without a shader, so callers need no checks of their own.
bool UsesShader(const Handle<Material>& material, std::string_view name) {
    return material && material->GetShader() && material->GetShader()->Name() == name;
}

}  // namespace

TRDeathDissolvePlugin::TRDeathDissolvePlugin() {
    m_plauginName = "TR溶解插件";
    m_openControlTime = true;
}

void TRDeathDissolvePlugin::ControlTime(const TimeDataStr& data, int worldFrame, float time) {
    const Handle<GameObject> caster = GetOneselfGameObject();
    if (!caster) {
        return;
    }
    // Looked up until found and then kept until OnReset. The search includes inactive children, as
    // the caster may be hidden at this point.
    if (!_meshR) {
        _meshR = caster->GetComponentInChildren<SkinnedMeshRenderer>(true);
    }
    if (Common::GetPluginFrame(data, worldFrame) == -1 || !_meshR) {
        return;
    }
    if (!_mesh) {
        _mesh = _meshR->GetMaterial();
    }
    // The caster is switched on even if no material was found, because the dissolve needs a
    // visible object.
    Activate(caster);
    if (_mesh) {
        _mesh->SetFloat("_Dissolve", DissolveValue(*this, data, time, m_isReverse));
    }
}

// Drops both handles so that the next use looks up the mesh of its own caster.
void TRDeathDissolvePlugin::OnReset() {
    _meshR = {};
    _mesh = {};
}

TRDeathDissolveTexturePlugin::TRDeathDissolveTexturePlugin() {
    m_plauginName = "TR换材质溶解插件";
    m_openControlTime = true;
}

// Creates the shared set on first use. It is static, so one set holds the loaded materials of
// every plugin of this class.
RefSet& TRDeathDissolveTexturePlugin::MaterialRefSet() {
    if (!_materialRefset) {
        _materialRefset = RefSet::New();
    }
    return *_materialRefset;
}

void TRDeathDissolveTexturePlugin::ControlTime(const TimeDataStr& data, int worldFrame, float time) {
    const Handle<GameObject> caster = GetOneselfGameObject();
    // _meshR is an optional, so an empty list still counts as gathered and the search is not
    // repeated.
    if (!_meshR && caster) {
        std::vector<Handle<Renderer>> renderers;
        for (const Handle<Renderer>& renderer : caster->GetComponentsInChildren<Renderer>(false)) {
            renderers.push_back(renderer);
        }
        // The current materials are recorded here, before any swap; later the renderers would
        // report the dissolve material instead.
        _materialOld = _GetMaterial(renderers);
        _meshR = std::move(renderers);
    }
    if (Common::GetPluginFrame(data, worldFrame) == -1) {
        return;
    }
    if (!_mesh) {
        // An empty name never matches, and an entry whose handle has become empty counts as a
        // miss. In both cases the update ends here without changing the caster.
        const auto cached = m_materialName.empty() ? s_dicMesh.end() : s_dicMesh.find(m_materialName);
        if (cached != s_dicMesh.end() && cached->second) {
            // The cached material is shared by name, so each use writes "_Dissolve" to its own
            // copy; otherwise two casters with the same material would dissolve in step. _copies
            // remembers it for OnReset.
            _mesh = &cached->second->Copy();
            _copies.push_back(_mesh);
        } else {
            // _isLoading stays set until OnReset, so one use starts at most one load from here.
            // Later updates just look in the cache again.
            if (!_isLoading && !m_materialName.empty()) {
                _LoadMaterial();
            }
            return;
        }
    }
    if (!caster) {
        return;
    }
    Activate(caster);
    // The swap happens once for each use; after that, updates only change the float.
    if (!_isChanged) {
        m_DissolveInstanceMaterials.clear();
        _isChanged = true;
        if (_meshR) {
            _SetMaterial(*_meshR, _mesh, &m_DissolveInstanceMaterials);
        }
    }
    const float value = DissolveValue(*this, data, time, m_isReverse);
    _mesh->SetFloat("_Dissolve", value);
    for (const Handle<Material>& material : m_DissolveInstanceMaterials) {
        if (material) {
            material->SetFloat("_Dissolve", value);
        }
    }
}

TRDeathDissolveTexturePlugin::MaterialMap TRDeathDissolveTexturePlugin::_GetMaterial(
    const std::vector<Handle<Renderer>>& renderers) {
    MaterialMap materials;
    for (const Handle<Renderer>& renderer : renderers) {
        if (renderer) {
            // The shared materials are stored for each renderer in slot order, so MaterialOldSet
            // can hand the list straight back.
            materials.insert_or_assign(renderer, renderer->SharedMaterials());
        }
    }
    return materials;
}

void TRDeathDissolveTexturePlugin::_SetMaterial(const std::vector<Handle<Renderer>>& renderers,
                                                Handle<Material> material, std::vector<Handle<Material>>* list) {
    if (!material) {
        return;
    }
    for (const Handle<Renderer>& renderer : renderers) {
        if (!renderer) {
            continue;
        }
        const auto instancing = renderer->GetGameObject()->GetComponent<TARunSkinnedMeshGPUInstance>();
        // Read before the swap below, after which the renderer would report the new material's
        // shader instead of its own.
        const Handle<Shader> own =
            renderer->SharedMaterial() ? renderer->SharedMaterial()->GetShader() : Handle<Shader>();
        // Every slot gets the same material, and the slot count is kept: a renderer with 3
        // materials ends with 3 handles to this one.
        const std::vector<Handle<Material>> slots(renderer->SharedMaterials().size(), material);
        renderer->SetSharedMaterials(slots);
        // One material serves every renderer, so it ends on the variant of the last one that needed a switch.
        const std::string_view ownName = own ? std::string_view(own->Name()) : std::string_view();
        // An instanced renderer needs the instanced variant and an ordinary one the plain variant.
        // The switch happens only if the renderer's own shader is the variant that fits it and the
        // new material has the other one; any other pair of shaders is left alone.
        const bool switches = instancing ? ownName == kInstancedCloth && UsesShader(material, kCloth)
                                         : ownName == kCloth && UsesShader(material, kInstancedCloth);
        if (switches) {
            material->SetShader(own);
        }
        if (instancing) {
            // Comes after the materials and shader are set, so that the instancing component
            // refreshes from the final state.
            instancing->RefreshMaterialTex();
            if (list) {
                list->insert(list->end(), slots.begin(), slots.end());
            }
        }
    }
}

void TRDeathDissolveTexturePlugin::_LoadMaterial() {
    _isLoading = true;
    // Outside play mode nothing is loaded, so the swap then depends on a material that is already
    // cached.
    if (!Application::IsPlaying()) {
        return;
    }
    const std::string name = m_materialName;
    // Called for its side effect: it makes sure that _materialRefset exists before it is passed
    // on.
    MaterialRefSet();
    AssetDepot::LoadAssetAsync(
        Common::GetUrlResources(name, false, "Resources"), _materialRefset,
        [name](const AssetLoaderPtr& loader) {
            const Handle<Object> asset = loader ? loader->Asset() : Handle<Object>();
            const Handle<Material> material = asset ? asset.As<Material>() : Handle<Material>();
            if (!material) {
                // As the game does: a failed load lets go of every dissolve material held so far.
                MaterialRefSet().ReleaseRef();
                return;
            }
            s_dicMesh.insert_or_assign(name, material);
        },
        false, true);
}

void TRDeathDissolveTexturePlugin::MaterialOldSet(const MaterialMap* old) {
    if (!old) {
        return;
    }
    // Renderers that have gone since the materials were recorded are skipped.
    for (const auto& [renderer, materials] : *old) {
        if (renderer) {
            renderer->SetSharedMaterials(materials);
        }
    }
}

void TRDeathDissolveTexturePlugin::_MaterialOldSet() {
    MaterialOldSet(&_materialOld);
}

// The material copies held by running plugins are not in this cache, so they are not removed from
// it here; later uses have to load again.
void TRDeathDissolveTexturePlugin::CacheClear() {
    if (_materialRefset) {
        _materialRefset->ReleaseRef();
    }
    s_dicMesh.clear();
}

void TRDeathDissolveTexturePlugin::OnDestroy() {
    _mesh = {};
    if (_meshR) {
        for (const Handle<Renderer>& renderer : *_meshR) {
            if (!renderer) {
                Debugger::Log("TRDeathDissolveTexturePlugin OnDestroy item is nil");
                continue;
            }
            // Hides the renderers, so the caster does not reappear once the dissolve is over.
            // _meshR and _copies are kept, because OnReset still needs both.
            renderer->SetEnabled(false);
        }
    }
    _materialOld.clear();
    m_DissolveInstanceMaterials.clear();
}

void TRDeathDissolveTexturePlugin::OnReset() {
    // A copy that a renderer still shows stays; the others go with this use.
    for (const Handle<Material>& copy : _copies) {
        // Needs _meshR, so this loop must run before the handles are cleared below. Destroying a
        // copy still in a slot would leave that renderer without its material.
        const bool shown = _meshR && std::ranges::any_of(*_meshR, [&](const Handle<Renderer>& renderer) {
                               return renderer && std::ranges::count(renderer->SharedMaterials(), copy) > 0;
                           });
        if (copy && !shown) {
            engine::Destroy(copy.Get());
        }
    }
    _copies.clear();
    _mesh = {};
    _meshR.reset();
    _materialOld.clear();
    m_DissolveInstanceMaterials.clear();
    _isLoading = false;
    _isChanged = false;
}

// Puts back the materials recorded in _materialOld; with that map empty it does nothing.
void TRDeathDissolveTexturePlugin::PoolReset() {
    _MaterialOldSet();
}

TRDeathFallPlugin::TRDeathFallPlugin() {
    m_plauginName = "TR下沉插件";
    m_openControlTime = true;
}

void TRDeathFallPlugin::ControlTime(const TimeDataStr& data, int worldFrame, float time) {
    const Handle<Transform> caster = GetOneselfTransform();
    if (Common::GetPluginFrame(data, worldFrame) == -1 || !caster) {
        return;
    }
    // x and z come from the current position, so sideways movement by others is kept; only y is
    // replaced.
    Vector3 position = caster->Position();
    if (!_isPosY) {
        _fallPosY = position.y;
        _isPosY = true;
    }
    // Computed from the remembered height and not step by step, so the result does not depend on
    // the update rate: from height 3 at speed 2, a time of 0.5 gives 2.
    position.y = _fallPosY - m_fallSpeed * time;
    caster->SetPosition(position);
}

void TRDeathFallPlugin::OnReset() {
    // Makes the next use take its starting height afresh.
    _isPosY = false;
    _fallPosY = 0;
}

void TRDeathDissolvePlugin::Describe(ClassBuilder<TRDeathDissolvePlugin>& type) {
    type.Field("m_isReverse", &TRDeathDissolvePlugin::m_isReverse, Saved | Scripted);
}

void TRDeathDissolveTexturePlugin::Describe(ClassBuilder<TRDeathDissolveTexturePlugin>& type) {
    type.Field("s_dicMesh", &TRDeathDissolveTexturePlugin::s_dicMesh, Scripted)
        .Field("m_materialName", &TRDeathDissolveTexturePlugin::m_materialName, Saved | Scripted)
        .Field("m_material", &TRDeathDissolveTexturePlugin::m_material, Saved | Scripted)
        .Field("m_isReverse", &TRDeathDissolveTexturePlugin::m_isReverse, Saved | Scripted)
        .Field("m_DissolveInstanceMaterials", &TRDeathDissolveTexturePlugin::m_DissolveInstanceMaterials, Scripted)
        .Mark("NoSaveAttribute")
        .Method("CacheClear", &TRDeathDissolveTexturePlugin::CacheClear, Scripted)
        .Method("_MaterialOldSet", &TRDeathDissolveTexturePlugin::_MaterialOldSet, Scripted)
        .Method("_LoadMaterial", &TRDeathDissolveTexturePlugin::_LoadMaterial, Scripted);
}

void TRDeathFallPlugin::Describe(ClassBuilder<TRDeathFallPlugin>& type) {
    type.Field("m_fallSpeed", &TRDeathFallPlugin::m_fallSpeed, Saved | Scripted);
}

}  // namespace SkillsEditor::Plugin
