#pragma once

#include "engine/graphics/mesh/MeshData.h"
#include "engine/scene/Transform.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace engine {

/// A box around the culling box of a skinned mesh, or of a mesh that a model carries, that needs no bone's place in the
/// world. Only the bones' lowest common ancestor is placed; each bone is taken to lie as far from it as the lengths and
/// scales of the links between them allow, whichever way they are turned. It reads the links' local values and no
/// world matrix below the ancestor, so that a moving character whose box no view touches leaves its bones unworked.
class SkinReach {
public:
    /// Over the bones whose boxes `reach` has, as `MeasureBoneReach` gives them for the mesh. It measures nothing when
    /// one of those bones is missing, or when they have no common ancestor.
    void Build(std::span<const Handle<Transform>> bones, const MeshData& mesh,
               std::span<const std::optional<Bounds>> reach);
    /// Over one box in the space of `transform`, from the root of its hierarchy: for a part that a model carries.
    void BuildAround(Transform& transform, const Bounds& box);
    /// Whether every link still lives under the parent it had when built, so that the box still holds.
    bool IsIntact() const;
    /// Holds the boxes of the bones that `Build` was given, placed by their matrices and bind poses, and so the box
    /// around them all. None when a link has gone, or the numbers are not finite.
    std::optional<Bounds> Measure() const;

private:
    struct Link {
        Handle<Transform> transform;
        int parent = -1;   ///< Among the links, which come parent first; the first is the ancestor.
        float reach = -1;  ///< How far from the bone its box reaches, in the bone's space; negative when it has none.
    };
    struct Span {
        float length = 0;  ///< The most that the link can lie from the ancestor, in the ancestor's space.
        float scale = 1;   ///< The most that the link's space stretches a length, measured in the ancestor's space.
    };

    void Chain(Transform& ancestor, std::span<const std::pair<Transform*, float>> moving);

    std::vector<Link> m_links;
    mutable std::vector<Span> m_spans;
};

}  // namespace engine
