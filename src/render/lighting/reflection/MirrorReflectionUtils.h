#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
class Camera;
}

/// The maths of mirrors about a plane (a, b, c, d): the points p with a·p.x + b·p.y + c·p.z + d = 0.
class MirrorReflectionUtils {
    BRASK_CLASS(MirrorReflectionUtils)

public:
    static engine::Matrix4x4 CalculateReflectionMatrix(const engine::Vector4& plane);
    static engine::Vector3 CalculateMirrorPos(const engine::Vector3& oldPos, const engine::Vector4& plane);
    /// `inputDir` with its component along the normal negated. Its length is kept.
    static engine::Vector3 CalculateMirrorDir(const engine::Vector3& inputDir, const engine::Vector3& planeNormal);
    /// Places the mirror camera at the view camera's mirror image, looking along the mirrored forward. Returns the
    /// reflection matrix of the plane (n, -h).
    static engine::Matrix4x4 SetMirrorCamera(engine::Camera& mainCam, engine::Camera& mirrorCam, float waterHeight,
                                             const engine::Vector3& planeNormal);
    /// Gives the mirror camera the view camera's view through the mirror and its projection.
    static engine::Matrix4x4 SetMirrorCameraInMainCamPos(engine::Camera& mainCam, engine::Camera& mirrorCam,
                                                         float waterHeight, const engine::Vector3& planeNormal);
};
