#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"

namespace PostProcessing {
class MWHeightFog;
}

/// A fog volume drawn as its mesh with a fog material, shown only at high scene quality. Each frame it hands the
/// material its world box and the band inside which the fog thins, and keeps the box axis-aligned.
class VolumetricFog : public engine::Behaviour {
    BRASK_CLASS(VolumetricFog, engine::Behaviour)

public:
    engine::Handle<engine::Renderer> r;
    engine::Handle<engine::Material> fogMat;
    engine::Handle<engine::Camera> editorCam;
    float _border = 1;  ///< The fraction of the extents inside which the fog is full.

    static inline bool enabledFog = true;

    void FogRenderInjector(engine::Handle<engine::Camera> cam);
    static void SetVolumetricFogEnabled(bool enabled) { enabledFog = enabled; }
    /// Runs the injector before each camera culls, for the main camera and the editor's.
    void createFogRenderInjector();
    void releaseFogRenderInjector();
    engine::Handle<engine::Camera> getEditorCam() const { return editorCam; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool FindRenderer();
};

/// Shows the fake-fog mesh on its object only at high scene quality.
class FakeFogGradeController : public engine::Behaviour {
    BRASK_CLASS(FakeFogGradeController, engine::Behaviour)

protected:
    void Awake() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

/// A place around which the post stack's height fog is cut away: while it is enabled, the fog of every active post
/// volume takes it as its mask target.
class FogDisperseEffect : public engine::Behaviour {
    BRASK_CLASS(FogDisperseEffect, engine::Behaviour)

public:
    bool m_fogMaskEnable = false;
    engine::Handle<engine::Texture> m_fogMask;
    float m_fogMaskWidth = 100;
    float m_fogMaskHeight = 100;
    engine::Vector2 m_fogMaskOffset;
    engine::Vector2 m_fogMaskDistanceFallOff;
    engine::Vector2 m_fogMaskFallOff;
    engine::Color m_fogMaskColor;

    void EnableFogDisperse(bool isEnable);
    void SetMWHeightFogMaskParam(PostProcessing::MWHeightFog& attr, bool enableMask);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Writes the sun-scatter and fog globals once, at start.
class ParameterControl : public engine::Behaviour {
    BRASK_CLASS(ParameterControl, engine::Behaviour)

public:
    engine::Vector4 MainLightDirection;
    engine::Color SunScatterColor = {0.332f, 0.565f, 0.739f, 0.108f};
    engine::Vector4 SunScatterParams = {0.01f, -11, 16.667f, -15.667f};
    engine::Vector4 DepthFogParams = {0.2f, -0.098f, 0.01f, -0.091f};
    engine::Vector4 HeightFogParams = {-0.026f, -0.626f, 1, 0};
    engine::Color HeightFogColor = {0.036f, 0.053f, 0.089f, 1};
    engine::Color FarFogColor = {0.03f, 0.043f, 0.06f, 0.879f};

protected:
    void Start() override;
};
