#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Bounds.h"

#include <array>
#include <span>
#include <vector>

namespace Halvar::SRP {

/// Fits the orthographic light camera of a character's own shadow around the character. Main thread only.
struct MWShadowUtils {
    /// Appends the renderers of the active objects from `root` down, depth first, into the list's own memory.
    static void CollectRenderers(const engine::Transform& root,
                                 std::vector<engine::Handle<engine::Renderer>>& renderers);
    /// The world box of the renderers that the light casts from: active, no particles, not named "Plane", on one of its
    /// layers. A box of size zero at the origin when there are none.
    static engine::Bounds CalculateBounds(std::span<const engine::Handle<engine::Renderer>> renderers,
                                          const engine::Light& shadowLight);
    /// Keeps the camera's rotation, and moves it back along its view until the box lies in the middle of its depth.
    static void SetLightCamera(const engine::Bounds& bounds, engine::Camera& lightCamera);
    /// 5 behind the target, at a fixed size.
    static void SetLightCamera(const engine::Transform& target, engine::Camera& lightCamera, float cameraSize);
    /// Before every game camera, into a cleared map of depth alone.
    static void PrepareLightCamera(engine::Camera& lightCamera);

    /// The ranges of a box's corners across, up and along a camera's view. Fills `corners` with them in the camera's
    /// frame, as directions from the camera's position.
    static engine::Vector3 RangesInView(const engine::Bounds& bounds, const engine::Transform& camera,
                                        std::vector<engine::Vector4>& corners);
};

/// Boxes as an eye sees them.
struct MatrixUtility {
    /// [minimum, maximum] of the box's corners in the frame of an eye at `lookAtFrom` looking at `lookAtTo`.
    static std::array<engine::Vector3, 2> GetBoundsInLightViewSpace(const engine::Vector3& lookAtFrom,
                                                                    const engine::Vector3& lookAtTo,
                                                                    const engine::Vector3& minXYZ,
                                                                    const engine::Vector3& maxXYZ);
    /// The same through a view matrix, without perspective division.
    static std::array<engine::Vector3, 2> GetBoundsInViewMatrixLh(const engine::Matrix4x4& viewMatrix,
                                                                  const engine::Vector3& minXYZ,
                                                                  const engine::Vector3& maxXYZ);
};

}  // namespace Halvar::SRP
