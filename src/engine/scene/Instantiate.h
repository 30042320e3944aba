#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Object.h"

namespace engine {

class Transform;

namespace detail {

struct Placement {
    Handle<Transform> parent;
    bool keepWorldPose = false;
    const Vector3* position = nullptr;
    const Quaternion* rotation = nullptr;
};

ObjectId Instantiate(Handle<Object> original, const Placement& placement);
ObjectId CopyOf(ObjectId original);

}  // namespace detail

/// Copies an asset, a scene object with all below it, or a component's scene object, and gives the counterpart of
/// `original` (a handle or a pointer). Saved members are copied, and references into the original lead into the copy.
/// The name gains "(Clone)". The copy wakes inside this call. Throws when `original` is null or dead.
template <class Original, class T = std::remove_cvref_t<decltype(*std::declval<Original>())>>
Handle<T> Instantiate(Original original, Handle<Transform> parent = {}, bool keepWorldPose = false) {
    return Handle<T>(detail::Instantiate(Handle<T>(original), {parent, keepWorldPose}));
}

/// Inside `OnCopied`: the copy of an object copied along with the one being copied; any other object is itself.
template <class T>
Handle<T> CopyOf(Handle<T> original) {
    return Handle<T>(detail::CopyOf(original.Id()));
}

/// The same, placed in the world before it wakes.
template <class Original, class T = std::remove_cvref_t<decltype(*std::declval<Original>())>>
Handle<T> Instantiate(Original original, const Vector3& position, const Quaternion& rotation,
                      Handle<Transform> parent = {}) {
    return Handle<T>(detail::Instantiate(Handle<T>(original), {parent, false, &position, &rotation}));
}

}  // namespace engine
