/*
 * Fits the preview's orthographic light camera to a box, a target's position or the main camera's
 * view. The box and view fits share one path: put the light camera at the centre, measure the
 * corners along its axes, step back along its view and set the clip planes. None of them turns the
 * camera, so its rotation must be set beforehand. The variants differ in their margins and in
 * whether the orthographic size is half the measured height or all of it.
 */
#include "render/shadows/character/TACharcterPreviewMWShadowUtils.h"

#include "core/Debugger.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "render/shadows/character/MWShadowUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using namespace engine;

namespace Halvar::SRP {
namespace {

std::vector<Vector4>& CornerList() {
    static std::vector<Vector4> _vList = [] {
        std::vector<Vector4> list;
        list.reserve(8);
        return list;
    }();
    return _vList;
}

/// A height of 0 would give an endless aspect. The error goes to the game's log, which the engine's log does not reach
/// once the game has started.
float CheckedHeight(float height, std::string_view error) {
    if (height == 0) {
        Debugger::LogError(error);
        return 1;
    }
    return height;
}

// The size is half the view's height, so callers decide by what they pass how much room is left
// around the subject.
void MakeOrthographic(Camera& camera, float aspect, float size, float near, float far) {
    camera.SetOrthographic(true);
    camera.SetAspect(aspect);
    camera.SetOrthographicSize(size);
    camera.SetNearClipPlane(near);
    camera.SetFarClipPlane(far);
}

/// The main camera's view from its near plane to `far`, in the world.
std::array<Vector3, 8> ViewCorners(const Camera& camera, float forceParClipPlane) {
    // The tangent of half the vertical field of view turns a depth into a half-height. At 60
    // degrees t is about 0.577, so at depth 10 with an aspect of 2 the view reaches 5.77 up and
    // 11.5 sideways. A forceParClipPlane of -1 keeps the camera's own far plane.
    const float t = std::tan(camera.FieldOfView() / 180 * 3.1415927f * 0.5f);
    const float near = camera.NearClipPlane();
    const float far = forceParClipPlane == -1 ? camera.FarClipPlane() : forceParClipPlane;
    const float a = camera.Aspect();
    std::array<Vector3, 8> corners;
    // The near end fills corners 0 to 3 and the far end 4 to 7. Depth is positive here because the
    // points go through the transform, whose forward is positive z, and not through the view
    // matrix.
    for (const auto& [first, depth] : {std::pair{0, near}, {4, far}}) {
        const float h = t * depth;
        corners[first + 0] = {-a * h, h, depth};
        corners[first + 1] = {a * h, h, depth};
        corners[first + 2] = {-a * h, -h, depth};
        corners[first + 3] = {a * h, -h, depth};
    }
    const Matrix4x4& toWorld = camera.GetTransform()->LocalToWorldMatrix();
    for (Vector3& corner : corners) {
        corner = toWorld.MultiplyPoint3x4(corner);
    }
    return corners;
}

/// Puts the light camera between the centres of the view's near and far ends, and gives the corners in its frame.
std::array<Vector3, 8> PlaceAtViewCentre(const Camera& mainCamera, Camera& lightCamera, float forceParClipPlane) {
    std::array<Vector3, 8> corners = ViewCorners(mainCamera, forceParClipPlane);
    Vector3 centre;
    for (const Vector3& corner : corners) {
        centre += corner / 8;
    }
    Transform& transform = *lightCamera.GetTransform();
    transform.SetPosition(centre);
    // Read only after the move: these corners are transformed as points, so the matrix must
    // already hold the new position for them to be relative to the centre.
    const Matrix4x4 toLight = transform.WorldToLocalMatrix();
    for (Vector3& corner : corners) {
        corner = toLight.MultiplyPoint3x4(corner);
    }
    return corners;
}

// Gives sizes only, so the camera may be moved afterwards without measuring again.
Vector3 Ranges(const std::array<Vector3, 8>& points) {
    Vector3 min = Vector3::One() * Mathf::kMaxValue;
    Vector3 max = Vector3::One() * -Mathf::kMaxValue;
    for (const Vector3& point : points) {
        min = Vector3::Min(min, point);
        max = Vector3::Max(max, point);
    }
    return max - min;
}

// Moving along the view shifts depths but leaves the measured width and height valid.
void MoveBack(Transform& transform, float distance) {
    transform.SetPosition(transform.Position() - transform.Forward().Normalized() * distance);
}

}  // namespace

// A tight fit: for ranges of (2, 4, 6) the far plane is 6 and the camera stands 3 behind the
// centre, so the box takes up the full depth. The size is 2 and the aspect 0.5.
void TACharcterPreviewMWShadowUtils::SetLightCameraNew(const Bounds& bounds, Camera& lightCamera) {
    Transform& transform = *lightCamera.GetTransform();
    transform.SetPosition(bounds.center);
    const Vector3 range = MWShadowUtils::RangesInView(bounds, transform, CornerList());
    const float far = std::abs(range.z);
    MoveBack(transform, far / 2);
    const float height = CheckedHeight(range.y, "SetLightCameraNew() maxY == 0 line:415");
    MakeOrthographic(lightCamera, range.x / height, height / 2, 0.03f, far);
}

// A loose fit: for ranges of (2, 4, 1) the far plane is 4 + 10 = 14 and the camera stands 7 back.
// The size is the full height of 4, so the view is 8 high and 4 wide, twice the box each way.
void TACharcterPreviewMWShadowUtils::SetLightCamera(const Bounds& bounds, Camera& lightCamera) {
    Transform& transform = *lightCamera.GetTransform();
    transform.SetPosition(bounds.center);
    const Vector3 range = MWShadowUtils::RangesInView(bounds, transform, CornerList());
    const float far = std::abs(std::max({range.z, range.x, range.y}) + 10);
    MoveBack(transform, far / 2);
    const float height = CheckedHeight(range.y, "SetLightCamera() maxY == 0 line:329");
    MakeOrthographic(lightCamera, range.x / height, height, 0.3f, far);
}

// Standing 10 back with a far plane of 20 puts the target in the middle of the depth. The size is
// passed on as given, so the caller must supply a usable one.
void TACharcterPreviewMWShadowUtils::SetLightCamera(const Transform& target, Camera& lightCamera, float cameraSize) {
    Transform& transform = *lightCamera.GetTransform();
    transform.SetPosition(target.Position() - transform.Forward().Normalized() * 10);
    MakeOrthographic(lightCamera, 1, cameraSize, 0.3f, 20);
}

void TACharcterPreviewMWShadowUtils::SetLightCameraNew(const Camera& mainCamera, Camera& lightCamera,
                                                       float forceParClipPlane) {
    Log::Info(Format("截取遠平面 = {0}", forceParClipPlane));
    const Vector3 range = Ranges(PlaceAtViewCentre(mainCamera, lightCamera, forceParClipPlane));
    const float far = std::abs(range.z);
    MoveBack(*lightCamera.GetTransform(), far / 2);
    const float height = CheckedHeight(range.y, "SetLightCameraNew() maxY == 0 line:238");
    MakeOrthographic(lightCamera, range.x / height, height / 2, 0.03f, far);
}

// Measures how far the corners reach from the view's axis, not their full range. The larger side
// counts for both: heights from -3 to 5 give maxY = 5 and a view from -5 to 5. As maxY is already
// a half-height, it is the size undivided.
void TACharcterPreviewMWShadowUtils::SetLightCamera(const Camera& mainCamera, Camera& lightCamera,
                                                    float forceParClipPlane) {
    const std::array<Vector3, 8> points = PlaceAtViewCentre(mainCamera, lightCamera, forceParClipPlane);
    float minZ = Mathf::kMaxValue;
    float maxZ = -Mathf::kMaxValue;
    float maxX = 0;
    float maxY = 0;
    for (const Vector3& point : points) {
        minZ = std::min(minZ, point.z);
        maxZ = std::max(maxZ, point.z);
        maxX = std::max(maxX, std::abs(point.x));
        maxY = std::max(maxY, std::abs(point.y));
    }
    // Corners behind the camera would be clipped, so it moves back until the nearest lies at depth
    // 0, and the far end grows by the same step. With depths from -4 to 6 it moves 4 and the far
    // plane becomes 10.
    if (minZ < 0) {
        MoveBack(*lightCamera.GetTransform(), std::abs(minZ));
        maxZ += std::abs(minZ);
    }
    const float height = CheckedHeight(maxY, "SetLightCamera() maxY == 0 line:114");
    MakeOrthographic(lightCamera, maxX / height, height, 0.3f, std::abs(maxZ));
}

}  // namespace Halvar::SRP
