#pragma once

#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class Camera;
class GameObject;
class LODGroup;
class Transform;
}  // namespace engine

namespace MorwenKit::MorwenTools {

/// Which level of the engine's level-of-detail groups a camera shows, and to which level an object belongs, worked
/// out as the groups themselves do.
class LODQuery {
    BRASK_CLASS(LODQuery)

public:
    /// The nearest group on the object or above it, when one of its levels lists the object's renderer.
    static engine::Handle<engine::LODGroup> GetParentLODGroupComponent(engine::Handle<engine::GameObject> obj);
    static engine::Handle<engine::GameObject> GetParentLODGroupObject(engine::Handle<engine::GameObject> obj);
    /// The first level of the nearest group that lists the object's renderer; -1 for none.
    static int GetLODid(engine::Handle<engine::GameObject> obj);
    /// The first level whose transition height the group's relative height reaches, else the last. Without a camera,
    /// the one rendering now.
    static int GetVisibleLOD(engine::Handle<engine::LODGroup> group, engine::Handle<engine::Camera> camera = nullptr);
    /// -1 without a group.
    static int GetVisibleLODSceneView(engine::Handle<engine::LODGroup> group,
                                      engine::Handle<engine::Camera> camera = nullptr);
    static int GetMaxLOD(engine::Handle<engine::LODGroup> group);
    static float GetRelativeHeight(engine::Handle<engine::LODGroup> group, engine::Handle<engine::Camera> camera);
    static float GetWorldSpaceSize(engine::Handle<engine::LODGroup> group);
    /// The largest absolute component of the world scale.
    static float GetWorldSpaceScale(engine::Handle<engine::Transform> transform);
    /// The share of the screen's height that an object of that size takes at that distance.
    static float DistanceToRelativeHeight(engine::Handle<engine::Camera> camera, float distance, float size);
};

}  // namespace MorwenKit::MorwenTools
