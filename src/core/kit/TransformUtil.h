#pragma once

#include <deque>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Morwen::Utils {

/// Component look-ups that tools and the relic game share. Each takes an object, or a component for its object, and
/// gives nothing for a missing one.
class TransformUtil {
public:
    /// The object's first component of that class, added when it has none.
    template <class T>
    static engine::Handle<T> GetOrAddComponent(engine::Handle<engine::GameObject> object) {
        return object ? object->GetOrAddComponent<T>() : engine::Handle<T>();
    }
    template <class T>
    static engine::Handle<T> GetOrAddComponent(engine::Handle<engine::Component> component) {
        return component ? GetOrAddComponent<T>(component->GetGameObject()) : engine::Handle<T>();
    }

    /// The first component of that class of each object, breadth first over the object and all below it, active
    /// or not.
    template <class T>
    static std::vector<engine::Handle<T>> RecvGetComponents(engine::Handle<engine::GameObject> object) {
        std::vector<engine::Handle<T>> found;
        if (!object) {
            return found;
        }
        std::deque<engine::Transform*> queue = {object->GetTransform()};
        while (!queue.empty()) {
            const engine::Transform* transform = queue.front();
            queue.pop_front();
            if (const engine::Handle<T> component = transform->GetComponent<T>()) {
                found.push_back(component);
            }
            for (engine::Transform* child : transform->Children()) {
                queue.push_back(child);
            }
        }
        return found;
    }
    template <class T>
    static std::vector<engine::Handle<T>> RecvGetComponents(engine::Handle<engine::Component> component) {
        return component ? RecvGetComponents<T>(component->GetGameObject()) : std::vector<engine::Handle<T>>();
    }
};

}  // namespace Morwen::Utils
