#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "character/baked/GPUSkinningAllBoneAnimation.h"

namespace engine {
class GameObject;
}

namespace brask::pack {

struct SkinningBakeOptions {
    /// Frames a second of each animation. A frame is also baked at each animation's end.
    int frameRate = 30;
    /// The skinned renderer's object, as a path below the model; empty for the first one.
    std::string renderer;
    /// Objects that things are attached to, as paths below the model: where they are at each frame is kept.
    std::vector<std::string> joints;
};

/// The baked form of a model's animations: the data, and the raw half floats of the texture.
struct BakedSkinning {
    // The fields of the `GPUSkinningAllBoneAnimation`.
    std::vector<GPUSkinningBoneAnimation> animations;
    int totalAnimationFrameCount = 0;
    int boneCount = 0;
    /// What was sampled, one entry for each state.
    std::vector<GPUSkinningBoneAnimationData> sampled;
    /// RGBA half floats, a column for each frame and four rows for each bone, the first row at the bottom.
    std::string textureBytes;
};

/// Plays each state of the first layer of a live model's animator from start to end, and keeps, for each frame, the
/// matrices that take the skinned renderer's vertices from the bind pose to where the pose puts them, in the space of
/// the renderer's object. A crowd member that draws the same mesh from that texture, with its renderer on an object
/// placed as the skinned one is, shows the same poses. The animator is left in its first state at its start.
BakedSkinning BakeSkinning(engine::GameObject& model, const SkinningBakeOptions& options);

/// Writes NAME_info.asset and NAME_bytes.bytes into a source folder, where the packer makes the data asset of one and
/// the text asset of the other, with the texture `NAME_bytes.bytes#texture` beside it.
void WriteBakedSkinning(const BakedSkinning& baked, std::string_view folder, std::string_view name);

/// Packs the template or model at `modelPath` below a source folder on its own, bakes a copy of it, and writes the
/// result beside it, named after `name`.
void BakeSourceModel(const std::string& sourceFolder, const std::string& modelPath, std::string_view name,
                     const SkinningBakeOptions& options);

/// The source of NAME_info.asset.
std::string BakedInfoSource(const BakedSkinning& baked);

}  // namespace brask::pack
