#pragma once

#include "engine/object/ClassBuilder.h"

namespace engine {

class GameObject;

/// Merges the meshes of the static objects under a root, by material, so that they draw in one call each. The merged
/// meshes lie on a new child of the root, which they follow when it moves; the renderers they were made from are
/// switched off, and their meshes are left as they were. A sweep of unused assets frees a merged mesh once nothing
/// shows it. Objects that are inactive or not marked static, skinned
/// meshes, and renderers with several materials are left alone. Main thread only.
class StaticBatchingUtility {
    BRASK_CLASS(StaticBatchingUtility)

public:
    /// The number of renderers merged.
    static int Combine(Handle<GameObject> staticBatchRoot);

    /// An object marked static promises never to move, and so may be merged. No object is, at first.
    static bool IsStatic(Handle<GameObject> object);
    static void SetStatic(Handle<GameObject> object, bool isStatic);
};

}  // namespace engine
