#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class RawImage;
}  // namespace engine

/// Drives a dissolve material on a raw image (shaders/game/ui/Dissolve.shader). Animation clips key its fields by
/// name; every frame it copies all of them to the material.
class UIRIKeyFrameDissolve : public engine::Behaviour {
    BRASK_CLASS(UIRIKeyFrameDissolve, engine::Behaviour)

public:
    engine::Handle<engine::Material> riMat;
    float LinearOneGammaZero = 0;
    engine::Color TintColor{1, 1, 1, 1};
    float SamplerScale = 1;
    float SamplerOffset = 0;
    float OpacityFactor = 1;
    float Threshold = 0.2f;
    float EdgeShape = 1.2f;
    float EdgeWidth = 0.05f;
    float DirX = 0.6f;
    float DirY = 0.2f;
    float PosX = 0.5f;
    float PosY = 0.5f;
    int IfDisappear = -1;
    int VecOrPos = 0;
    int IfBreak = 0;
    int IfEdgeColor = 0;
    engine::Color EdgeColorA{0, 0, 0, 1};
    engine::Handle<engine::RawImage> ri;

protected:
    void OnEnable() override;
    void Update() override;
};
