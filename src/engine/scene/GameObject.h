#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/PoolAllocator.h"
#include "engine/scene/Destroy.h"

namespace engine {

class Component;
class Scene;
class Transform;

enum class MessageOptions { RequireReceiver, DontRequireReceiver };

/// What a search for `T` gives: a handle to a component, or a pointer to an interface, good for the rest of the frame.
template <class T>
using Found = std::conditional_t<std::is_base_of_v<Object, T>, Handle<T>, T*>;

/// A node of a scene: a name, a transform and a list of components. One that is in no scene is a template, or is still
/// being put together: nothing on it wakes.
///
/// Searches go depth first, self first, and take a class or an interface. They skip other objects that are inactive,
/// unless asked; on a template they go by each object's own flag.
class GameObject final : public Object {
    BRASK_CLASS(GameObject, Object)

public:
    /// Makes an active root in the active scene.
    static Handle<GameObject> Create(std::string name = "New Game Object");
    /// Makes one in no scene. It joins one through `SceneManager::MoveToScene`, or by getting a parent that is in one.
    static Handle<GameObject> CreateDetached(std::string name);

    /// An active object by name or by path ("Hud/Map"; a leading "/" starts at a root).
    static Handle<GameObject> Find(std::string_view path);
    static Handle<GameObject> FindWithTag(std::string_view tag);
    static std::vector<Handle<GameObject>> FindGameObjectsWithTag(std::string_view tag);

    /// Never null.
    Transform* GetTransform() const { return m_transform; }
    /// Null for a template.
    std::shared_ptr<Scene> GetScene() const;
    bool IsInScene() const { return m_scene != nullptr; }

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Components wake, are enabled and are disabled inside this call.
    void SetActive(bool active);

    int Layer() const { return m_layer; }
    void SetLayer(int layer);
    const std::string& Tag() const { return *m_tag; }
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return *m_tag == tag; }

    /// The component wakes inside this call when the object is active. Adding a kind of `Transform` replaces the plain
    /// one: handles follow, plain pointers to the old one do not.
    Handle<Component> AddComponent(const Class& description);
    template <class T>
    Handle<T> AddComponent() {
        return Handle<T>(AddComponent(ClassOf<T>()).Id());
    }
    template <class T>
    Handle<T> GetOrAddComponent() {
        const Handle<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    /// The transform first. The view ends when a component is added or destroyed, so call no callback while walking it.
    std::span<Component* const> Components() const { return m_components; }

    template <class T>
    Found<T> GetComponent() const {
        return First<T>(Reach::Self, true);
    }
    template <class T>
    Found<T> GetComponentInChildren(bool includeInactive = false) const {
        return First<T>(Reach::Children, includeInactive);
    }
    template <class T>
    Found<T> GetComponentInParent(bool includeInactive = false) const {
        return First<T>(Reach::Parents, includeInactive);
    }
    template <class T>
    std::vector<Found<T>> GetComponents() const {
        return All<T>(Reach::Self, true);
    }
    template <class T>
    std::vector<Found<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return All<T>(Reach::Children, includeInactive);
    }
    template <class T>
    std::vector<Found<T>> GetComponentsInParent(bool includeInactive = false) const {
        return All<T>(Reach::Parents, includeInactive);
    }

    enum class Reach { Self, Children, Parents };

    /// The same searches for a class known only at run time.
    Handle<Component> FindComponent(const Class& description, Reach reach = Reach::Self,
                                    bool includeInactive = false) const;
    std::vector<Handle<Component>> FindComponents(const Class& description, Reach reach = Reach::Self,
                                                  bool includeInactive = false) const;

    /// Calls the described method of that name on each component of this active object, enabled or not. A method
    /// without parameters drops the argument. Errors are logged.
    void SendMessage(std::string_view method, const Value& argument = {},
                     MessageOptions options = MessageOptions::RequireReceiver);
    void SendMessageUpwards(std::string_view method, const Value& argument = {},
                            MessageOptions options = MessageOptions::RequireReceiver);
    void BroadcastMessage(std::string_view method, const Value& argument = {},
                          MessageOptions options = MessageOptions::RequireReceiver);

private:
    friend class Component;
    friend class Copier;
    friend class Hierarchy;
    friend class Transform;

    /// Returns true to end the search.
    using Visitor = bool (*)(void* context, Object& component);

    GameObject();
    void Dismantle() override;

    bool Search(Reach reach, bool includeInactive, void* context, Visitor visitor) const;
    void Deliver(Reach reach, std::string_view method, const Value& argument, MessageOptions options);

    template <class T>
    T* First(Reach reach, bool includeInactive) const {
        T* found = nullptr;
        Search(reach, includeInactive, &found, [](void* context, Object& component) {
            return (detail::At<T*>(context) = component.As<T>()) != nullptr;
        });
        return found;
    }

    template <class T>
    std::vector<Found<T>> All(Reach reach, bool includeInactive) const {
        std::vector<Found<T>> found;
        Search(reach, includeInactive, &found, [](void* context, Object& component) {
            if (T* match = component.As<T>()) {
                detail::At<std::vector<Found<T>>>(context).push_back(match);
            }
            return false;
        });
        return found;
    }

    // These pointers are ownership links, which the hierarchy keeps true.
    std::vector<Component*, PoolAllocator<Component*>> m_components;
    Transform* m_transform = nullptr;
    Scene* m_scene = nullptr;
    const std::string* m_tag;
    int m_layer = 0;
    /// The hierarchy callbacks that the classes of its components override, as bits of a class's traits, and those
    /// that its own and its descendants' override: an object is passed over without a look at its components, and a
    /// tree without a look below its root, where the bit is clear. Never cleared, so they may say too much.
    uint32_t m_hierarchyListeners = 0;
    uint32_t m_treeListeners = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
};

/// Components of a class on the active objects of all loaded scenes, in the order of creation.
std::vector<Handle<Component>> FindObjectsOfType(const Class& description);

template <class T>
std::vector<Handle<T>> FindObjectsOfType() {
    std::vector<Handle<T>> found;
    for (const Handle<Component> component : FindObjectsOfType(ClassOf<T>())) {
        found.emplace_back(component.Id());
    }
    return found;
}

template <class T>
Handle<T> FindObjectOfType() {
    const std::vector<Handle<Component>> found = FindObjectsOfType(ClassOf<T>());
    return found.empty() ? Handle<T>() : Handle<T>(found.front().Id());
}

}  // namespace engine
