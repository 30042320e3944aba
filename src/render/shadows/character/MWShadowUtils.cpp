/*
 * Gathers a character's renderers, merges their boxes and fits an orthographic light camera around
 * the result. The fit keeps the camera's rotation: it measures the box along the camera's axes,
 * then moves the camera back along its view. Rotation must therefore be set before a fit. The box
 * helpers at the end do similar measuring through an arbitrary view matrix and also keep the
 * position of the box, not just its size.
 */
#include "render/shadows/character/MWShadowUtils.h"

#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace Halvar::SRP {
namespace {

/// The eight corners, always in this order.
std::array<Vector3, 8> CornersOf(const Vector3& min, const Vector3& max) {
    return {{{max.x, max.y, max.z},
             {max.x, min.y, max.z},
             {max.x, max.y, min.z},
             {min.x, max.y, max.z},
             {min.x, min.y, min.z},
             {min.x, max.y, min.z},
             {min.x, min.y, max.z},
             {max.x, min.y, min.z}}};
}

/// Nearer the origin than the engine's vector equality tells apart.
bool IsZero(const Vector3& vector) {
    return vector == Vector3::Zero();
}

/// Below every game camera, so that its map is drawn first.
constexpr float kLightCameraDepth = -1000;

// One list, made at the first call with room for eight corners, serves each fit without a new
// allocation. Its contents last only until the next fit.
std::vector<Vector4>& CornerList() {
    static std::vector<Vector4> _vList = [] {
        std::vector<Vector4> list;
        list.reserve(8);
        return list;
    }();
    return _vList;
}

}  // namespace

void MWShadowUtils::CollectRenderers(const Transform& root, std::vector<Handle<Renderer>>& renderers) {
    const GameObject& object = *root.GetGameObject();
    // An inactive object ends the whole branch, as nothing below it can be active in the
    // hierarchy. The list is never cleared here, so a caller that reuses one must empty it first.
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (Component* component : object.Components()) {
        if (Renderer* renderer = component->As<Renderer>()) {
            renderers.push_back(renderer);
        }
    }
    for (const Transform* child : root.Children()) {
        CollectRenderers(*child, renderers);
    }
}

Bounds MWShadowUtils::CalculateBounds(std::span<const Handle<Renderer>> renderers, const Light& shadowLight) {
    Bounds bounds;
    for (const Handle<Renderer>& renderer : renderers) {
        // The null test comes first because the tests after it dereference the handle.
        if (!renderer || !renderer->GetGameObject()->ActiveInHierarchy() || renderer->Is<ParticleSystemRenderer>() ||
            renderer->GetGameObject()->Name() == "Plane" ||
            (shadowLight.CullingMask() & Layers::Bit(renderer->GetGameObject()->Layer())) == 0) {
            continue;
        }
        // Extents of zero mark a box that has taken nothing yet. The first renderer replaces it,
        // as growing it would drag in the origin: a box from 9 to 11 on x would become one from 0
        // to 11.
        if (IsZero(bounds.extents)) {
            bounds = renderer->GetBounds();
        } else {
            bounds.Encapsulate(renderer->GetBounds());
        }
    }
    return bounds;
}

// Transforms the corners as directions, so the camera's position has no effect and only the
// extents count. For an unscaled camera, a box of 2 by 4 by 6 seen along z gives (2, 4, 6); turned
// a quarter about y, the camera gives (6, 4, 2).
Vector3 MWShadowUtils::RangesInView(const Bounds& bounds, const Transform& camera, std::vector<Vector4>& corners) {
    const Matrix4x4 worldToLocal = camera.WorldToLocalMatrix();
    corners.clear();
    for (const Vector3& corner : CornersOf(bounds.Min(), bounds.Max())) {
        corners.push_back(Vector4(worldToLocal.MultiplyVector(corner), 0));
    }
    // Starting from inverted limits lets the first corner set both ends.
    Vector3 min = Vector3::One() * Mathf::kMaxValue;
    Vector3 max = Vector3::One() * -Mathf::kMaxValue;
    for (const Vector4& corner : corners) {
        min = Vector3::Min(min, corner.XYZ());
        max = Vector3::Max(max, corner.XYZ());
    }
    return max - min;
}

