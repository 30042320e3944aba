/*
 * Changes the tree of scene objects, keeping parents, child lists, scenes and activity flags in
 * step, and tells components about it. A change first brings links and flags into their final
 * state, then runs callbacks. Callbacks may change the tree again, so they run over snapshots, and
 * handles are looked up anew afterwards. `Link` and `Unlink` do the bare linking, `MarkActivity`
 * and `Reconcile` the switching on and off, and `Notify` the telling. Listener bits gathered up
 * the tree let `Notify` pass over subtrees without listeners.
 */
#include "engine/scene/internal/Hierarchy.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

/// An object's components without a plain transform, which has no life cycle of its own.
[[gnu::always_inline]] inline std::span<Component* const> WithCallbacks(const GameObject& object) {
    // Relies on the transform being the first component. A class derived from `Transform` is not
    // skipped.
    return object.Components().subspan(&object.GetTransform()->GetClass() == &ClassOf<Transform>() ? 1 : 0);
}

}  // namespace

Component& Hierarchy::Attach(GameObject& object, const Class& description) {
    Component& component = *Handle<Component>(CreateObject(description).Id());
    component.m_gameObject = &object;
    object.m_hierarchyListeners |= description.GetFacts().traits & kCallbackTraits;
    // Runs before the component is listed, and also covers an object that has no transform yet.
    MarkTreeListeners(object, object.m_hierarchyListeners);
    Transform* transform = description.IsA(ClassOf<Transform>()) ? static_cast<Transform*>(&component) : nullptr;
    // An object has one transform: a further one takes the place of the former and is not added
    // beside it.
    if (transform && object.m_transform) {
        ReplaceTransform(object, *transform);
        return component;
    }
    object.m_components.push_back(&component);
    if (transform) {
        object.m_transform = transform;
    }
    return component;
}

void Hierarchy::AttachTransform(GameObject& object) {
    // Every object gets one, so it is made without going round the class's description.
    const Class& description = ClassOf<Transform>();
    auto& transform = static_cast<Transform&>(*detail::Adopt(new Transform(), description));
    transform.m_gameObject = &object;
    object.m_hierarchyListeners |= description.GetFacts().traits & kCallbackTraits;
    // The new object has no parent to pass the bits on to, so no walk is needed.
    object.m_treeListeners |= object.m_hierarchyListeners;
    object.m_components.push_back(&transform);
    object.m_transform = &transform;
}

void Hierarchy::ReplaceTransform(GameObject& object, Transform& replacement) {
    Transform& former = *object.m_transform;
    // The replacement starts out stale, and a stale transform must have stale descendants. This
    // marks them, and tells the listeners, while the former transform still has both.
    former.Invalidate();
    if (SiblingList* siblings = SiblingsOf(former)) {
        // Replacing in the same slot keeps the sibling index.
        siblings->Replace(former, replacement);
    }
    replacement.m_localPosition = former.m_localPosition;
    replacement.m_localRotation = former.m_localRotation;
    replacement.m_localScale = former.m_localScale;
    replacement.m_parent = former.m_parent;
    ++Transform::s_hierarchyVersion;
    replacement.m_listeners = std::exchange(former.m_listeners, nullptr);
    // Leaves the former transform without children, so that they belong to one parent.
    replacement.m_children = std::exchange(former.m_children, {});
    for (Transform* child : replacement.m_children) {
        child->m_parent = &replacement;
    }
    object.m_components.front() = object.m_transform = &replacement;
    replacement.TakeIdentityOf(former);
    // Comes last, when the local values, links and identity are in place for an override to work
    // from.
    replacement.OnReparented(true);
}

// Finds the list from the parent, or for a root from its scene, so it answers rightly only while
// those fields match the list the transform is in. It gives null for an object with neither.
SiblingList* Hierarchy::SiblingsOf(const Transform& transform) {
    if (transform.m_parent) {
        return &transform.m_parent->m_children;
    }
    Scene* scene = transform.m_gameObject->m_scene;
    return scene ? &scene->m_roots : nullptr;
}

