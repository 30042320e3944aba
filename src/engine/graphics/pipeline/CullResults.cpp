/*
 * Turns a camera into a set of planes and masks, and finds the renderers, mesh draws and lights
 * that meet them. `CullingParameters::Of` takes the snapshot, `Cull` copies it into the result and
 * fills the lists from that copy. Shadow casters are left for later: a cull forgets which light
 * they were gathered for, so the next question about shadows gathers them again. Per-object light
 * choice works on the sorted light list and on the index map, which a pipeline may edit in
 * between.
 */
#include "engine/graphics/pipeline/CullResults.h"

#include "engine/base/Error.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/internal/scene/Geometry.h"
#include "engine/graphics/internal/scene/MeshDraws.h"
#include "engine/graphics/internal/scene/RendererList.h"
#include "engine/math/Frustum.h"
#include "engine/scene/Layers.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

// Both vectors in `LightIndicesFor` are indexed up to this, so it cannot exceed the four
// components of a `Vector4`.
constexpr int kLightsPerObject = 4;

// Shared by all results and raised before it is handed out, so a serial of 0 means that nothing
// has been culled yet.
uint64_t s_culls = 0;

// The finite test is needed beside the other one: a NaN determinant also differs from 0 and would
// pass.
bool HasVolume(const Matrix4x4& matrix) {
    const float determinant = matrix.Determinant();
    return std::isfinite(determinant) && determinant != 0;
}

// The smaller value wins, so the quality setting can lower what a light asks for but not raise it.
// This needs both enums to rise in the same order.
LightShadows AllowedShadows(LightShadows wanted) {
    static_assert(static_cast<int>(ShadowQuality::HardOnly) == static_cast<int>(LightShadows::Hard));
    return std::min(wanted, static_cast<LightShadows>(QualitySettings::shadows));
}

// The scale is left out so that the matrix columns keep unit length; the shadow code uses them as
// directions and multiplies them by distances.
VisibleLight Snapshot(Light& light) {
    const Transform& transform = *light.GetTransform();
    return {.light = &light,
            .lightType = light.GetType(),
            .finalColor = light.FinalColor(),
            .localToWorld = Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One()),
            .range = light.Range(),
            .spotAngle = light.SpotAngle(),
            .cullingMask = light.CullingMask(),
            .shadows = AllowedShadows(light.Shadows())};
}

// Tests the whole sphere of the range, for spot lights too. With a range of 10, a light 8 units
// behind a plane has distance -8 and stays, while one at -12 goes. A directional light has no
// place that matters and always passes.
bool Reaches(const Light& light, const CullingPlanes& volume) {
    const Vector3 position = light.GetTransform()->Position();
    const auto isNear = [&](const Plane& plane) { return plane.GetDistanceToPoint(position) >= -light.Range(); };
    return light.GetType() == LightType::Directional || std::all_of(volume.All().begin(), volume.All().end(), isNear);
}

/// 0 when the light does not reach the box.
float Importance(const VisibleLight& light, const Bounds& bounds) {
    // Squared distance over squared range: a box 5 units from a light of range 10 gives 25 / 100,
    // which leaves three quarters of the brightness. With a range of 0 the share is infinite or
    // NaN, fails the comparison, and the result is 0.
    const float share = bounds.SqrDistance(light.localToWorld.Position()) / (light.range * light.range);
    return share < 1 ? light.finalColor.Grayscale() * (1 - share) : 0;
}

}  // namespace

void CullingPlanes::Add(const Plane& plane) {
    if (m_count == m_planes.size()) {
        throw Error("Culling takes at most {} planes.", kCapacity);
    }
    m_planes[m_count++] = plane;
}

bool CullingPlanes::Intersects(const Bounds& bounds) const {
    return std::none_of(All().begin(), All().end(), [&](const Plane& plane) {
        // The right side is how far the box extends along the normal, so the box is rejected when
        // even its innermost corner is behind the plane. With normal (1, 0, 0) and extents (2, 1,
        // 1), a centre at distance -3 is out and one at -1 is in.
        return plane.GetDistanceToPoint(bounds.center) < -Vector3::Dot(Vector3::Abs(plane.normal), bounds.extents);
    });
}

