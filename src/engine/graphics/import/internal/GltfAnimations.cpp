/*
 * Reads glTF animations into channels that hold keys in the engine's handedness and weight range.
 * For each channel the property table supplies the target, the element size and a factor per
 * component; the sampler then supplies times and values, which are checked against each other.
 * Channels for nodes without a path are dropped, but their animation stays.
 */
#include "engine/graphics/import/internal/GltfAnimations.h"

#include "engine/graphics/import/internal/GltfMeshes.h"

namespace engine {
namespace {

using Target = ModelChannel::Target;
using Interpolation = ModelChannel::Interpolation;

struct AnimatedProperty {
    std::string_view name;
    Target target;
    int components;    ///< Of the accessor's elements.
    Vector4 toEngine;  ///< A factor for each component.
};

// The x axis is flipped, which negates x of a position and y and z of a rotation; scale is
// unaffected. The factors must agree with the pose the model importer writes, or a node would jump
// when its clip starts. Weights are scaled, so 0.25 becomes 25.
constexpr AnimatedProperty kProperties[] = {{"translation", Target::Translation, 3, {-1, 1, 1, 0}},
                                            {"rotation", Target::Rotation, 4, {1, -1, -1, 1}},
                                            {"scale", Target::Scale, 3, {1, 1, 1, 0}},
                                            {"weights", Target::Weights, 1, {kFullBlendWeight, 0, 0, 0}}};

Interpolation InterpolationOf(const tinygltf::AnimationSampler& sampler) {
    if (sampler.interpolation == "STEP") {
        return Interpolation::Step;
    }
    // Anything unrecognized, an empty string included, counts as linear.
    return sampler.interpolation == "CUBICSPLINE" ? Interpolation::CubicSpline : Interpolation::Linear;
}

void ReadKeys(const GltfFile& file, const tinygltf::AnimationSampler& sampler, const AnimatedProperty& property,
              ModelChannel& channel) {
    channel.interpolation = InterpolationOf(sampler);
    channel.times = file.Read<float>(sampler.input);
    for (const double value : file.ReadNumbers(sampler.output, property.components)) {
        // The number of values so far tells the component. Tangents are whole elements too, so
        // they get the same factors as values.
        const int component = static_cast<int>(channel.values.size() % property.components);
        channel.values.push_back(static_cast<float>(value) * property.toEngine[component]);
    }
    // Two blend shapes with cubic splines need 2 * 3 = 6 numbers per key, so 5 keys need 30.
    const size_t perKey = channel.components * (channel.interpolation == Interpolation::CubicSpline ? 3 : 1);
    if (channel.values.empty() || channel.values.size() != channel.times.size() * perKey ||
        !std::ranges::is_sorted(channel.times)) {
        throw Error("The {} of \"{}\" needs keys at rising times, with {} number(s) each.", property.name, channel.path,
                    perKey);
    }
}

ModelChannel ReadChannel(const GltfFile& file, const tinygltf::Animation& animation,
                         const tinygltf::AnimationChannel& source, const std::string& path) {
    const auto property = std::ranges::find(kProperties, source.target_path, &AnimatedProperty::name);
    if (property == std::end(kProperties)) {
        throw Error("The \"{}\" of a node cannot be animated.", source.target_path);
    }
    ModelChannel channel = {.path = path, .target = property->target, .components = property->components};
    // The accessor holds single numbers, so the table says 1; the real count per key is the number
    // of shapes.
    if (channel.target == Target::Weights) {
        const tinygltf::Model& model = file.Model();
        channel.blendShapes = BlendShapeNames(GltfItem(model.meshes, model.nodes[source.target_node].mesh, "mesh"));
        channel.components = static_cast<int>(channel.blendShapes.size());
    }
    ReadKeys(file, GltfItem(animation.samplers, source.sampler, "animation sampler"), *property, channel);
    return channel;
}

}  // namespace

std::vector<ModelAnimation> ReadGltfAnimations(GltfFile& file, const std::vector<std::string>& nodePaths) {
    std::vector<ModelAnimation> animations;
    for (const tinygltf::Animation& source : file.Model().animations) {
        // One animation is added per source, so the size is also the source's index.
        ModelAnimation animation = {file.ClaimAssetName(source.name, "Animation", static_cast<int>(animations.size())),
                                    source.extras_json_string};
        for (const tinygltf::AnimationChannel& channel : source.channels) {
            if (channel.target_node >= 0 && !GltfItem(nodePaths, channel.target_node, "node").empty()) {
                animation.channels.push_back(ReadChannel(file, source, channel, nodePaths[channel.target_node]));
            }
        }
        animations.push_back(std::move(animation));
    }
    return animations;
}

}  // namespace engine
