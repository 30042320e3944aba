#pragma once

#include <string>
#include <vector>

namespace engine {

/// Keys of one property of one node, in the engine's handedness.
struct ModelChannel {
    enum class Target { Translation, Rotation, Scale, Weights };
    enum class Interpolation { Step, Linear, CubicSpline };

    std::string path;  ///< Of the node's object, below the template's root.
    Target target = Target::Translation;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<std::string> blendShapes;  ///< For `Weights`: the shape of each component.
    int components = 0;                    ///< 3, 4, or the number of blend shapes.
    std::vector<float> times;              ///< Ascending, and never empty.
    /// `components` for each key; with `CubicSpline` three times as many: in-tangent, value, out-tangent.
    /// Weights run from 0 to 100, as a renderer's do.
    std::vector<float> values;
};

struct ModelAnimation {
    std::string name;    ///< Unique among the file's sub-assets.
    std::string extras;  ///< JSON text, or empty.
    std::vector<ModelChannel> channels;
};

/// What the importer of ".gltf" and ".glb" leaves in `Import::Shared` for the importers that follow it. They find the
/// template's root object in `Import::Main().fields`.
struct ImportedModel {
    std::vector<ModelAnimation> animations;
};

}  // namespace engine
