/*
 * Turns the view of a bound camera into shadow volume data: a matrix from the world to texture
 * coordinates, the four points where the view meets a plane, and clip planes for receivers.
 * Starting, or a camera change, launches a routine that waits for a main camera, then stores it
 * with its transform and sets the far distance that the geometry uses in place of the camera's
 * own. Until then the geometry methods return early or give neutral values. Clip planes are built
 * in world space from the camera's axes and moved into a receiver's space as the last step.
 */
#include "render/shadows/projector/TRLightProjector.h"

#include "engine/graphics/pipeline/RenderPipeline.h"
#include "engine/scene/GameObject.h"
#include "render/pipeline/HVPipeline.h"
#include "render/pipeline/HVPipelineAsset.h"
#include "render/shadows/projector/ProjectionToTexture.h"

#include <cmath>

using namespace engine;

namespace Halvar::SRP {
namespace {

/// Below this the asset leaves the shadow distance to `HVPipeline::SetShadowDistance`.
constexpr float kLeastAssetShadowDistance = 0.5f;
// The tangent grows without bound towards 90 degrees; at this cap it is about 5.67.
constexpr float kMostTurnDegrees = 80;
// The cosine reaches 0 here, so the capped roll never gives a negative one.
constexpr float kMostRollDegrees = 90;

float TanDegrees(float degrees) {
    return std::tan(degrees * Mathf::kDeg2Rad);
}

struct Axes {
    Vector3 right;
    Vector3 up;
    Vector3 forward;
};

/// A plane with `normal` through `point`, moved by `shift` along it.
Plane PlaneThrough(const Vector3& normal, const Vector3& point, float shift = 0) {
    const Plane plane(normal, point);
    // A point's signed distance is its dot product with the normal plus `distance`. A positive
    // shift therefore also admits points up to that far behind `point`, and a negative one demands
    // that they lie ahead of it.
    return {plane.normal, plane.distance + shift};
}

/// A box around the axis through `centre`, from `near` ahead of it and `depth` deep; its planes are two-sided.
void SetBox(ClipPlanes& clipPlanes, const Axes& axes, const Vector3& centre, float halfWidth, float halfHeight,
            float near, float depth) {
    clipPlanes.SetSize(3, 2, true);
    // Three planes bound six sides, because each keeps distances from 0 to its maximum. With a
    // half width of 3, a point offset by x along `right` has distance x + 3, and the range 0 to 6
    // keeps x from -3 to 3.
    clipPlanes.clipPlanes[0] = PlaneThrough(axes.right, centre, halfWidth);
    clipPlanes.clipPlanes[1] = PlaneThrough(axes.up, centre, halfHeight);
    clipPlanes.clipPlanes[2] = PlaneThrough(axes.forward, centre, -near);
    clipPlanes.maxDistance = {2 * halfWidth, 2 * halfHeight, depth};
}

/// The four sides of a pyramid that opens along `axes.forward` from `apex`, their slopes the tangents of its half
/// angles, and its base `far` ahead.
void SetPyramid(ClipPlanes& clipPlanes, const Axes& axes, const Vector3& apex, float tanRight, float tanUp, float far,
                float near) {
    clipPlanes.SetSize(5, 4, false);
    // At depth z and sideways offset x the distance is proportional to x + z * tanRight, which is
    // zero on the left side. With a tangent of 0.5, depth 10 is kept from x = -5. The next three
    // planes do the same for the bottom, right and top.
    clipPlanes.clipPlanes[0] = PlaneThrough(axes.right + axes.forward * tanRight, apex);
    clipPlanes.clipPlanes[1] = PlaneThrough(axes.up + axes.forward * tanUp, apex);
    clipPlanes.clipPlanes[2] = PlaneThrough(-axes.right + axes.forward * tanRight, apex);
    clipPlanes.clipPlanes[3] = PlaneThrough(-axes.up + axes.forward * tanUp, apex);
    // This one faces back, so its distance is `far` minus the depth. `near` only enters the last
    // maximum, which one-sided clipping does not test.
    clipPlanes.clipPlanes[4] = PlaneThrough(-axes.forward, apex, far);
    clipPlanes.maxDistance = {2 * tanRight * far, 2 * tanUp * far, 2 * tanRight * far, 2 * tanUp * far, far - near};
}

void ToLocal(ClipPlanes& clipPlanes, Handle<Transform> clipPlaneTransform) {
    // Without a transform the planes stay in world space.
    if (!clipPlaneTransform) {
        return;
    }
    const Matrix4x4& toWorld = clipPlaneTransform->LocalToWorldMatrix();
    const Matrix4x4 turn = toWorld.Transpose();
    const Vector3 offset = toWorld.Position();
    for (Plane& plane : clipPlanes.clipPlanes) {
        // The distance needs the world normal, so it must be updated before the normal is
        // replaced. The new normal is not made unit length again: under a scale of 2 a local point
        // still yields its world distance, and the maximum distances stay valid.
        plane.distance += Vector3::Dot(plane.normal, offset);
        plane.normal = turn.MultiplyVector(plane.normal);
    }
}

}  // namespace

void TRLightProjector::SetProjectorCamera(Handle<Camera> camera) {
    m_projectorCamera = camera;
    // Cached together with the camera, so that both are set or cleared as a pair.
    m_projectorCameraTransform = camera ? camera->GetTransform() : nullptr;
}

bool TRLightProjector::isOrthographic() const {
    return m_projectorCamera && m_projectorCamera->IsOrthographic();
}

Vector3 TRLightProjector::position() const {
    return m_projectorCameraTransform ? m_projectorCameraTransform->Position() : Vector3::Zero();
}

Vector3 TRLightProjector::direction() const {
    return m_projectorCameraTransform ? m_projectorCameraTransform->Forward() : Vector3::Zero();
}

Quaternion TRLightProjector::rotation() const {
    return m_projectorCameraTransform ? m_projectorCameraTransform->Rotation() : Quaternion();
}

float TRLightProjector::nearClipPlane() const {
    return m_projectorCamera ? m_projectorCamera->NearClipPlane() : 0;
}

Matrix4x4 TRLightProjector::uvProjectionMatrix() const {
    if (!m_projectorCamera || !m_projectorCameraTransform) {
        return Matrix4x4::Identity();
    }
    const Camera& camera = *m_projectorCamera;
    const float near = camera.NearClipPlane();
    const float size = camera.OrthographicSize();
    const float aspect = camera.Aspect();
    // Built here and not read from the camera, because the far distance is this projector's own.
    // The orthographic size is half the height, hence half the width is size times aspect.
    const Matrix4x4 p = camera.IsOrthographic()
                            ? Matrix4x4::Ortho(-aspect * size, aspect * size, -size, size, near, m_farClipPlane)
                            : Matrix4x4::Perspective(camera.FieldOfView(), aspect, near, m_farClipPlane);
    return ProjectionToTexture(p, near, m_farClipPlane) * m_projectorCameraTransform->WorldToLocalMatrix();
}

void TRLightProjector::GetPlaneIntersection(std::vector<Vector3>& vertices, const Plane& plane) const {
    if (!m_projectorCameraTransform || !m_projectorCamera) {
        return;
    }
    // The list grows to four entries but never shrinks; entries past the fourth keep their values.
    vertices.resize(std::max<size_t>(vertices.size(), 4));
    const Transform& camera = *m_projectorCameraTransform;
    const Vector3 p = camera.Position();
    // A camera behind the plane gets four zero vectors in place of an intersection.
    if (plane.GetDistanceToPoint(p) < 0) {
        std::fill_n(vertices.begin(), 4, Vector3::Zero());
        return;
    }
    const Vector3 r = camera.Right();
    const Vector3 u = camera.Up();
    const Vector3 f = camera.Forward();
    const Vector3& n = plane.normal;
    const float aspect = m_projectorCamera->Aspect();
    if (m_projectorCamera->IsOrthographic()) {
        const float h = m_projectorCamera->OrthographicSize();
        const float w = h * aspect;
        const Vector3 corners[] = {p - r * w - u * h, p - r * w + u * h, p + r * w - u * h, p + r * w + u * h};
        for (size_t corner = 0; corner < 4; ++corner) {
            const Vector3& c = corners[corner];
            // Each corner slides along the view direction until its signed distance is zero.
            // Looking straight down from 10 above the ground, the dot product is -1, so the corner
            // moves 10 forward. The order is left bottom, left top, right bottom, right top, as in
            // the perspective case.
            vertices[corner] = c - f * ((plane.distance + Vector3::Dot(c, n)) / Vector3::Dot(f, n));
        }
        return;
    }
    const float t = TanDegrees(m_projectorCamera->FieldOfView() / 2);
    const Vector3 rays[] = {f - r * (t * aspect) - u * t, f - r * (t * aspect) + u * t, f + r * (t * aspect) - u * t,
                            f + r * (t * aspect) + u * t};
    for (size_t corner = 0; corner < 4; ++corner) {
        // The rays need no unit length, since the same ray appears in the divisor and its scale
        // cancels out.
        vertices[corner] = p - rays[corner] * ((Vector3::Dot(n, p) + plane.distance) / Vector3::Dot(n, rays[corner]));
    }
}

void TRLightProjector::GetClipPlanes(ClipPlanes& clipPlanes, Handle<Transform> clipPlaneTransform) const {
    if (!m_projectorCameraTransform || !m_projectorCamera) {
        return;
    }
    const Camera& camera = *m_projectorCamera;
    const Transform& transform = *m_projectorCameraTransform;
    const Vector3 p = transform.Position();
    const Axes axes = {transform.Right(), transform.Up(), transform.Forward()};
    const float near = camera.NearClipPlane();
    const float far = m_farClipPlane;
    if (camera.IsOrthographic()) {
        const float h = camera.OrthographicSize();
        const float w = h * camera.Aspect();
        SetBox(clipPlanes, axes, p, w, h, near, far - near);
    } else {
        const float t = TanDegrees(camera.FieldOfView() / 2);
        const float ta = t * camera.Aspect();
        SetPyramid(clipPlanes, axes, p, ta, t, far, near);
    }
    ToLocal(clipPlanes, clipPlaneTransform);
}

// Widens the volume by the motion predicted for the next frame: the centres of the predicted
// ranges turn and move it, and their extents enlarge it.
void TRLightProjector::GetClipPlanes(ClipPlanes& clipPlanes, Handle<Transform> clipPlaneTransform,
                                     const ITransformPredictor* predictor) const {
    if (!m_projectorCameraTransform || !m_projectorCamera) {
        return;
    }
    if (!predictor) {
        GetClipPlanes(clipPlanes, clipPlaneTransform);
        return;
    }
    const Camera& camera = *m_projectorCamera;
    const Transform& transform = *m_projectorCameraTransform;
    const Bounds angles = predictor->PredictNextFrameEulerAngleChanges();
    const Bounds moves = predictor->PredictNextFramePositionChanges();
    Axes axes = {transform.Right(), transform.Up(), transform.Forward()};
    if (angles.center != Vector3::Zero()) {
        const Quaternion r = transform.Rotation();
        // The predicted angles are in the camera's own space. Wrapping them in its rotation and
        // the inverse makes a turn that applies to axes already in world space.
        const Quaternion turn = r * Quaternion::Euler(angles.center) * r.Inverse();
        axes = {turn * axes.right, turn * axes.up, turn * axes.forward};
    }
    const Vector3 p = transform.Position() + transform.TransformDirection(moves.center);
    const float roll = std::cos(std::min(kMostRollDegrees, angles.extents.z) * Mathf::kDeg2Rad);
    const float near = camera.NearClipPlane();
    const float far = m_farClipPlane;
    const Vector3& drift = moves.extents;

    if (camera.IsOrthographic()) {
        const float size = camera.OrthographicSize();
        // A yaw swings the far end sideways by its tangent times the far distance. With a far
        // distance of 50, size 10, aspect 2 and a yaw of 45 degrees, the half width is 50 + 20
        // plus the drift.
        const float w =
            TanDegrees(std::min(kMostTurnDegrees, angles.extents.y)) * far + size * camera.Aspect() + drift.x;
        const float h = TanDegrees(std::min(kMostTurnDegrees, angles.extents.x)) * far + size + drift.y;
        const float length = std::sqrt(w * w + h * h);
        // A rectangle rolled by an angle is w * cos + h * sin wide, which peaks at the diagonal,
        // where cos is w / length. Taking the larger cosine stops the growth at that peak. For w =
        // 4 and h = 3, no roll gives 4 and a roll of 90 degrees gives 0.8 * 4 + 0.6 * 3 = 5.
        const float cx = std::max(roll, w / length);
        const float cy = std::max(roll, h / length);
        const float halfWidth = w * cx + h * std::sqrt(1 - cx * cx);
        const float halfHeight = h * cy + w * std::sqrt(1 - cy * cy);
        // The start moves back by the drift and the depth grows by twice that, so the far end
        // moves out by the drift too.
        SetBox(clipPlanes, axes, p, halfWidth, halfHeight, near - drift.z, far - near + 2 * drift.z);
    } else {
        const float halfFov = camera.FieldOfView() / 2;
        const float tanYaw = TanDegrees(std::min(kMostTurnDegrees, angles.extents.y));
        const float across = TanDegrees(halfFov) * camera.Aspect();
        const float v = TanDegrees(std::min(halfFov + angles.extents.x, kMostTurnDegrees)) + drift.y;
        // This is the tangent of the sum of two angles: 1 and 0.5 give 1.5 / 0.5 = 3. The floor of
        // 0.1 keeps the divisor positive as the sum nears or passes 90 degrees.
        const float t = (across + tanYaw) / std::max(0.1f, 1 - across * tanYaw) + drift.x;
        const float length = std::sqrt(v * v + t * t);
        // The same limit on roll as in the orthographic case, applied to the tangents.
        const float ch = std::max(roll, t / length);
        const float cv = std::max(roll, v / length);
        const float s = t * ch + v * std::sqrt(1 - ch * ch);
        const float u = v * cv + t * std::sqrt(1 - cv * cv);
        // The apex steps back by the drift, so the base must lie two drifts further from it to end
        // one drift beyond the far distance.
        const Vector3 apex = p - axes.forward * drift.z;
        const float n = far + 2 * drift.z;
        SetPyramid(clipPlanes, axes, apex, s, u, n, near);
    }
    ToLocal(clipPlanes, clipPlaneTransform);
}

void TRLightProjector::FireCameraChange() {
    if (s_CameraChangeWatcher) {
        s_CameraChangeWatcher();
    }
}

void TRLightProjector::Start() {
    s_CameraChangeWatcher += engine::Bind(this, &TRLightProjector::OnCameraChange);
    Bind();
}

void TRLightProjector::OnDestroy() {
    // The event is static and outlives this object, so the listener must be removed with an equal
    // binding.
    s_CameraChangeWatcher -= engine::Bind(this, &TRLightProjector::OnCameraChange);
}

void TRLightProjector::OnCameraChange() {
    if (GetGameObject()->ActiveInHierarchy()) {
        Bind();
    }
}

void TRLightProjector::Bind() {
    StartRoutine(BindCamera());
}

// Changes nothing and returns false while there is no main camera, which lets the routine try
// again.
bool TRLightProjector::BindToMainCamera() {
    if (!HVPipeline::hasMainCamera()) {
        return false;
    }
    const Handle<Camera> camera = HVPipeline::mainCamera();
    SetProjectorCamera(camera);
    // Each binding overwrites a far distance set from outside. A camera reaching 1000 with an
    // asset distance of 40 gives 40; an asset distance of 0.2 is ignored in favour of the
    // pipeline's own.
    m_farClipPlane = camera->FarClipPlane();
    if (const Handle<RenderPipelineAsset> asset = GraphicsSettings::PipelineAsset()) {
        if (const HVPipelineAsset* pipeline = asset->As<HVPipelineAsset>()) {
            const float cap = pipeline->shadowDistance >= kLeastAssetShadowDistance ? pipeline->shadowDistance
                                                                                    : HVPipeline::shadowDistance;
            m_farClipPlane = std::min(m_farClipPlane, cap);
        }
    }
    return true;
}

Routine TRLightProjector::BindCamera() {
    // The first try comes a frame after the request, then one follows at the end of each frame
    // until a camera is bound.
    co_await NextFrame();
    while (!BindToMainCamera()) {
        co_await EndOfFrame();
    }
}

void TRLightProjector::Describe(ClassBuilder<TRLightProjector>& type) {
    type.Field("m_light", &TRLightProjector::m_light, Saved | Scripted)
        .Field("m_farClipPlane", &TRLightProjector::m_farClipPlane, Saved)
        .Property("projectorCamera", &TRLightProjector::projectorCamera, &TRLightProjector::SetProjectorCamera,
                  Scripted)
        .Property("isValid", &TRLightProjector::isValid, Scripted)
        .Property("position", &TRLightProjector::position, Scripted)
        .Property("direction", &TRLightProjector::direction, Scripted)
        .Property("rotation", &TRLightProjector::rotation, Scripted)
        .Property("uvProjectionMatrix", &TRLightProjector::uvProjectionMatrix, Scripted)
        .Property("isOrthographic", &TRLightProjector::isOrthographic, Scripted)
        .Property("nearClipPlane", &TRLightProjector::nearClipPlane, Scripted)
        .Property("farClipPlane", &TRLightProjector::farClipPlane, Scripted)
        .Method("SetFarClipPlane", &TRLightProjector::SetFarClipPlane, Scripted)
        .Method("GetPlaneIntersection", &TRLightProjector::GetPlaneIntersection, Scripted)
        .Method("GetClipPlanes", Overload<ClipPlanes&, Handle<Transform>>(&TRLightProjector::GetClipPlanes), Scripted)
        .Method("FireCameraChange", &FireCameraChange, Scripted);
}

void TRMeshShadowReceiver::Start() {
    GetGameObject()->SetActive(false);
}

void TRMeshShadowReceiver::Describe(ClassBuilder<TRMeshShadowReceiver>&) {}

}  // namespace Halvar::SRP
