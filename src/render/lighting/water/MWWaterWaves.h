#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace engine {
class Mesh;
}

/// Moves the vertices of the water grid beside it by a travelling sine wave and a fixed noise offset each frame, so
/// that a `MWWaterVolume` on the same object floats its props on the waves. At start it raises the trigger box so
/// that its top meets the highest wave. Main thread only.
class MWWaterWaves : public engine::Behaviour {
    BRASK_CLASS(MWWaterWaves, engine::Behaviour)

public:
    /// Puts the top of the box collider beside it at the highest that the surface can reach.
    void ResizeBoxCollider();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float speed = 1;
    float height = 0.2f;  ///< In world units, whatever the object's scale.
    float noiseWalk = 0.5f;
    float noiseStrength = 0.1f;
    engine::Handle<engine::Mesh> mesh;
    std::vector<engine::Vector3> baseVertices;
    std::vector<engine::Vector3> vertices;
};

/// Marks the object that waves are made for; its count is kept for the content's sake.
class RevirAzavovWaveGenerator : public engine::Behaviour {
    BRASK_CLASS(RevirAzavovWaveGenerator, engine::Behaviour)

protected:
    void OnEnable() override;

private:
    engine::Routine WaitAFrame();

    int num = 1;
};

/// Marks a wave object.
class RevirAzavovWave : public engine::Behaviour {
    BRASK_CLASS(RevirAzavovWave, engine::Behaviour)
};

/// The alpha of the object's instance in a batched mesh, which the UI fade writes while it fades the object.
class BatchMeshInstanceData : public engine::Behaviour {
    BRASK_CLASS(BatchMeshInstanceData, engine::Behaviour)

public:
    float Alpha = 1;
};
