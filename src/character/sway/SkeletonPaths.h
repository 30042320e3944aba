#pragma once

#include <string_view>

#include "engine/scene/Transform.h"

namespace Morwen::Animation {

/// The nearest ancestor of that name. `known`, the answer of an earlier call, serves while it still is an ancestor.
inline engine::Handle<engine::Transform> FindSkeletonRoot(const engine::Transform& piece, std::string_view name,
                                                          engine::Handle<engine::Transform> known) {
    if (known && piece.IsChildOf(known)) {
        return known;
    }
    engine::Handle<engine::Transform> ancestor = piece.Parent();
    while (ancestor && ancestor->Name() != name) {
        ancestor = ancestor->Parent();
    }
    return ancestor;
}

/// `path` begins with the name of the skeleton's root.
inline engine::Handle<engine::Transform> FindBone(const engine::Transform& skeletonRoot, std::string_view path) {
    return skeletonRoot.Parent() ? skeletonRoot.Parent()->Find(path) : nullptr;
}

}  // namespace Morwen::Animation
