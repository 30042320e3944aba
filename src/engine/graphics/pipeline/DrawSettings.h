#pragma once

#include "engine/graphics/RenderState.h"
#include "engine/graphics/ShaderName.h"
#include "engine/object/Handle.h"

#include <span>

namespace engine {

class Material;

/// A bit set. The criteria count in this order; what they leave equal is drawn in the order it was collected.
enum class SortFlags {
    None = 0,
    SortingLayer = 1,  ///< With the sorting order.
    RenderQueue = 2,
    BackToFront = 4,  ///< Leaves no room for the next two.
    QuantizedFrontToBack = 8,
    OptimizeStateChanges = 16,
    CommonOpaque = 59,
    CommonTransparent = 23,
};

/// A bit set: what shaders are told about each object (shaders/engine/Object.glsl).
enum class PerObjectData { None = 0, ReflectionProbes = 2, Lightmaps = 8, LightIndices = 64, ShadowMask = 1024 };

constexpr bool HasFlag(SortFlags flags, SortFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

constexpr bool HasFlag(PerObjectData flags, PerObjectData flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

constexpr PerObjectData operator|(PerObjectData a, PerObjectData b) {
    return static_cast<PerObjectData>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr PerObjectData Without(PerObjectData flags, PerObjectData flag) {
    return static_cast<PerObjectData>(static_cast<int>(flags) & ~static_cast<int>(flag));
}

/// How to draw.
struct DrawSettings {
    /// For each tag in turn, every pass that has it is drawn. The caller keeps the list.
    std::span<const ShaderName> passTags;
    SortFlags sorting = SortFlags::None;
    PerObjectData perObjectData = PerObjectData::None;
    /// Neighbours with the same mesh and material become one instanced draw, if the material allows it...
    bool instancing = false;
    /// ...or if the mesh is small.
    bool dynamicBatching = false;
    /// Drawn once in place of each material that has a matching pass.
    Handle<Material> overrideMaterial;
    int overridePass = 0;
    StateOverride state;
};

/// What to draw. The range includes both ends.
struct FilterSettings {
    int minQueue = 0;
    int maxQueue = RenderQueue::kLast;
    int layerMask = -1;

    static constexpr FilterSettings Opaque(int layerMask = -1) { return {0, RenderQueue::kGeometryLast, layerMask}; }
    static constexpr FilterSettings Transparent(int layerMask = -1) {
        return {RenderQueue::kGeometryLast + 1, RenderQueue::kLast, layerMask};
    }
};

}  // namespace engine