// True when the transform and all its ancestors leave a pose unchanged. Null stands for the world
// itself, and is plain.
bool Hierarchy::IsPlainFrame(const Transform* transform) {
    for (; transform; transform = transform->m_parent) {
        if (!transform->m_localPosition.Equals(Vector3::Zero()) ||
            !transform->m_localRotation.Equals(Quaternion::Identity()) ||
            !transform->m_localScale.Equals(Vector3::One())) {
            return false;
        }
    }
    return true;
}

// Stops at the first object that has all the bits, because its ancestors then have them as well.
// Nothing here clears a bit when a component or child leaves, so a set bit means that there may be
// a listener, and a clear one that there is none.
void Hierarchy::MarkTreeListeners(GameObject& object, uint32_t listeners) {
    for (GameObject* each = &object; each && (each->m_treeListeners | listeners) != each->m_treeListeners;) {
        each->m_treeListeners |= listeners;
        const Transform* parent = each->m_transform ? each->m_transform->m_parent : nullptr;
        each = parent ? parent->m_gameObject : nullptr;
    }
}

// Expects a transform that is in no sibling list. `scene` counts for a root only.
void Hierarchy::Link(Transform& transform, Transform* parent, Scene* scene) {
    transform.m_parent = parent;
    ++Transform::s_hierarchyVersion;
    if (parent) {
        MarkTreeListeners(*parent->m_gameObject, transform.m_gameObject->m_treeListeners);
    }
    // Must come before `SiblingsOf`, which finds a root's list through its scene.
    SetScene(*transform.m_gameObject, parent ? parent->m_gameObject->m_scene : scene);
    if (SiblingList* siblings = SiblingsOf(transform)) {
        siblings->PushBack(transform);
    }
    // The world place depends on the new parent, even with the local values unchanged.
    transform.Invalidate();
}

// Erases first, while `m_parent` still leads to the right list. It leaves the scene and the cached
// matrix alone: the callers go on to link the transform or retire it.
void Hierarchy::Unlink(Transform& transform) {
    if (SiblingList* siblings = SiblingsOf(transform)) {
        siblings->Erase(transform);
    }
    transform.m_parent = nullptr;
    ++Transform::s_hierarchyVersion;
}

void Hierarchy::SetScene(GameObject& object, Scene* scene) {
    // A subtree shares one scene, so where the scene is already right, nothing below needs a
    // change.
    if (std::exchange(object.m_scene, scene) != scene) {
        for (Transform* child : object.m_transform->m_children) {
            SetScene(*child->m_gameObject, scene);
        }
    }
}

int Hierarchy::IndexOf(const Transform& transform) {
    const SiblingList* siblings = SiblingsOf(transform);
    return siblings ? siblings->IndexOf(transform) : 0;
}

// Bare linking: the local pose stays, no activity is worked out and nobody is told.
void Hierarchy::Append(Transform& parent, Transform& child) {
    Link(child, &parent, nullptr);
}

void Hierarchy::Move(GameObject& object, Transform* parent, Scene* scene, bool keepWorldPose) {
    // The callbacks below may destroy the parent. The handle can tell afterwards, where the bare
    // pointer would dangle.
    const Handle<Transform> newParent = parent;
    const bool changesParent = parent != object.m_transform->m_parent;
    if (changesParent) {
        Notify(object, true, Component::kBeforeParentChanged);
    }
    if (object.IsBeingDestroyed()) {
        return;
    }
    parent = newParent;
    Transform& transform = *object.m_transform;
    // `IsSet` tells a parent that has gone from a wish for no parent, which is null as well but
    // allowed.
    if (newParent.IsSet() && (!parent || parent->m_gameObject->IsBeingDestroyed())) {
        throw Error("\"{}\" cannot get a parent that is being destroyed.", object.Name());
    }
    // Checked after the callbacks, which may have rearranged the tree. `IsChildOf` is true for the
    // transform itself, so it cannot become its own parent either.
    if (parent && parent->IsChildOf(&transform)) {
        throw Error("\"{}\" cannot become a child of \"{}\", which lies below it.", object.Name(), parent->Name());
    }

    const Handle<Transform> formerParent = transform.m_parent;
    // Between parents that neither move, turn nor scale what lies below them, as a pool's box and the roots of a
    // scene, the local values already are the world's.
    const bool fits = changesParent && keepWorldPose && !(IsPlainFrame(formerParent) && IsPlainFrame(parent));
    // Read before `Unlink`, while the former ancestors still count.
    const Vector3 position = fits ? transform.Position() : Vector3();
    const Quaternion rotation = fits ? transform.Rotation() : Quaternion();
    const Vector3 scale = fits ? transform.LossyScale() : Vector3();
    Unlink(transform);
    Link(transform, parent, scene);
    if (fits) {
        transform.FitToWorld(position, rotation, scale);
    }

    // The flags must be true before anyone is told. Those that only now begin to run learn enough from `OnEnable`.
    Snapshot<Component> affected;
    MarkActivity(object, affected);
    if (changesParent) {
        // A transform that derives its position settles first, so that components see the final
        // place.
        transform.OnReparented(keepWorldPose);
        Notify(object, true, Component::kParentChanged);
    }
    Reconcile(affected);
    if (changesParent) {
        // Both go through handles, as the callbacks before may have destroyed either parent. Null
        // is passed over.
        NotifyChildrenChanged(formerParent);
        NotifyChildrenChanged(newParent);
    }
}

