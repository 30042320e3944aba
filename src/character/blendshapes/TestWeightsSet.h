#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class AnimationClip;
class Renderer;
class SkinnedMeshRenderer;
}  // namespace engine

// A developer's checks of blend shapes that are applied in a shader.

struct propertyWeightInfo {
    BRASK_RECORD(propertyWeightInfo)

    std::string propertyName;
    std::optional<std::vector<float>> propertyWeights;  ///< One for each frame of a clip.
};

/// The weights of a clip's blend shapes, baked into values of a material.
class BSFrameWeights : public engine::DataAsset {
    BRASK_CLASS(BSFrameWeights, engine::DataAsset)

public:
    std::vector<propertyWeightInfo> m_testList;
};

/// Plays baked weights on the renderer beside it, in a loop as long as `bsClip`. The weights and the texture of deltas
/// are built-in resources named after the object.
class TestWeightsSet : public engine::Behaviour {
    BRASK_CLASS(TestWeightsSet, engine::Behaviour)

public:
    /// Logs what the weights hold.
    void TestWeightsIfSaved() const;

    engine::Handle<BSFrameWeights> bSFrameWeights;
    engine::Handle<engine::Texture> bSDeltaVerticesTex;
    engine::Handle<engine::AnimationClip> bsClip;
    int vertexCount = 0;
    int resolution = 0;  ///< The texture's width.
    int steps = 0;       ///< The rows of it that are in use.
    bool bReset = false;
    bool bStop = false;  ///< Shows no weights, while the time goes on.
    int frameSum = 0;
    double updateTime = 0;
    double actionTime = 0;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowDeltas();
    /// Without a frame, all are 0.
    void ShowWeights(std::optional<int> frame);

    engine::Handle<engine::SkinnedMeshRenderer> smr;
    engine::MaterialPropertyBlock m_block;
};

/// Switches the shader's blend shapes on or off for a group of renderers: by default all active ones below it.
class TestDeltasSet : public engine::Behaviour {
    BRASK_CLASS(TestDeltasSet, engine::Behaviour)

public:
    static inline const engine::ShaderName SHOW_MOTION = "_ShowMotion";

    void OnDispose() { m_block = {}; }

    int showMotion = 1;
    std::vector<engine::Handle<engine::Renderer>> mRenderGroup;

protected:
    void Start() override;

private:
    engine::MaterialPropertyBlock m_block;
};
