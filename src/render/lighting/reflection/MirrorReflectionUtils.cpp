/*
 * Computes mirror images of points, directions and cameras about a plane. The point function and
 * both camera functions go through CalculateReflectionMatrix, while directions are mirrored from
 * the normal alone. The camera functions build the plane as (n, -h), so the height is measured
 * along the normal from the origin, and they return the matrix for the caller's own use.
 */
#include "render/lighting/reflection/MirrorReflectionUtils.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/Transform.h"

using namespace engine;

// The normal (a, b, c) must have unit length, or the result also scales. For the plane (0, 1, 0,
// -2) row 1 is {0, -1, 0, 4}, so y = 5 goes to -1: 3 above the plane becomes 3 below.
Matrix4x4 MirrorReflectionUtils::CalculateReflectionMatrix(const Vector4& plane) {
    const float a = plane.x;
    const float b = plane.y;
    const float c = plane.z;
    const float d = plane.w;
    Matrix4x4 reflection;
    reflection.SetRow(0, {1 - 2 * a * a, -2 * a * b, -2 * a * c, -2 * a * d});
    reflection.SetRow(1, {-2 * b * a, 1 - 2 * b * b, -2 * b * c, -2 * b * d});
    reflection.SetRow(2, {-2 * c * a, -2 * c * b, 1 - 2 * c * c, -2 * c * d});
    reflection.SetRow(3, {0, 0, 0, 1});
    return reflection;
}

Vector3 MirrorReflectionUtils::CalculateMirrorPos(const Vector3& oldPos, const Vector4& plane) {
    return CalculateReflectionMatrix(plane).MultiplyPoint(oldPos);
}

Vector3 MirrorReflectionUtils::CalculateMirrorDir(const Vector3& inputDir, const Vector3& planeNormal) {
    const Vector3 along = (inputDir - planeNormal * Vector3::Dot(inputDir, planeNormal)).Normalized();
    // Doubling the in-plane part and subtracting the input flips the rest: (3, -4, 0) about (0, 1,
    // 0) has along = (1, 0, 0) and gives (6 - 3, 0 + 4, 0) = (3, 4, 0).
    return along * (2 * Vector3::Dot(inputDir, along)) - inputDir;
}

Matrix4x4 MirrorReflectionUtils::SetMirrorCamera(Camera& mainCam, Camera& mirrorCam, float waterHeight,
                                                 const Vector3& planeNormal) {
    const Vector4 plane(planeNormal, -waterHeight);
    const Transform& view = *mainCam.GetTransform();
    Transform& mirror = *mirrorCam.GetTransform();
    mirror.SetPosition(CalculateMirrorPos(view.Position(), plane));
    // The camera gets an ordinary rotation here, so triangle winding does not flip.
    mirror.SetForward(CalculateMirrorDir(view.Forward(), planeNormal));
    return CalculateReflectionMatrix(plane);
}

Matrix4x4 MirrorReflectionUtils::SetMirrorCameraInMainCamPos(Camera& mainCam, Camera& mirrorCam, float waterHeight,
                                                             const Vector3& planeNormal) {
    const Vector4 plane(planeNormal, -waterHeight);
    const Matrix4x4 reflection = CalculateReflectionMatrix(plane);
    // Points are reflected first and then seen by the main camera. The product changes handedness,
    // so triangles arrive with reversed winding, unlike after SetMirrorCamera.
    mirrorCam.SetWorldToCameraMatrix(mainCam.WorldToCameraMatrix() * reflection);
    mirrorCam.SetProjectionMatrix(mainCam.ProjectionMatrix());
    mirrorCam.GetTransform()->SetPosition(reflection.MultiplyPoint(mainCam.GetTransform()->Position()));
    return reflection;
}

void MirrorReflectionUtils::Describe(ClassBuilder<MirrorReflectionUtils>& type) {
    type.Method("CalculateReflectionMatrix", &CalculateReflectionMatrix, Scripted)
        .Method("CalculateMirrorPos", &CalculateMirrorPos, Scripted)
        .Method("CalculateMirrorDir", &CalculateMirrorDir, Scripted)
        .Method("SetMirrorCamera", &SetMirrorCamera, Scripted)
        .Method("SetMirrorCameraInMainCamPos", &SetMirrorCameraInMainCamPos, Scripted);
}