// The index is the place after the move. In A B C D, moving A to 2 erases it and inserts it into B
// C D, which gives B C A D. With four siblings, 9 and -1 both mean 3.
void Hierarchy::Reorder(Transform& transform, int index) {
    SiblingList* siblings = transform.IsAlive() ? SiblingsOf(transform) : nullptr;
    if (!siblings) {
        return;
    }
    const int last = static_cast<int>(siblings->size()) - 1;
    const int from = IndexOf(transform);
    const int to = index < 0 ? last : std::min(index, last);
    if (from != to) {
        siblings->Erase(transform);
        siblings->Insert(to, transform);
        // For a root there is no parent, and nobody is told.
        NotifyChildrenChanged(transform.m_parent);
    }
}

// Links and marks all the roots before it reconciles any, so that callbacks find the whole scene
// in place and execution order holds across roots. Null handles are skipped.
void Hierarchy::Populate(Scene& scene, std::span<const Handle<GameObject>> roots) {
    Snapshot<Component> affected;
    for (GameObject* root : roots) {
        if (root) {
            Unlink(*root->m_transform);
            Link(*root->m_transform, nullptr, &scene);
            MarkActivity(*root, affected);
        }
    }
    Reconcile(affected);
}

void Hierarchy::UpdateActivity(GameObject& object) {
    Snapshot<Component> affected;
    MarkActivity(object, affected);
    Reconcile(affected);
}

// Works out the flags and calls nobody. An object is active when its parent is, or for a root when
// it has a scene, and when it is itself switched on and not being destroyed.
void Hierarchy::MarkActivity(GameObject& object, Snapshot<Component>& affected) {
    const Transform* parent = object.m_transform->m_parent;
    const bool hasActiveGround = parent ? parent->m_gameObject->m_activeInHierarchy : object.m_scene != nullptr;
    const bool active = hasActiveGround && object.m_activeSelf && !object.IsBeingDestroyed();
    // An unchanged flag changes nothing for the children. An object switched on below an inactive
    // parent ends here.
    if (std::exchange(object.m_activeInHierarchy, active) == active) {
        return;
    }
    for (Component* component : WithCallbacks(object)) {
        affected.Add(component);
    }
    for (Transform* child : object.m_transform->m_children) {
        MarkActivity(*child->m_gameObject, affected);
    }
}

void Hierarchy::Reconcile(Snapshot<Component>& affected) {
    const auto order = [](const Component* component) { return component->GetClass().ExecutionOrder(); };
    if (!std::ranges::is_sorted(affected.Items(), {}, order)) {
        // Stable, so that among equal execution orders a parent's components stay ahead of its
        // children's.
        std::ranges::stable_sort(affected.Items(), {}, order);
    }
    affected.ForEach([](Component& component) {
        component.Reconcile();
        // Read anew for each component, since a callback earlier in the loop may have switched the
        // object again.
        if (!component.m_gameObject->m_activeInHierarchy) {
            component.Deactivate();
        }
    });
}

