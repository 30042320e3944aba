/*
 * Turns a camera's settings into view and projection matrices, and uses these to convert points
 * between world, viewport and screen. The matrices, the aspect and the pixel rectangle are worked
 * out on each call, so they follow the transform and the target without any update step; an
 * override set by the caller comes first. Enabled cameras are kept in one shared list, which Main
 * and AllCameras read. The rest attaches command buffers to a camera and runs the listeners and
 * image effects found on its object.
 */
#include "engine/graphics/Camera.h"

#include "engine/base/Error.h"
#include "engine/device/Screen.h"
#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/internal/draw/ActiveView.h"
#include "engine/graphics/pipeline/FrameRendering.h"
#include "engine/object/MathTypes.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kNarrowestView = 0.00001f;
constexpr float kWidestView = 179;

// In the order of enabling: OnEnable appends and OnDisable erases. Main depends on this order when
// several cameras have the tag.
std::vector<Handle<Camera>> s_cameras;

/// The line of sight through a viewport point, in view space. It starts on the near plane.
Ray SightLine(const Matrix4x4& projection, const Vector3& viewportPoint) {
    // Undoes the projection for a point on the near plane, which is at z = -1 in GL clip space.
    // Viewport 0 to 1 becomes clip -1 to 1, so (0.5, 0.5) gives (0, 0) and (1, 0) gives (1, -1).
    // The z of the viewport point plays no part.
    const Matrix4x4 clipToView = projection.Inverse();
    const Vector2 clip = viewportPoint.XY() * 2 - Vector2::One();
    const Vector3 near = clipToView.MultiplyPoint(Vector3(clip, -1));
    // With a zero here, w does not depend on depth, so all lines of sight run straight along -z.
    // Otherwise they meet at the eye, which is the origin of view space, and the near point itself
    // gives the direction.
    const bool isParallel = projection(3, 2) == 0;
    return {near, isParallel ? Vector3::Back() : near / near.Magnitude()};
}

// Scripts get a copy of their own, because the span from AllCameras stops being valid as soon as a
// camera is enabled or disabled.
std::vector<Handle<Camera>> CopyOfAllCameras() {
    return s_cameras;
}

}  // namespace