// For ranges of (2, 4, 1) the depth is 4 + 1 = 5, so the camera stands 2.5 behind the centre and
// the box spans depths 2 to 3. The height of 4 gives an orthographic size of 2 and an aspect of
// 0.5.
void MWShadowUtils::SetLightCamera(const Bounds& bounds, Camera& lightCamera) {
    Transform& transform = *lightCamera.GetTransform();
    transform.SetPosition(bounds.center);
    const Vector3 range = RangesInView(bounds, transform, CornerList());
    const float depth = std::abs(std::max({range.z, range.x, range.y}) + 1);
    transform.SetPosition(bounds.center - transform.Forward().Normalized() * depth * 0.5f);
    // A box that is flat across the view would give an endless aspect: such a view is as high as it is wide.
    const float height = range.y > 0 ? range.y : (range.x > 0 ? range.x : 1);
    lightCamera.SetOrthographic(true);
    lightCamera.SetAspect(range.x > 0 ? range.x / height : 1);
    lightCamera.SetOrthographicSize(height / 2);
    lightCamera.SetNearClipPlane(0.03f);
    lightCamera.SetFarClipPlane(depth);
}

// The target lies at depth 5, inside the clip range of 0.3 to 20. The view is square and reaches
// cameraSize to each side of it; the target's own size is not measured.
void MWShadowUtils::SetLightCamera(const Transform& target, Camera& lightCamera, float cameraSize) {
    Transform& transform = *lightCamera.GetTransform();
    transform.SetPosition(target.Position() - transform.Forward().Normalized() * 5);
    lightCamera.SetOrthographic(true);
    lightCamera.SetAspect(1);
    lightCamera.SetOrthographicSize(cameraSize);
    lightCamera.SetNearClipPlane(0.3f);
    lightCamera.SetFarClipPlane(20);
}

void MWShadowUtils::PrepareLightCamera(Camera& lightCamera) {
    lightCamera.SetDepth(kLightCameraDepth);
    lightCamera.SetDepthTextureMode(DepthTextureMode::None);
    lightCamera.SetAllowHDR(false);
    lightCamera.SetAllowMSAA(false);
    lightCamera.SetBackgroundColor({0, 0, 0, 0});
    lightCamera.SetClearFlags(CameraClearFlags::SolidColor);
}

// Inverting the eye's unscaled placement gives its view matrix, in which points ahead have a
// positive z. The two points must differ, or there is no direction to look in.
std::array<Vector3, 2> MatrixUtility::GetBoundsInLightViewSpace(const Vector3& lookAtFrom, const Vector3& lookAtTo,
                                                                const Vector3& minXYZ, const Vector3& maxXYZ) {
    const Matrix4x4 eye = Matrix4x4::TRS(lookAtFrom, Quaternion::LookRotation(lookAtTo - lookAtFrom), Vector3::One());
    return GetBoundsInViewMatrixLh(eye.Inverse(), minXYZ, maxXYZ);
}

std::array<Vector3, 2> MatrixUtility::GetBoundsInViewMatrixLh(const Matrix4x4& viewMatrix, const Vector3& minXYZ,
                                                              const Vector3& maxXYZ) {
    std::array<Vector3, 2> result = {Vector3::One() * Mathf::kMaxValue, Vector3::One() * -Mathf::kMaxValue};
    // All eight corners are needed: once the view is rotated, the extremes need not come from the
    // box's own minimum and maximum. Under a view that only adds 5 to z, a box from (0, 0, 0) to
    // (1, 2, 3) gives (0, 0, 5) and (1, 2, 8).
    for (const Vector3& corner : CornersOf(minXYZ, maxXYZ)) {
        const Vector3 point = viewMatrix.MultiplyPoint3x4(corner);
        result[0] = Vector3::Min(result[0], point);
        result[1] = Vector3::Max(result[1], point);
    }
    return result;
}

}  // namespace Halvar::SRP
