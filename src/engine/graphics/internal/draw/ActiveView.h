#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/object/Handle.h"

namespace engine {

class Camera;
class RenderTexture;

/// The camera being drawn and the matrices in force. It keeps the globals of shaders/engine/Common.glsl in step.
class ActiveView {
public:
    /// Sets all the globals, and binds the camera's target. Null leaves the window as the camera target.
    static void SetCamera(Camera* camera);
    static Camera* GetCamera();
    /// For drawing on the window in its pixels, without a camera.
    static void SetPixelSpace();

    static RenderTexture& CameraTarget();
    /// Binds a target; if it is the camera's, with the camera's viewport.
    static void Bind(RenderTexture& color, RenderTexture* depth = nullptr, int mipLevel = 0, int layer = 0);

    static const Matrix4x4& View();
    static const Matrix4x4& Projection();
    static void SetMatrices(const Matrix4x4& view, const Matrix4x4& projection);

    /// Sets "_Time".
    static void PublishTime();
};

}  // namespace engine