Handle<Camera> Camera::Main() {
    // Nothing is cached, so a changed tag or a disabled camera shows in the next call, at the cost
    // of a search each time.
    for (const Handle<Camera> camera : s_cameras) {
        if (camera->GetGameObject()->CompareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

std::span<const Handle<Camera>> Camera::AllCameras() {
    return s_cameras;
}

void Camera::OnEnable() {
    s_cameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(s_cameras, this);
}

void Camera::SetFieldOfView(float degrees) {
    // At 0 or 180 degrees the tangent of the half angle is zero or unbounded, and no usable
    // perspective matrix exists. A request for 200 is stored as 179.
    m_fieldOfView = Mathf::Clamp(degrees, kNarrowestView, kWidestView);
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // An empty rectangle has no ratio, so 1 stands in and the projection stays finite. A full 1920
    // by 1080 target gives about 1.78, and its left half about 0.89.
    return m_aspect.value_or(pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1);
}

// A matrix set by the caller wins over everything else: while it is there, the field of view, the
// size, the clip planes and the aspect have no effect on the result.
Matrix4x4 Camera::ProjectionMatrix() const {
    if (m_projection) {
        return *m_projection;
    }
    if (m_orthographic) {
        // The size is half the height, so size 5 at an aspect of 1.6 shows 8 units to either side
        // of the centre.
        const float right = m_orthographicSize * Aspect();
        return Matrix4x4::Ortho(-right, right, -m_orthographicSize, m_orthographicSize, m_nearClipPlane,
                                m_farClipPlane);
    }
    return Matrix4x4::Perspective(m_fieldOfView, Aspect(), m_nearClipPlane, m_farClipPlane);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    // A view set by the caller cuts the camera loose from its transform until it is reset.
    // CameraToWorldMatrix inverts this result, so the two cannot disagree.
    return m_view ? *m_view : Matrix4x4::View(GetTransform()->Position(), GetTransform()->Rotation());
}

Vector2 Camera::TargetSize() const {
    return m_targetTexture ? Vector2(m_targetTexture->Width(), m_targetTexture->Height())
                           : Vector2(Screen::Width(), Screen::Height());
}

Rect Camera::PixelRect() const {
    const Vector2 size = TargetSize();
    const Rect shown = Rect::Intersection(m_rect, {0, 0, 1, 1});
    // The edges are rounded, not the width and height, so neighbouring cameras meet without a gap.
    // Three cameras that each take a third of 100 pixels get edges at 0, 33, 67 and 100, and so
    // widths of 33, 34 and 33.
    return Rect::MinMaxRect(Mathf::Round(shown.XMin() * size.x), Mathf::Round(shown.YMin() * size.y),
                            Mathf::Round(shown.XMax() * size.x), Mathf::Round(shown.YMax() * size.y));
}

void Camera::SetPixelRect(const Rect& pixels) {
    const Vector2 size = TargetSize();
    // Stored as fractions of the target's present size, so the rectangle scales with a later
    // resize: 200 pixels of 800 are kept as 0.25, which is 400 pixels once the target is 1600
    // wide. Parts outside the target are kept here and cut off in PixelRect.
    m_rect = {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& point) const {
    const Vector3 inView = WorldToCameraMatrix().MultiplyPoint3x4(point);
    const Vector4 clip = ProjectionMatrix() * Vector4(inView, 1);
    // In perspective, w is zero for a point level with the eye, which has no place in the picture.
    // The early return avoids dividing by it.
    if (clip.w == 0) {
        return Vector3::Zero();
    }
    // The division brings the point to -1 to 1, and the rest moves it to 0 to 1. View space looks
    // along -z, so the negated z is the distance in front, and it is negative for a point behind
    // the camera.
    return Vector3((clip.XY() / clip.w + Vector2::One()) / 2, -inView.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& point) const {
    return ViewportToScreenPoint(WorldToViewportPoint(point));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& point) const {
    const Ray line = SightLine(ProjectionMatrix(), point);
    // The z of the point is a depth along the view axis, not a length along the ray, hence the
    // division by direction.z. With the near plane at 0.3 and a depth of 10, the centre ray goes
    // 9.7 further; a slanted ray whose direction.z is -0.8 goes 12.125 to reach the same depth.
    return CameraToWorldMatrix().MultiplyPoint3x4(line.GetPoint((-point.z - line.origin.z) / line.direction.z));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& point) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(point));
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& point) const {
    const Rect pixels = PixelRect();
    return {pixels.x + point.x * pixels.width, pixels.y + point.y * pixels.height, point.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& point) const {
    const Rect pixels = PixelRect();
    // PixelRect has whole sizes, so the lower limit of 1 changes nothing unless the rectangle is
    // empty, where it prevents a division by zero.
    return {(point.x - pixels.x) / Mathf::Max(pixels.width, 1.0f),
            (point.y - pixels.y) / Mathf::Max(pixels.height, 1.0f), point.z};
}

Ray Camera::ViewportPointToRay(const Vector3& point) const {
    const Ray line = SightLine(ProjectionMatrix(), point);
    const Matrix4x4 toWorld = CameraToWorldMatrix();
    // The origin is moved by the camera's position, while the direction must be turned only, hence
    // the two different multiplications.
    return {toWorld.MultiplyPoint3x4(line.origin), toWorld.MultiplyVector(line.direction)};
}

Ray Camera::ScreenPointToRay(const Vector3& point) const {
    return ViewportPointToRay(ScreenToViewportPoint(point));
}

void Camera::CopyFrom(const Camera& other) {
    // The fields are listed by hand, so a new setting has to be added here too. Overrides are
    // copied as they are: one that is unset in the other camera becomes unset here. Attached
    // command buffers stay with their own cameras.
    m_orthographic = other.m_orthographic;
    m_orthographicSize = other.m_orthographicSize;
    m_fieldOfView = other.m_fieldOfView;
    m_nearClipPlane = other.m_nearClipPlane;
    m_farClipPlane = other.m_farClipPlane;
    m_aspect = other.m_aspect;
    m_projection = other.m_projection;
    m_view = other.m_view;
    m_depth = other.m_depth;
    m_cullingMask = other.m_cullingMask;
    m_clearFlags = other.m_clearFlags;
    m_backgroundColor = other.m_backgroundColor;
    m_cameraType = other.m_cameraType;
    m_allowHdr = other.m_allowHdr;
    m_allowMsaa = other.m_allowMsaa;
    m_useOcclusionCulling = other.m_useOcclusionCulling;
    m_depthTextureMode = other.m_depthTextureMode;
    m_targetTexture = other.m_targetTexture;
    m_replacementShader = other.m_replacementShader;
    m_rect = other.m_rect;
    GetTransform()->SetPositionAndRotation(other.GetTransform()->Position(), other.GetTransform()->Rotation());
}

void Camera::Render() {
    FrameRendering::RenderCamera(*this);
}

void Camera::AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer) {
    // Rejected here, where the caller can still be found, so that the list holds no null buffer.
    if (!buffer) {
        throw Error("Camera.AddCommandBuffer: the buffer is null.");
    }
    // The camera shares the buffer and does not copy its commands, so whatever is recorded into it
    // later belongs to this attachment as well.
    m_commandBuffers.emplace_back(event, std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer) {
    std::erase_if(m_commandBuffers, [&](const auto& entry) { return entry.first == event && entry.second == buffer; });
}

void Camera::RemoveCommandBuffers(CameraEvent event) {
    std::erase_if(m_commandBuffers, [&](const auto& entry) { return entry.first == event; });
}

std::vector<std::shared_ptr<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent event) const {
    // The result is a separate list, so a caller may add or remove attachments while walking
    // through it.
    std::vector<std::shared_ptr<CommandBuffer>> found;
    for (const auto& [at, buffer] : m_commandBuffers) {
        if (at == event) {
            found.push_back(buffer);
        }
    }
    return found;
}

void Camera::NotifyPreCull() {
    // A listener may destroy the camera. The handle is tested again on each turn, so that no
    // further listener is told after that.
    const Handle<Camera> self = this;
    onPreCull(self);
    for (ICameraPreCull* listener : GetComponents<ICameraPreCull>()) {
        const auto* component = dynamic_cast<const Component*>(listener);
        // A listener that is not a Component has no enabled state and counts as enabled.
        if (self && (!component || component->IsActiveAndEnabled())) {
            listener->OnPreCull();
        }
    }
}

void Camera::RenderImageEffects(Handle<RenderTexture> source, Handle<RenderTexture> destination) {
    // The enabled effects are gathered first, because the loop below must know which one is last:
    // that one has to write to the destination.
    std::vector<ICameraImageEffect*> effects;
    for (ICameraImageEffect* effect : GetComponents<ICameraImageEffect>()) {
        const auto* component = dynamic_cast<const Component*>(effect);
        if (!component || component->IsActiveAndEnabled()) {
            effects.push_back(effect);
        }
    }
    if (effects.empty()) {
        Graphics::Blit(source, destination);
        return;
    }
    // Each but the last draws into a temporary that the next one reads.
    Handle<RenderTexture> from = source;
    // With three effects the picture goes from source to temporary A, from A to B, and from B to
    // destination. A is released after the second effect and B after the third, so at most two
    // temporaries are held at once.
    for (size_t index = 0; index < effects.size(); ++index) {
        const bool isLast = index + 1 == effects.size();
        const Handle<RenderTexture> to =
            isLast ? destination
                   : RenderTexture::GetTemporary(source ? source->Descriptor() : RenderTextureDescriptor{});
        effects[index]->OnRenderImage(from, to);
        // The source belongs to the caller and must not be released. The destination is safe from
        // this too, as the loop ends once it has become `from`.
        if (from != source) {
            RenderTexture::ReleaseTemporary(from);
        }
        from = to;
    }
}

Handle<Camera> Camera::Current() {
    return ActiveView::GetCamera();
}

void Camera::Describe(ClassBuilder<Camera>& type) {
    BRASK_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing);
    BRASK_ENUM(CameraType, Game, SceneView, Preview, Reflection);
    BRASK_ENUM(DepthTextureMode, None, Depth, DepthNormals, MotionVectors);
    BRASK_ENUM(CameraEvent, BeforeDepthTexture, AfterDepthTexture, BeforeForwardOpaque, AfterForwardOpaque,
               BeforeSkybox, AfterSkybox, BeforeForwardAlpha, AfterForwardAlpha, BeforeImageEffects, AfterImageEffects,
               AfterEverything);
    // The field of view goes through its setter, so values from scripts are clamped as well.
    // Assigning aspect or one of the matrices, even the value just read from it, fixes it until
    // the matching Reset method is called.
    type.Field("orthographic", &Camera::m_orthographic, Saved | Scripted)
        .Field("orthographicSize", &Camera::m_orthographicSize, Saved | Scripted)
        .Property("fieldOfView", &Camera::FieldOfView, &Camera::SetFieldOfView, Saved | Scripted)
        .Field("nearClipPlane", &Camera::m_nearClipPlane, Saved | Scripted)
        .Field("farClipPlane", &Camera::m_farClipPlane, Saved | Scripted)
        .Field("depth", &Camera::m_depth, Saved | Scripted)
        .Field("cullingMask", &Camera::m_cullingMask, Saved | Scripted)
        .Field("clearFlags", &Camera::m_clearFlags, Saved | Scripted)
        .Field("backgroundColor", &Camera::m_backgroundColor, Saved | Scripted)
        .Field("allowHDR", &Camera::m_allowHdr, Saved | Scripted)
        .Field("allowMSAA", &Camera::m_allowMsaa, Saved | Scripted)
        .Field("useOcclusionCulling", &Camera::m_useOcclusionCulling, Saved | Scripted)
        .Field("targetTexture", &Camera::m_targetTexture, Saved | Scripted)
        .Field("rect", &Camera::m_rect, Saved | Scripted)
        .Field("cameraType", &Camera::m_cameraType, Scripted)
        .Field("depthTextureMode", &Camera::m_depthTextureMode, Scripted)
        .Property("aspect", &Camera::Aspect, &Camera::SetAspect, Scripted)
        .Property("projectionMatrix", &Camera::ProjectionMatrix, &Camera::SetProjectionMatrix, Scripted)
        .Property("worldToCameraMatrix", &Camera::WorldToCameraMatrix, &Camera::SetWorldToCameraMatrix, Scripted)
        .Property("cameraToWorldMatrix", &Camera::CameraToWorldMatrix, Scripted)
        .Property("pixelRect", &Camera::PixelRect, &Camera::SetPixelRect, Scripted)
        .Property("pixelWidth", &Camera::PixelWidth, Scripted)
        .Property("pixelHeight", &Camera::PixelHeight, Scripted)
        .Property("main", &Camera::Main, Scripted)
        .Property("allCameras", &CopyOfAllCameras, Scripted)
        .Method("SetReplacementShader", &Camera::SetReplacementShader, Scripted)
        .Method("ResetReplacementShader", &Camera::ResetReplacementShader, Scripted)
        .Method("ResetAspect", &Camera::ResetAspect, Scripted)
        .Method("ResetProjectionMatrix", &Camera::ResetProjectionMatrix, Scripted)
        .Method("ResetWorldToCameraMatrix", &Camera::ResetWorldToCameraMatrix, Scripted)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint, Scripted)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint, Scripted)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint, Scripted)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint, Scripted)
        .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint, Scripted)
        .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint, Scripted)
        .Method("ViewportPointToRay", &Camera::ViewportPointToRay, Scripted)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay, Scripted)
        .Method("CopyFrom", &Camera::CopyFrom, Scripted)
        .Method("Render", &Camera::Render, Scripted)
        .Method("RemoveCommandBuffers", &Camera::RemoveCommandBuffers, Scripted)
        .Property("commandBufferCount", &Camera::CommandBufferCount, Scripted)
        .Property("current", &Camera::Current, Scripted)
        .Field("onPreCull", &Camera::onPreCull, Scripted | ReadOnly);
}

}  // namespace engine
