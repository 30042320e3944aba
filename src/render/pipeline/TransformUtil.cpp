/*
 * Walks the active scene's hierarchy level by level from its roots and returns the first transform
 * with the wanted name.
 */
#include "render/pipeline/TransformUtil.h"

#include "engine/scene/SceneManager.h"

#include <vector>

using namespace engine;

namespace Halvar::SRP {

Handle<Transform> TransformUtil::RecvFindActiveTransform(std::string_view name) {
    std::vector<Transform*> queue;
    for (const GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects()) {
        queue.push_back(root->GetTransform());
    }
    // Goes by index because the loop appends to the vector, which may reallocate and invalidate
    // iterators.
    for (size_t next = 0; next < queue.size(); ++next) {
        Transform* transform = queue[next];
        // Skipping here also leaves the children unqueued, so nothing below an inactive object is
        // found.
        if (!transform->GetGameObject()->ActiveSelf()) {
            continue;
        }
        if (transform->Name() == name) {
            return transform;
        }
        queue.insert(queue.end(), transform->Children().begin(), transform->Children().end());
    }
    return nullptr;
}

}  // namespace Halvar::SRP
