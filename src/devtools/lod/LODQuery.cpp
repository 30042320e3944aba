/*
 * Works out which level of a group a camera would show and which level lists an object's renderer.
 * The visible level comes from a chain: the world scale gives the group's size, size and biased
 * distance give a relative screen height, and that height is compared with each level's threshold.
 * Membership is found by climbing the transform parents to a group and searching its renderer
 * lists. No state is kept between calls.
 */
#include "devtools/lod/LODQuery.h"

#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/culling/LODGroup.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace MorwenKit::MorwenTools {

using namespace engine;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

// Starts at the object itself and stops at the first group. When that group does not list the
// renderer, groups higher up are not tried.
Handle<LODGroup> NearestGroup(const GameObject& obj) {
    for (Handle<Transform> at = obj.GetTransform(); at; at = at->Parent()) {
        if (const auto group = at->GetGameObject()->GetComponent<LODGroup>()) {
            return group;
        }
    }
    return nullptr;
}

/// The first level of the group that lists the renderer; -1 for none.
int LevelOf(const LODGroup& group, const Handle<Renderer>& renderer) {
    const std::vector<LOD>& levels = group.GetLODs();
    for (size_t level = 0; level < levels.size(); ++level) {
        const std::vector<Handle<Renderer>>& renderers = levels[level].renderers;
        if (std::find(renderers.begin(), renderers.end(), renderer) != renderers.end()) {
            return static_cast<int>(level);
        }
    }
    return -1;
}

}  // namespace

Handle<LODGroup> LODQuery::GetParentLODGroupComponent(Handle<GameObject> obj) {
    if (!obj) {
        return nullptr;
    }
    const Handle<LODGroup> group = NearestGroup(*obj);
    const auto renderer = obj->GetComponent<Renderer>();
    return group && renderer && LevelOf(*group, renderer) >= 0 ? group : nullptr;
}

Handle<GameObject> LODQuery::GetParentLODGroupObject(Handle<GameObject> obj) {
    const Handle<LODGroup> group = GetParentLODGroupComponent(obj);
    return group ? group->GetGameObject() : nullptr;
}

int LODQuery::GetLODid(Handle<GameObject> obj) {
    if (!obj) {
        return -1;
    }
    const Handle<LODGroup> group = NearestGroup(*obj);
    const auto renderer = obj->GetComponent<Renderer>();
    return group && renderer ? LevelOf(*group, renderer) : -1;
}

// Throws without a group, or when neither the argument nor the current camera gives one.
int LODQuery::GetVisibleLOD(Handle<LODGroup> group, Handle<Camera> camera) {
    if (!group) {
        throw Error("GetVisibleLOD needs a level-of-detail group.");
    }
    if (!camera) {
        camera = Camera::Current();
    }
    if (!camera) {
        throw Error("GetVisibleLOD needs a camera, and none is rendering.");
    }
    const float height = GetRelativeHeight(group, camera);
    const std::vector<LOD>& levels = group->GetLODs();
    for (size_t level = 0; level < levels.size(); ++level) {
        // Taking the first match relies on heights that fall from level to level. With thresholds
        // 0.6, 0.3 and 0.1, a height of 0.4 gives level 1, and 0.05 reaches none and falls through
        // to the last level, 2.
        if (height >= levels[level].screenRelativeTransitionHeight) {
            return static_cast<int>(level);
        }
    }
    return GetMaxLOD(group);
}

int LODQuery::GetVisibleLODSceneView(Handle<LODGroup> group, Handle<Camera> camera) {
    // Only the missing group is handled here; a missing camera still throws in `GetVisibleLOD`.
    return group ? GetVisibleLOD(group, camera) : -1;
}

int LODQuery::GetMaxLOD(Handle<LODGroup> group) {
    // The group must not be null. A group without levels gives -1.
    return group->LodCount() - 1;
}

float LODQuery::GetRelativeHeight(Handle<LODGroup> group, Handle<Camera> camera) {
    const Vector3 reference = group->GetTransform()->TransformPoint(group->LocalReferencePoint());
    // The bias shortens the distance: at a bias of 2, an object 20 away counts as 10 away, so a
    // perspective camera keeps the finer levels for longer.
    const float distance = (camera->GetTransform()->Position() - reference).Magnitude() / QualitySettings::lodBias;
    return DistanceToRelativeHeight(camera, distance, GetWorldSpaceSize(group));
}

float LODQuery::GetWorldSpaceSize(Handle<LODGroup> group) {
    return GetWorldSpaceScale(group->GetTransform()) * group->Size();
}

float LODQuery::GetWorldSpaceScale(Handle<Transform> transform) {
    const Vector3 scale = transform->LossyScale();
    // Absolute values keep a mirrored object's size positive: a scale of (1, -3, 2) gives 3, so a
    // group of size 2 measures 6.
    return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

float LODQuery::DistanceToRelativeHeight(Handle<Camera> camera, float distance, float size) {
    const float half = size * 0.5f;
    if (!camera->IsOrthographic()) {
        // Half the size over half the view's height at that distance. Size 2 at distance 10 with a
        // 60 degree field of view gives 1 / (0.577 * 10), about 0.17.
        return half / (std::tan(camera->FieldOfView() * kDegreesToRadians * 0.5f) * distance);
    }
    // An orthographic view does not shrink with distance, so `distance` plays no part from here
    // on.
    if (camera->OrthographicSize() != 0) {
        return half / camera->OrthographicSize();
    }
    Debugger::LogError("Error 0 is used as a divisor !!!");
    // Reaches any finite threshold, so the group shows level 0.
    return std::numeric_limits<float>::max();
}

void LODQuery::Describe(ClassBuilder<LODQuery>& type) {
    type.Method("GetParentLODGroupComponent", &LODQuery::GetParentLODGroupComponent, Scripted)
        .Method("GetParentLODGroupObject", &LODQuery::GetParentLODGroupObject, Scripted)
        .Method("GetLODid", &LODQuery::GetLODid, Scripted)
        .Method("GetVisibleLOD", &LODQuery::GetVisibleLOD, Scripted)
        .Method("GetVisibleLODSceneView", &LODQuery::GetVisibleLODSceneView, Scripted)
        .Method("GetMaxLOD", &LODQuery::GetMaxLOD, Scripted)
        .Method("GetRelativeHeight", &LODQuery::GetRelativeHeight, Scripted)
        .Method("GetWorldSpaceSize", &LODQuery::GetWorldSpaceSize, Scripted)
        .Method("GetWorldSpaceScale", &LODQuery::GetWorldSpaceScale, Scripted)
        .Method("DistanceToRelativeHeight", &LODQuery::DistanceToRelativeHeight, Scripted);
}

}  // namespace MorwenKit::MorwenTools
