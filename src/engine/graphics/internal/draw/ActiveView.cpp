/*
 * Keeps the current camera and the view and projection matrices in file-level statics, and
 * publishes what shaders need of them as global values. SetCamera stores the camera, binds its
 * target and hands the matrices to SetMatrices, the one place where they are stored and published.
 * Bind and CameraTarget read the stored camera, so they follow the last SetCamera.
 */
#include "engine/graphics/internal/draw/ActiveView.h"

#include "engine/device/Screen.h"
#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/internal/target/ActiveTarget.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

/// How far an overlay may lean out of the screen, in pixels.
constexpr float kOverlayDepth = 10000;

Handle<Camera> s_camera;
Matrix4x4 s_view;
Matrix4x4 s_projection;

void PublishLens(Vector2 pixels, float near, float far, bool isOrthographic) {
    static const ShaderName kScreenParams = "_ScreenParams";
    static const ShaderName kProjectionParams = "_ProjectionParams";
    static const ShaderName kZBufferParams = "_ZBufferParams";
    static const ShaderName kOrthographic = "_Orthographic";
    MaterialPropertyBlock& globals = Shader::Globals();
    const float ratio = far / near;
    globals.SetVector(kScreenParams, {pixels.x, pixels.y, 1 + 1 / pixels.x, 1 + 1 / pixels.y});
    globals.SetVector(kProjectionParams, {1, near, far, 1 / far});
    // For a depth d stored as 0 to 1, 1 / (x * d + y) is the depth as a fraction of far, and 1 /
    // (z * d + w) the distance. Near 1 and far 100 give (-99, 100, -0.99, 1), so d = 0 is distance
    // 1 and d = 1 is 100.
    globals.SetVector(kZBufferParams, {1 - ratio, ratio, (1 - ratio) / far, ratio / far});
    globals.SetFloat(kOrthographic, isOrthographic ? 1 : 0);
}

}  // namespace

Camera* ActiveView::GetCamera() {
    return s_camera;
}

void ActiveView::SetCamera(Camera* camera) {
    static const ShaderName kCameraPosition = "_WorldSpaceCameraPos";
    // Stored before Bind, since both it and CameraTarget read it.
    s_camera = camera;
    Bind(CameraTarget());
    // Without a camera the matrices and the lens stay as they were, so SetPixelSpace sets them
    // itself afterwards.
    if (camera) {
        SetMatrices(camera->WorldToCameraMatrix(), camera->ProjectionMatrix());
        PublishLens(camera->PixelRect().Size(), camera->NearClipPlane(), camera->FarClipPlane(),
                    camera->IsOrthographic());
        Shader::Globals().SetVector(kCameraPosition, camera->CameraToWorldMatrix().GetColumn(3));
    }
}

void ActiveView::SetPixelSpace() {
    const Vector2 size(Screen::Width(), Screen::Height());
    SetCamera(nullptr);
    SetMatrices(Matrix4x4::View({}, {}), Matrix4x4::Ortho(0, size.x, 0, size.y, -kOverlayDepth, kOverlayDepth));
    PublishLens(size, -kOverlayDepth, kOverlayDepth, true);
}

RenderTexture& ActiveView::CameraTarget() {
    return s_camera && s_camera->TargetTexture() ? *s_camera->TargetTexture() : BackBuffer::GetTexture();
}

void ActiveView::Bind(RenderTexture& color, RenderTexture* depth, int mipLevel, int layer) {
    ActiveTarget::Bind(color, depth, mipLevel, layer);
    // The camera's rectangle is in pixels of the full-size level, so smaller levels do not get it.
    if (s_camera && &color == &CameraTarget() && mipLevel == 0) {
        ActiveTarget::SetViewport(s_camera->PixelRect());
    }
}

const Matrix4x4& ActiveView::View() {
    return s_view;
}

const Matrix4x4& ActiveView::Projection() {
    return s_projection;
}

void ActiveView::SetMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
    static const ShaderName kView = "_ViewMatrix";
    static const ShaderName kInverseView = "_InverseViewMatrix";
    static const ShaderName kProjection = "_ProjectionMatrix";
    static const ShaderName kViewProjection = "_ViewProjectionMatrix";
    // An argument may be one of these statics, as when a command sets one matrix and passes the
    // other back in.
    s_view = view;
    s_projection = projection;
    MaterialPropertyBlock& globals = Shader::Globals();
    globals.SetMatrix(kView, view);
    globals.SetMatrix(kInverseView, view.Inverse());
    globals.SetMatrix(kProjection, projection);
    globals.SetMatrix(kViewProjection, projection * view);
}

void ActiveView::PublishTime() {
    static const ShaderName kTime = "_Time";
    const float time = Time::TimeSinceLevelLoad();
    // After 10 seconds this is (0.5, 10, 20, 30).
    Shader::Globals().SetVector(kTime, {time / 20, time, time * 2, time * 3});
}

}  // namespace engine
