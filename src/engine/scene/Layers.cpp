/*
 * Maps layer numbers to names and back through one shared table whose index is the layer number,
 * so a rename through `SetLayerName` shows in later lookups and masks.
 */
#include "engine/scene/Layers.h"

#include <algorithm>
#include <array>

#include "engine/base/Error.h"

namespace engine {
namespace {

std::array<std::string, Layers::kCount> s_names = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

bool IsLayer(int layer) {
    return layer >= 0 && layer < Layers::kCount;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Slots without a name hold an empty string, so an empty name is turned away rather than
    // matched to the first of them. Of duplicates, the lowest layer wins.
    const auto found = std::ranges::find(s_names, name);
    return name.empty() || found == s_names.end() ? -1 : static_cast<int>(found - s_names.begin());
}

std::string Layers::LayerToName(int layer) {
    return IsLayer(layer) ? s_names[layer] : "";
}

void Layers::SetLayerName(int layer, std::string name) {
    if (!IsLayer(layer)) {
        throw Error("There is no layer {} to name \"{}\": layers run from 0 to 31.", layer, name);
    }
    s_names[layer] = std::move(name);
}

int Layers::GetMask(const std::vector<std::string>& names) {
    int mask = 0;
    for (const std::string& name : names) {
        if (const int layer = NameToLayer(name); layer >= 0) {
            // {"Water", "UI"} gives 16 | 32 = 48.
            mask |= Bit(layer);
        }
    }
    return mask;
}

void Layers::Describe(ClassBuilder<Layers>& type) {
    type.Method("NameToLayer", &NameToLayer, Scripted)
        .Method("LayerToName", &LayerToName, Scripted)
        .Method("GetMask", &GetMask, Scripted);
}

}  // namespace engine
