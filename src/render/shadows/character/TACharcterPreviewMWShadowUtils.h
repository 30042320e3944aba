#pragma once

#include "engine/graphics/Camera.h"
#include "engine/math/Bounds.h"

namespace Halvar::SRP {

/// The fitting of a preview character's light camera. Unlike `MWShadowUtils`, the depth range is the box's own, and a
/// view that is flat in height logs an error and counts as 1 high.
struct TACharcterPreviewMWShadowUtils {
    /// At the box's centre and back by half its depth; far is the depth range, the size half the height, near 0.03.
    static void SetLightCameraNew(const engine::Bounds& bounds, engine::Camera& lightCamera);
    /// Back by half of the largest range plus 10, which is also far; the size is the whole height, near 0.3.
    static void SetLightCamera(const engine::Bounds& bounds, engine::Camera& lightCamera);
    /// 10 behind the target, at a fixed size.
    static void SetLightCamera(const engine::Transform& target, engine::Camera& lightCamera, float cameraSize);
    /// Around the main camera's view, cut at `forceParClipPlane`, or at its far plane for -1.
    static void SetLightCameraNew(const engine::Camera& mainCamera, engine::Camera& lightCamera,
                                  float forceParClipPlane);
    static void SetLightCamera(const engine::Camera& mainCamera, engine::Camera& lightCamera, float forceParClipPlane);
};

}  // namespace Halvar::SRP