void Hierarchy::CollectListeners(GameObject& object, bool withDescendants, Callback callback,
                                 Snapshot<Component>& listeners) {
    // Below an inactive object nothing is active, so the whole subtree can be left out.
    if (!object.m_activeInHierarchy || (object.m_treeListeners >> callback & 1) == 0) {
        return;
    }
    if ((object.m_hierarchyListeners >> callback & 1) != 0) {
        for (Component* component : object.m_components) {
            if (component->m_isRunning && component->Overrides(callback)) {
                listeners.Add(component);
            }
        }
    }
    if (withDescendants) {
        for (Transform* child : object.m_transform->m_children) {
            CollectListeners(*child->m_gameObject, true, callback, listeners);
        }
    }
}

Hierarchy::Call Hierarchy::CallOf(Callback callback) {
    switch (callback) {
        case Component::kBeforeParentChanged:
            return {&Component::OnBeforeTransformParentChanged, "OnBeforeTransformParentChanged"};
        case Component::kParentChanged:
            return {&Component::OnTransformParentChanged, "OnTransformParentChanged"};
        case Component::kChildrenChanged:
            return {&Component::OnTransformChildrenChanged, "OnTransformChildrenChanged"};
        case Component::kLayerChanged:
        case Component::kHierarchyEnd:
            // Leaves the switch for the shared return below, so that each path gives a value.
            break;
    }
    return {&Component::OnLayerChanged, "OnLayerChanged"};
}

void Hierarchy::Notify(GameObject& object, bool withDescendants, Callback callback) {
    Snapshot<Component> listeners;
    CollectListeners(object, withDescendants, callback, listeners);
    const auto [method, name] = CallOf(callback);
    listeners.ForEach([method, name](Component& component) {
        // Checked again, as an earlier listener may have stopped this one.
        if (component.m_isRunning) {
            component.Call(method, name);
        }
    });
}

void Hierarchy::NotifyChildrenChanged(Transform* parent) {
    if (parent) {
        Notify(*parent->m_gameObject, false, Component::kChildrenChanged);
    }
}

void Hierarchy::NotifyLayerChanged(GameObject& object) {
    Notify(object, false, Component::kLayerChanged);
}

void Hierarchy::Dismantle(GameObject& object) {
    // Refuses a second start, so a callback that destroys the same object again does no harm.
    if (!object.BeginDestruction()) {
        return;
    }
    // The object now counts as being destroyed, which makes it and its descendants inactive. They
    // are switched off before `SendDestroy` winds them down.
    UpdateActivity(object);
    SendDestroy(object);
    // A callback may have destroyed an ancestor, which finishes this one too.
    if (object.IsAlive()) {
        // Read before `Unlink` clears it. The parent is told last, when the child has left its
        // list.
        Transform* parent = object.m_transform->m_parent;
        Unlink(*object.m_transform);
        RetireTree(object);
        NotifyChildrenChanged(parent);
    }
}

// Winds down an object's own components before those of its children. For the object that
// `Dismantle` began with, `BeginDestruction` has been called already, and the result is ignored.
void Hierarchy::SendDestroy(GameObject& object) {
    object.BeginDestruction();
    Snapshot<Component>(WithCallbacks(object)).ForEach([](Component& component) { component.WindDown(); });
    if (object.m_transform->m_children.empty()) {
        return;
    }
    Snapshot<Transform>(object.m_transform->m_children.Items()).ForEach([&object](Transform& child) {
        // An earlier callback may have rescued the child.
        if (child.m_parent == object.m_transform) {
            SendDestroy(*child.m_gameObject);
        }
    });
}

// Children go before their parent, and are not unlinked one by one, as the tree goes as a whole.
// No callback is sent from here.
void Hierarchy::RetireTree(GameObject& object) {
    Transform& transform = *object.m_transform;
    for (Transform* child : transform.m_children) {
        RetireTree(*child->m_gameObject);
    }
    // Takes all the components, the plain transform included. The transform is still written to
    // below, so `Retire` must leave its memory in place.
    for (Component* component : object.m_components) {
        component->Retire();
    }
    transform.m_listeners = nullptr;
    object.m_scene = nullptr;
    object.Retire();
}

}  // namespace engine
