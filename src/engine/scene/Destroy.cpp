/*
 * Destruction is queued: a request stores an object and a due time, and DestroyDueObjects, which
 * the frame loop runs in its Destruction phase, destroys those whose time has come. Keeping an
 * object across loads means moving its root to the kept scene.
 */
#include "engine/scene/Destroy.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/internal/DestroyQueue.h"

namespace engine {
namespace {

struct Doomed {
    Handle<Object> object;
    double due;
};

std::vector<Doomed>& DoomedObjects() {
    static auto& doomed = *new std::vector<Doomed>;
    return doomed;
}

}  // namespace

void Destroy(Object* object, float delay) {
    if (object && object->IsAlive()) {
        // A delay that is 0, negative or NaN stores 0, which the next sweep takes; at time 10 a
        // delay of 2 stores 12 less the tolerance.
        DoomedObjects().push_back({object, delay > 0 ? Time::PreciseNow() + delay - Time::kTolerance : 0});
    }
}

void DestroyDueObjects() {
    std::vector<Doomed>& doomed = DoomedObjects();
    // Walks by index and rereads the size, since destroying an object may queue another and move
    // the vector's storage.
    for (size_t index = 0; index < doomed.size(); ++index) {
        if (doomed[index].due <= Time::PreciseNow()) {
            DestroyImmediate(std::exchange(doomed[index].object, nullptr));
        }
    }
    std::erase_if(doomed, [](const Doomed& each) { return !each.object; });
}

void DontDestroyOnLoad(Object* object) {
    if (!object) {
        return;
    }
    const Component* component = object->As<Component>();
    GameObject* root = component ? component->GetGameObject() : object->As<GameObject>();
    if (!root || !root->IsInScene() || root->GetScene().get() == &SceneManager::KeptScene()) {
        return;
    }
    if (root->GetTransform()->Parent()) {
        Log::Warning("Only a root can be kept across scene loads, and \"" + root->Name() + "\" has a parent.");
        return;
    }
    SceneManager::MoveToScene(*root, SceneManager::KeptScene());
}

}  // namespace engine
