/*
 * Finds what can cast a shadow into the view, and builds the matrices from which a shadow map sees
 * it. Casters are kept for one light at a time in the result itself, so asking about another light
 * refills the set that `ShadowCasters` returned by reference. A directional light is handled
 * through a sphere around a stretch of the view, extended into a column towards the light; other
 * lights use a box around their range. `Cull` must have run first, since the view, the masks and
 * the lights come from it.
 */
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/internal/scene/Geometry.h"
#include "engine/graphics/internal/scene/MeshDraws.h"
#include "engine/graphics/internal/scene/RendererList.h"
#include "engine/graphics/pipeline/CullResults.h"
#include "engine/math/Frustum.h"

namespace engine {
namespace {

// All splits but the last read their end from a `Vector3`, so its three components allow four.
constexpr int kMostSplits = 4;
/// Texels left free on each side of a cascade: for a tile's border, for filtering, and for moving by whole texels.
constexpr int kMarginTexels = 8;
/// A plane that the light crosses at a smaller sine than this counts as parallel to it.
constexpr float kParallel = 1e-4f;

struct Sphere {
    Vector3 center;
    float radius = 0;
};

/// The circle around a view's cross-section at some distance, in view space.
Sphere SectionAt(const Matrix4x4& projection, float distance) {
    // This is clip-space w at view-space z = -distance. In a usual perspective projection it
    // equals the distance, so the section grows with it; in an orthographic one it is 1, and the
    // section keeps its size.
    const float w = projection(3, 3) - projection(3, 2) * distance;
    const Vector2 halfSize(w / projection(0, 0), w / projection(1, 1));
    // The point where clip x and y are both 0, which lies off the axis when the projection is
    // off-centre.
    const Vector3 center((projection(0, 2) * distance - projection(0, 3)) / projection(0, 0),
                         (projection(1, 2) * distance - projection(1, 3)) / projection(1, 1), -distance);
    return {center, halfSize.Magnitude()};
}

/// The smallest sphere around a stretch of the view. Its size does not change as the camera turns.
Sphere SphereAround(const CullingParameters& view, float from, float to) {
    const Sphere near = SectionAt(view.projection, from);
    const Sphere far = SectionAt(view.projection, to);
    // Kept above 0 because the next step divides by it; both ends may fall together.
    const float length = Mathf::Max(Vector3::Distance(near.center, far.center), Vector3::kEpsilon);
    // The point on the axis equally far from both rims. For radii 1 and 3 at length 4 it is (4 + 8
    // / 4) / 2 = 3, and both rims are then the root of 10 away. When the far circle is very wide
    // the point would pass beyond it; the clamp puts the centre on the far section, whose radius
    // then decides.
    const float along =
        Mathf::Clamp((length + (far.radius * far.radius - near.radius * near.radius) / length) / 2, 0.0f, length);
    return {view.view.Inverse().MultiplyPoint3x4(Vector3::Lerp(near.center, far.center, along / length)),
            Mathf::Max(std::hypot(along, near.radius), std::hypot(length - along, far.radius))};
}

float NearDistance(const CullingParameters& view) {
    // Takes the middle of the near face back into view space. Views look down negative z, hence
    // the sign.
    return -view.projection.Inverse().MultiplyPoint({0, 0, -1}).z;
}

/// Five planes: the sphere's box in the light's frame, open towards the light.
void AddColumn(CullingPlanes& volume, const Sphere& sphere, const Matrix4x4& lightToWorld) {
    const Vector3 right = lightToWorld.GetColumn(0).XYZ();
    const Vector3 up = lightToWorld.GetColumn(1).XYZ();
    // Column 2 is the direction in which the light travels. Its opposite is missing from the list,
    // which leaves the column open, so a caster counts however far it stands towards the light.
    for (const Vector3& outwards : {right, -right, up, -up, lightToWorld.GetColumn(2).XYZ()}) {
        volume.Add(Plane(-outwards, sphere.center + outwards * sphere.radius));
    }
}

/// The view up to the shadow distance, drawn out towards the light.
CullingPlanes DirectionalCasterVolume(const CullingParameters& view, const VisibleLight& light) {
    CullingPlanes volume;
    AddColumn(volume, SphereAround(view, NearDistance(view), view.shadowDistance), light.localToWorld);
    for (const Plane& plane : view.planes.All()) {
        // A plane can limit the casters only if light does not come in through it. For light
        // straight down, the plane above the view has an inward normal that points down as well:
        // the product is 1 and the plane is dropped, since objects over it throw shadows into the
        // view. The plane below gives -1 and stays.
        const bool shadowsEnter = Vector3::Dot(plane.normal, light.localToWorld.GetColumn(2).XYZ()) > kParallel;
        // The column has already taken five of the ten places, and `Add` throws when full.
        // Skipping a plane merely lets more casters in.
        if (!shadowsEnter && volume.Count() < CullingPlanes::kCapacity) {
            volume.Add(plane);
        }
    }
    return volume;
}

CullingPlanes RangeBox(const VisibleLight& light) {
    CullingPlanes volume;
    const Vector3 position = light.localToWorld.Position();
    const Vector3 forward = light.localToWorld.GetColumn(2).XYZ();
    AddColumn(volume, {position, light.range}, light.localToWorld);
    // The sixth side, which closes the column: the light stands in the middle, so nothing beyond
    // its range matters. A spot light gets the same box, not its cone.
    volume.Add(Plane(forward, position - forward * light.range));
    return volume;
}

template <class Visit>
void ForEachBounds(const VisibleSet& set, Visit visit) {
    // Entries that yield no renderer, no bounds or no draw are skipped, so a visitor is handed
    // only real boxes.
    for (const Renderer* renderer : set.renderers) {
        if (const Bounds* bounds = renderer ? RendererList::Instance().BoundsOf(*renderer) : nullptr) {
            visit(*bounds);
        }
    }
    for (const int index : set.meshDraws) {
        if (const MeshDraw* draw = MeshDraws::Instance().At(index)) {
            visit(draw->bounds);
        }
    }
}

/// How far towards the light from the sphere's centre the casters in the volume reach; at least its radius.
float ReachTowardsLight(const VisibleSet& casters, const CullingPlanes& volume, const Sphere& sphere,
                        const Vector3& toLight) {
    // Starting from the radius gives a usable answer without casters. With a radius of 10, a box
    // centred 30 towards the light and extending 2 that way raises it to 32.
    float reach = sphere.radius;
    ForEachBounds(casters, [&](const Bounds& bounds) {
        if (volume.Intersects(bounds)) {
            reach = Mathf::Max(Vector3::Dot(bounds.center - sphere.center, toLight) +
                                   Vector3::Dot(bounds.extents, Vector3::Abs(toLight)),
                               reach);
        }
    });
    return reach;
}

/// Moves a point across the light's direction onto a grid, so that shadow edges do not crawl as the camera moves.
Vector3 SnapToTexels(Vector3 point, const Matrix4x4& lightToWorld, float texel) {
    for (const Vector3& axis : {lightToWorld.GetColumn(0).XYZ(), lightToWorld.GetColumn(1).XYZ()}) {
        // `std::remainder` is the signed offset from the nearest multiple, so a point moves by at
        // most half a texel on each axis: with texels of 0.5, 3.3 has offset -0.2 and becomes 3.5.
        // The grid starts at the world origin and so does not move with the camera.
        point -= axis * std::remainder(Vector3::Dot(point, axis), texel);
    }
    return point;
}

}  // namespace

void CullResults::FindCasters(int lightIndex) const {
    // Stores the new index and compares the old one in one step. After a cull the old one is empty
    // and equals no index.
    if (std::exchange(m_castersLight, lightIndex) == lightIndex) {
        return;
    }
    // Cleared before the checks below, so that an invalid index or a light without shadows ends
    // with an empty set and not with the previous light's casters.
    m_casters.renderers.clear();
    m_casters.meshDraws.clear();
    const VisibleLight* light = LightAt(lightIndex);
    if (!light || light->shadows == LightShadows::None || !(m_parameters.shadowDistance > 0)) {
        return;
    }
    const CullingPlanes volume =
        light->lightType == LightType::Directional ? DirectionalCasterVolume(m_parameters, *light) : RangeBox(*light);
    const int layers = m_parameters.cullingMask & light->cullingMask;
    RendererList::Instance().Cull(volume, layers, RendererList::Role::Caster, m_casters.renderers);
    MeshDraws::Instance().Cull(volume, layers, m_parameters.camera, true, m_casters.meshDraws);
}

const VisibleSet& CullResults::ShadowCasters(int lightIndex) const {
    FindCasters(lightIndex);
    return m_casters;
}

std::optional<Bounds> CullResults::ShadowCasterBounds(int lightIndex) const {
    std::optional<Bounds> total;
    ForEachBounds(ShadowCasters(lightIndex), [&](const Bounds& bounds) { Encapsulate(total, bounds); });
    return total;
}

CullingPlanes CullResults::SplitVolume(int lightIndex, const ShadowSplitData& split) const {
    const VisibleLight* light = LightAt(lightIndex);
    if (!light || light->lightType != LightType::Directional || !(split.cullingSphere.w > 0)) {
        return split.planes;
    }
    // `DrawShadows` filters by this same volume, so the depth range chosen in
    // `DirectionalShadowView` covers the casters that are drawn.
    CullingPlanes column;
    AddColumn(column, {split.cullingSphere.XYZ(), split.cullingSphere.w}, light->localToWorld);
    return column;
}

std::optional<ShadowView> CullResults::DirectionalShadowView(int lightIndex, int splitIndex, int splitCount,
                                                             const Vector3& splitRatios, int resolution,
                                                             float nearPlaneOffset) const {
    const VisibleLight* light = LightAt(lightIndex);
    // The resolution must exceed both margins together, or the texel size further down would
    // divide by zero or turn negative.
    if (!light || light->lightType != LightType::Directional || splitIndex < 0 || splitIndex >= splitCount ||
        splitCount > kMostSplits || resolution <= 2 * kMarginTexels) {
        return std::nullopt;
    }
    const float near = NearDistance(m_parameters);
    const auto endOf = [&](int split) {
        // Split -1 ends at the near plane and the last at the full shadow distance. With four
        // splits, ratios (0.1, 0.3, 0.6), near 0 and distance 100, split 1 runs from 10 to 30.
        const float ratio = split < 0 ? 0 : split < splitCount - 1 ? splitRatios[split] : 1;
        return Mathf::Lerp(near, m_parameters.shadowDistance, ratio);
    };
    const Sphere sphere = SphereAround(m_parameters, endOf(splitIndex - 1), endOf(splitIndex));
    const ShadowSplitData split = {.cullingSphere = Vector4(sphere.center, sphere.radius)};

    const Vector3 toLight = -light->localToWorld.GetColumn(2).XYZ();
    // How far the eye backs away, so that the farthest caster still lies in front of it. A
    // negative offset is ignored, as it would cut casters off.
    const float pullBack =
        ReachTowardsLight(ShadowCasters(lightIndex), SplitVolume(lightIndex, split), sphere, toLight) +
        Mathf::Max(nearPlaneOffset, 0.0f) + QualitySettings::shadowNearPlaneOffset;
    // The sphere's diameter fills the map without its margins. For radius 10 and resolution 1016 a
    // texel is 20 / 1000 = 0.02, and half the width is 10.16.
    const float texel = 2 * sphere.radius / static_cast<float>(resolution - 2 * kMarginTexels);
    const float half = texel * static_cast<float>(resolution) / 2;
    // Snapped first and pulled back afterwards: the pull runs along the light and leaves the
    // position on the grid unchanged.
    const Vector3 eye = SnapToTexels(sphere.center, light->localToWorld, texel) + toLight * pullBack;
    return ShadowView{Matrix4x4::View(eye, light->localToWorld.Rotation()),
                      Matrix4x4::Ortho(-half, half, -half, half, 0, pullBack + half), split};
}

std::optional<ShadowView> CullResults::SpotShadowView(int lightIndex) const {
    const VisibleLight* light = LightAt(lightIndex);
    // The handle itself is tested too, because the near plane is read from the light and not from
    // its snapshot.
    if (!light || light->lightType != LightType::Spot || !light->light) {
        return std::nullopt;
    }
    ShadowView shadow = {Matrix4x4::View(light->localToWorld.Position(), light->localToWorld.Rotation()),
                         Matrix4x4::Perspective(light->spotAngle, 1, light->light->ShadowNearPlane(), light->range)};
    // The shadow view's own frustum becomes the split, which drops casters that are in the range
    // box but outside the cone.
    for (const Plane& plane : Frustum::FromMatrix(shadow.projection * shadow.view).planes) {
        shadow.split.planes.Add(plane);
    }
    return shadow;
}

}  // namespace engine