std::optional<CullingParameters> CullingParameters::Of(Camera& camera) {
    CullingParameters parameters = {
        .camera = &camera,
        .cullingMask = camera.CullingMask(),
        .shadowDistance = Mathf::Min(QualitySettings::shadowDistance, camera.FarClipPlane()),
        .view = camera.WorldToCameraMatrix(),
        .projection = camera.ProjectionMatrix()};
    // Checked before any planes are taken, because a matrix that is singular or not finite yields
    // none that bound anything.
    if (camera.PixelWidth() < 1 || camera.PixelHeight() < 1 || !HasVolume(parameters.view) ||
        !HasVolume(parameters.projection)) {
        return std::nullopt;
    }
    // With the view included in the product, the planes come out in world space, where the bounds
    // and light positions are.
    for (const Plane& plane : Frustum::FromMatrix(parameters.projection * parameters.view).planes) {
        parameters.planes.Add(plane);
    }
    return parameters;
}

void CullResults::Cull(const CullingParameters& parameters) {
    m_parameters = parameters;
    m_serial = ++s_culls;
    // Without this, asking for the same light index as before would return the casters of the
    // previous cull.
    m_castersLight.reset();
    m_visible.renderers.clear();
    m_visible.meshDraws.clear();
    RendererList::Instance().Cull(parameters.planes, parameters.cullingMask, RendererList::Role::Seen,
                                  m_visible.renderers);
    MeshDraws::Instance().Cull(parameters.planes, parameters.cullingMask, parameters.camera, false,
                               m_visible.meshDraws);
    FindLights();
    // Parameters need not name a camera; then nobody is notified. The lists of renderers and
    // lights are already complete here.
    if (parameters.camera) {
        Renderer::NotifyWillRender(*parameters.camera, m_visible.renderers);
    }
}

void CullResults::FindLights() {
    // Emptied before the early return, so that a cull without lights does not keep those of the
    // last one.
    m_lights.clear();
    m_lightIndexMap.clear();
    if (!m_parameters.findLights) {
        return;
    }
    for (const Handle<Light> light : Light::AllLights()) {
        if (light->Intensity() > 0 && (light->CullingMask() & m_parameters.cullingMask) != 0 &&
            Reaches(*light, m_parameters.planes)) {
            // Each entry equals its own position, so sorting the lights afterwards leaves the map
            // correct.
            m_lightIndexMap.push_back(static_cast<int>(m_lights.size()));
            m_lights.push_back(Snapshot(*light));
        }
    }
    // Squared distance orders like distance and saves the root. The instance id settles ties,
    // which `std::sort` alone could order differently from one cull to the next.
    const auto rank = [this](const VisibleLight& light) {
        const float distance = m_parameters.view.MultiplyPoint3x4(light.localToWorld.Position()).SqrMagnitude();
        return std::tuple(light.lightType == LightType::Directional ? 0 : SortableBits(distance),
                          light.light->InstanceId());
    };
    std::sort(m_lights.begin(), m_lights.end(),
              [&](const VisibleLight& a, const VisibleLight& b) { return rank(a) < rank(b); });
}

const VisibleLight* CullResults::LightAt(int index) const {
    return index >= 0 && index < std::ssize(m_lights) ? &m_lights[index] : nullptr;
}

Vector4 CullResults::LightIndicesFor(const Bounds& bounds, int layer) const {
    Vector4 indices = {-1, -1, -1, -1};
    Vector4 importances;
    for (size_t index = 0; index < m_lights.size(); ++index) {
        const VisibleLight& light = m_lights[index];
        if (m_lightIndexMap[index] < 0 || light.lightType == LightType::Directional ||
            (light.cullingMask & Layers::Bit(layer)) == 0) {
            continue;
        }
        float carriedIndex = static_cast<float>(m_lightIndexMap[index]);
        float carriedImportance = Importance(light, bounds);
        // An insertion into a list sorted by falling importance: the light takes the first slot it
        // beats and carries the loser on. Carrying 0.6 into 0.8, 0.5, 0.2 gives 0.8, 0.6, 0.5,
        // 0.2; whatever is still carried after the last slot is dropped. On a tie the earlier
        // light keeps its slot.
        for (int slot = 0; slot < kLightsPerObject; ++slot) {
            if (carriedImportance > importances[slot]) {
                std::swap(carriedImportance, importances[slot]);
                std::swap(carriedIndex, indices[slot]);
            }
        }
    }
    return indices;
}

}  // namespace engine
