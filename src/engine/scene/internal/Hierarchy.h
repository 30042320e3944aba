#pragma once

#include <vector>

#include "engine/scene/Transform.h"
#include "engine/scene/internal/Snapshot.h"

namespace engine {

/// The changes that touch scene objects, their components and their scenes together. Each first brings the links and
/// flags to their new state, and only then runs callbacks, which may in turn change anything.
class Hierarchy {
public:
    /// Adds a component without its requirements, and without waking it.
    static Component& Attach(GameObject& object, const Class& description);
    /// Gives a new object, which has no components yet, its plain transform.
    static void AttachTransform(GameObject& object);

    /// Moves an object under `parent`; or, without one, to the roots of `scene`, which may be null.
    static void Move(GameObject& object, Transform* parent, Scene* scene, bool keepWorldPose);
    /// Adds a new, detached root to a detached parent. Nobody is told.
    static void Append(Transform& parent, Transform& child);
    /// Makes room for as many children in all, before they are appended.
    static void ReserveChildren(Transform& parent, size_t count) { parent.m_children.Reserve(count); }
    static void Reorder(Transform& transform, int index);
    static int IndexOf(const Transform& transform);

    /// Brings a scene's detached roots to life together, so that all can be found before the first wakes.
    static void Populate(Scene& scene, std::span<const Handle<GameObject>> roots);

    static void UpdateActivity(GameObject& object);
    static void Dismantle(GameObject& object);
    static void NotifyLayerChanged(GameObject& object);

private:
    using Callback = Component::HierarchyCallback;
    /// The bits of a class's traits that say which of the callbacks it overrides.
    static constexpr uint32_t kCallbackTraits =
        ((1u << Component::kHierarchyEnd) - 1) & ~((1u << Component::kBeforeParentChanged) - 1);
    struct Call {
        void (Component::*method)();
        const char* name;
    };

    static void ReplaceTransform(GameObject& object, Transform& replacement);
    /// Null for a detached root.
    static SiblingList* SiblingsOf(const Transform& transform);
    /// Whether the transform and its ancestors all stand at the origin, unturned and unscaled; true for none.
    static bool IsPlainFrame(const Transform* transform);
    /// Adds the listeners' bits to the tree bits of the object and of its ancestors.
    static void MarkTreeListeners(GameObject& object, uint32_t listeners);
    static void Link(Transform& transform, Transform* parent, Scene* scene);
    static void Unlink(Transform& transform);
    static void SetScene(GameObject& object, Scene* scene);

    static void MarkActivity(GameObject& object, Snapshot<Component>& affected);
    static void Reconcile(Snapshot<Component>& affected);

    static void CollectListeners(GameObject& object, bool withDescendants, Callback callback,
                                 Snapshot<Component>& listeners);
    static Call CallOf(Callback callback);
    /// Calls only running components whose class overrides the callback, so that the others cost a flag test.
    static void Notify(GameObject& object, bool withDescendants, Callback callback);
    static void NotifyChildrenChanged(Transform* parent);

    static void SendDestroy(GameObject& object);
    static void RetireTree(GameObject& object);
};

}  // namespace engine
