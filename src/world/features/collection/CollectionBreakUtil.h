#pragma once

#include <string>

#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace BraskClient::Collection {

/// What scripts drive the relic game through. Each call goes to the live stage (`CollectionBoxBreaker::instance`);
/// without one it answers a fixed value and does nothing. A `progress` of 1 or more finishes the phase at once.
class CollectionBreakUtil {
    BRASK_CLASS(CollectionBreakUtil)

public:
    static void SetCollection(engine::Handle<engine::GameObject> collection, int collectionGrade,
                              engine::Handle<engine::Camera> camera);
    /// Answers whether the touch asked to break everything.
    static bool TryBreakCollection(engine::Handle<engine::Camera> camera, engine::Vector3 touchPos, float progress);
    /// False for the no-position value and anything within 1 of it.
    static bool IsValidPos(engine::Vector3 pos);
    static engine::Vector3 GetBreakWorldPos();
    static float ShowSpadeAnimation(bool isOn);
    static void ShowColliderAnimation(float delay);
    static void ShowScaleAnimation(float delayTime);
    static void ToggleEraseMode(bool isOn);
    static float TryEraseDirty(engine::Handle<engine::Camera> camera, engine::Vector3 touchPos, float progress);
    static engine::Vector3 GetEraseWorldPos();
    static void Clear();
    static engine::Handle<engine::Transform> GetCameraPoint();
    static std::string GetDebugCollectionName();
    static bool IsDebugMode();
};

}  // namespace BraskClient::Collection
