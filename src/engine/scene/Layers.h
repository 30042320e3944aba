#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ClassBuilder.h"

namespace engine {

/// The names of the 32 layers. A layer mask is an `int` with one bit for each. Built in are "Default" 0,
/// "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4 and "UI" 5; a package names the others.
class Layers {
    BRASK_CLASS(Layers)

public:
    static constexpr int kCount = 32;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kEverything = -1;

    /// -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);

    /// Unknown names add nothing.
    static int GetMask(const std::vector<std::string>& names);
    /// Only the low five bits count, so an unknown layer gives the top bit.
    static constexpr int Bit(int layer) { return static_cast<int>(1u << (layer & (kCount - 1))); }
};

}  // namespace engine
