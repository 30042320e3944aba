#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class SkinnedMeshRenderer;
}  // namespace engine

/// Wrinkles a face with its expression: each frame five blend shapes set how much of the wrinkle map its material
/// shows.
class Normalblend : public engine::Behaviour {
    BRASK_CLASS(Normalblend, engine::Behaviour)

public:
    int Open = 500;  ///< 0 stops it.
    engine::Handle<engine::Material> material;

    // The last values, from 0 to 1.
    float Browdown = 0;
    float MouthSmile = 0;
    float JawOpen = 0;
    float NoseSneer = 0;
    float EyeBlink = 0;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Handle<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
};
