#pragma once

#include "engine/graphics/DrawCall.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Camera;
class LODGroup;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
/// Where a renderer's ambient light comes from. `Off` takes the scene's ambient probe. `BlendProbes` takes the light
/// probes' sample at the centre of its bounds, as seven per-object constants (`ProbeConstants`), or the scene's
/// ambient probe where the scene has no probes. `CustomProvided` takes the same constants from its property block.
/// Either gives them only to the materials that read them (`Material::ReadsLightProbes`), so that the rest batch.
enum class LightProbeUsage { Off = 0, BlendProbes = 1, CustomProvided = 4 };

/// For the components beside a renderer. The calls come after the frame has been drawn.
class IVisibilityListener {
public:
    virtual void OnBecameVisible() = 0;
    virtual void OnBecameInvisible() = 0;

protected:
    ~IVisibilityListener() = default;
};

/// For a component beside a renderer that wants to hear that a camera is about to draw it: the call comes when the
/// camera has culled and found the renderer in view. It hears only while it is listed with `AddWillRenderListener`.
class IWillRenderListener {
public:
    virtual void OnWillRenderObject(Camera& camera) = 0;

protected:
    ~IWillRenderListener() = default;
};

/// Something that cameras draw. A kind of renderer says where it is (`MeasureBounds`) and what it draws
/// (`CollectDraws`); culling, sorting and shadows are done for it. One that overrides `OnEnable`, `OnDisable` or
/// `OnLayerChanged` must call these.
class Renderer : public Component, private TransformListener {
    BRASK_CLASS(Renderer, Component)

public:
    /// One for each sub-mesh. Those beyond the last sub-mesh draw it again.
    const std::vector<Handle<Material>>& SharedMaterials() const { return m_materials; }
    void SetSharedMaterials(const std::vector<Handle<Material>>& materials) { m_materials = materials; }
    Handle<Material> SharedMaterial() const;
    void SetSharedMaterial(Handle<Material> material);
    /// These first replace each material by a copy for this renderer alone, unless it is one already. Copies outlive
    /// the renderer until unused assets are unloaded.
    const std::vector<Handle<Material>>& GetMaterials();
    Handle<Material> GetMaterial();

    /// Values that override those of all its materials. They are copied in and out.
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = m_properties; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_properties = block; }
    void ClearPropertyBlock() { m_properties.Clear(); }
    bool HasPropertyBlock() const { return !m_properties.IsEmpty(); }

    /// In world space.
    Bounds GetBounds() { return MeasureBounds(); }

    // `listener` implements `IWillRenderListener`, and is told about the renderers on its own object.
    static void AddWillRenderListener(Handle<Component> listener);
    static void RemoveWillRenderListener(Handle<Component> listener);
    /// For culling: tells the listeners whose renderer is among `visible`.
    static void NotifyWillRender(Camera& camera, std::span<const Handle<Renderer>> visible);
    /// Whether a camera saw it, or needed its shadow, when the last frame was drawn.
    bool IsVisible() const { return m_isVisible; }

    // Lower draws first, whatever the queue and the distance; the layer counts before the order.
    int SortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(int layer) { m_sortingLayer = layer; }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }

    ShadowCastingMode GetShadowCastingMode() const { return m_shadowCastingMode; }
    void SetShadowCastingMode(ShadowCastingMode mode);
    bool ReceiveShadows() const { return m_receiveShadows; }
    void SetReceiveShadows(bool receive) { m_receiveShadows = receive; }

    LightProbeUsage GetLightProbeUsage() const { return m_lightProbeUsage; }
    void SetLightProbeUsage(LightProbeUsage usage) { m_lightProbeUsage = usage; }
    /// With custom-provided probes, the entry of its block's per-instance probe arrays that it reads
    /// (`ProbeConstants::CopySHCoefficientArraysFrom`); -1, the default, reads the block's constants as they stand.
    int GetProbeInstance() const { return m_probeInstance; }
    void SetProbeInstance(int index) {
        m_probeInstance = index;
        m_isInstanceSample = false;
    }

    /// Into the scene's lightmaps; -1 for none.
    int LightmapIndex() const { return m_lightmapIndex; }
    void SetLightmapIndex(int index) { m_lightmapIndex = index; }
    const Vector4& LightmapScaleOffset() const { return m_lightmapScaleOffset; }
    void SetLightmapScaleOffset(const Vector4& scaleOffset) { m_lightmapScaleOffset = scaleOffset; }

    /// Appends what is to be drawn for this camera. It may be asked several times in a frame, and must not change the
    /// scene. Sorted back to front, draws of one queue stay together and in their order.
    virtual void CollectDraws(const Camera& camera, DrawCalls& draws) = 0;

protected:
    Renderer() = default;

    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override { InvalidateBounds(); }

    /// In world space. Culling asks again only after the transform has moved, `BoundingMesh` has changed its shape, or
    /// `InvalidateBounds` has been called.
    virtual Bounds MeasureBounds() = 0;
    virtual Handle<Mesh> BoundingMesh() const { return {}; }
    /// A box sure to hold the bounds, for a kind whose bounds cost much to measure and little to bound: culling
    /// measures the bounds only where the box touches a view, and asks for the box again at every frame that it is
    /// used, as it may hear of no move.
    virtual std::optional<Bounds> MeasureReach() { return std::nullopt; }
    void InvalidateBounds();

    /// A draw of the mesh for each material, with the property block.
    void AddMeshDraws(const Mesh& mesh, const Matrix4x4& objectToWorld, DrawCalls& draws,
                      const MaterialPropertyBlock* skin = nullptr);

private:
    friend class RendererList;
    friend class LODGroup;

    void OnTransformMoved() override { InvalidateBounds(); }
    Handle<Material> OwnMaterial(size_t slot);
    /// The property block with the probes' constants added where it blends probes.
    const MaterialPropertyBlock* DrawProperties();

    std::vector<Handle<Material>> m_materials;
    std::vector<Handle<Material>> m_ownMaterials;
    MaterialPropertyBlock m_properties;
    LightProbeUsage m_lightProbeUsage = LightProbeUsage::BlendProbes;
    MaterialPropertyBlock m_probeProperties;  ///< `m_properties` and the probes' constants, when those were sampled.
    std::uint64_t m_probeVersion = 0;         ///< Of the probes and of `m_properties` at that sample; 0 for none.
    std::uint64_t m_probePropertiesStamp = 0;
    Vector3 m_probeCenter;
    int m_probeInstance = -1;
    bool m_isInstanceSample = false;  ///< `m_probeProperties` holds an entry of the per-instance arrays.
    int m_sortingLayer = 0;
    int m_sortingOrder = 0;
    ShadowCastingMode m_shadowCastingMode = ShadowCastingMode::On;
    bool m_receiveShadows = true;
    bool m_isVisible = false;
    bool m_isLodCulled = false;  ///< Its `LODGroup` shows another level.
    bool m_areBoundsStale = false;
    int m_lightmapIndex = -1;
    Vector4 m_lightmapScaleOffset = {1, 1, 0, 0};
    int m_place = -1;  ///< In the list of enabled renderers.
};

}  // namespace engine
