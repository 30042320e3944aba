#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class ComputeShader;
class GraphicsBuffer;
class Mesh;
}  // namespace engine

/// For a developer: encodes the first blend shape of the mesh beside it as a texture would hold it, and has a compute
/// shader decode and apply it, to be checked by eye. It changes the shared mesh until it reverts or is destroyed.
class VerifyDeltaSet : public engine::Behaviour {
    BRASK_CLASS(VerifyDeltaSet, engine::Behaviour)

public:
    /// A delta is (`deltaVertices` * 2 - 1) * `deltaVerticesMagnitude` * `maxMagnitude`.
    float maxMagnitude = 1;
    std::vector<float> deltaVerticesMagnitude;
    std::vector<engine::Vector3> deltaVertices;
    std::vector<engine::Vector3> deltaNormals;
    std::vector<engine::Vector3> deltaTangents;

    float weightTest = 0;     ///< 1 is the full shape.
    bool bSetWeight = false;  ///< Adds that much of the shape in the next frame.
    bool bRevert = false;
    engine::Handle<engine::ComputeShader> shader;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EncodeDeltas();
    void ApplyWeight();
    void Revert() const;

    engine::Handle<engine::Mesh> mesh;
    std::vector<engine::Vector3> baseVertices;
    std::shared_ptr<engine::GraphicsBuffer> vertBuffer;
    std::shared_ptr<engine::GraphicsBuffer> blendshapeBuffer;
    std::shared_ptr<engine::GraphicsBuffer> blendshapeMagnitudeBuffer;
};
