#pragma once

#include "engine/graphics/Light.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class Camera;
class Renderer;

/// A convex volume. Its planes face inwards; without any it is everything.
class CullingPlanes {
public:
    static constexpr int kCapacity = 10;

    std::span<const Plane> All() const { return {m_planes.data(), m_count}; }
    int Count() const { return static_cast<int>(m_count); }
    void Clear() { m_count = 0; }
    /// Throws when it is full.
    void Add(const Plane& plane);
    /// May accept a box that lies just outside an edge.
    bool Intersects(const Bounds& bounds) const;

private:
    std::array<Plane, kCapacity> m_planes;
    size_t m_count = 0;
};

/// A camera's view as it was when these were taken. The pipeline may change them before it culls.
struct CullingParameters {
    Handle<Camera> camera;
    CullingPlanes planes;  ///< Left, right, bottom, top, near and far.
    int cullingMask = -1;
    float shadowDistance = 0;
    bool findLights = true;
    Matrix4x4 view;
    Matrix4x4 projection;

    /// Nothing for a camera without pixels, or whose matrices describe no volume.
    static std::optional<CullingParameters> Of(Camera& camera);
};

struct VisibleLight {
    Handle<Light> light;
    LightType lightType = LightType::Point;
    Color finalColor;
    Matrix4x4 localToWorld;  ///< Without scale.
    float range = 0;
    float spotAngle = 0;
    int cullingMask = -1;
    LightShadows shadows = LightShadows::None;  ///< Within the quality settings.
};

/// Which of a light's casters one shadow map, or one tile of it, needs. The default is all.
struct ShadowSplitData {
    /// What receives the shadows: centre and radius. For a directional light, and a radius above 0, it
    /// counts in place of the planes.
    Vector4 cullingSphere;
    CullingPlanes planes;
};

struct ShadowView {
    Matrix4x4 view;
    Matrix4x4 projection;
    ShadowSplitData split;
};

/// Renderers and one-frame draws that a cull has found.
struct VisibleSet {
    std::vector<Handle<Renderer>> renderers;
    std::vector<int> meshDraws;
};

/// What a camera sees, good for the frame in which it was culled. Any number may be alive; culling again into the same
/// one reuses its memory. A light index is a place in `VisibleLights`.
class CullResults {
public:
    void Cull(const CullingParameters& parameters);

    const CullingParameters& Parameters() const { return m_parameters; }
    const VisibleSet& Visible() const { return m_visible; }
    /// Directional lights first, then the others from the nearest.
    const std::vector<VisibleLight>& VisibleLights() const { return m_lights; }

    /// For each visible light, the index by which shaders know it, or -1 to leave it out. At first it is its own.
    std::span<int> LightIndexMap() { return m_lightIndexMap; }
    /// The mapped indices of the four point and spot lights that matter most to an object; -1 where there are fewer.
    Vector4 LightIndicesFor(const Bounds& bounds, int layer) const;

    /// Everything whose shadow may fall into the view within the shadow distance, in view or not.
    const VisibleSet& ShadowCasters(int lightIndex) const;
    /// Nothing when there are no casters.
    std::optional<Bounds> ShadowCasterBounds(int lightIndex) const;
    /// Where the casters that a split needs are.
    CullingPlanes SplitVolume(int lightIndex, const ShadowSplitData& split) const;
    /// One cascade. `splitRatios` are the shares of the shadow distance at which all but the last one end. The view
    /// moves by whole texels, and leaves a few free around the sphere. Nothing unless the light is directional.
    std::optional<ShadowView> DirectionalShadowView(int lightIndex, int splitIndex, int splitCount,
                                                    const Vector3& splitRatios, int resolution,
                                                    float nearPlaneOffset) const;
    std::optional<ShadowView> SpotShadowView(int lightIndex) const;

    /// Differs for every cull.
    uint64_t Serial() const { return m_serial; }

private:
    void FindLights();
    const VisibleLight* LightAt(int index) const;
    void FindCasters(int lightIndex) const;

    CullingParameters m_parameters;
    VisibleSet m_visible;
    std::vector<VisibleLight> m_lights;
    std::vector<int> m_lightIndexMap;
    uint64_t m_serial = 0;

    // Found when first asked for, for one light at a time.
    mutable std::optional<int> m_castersLight;
    mutable VisibleSet m_casters;
};

}  // namespace engine
