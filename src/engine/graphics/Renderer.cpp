/*
 * Holds what renderers have in common: their materials, their place in the renderer list, the
 * draws for a mesh and the callbacks before rendering. An enabled renderer is in `RendererList`
 * and listens to its transform. AddMeshDraws() turns each filled material slot into a draw and
 * asks DrawProperties() for a block where light probe constants are needed. That block is a cached
 * copy of the renderer's own properties with the probe constants added.
 */
#include "engine/graphics/Renderer.h"

#include "engine/base/Error.h"
#include "engine/content/Resources.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/internal/scene/RendererList.h"
#include "engine/graphics/lighting/LightProbes.h"
#include "engine/object/MathTypes.h"
#include "engine/scene/FrameLoop.h"

#include <algorithm>

namespace engine {
namespace {

// Shared by all renderers and cameras. Handles of destroyed components stay in it until the next
// NotifyWillRender().
std::vector<Handle<Component>> s_willRenderListeners;

}  // namespace

// Null and a listener already in the list are ignored without an error; a component lacking the
// interface throws.
void Renderer::AddWillRenderListener(Handle<Component> listener) {
    if (listener && !listener->Is<IWillRenderListener>()) {
        throw Error("Renderer.AddWillRenderListener: the component does not implement IWillRenderListener.");
    }
    if (listener && std::find(s_willRenderListeners.begin(), s_willRenderListeners.end(), listener) ==
                        s_willRenderListeners.end()) {
        s_willRenderListeners.push_back(listener);
    }
}

void Renderer::RemoveWillRenderListener(Handle<Component> listener) {
    std::erase(s_willRenderListeners, listener);
}

void Renderer::NotifyWillRender(Camera& camera, std::span<const Handle<Renderer>> visible) {
    std::erase_if(s_willRenderListeners, [](Handle<Component> listener) { return !listener; });
    if (s_willRenderListeners.empty()) {
        return;
    }
    // A copy, as a listener may leave or add another.
    const std::vector<Handle<Component>> listeners = s_willRenderListeners;
    // A callback may destroy the camera or other listeners, so both handles are tested again on
    // each turn. A listener removed during the round is still called if it stays active and
    // enabled, and one added waits for the next round.
    const Handle<Camera> cameraHandle = &camera;
    for (const Handle<Component> listener : listeners) {
        if (!listener || !listener->IsActiveAndEnabled() || !cameraHandle) {
            continue;
        }
        // A listener hears of the renderer on its own object, and just when this camera sees it.
        const Handle<Renderer> renderer = listener->GetComponent<Renderer>();
        if (renderer && std::find(visible.begin(), visible.end(), renderer) != visible.end()) {
            Guarded("OnWillRenderObject", [&] { listener->As<IWillRenderListener>()->OnWillRenderObject(camera); });
        }
    }
}

void Renderer::OnEnable() {
    RendererList::Instance().Add(*this);
    GetTransform()->AddListener(*this);
}

void Renderer::OnDisable() {
    GetTransform()->RemoveListener(*this);
    RendererList::Instance().Remove(*this);
}

void Renderer::InvalidateBounds() {
    RendererList::Instance().Invalidate(*this);
}

Handle<Material> Renderer::SharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::SetSharedMaterial(Handle<Material> material) {
    // A renderer without slots gains one; further slots keep their materials.
    m_materials.resize(std::max<size_t>(m_materials.size(), 1));
    m_materials.front() = material;
}

// Gives the slot a copy that belongs to this renderer, so that changes to it leave other users of
// the shared material alone. The slot must exist; a null one stays null. A material already among
// the renderer's copies is returned as it is, so repeated calls copy once. If two slots share
// "Stone", each gets a separate copy named "Stone (Instance)".
Handle<Material> Renderer::OwnMaterial(size_t slot) {
    Handle<Material>& material = m_materials[slot];
    if (material && std::find(m_ownMaterials.begin(), m_ownMaterials.end(), material) == m_ownMaterials.end()) {
        material = &material->Copy();
        material->SetName(material->Name() + " (Instance)");
        // Clears out handles of copies destroyed meanwhile, which keeps the list from growing with
        // dead entries.
        std::erase(m_ownMaterials, nullptr);
        m_ownMaterials.push_back(material);
        Resources::UnloadWhenUnused(material);
    }
    return material;
}

// Reading has a side effect: shared materials in the slots are replaced by copies.
// SharedMaterial() reads without copying.
const std::vector<Handle<Material>>& Renderer::GetMaterials() {
    for (size_t slot = 0; slot < m_materials.size(); ++slot) {
        OwnMaterial(slot);
    }
    return m_materials;
}

Handle<Material> Renderer::GetMaterial() {
    return m_materials.empty() ? nullptr : OwnMaterial(0);
}

void Renderer::SetShadowCastingMode(ShadowCastingMode mode) {
    m_shadowCastingMode = mode;
    InvalidateBounds();
}

void Renderer::AddMeshDraws(const Mesh& mesh, const Matrix4x4& objectToWorld, DrawCalls& draws,
                            const MaterialPropertyBlock* skin) {
    // Null, not an empty block, when nothing is set, since any block keeps the draw from batching.
    const MaterialPropertyBlock* own = HasPropertyBlock() ? &m_properties : nullptr;
    // A block of its own keeps a draw from batching, so the probes' constants go only to materials that read them. A
    // skinned or lightmapped draw never batches, and its variant may read what the plain one does not.
    const bool isAlone = skin || m_lightmapIndex >= 0;
    for (size_t slot = 0; slot < m_materials.size(); ++slot) {
        // Slot and submesh share an index, so an empty slot leaves its submesh undrawn without
        // shifting the others.
        if (const Material* material = m_materials[slot]) {
            const bool readsProbes =
                m_lightProbeUsage != LightProbeUsage::Off && (isAlone || material->ReadsLightProbes());
            draws.push_back({.mesh = &mesh,
                             .subMesh = static_cast<int>(slot),
                             .material = material,
                             .objectToWorld = objectToWorld,
                             .properties = readsProbes ? DrawProperties() : own,
                             .skin = skin});
        }
    }
}

// Returns the block for a draw that reads probes. Both probe modes share `m_probeProperties` as a
// cache, and `m_isInstanceSample` tells which one filled it. Without that flag, a switch from a
// provided instance to blending could find version, stamp and centre unchanged and return the
// instance's constants.
const MaterialPropertyBlock* Renderer::DrawProperties() {
    if (m_lightProbeUsage == LightProbeUsage::CustomProvided && m_probeInstance >= 0) {
        if (!m_isInstanceSample || m_probePropertiesStamp != m_properties.Stamp()) {
            m_probeProperties = m_properties;
            // Copying the properties again discards anything a failed read has written. The
            // failure is cached too, and is tried again once the stamp changes.
            if (!ProbeConstants::ReadInstance(m_properties, m_probeInstance, m_probeProperties)) {
                m_probeProperties = m_properties;
            }
            m_isInstanceSample = true;
            m_probePropertiesStamp = m_properties.Stamp();
        }
        return &m_probeProperties;
    }
    // Also reached by `CustomProvided` with a negative instance, which gets the plain block.
    if (m_lightProbeUsage != LightProbeUsage::BlendProbes || !LightProbes::HasProbes()) {
        return HasPropertyBlock() ? &m_properties : nullptr;
    }
    const Vector3 center = GetBounds().center;
    // The centre is compared exactly, so the slightest movement samples anew. For a renderer at
    // rest with three materials, the first slot samples and the other two reuse the result.
    const bool isCurrent = !m_isInstanceSample && m_probeVersion == LightProbes::Version() &&
                           m_probePropertiesStamp == m_properties.Stamp() && center.x == m_probeCenter.x &&
                           center.y == m_probeCenter.y && center.z == m_probeCenter.z;
    if (!isCurrent) {
        SphericalHarmonics probe;
        float occlusion = 1;
        LightProbes::GetInterpolatedProbe(center, this, probe, &occlusion);
        // The copy comes first, so that probe constants replace values of the same name in the
        // renderer's own block.
        m_probeProperties = m_properties;
        ProbeConstants::From(probe, occlusion).WriteTo(m_probeProperties);
        m_probeVersion = LightProbes::Version();
        m_isInstanceSample = false;
        m_probePropertiesStamp = m_properties.Stamp();
        m_probeCenter = center;
    }
    return &m_probeProperties;
}

void Renderer::Describe(ClassBuilder<Renderer>& type) {
    BRASK_ENUM(ShadowCastingMode, Off, On, TwoSided, ShadowsOnly);
    BRASK_ENUM(LightProbeUsage, Off, BlendProbes, CustomProvided);
    // `materials` and `material` read through the copying getters but write through the shared
    // setters: an assigned material is kept as given, and copied at the next read. Neither is
    // saved, as `sharedMaterials` already covers the slots.
    type.Property("sharedMaterials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials, Saved | Scripted)
        .Property("sharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial, Scripted)
        .Property("materials", &Renderer::GetMaterials, &Renderer::SetSharedMaterials, Scripted)
        .Property("material", &Renderer::GetMaterial, &Renderer::SetSharedMaterial, Scripted)
        .Property("shadowCastingMode", &Renderer::GetShadowCastingMode, &Renderer::SetShadowCastingMode,
                  Saved | Scripted)
        // Described, so that a copy which is swapped out for a while still counts as used.
        .Field("ownMaterials", &Renderer::m_ownMaterials, ByName)
        .Field("receiveShadows", &Renderer::m_receiveShadows, Saved | Scripted)
        .Field("sortingLayerID", &Renderer::m_sortingLayer, Saved | Scripted)
        .Field("sortingOrder", &Renderer::m_sortingOrder, Saved | Scripted)
        .Property("lightProbeUsage", &Renderer::GetLightProbeUsage, &Renderer::SetLightProbeUsage, Saved | Scripted)
        .Property("probeInstance", &Renderer::GetProbeInstance, &Renderer::SetProbeInstance, Saved | Scripted)
        .Field("lightmapIndex", &Renderer::m_lightmapIndex, Saved | Scripted)
        .Field("lightmapScaleOffset", &Renderer::m_lightmapScaleOffset, Saved | Scripted)
        .Property("bounds", &Renderer::GetBounds, Scripted)
        .Property("isVisible", &Renderer::IsVisible, Scripted)
        .Method("GetPropertyBlock", &Renderer::GetPropertyBlock, Scripted)
        .Method("SetPropertyBlock", &Renderer::SetPropertyBlock, Scripted)
        .Method("ClearPropertyBlock", &Renderer::ClearPropertyBlock, Scripted)
        .Method("HasPropertyBlock", &Renderer::HasPropertyBlock, Scripted);
}

}  // namespace engine
