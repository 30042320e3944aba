#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/pipeline/CullResults.h"
#include "engine/scene/Behaviour.h"
#include "render/pipeline/HVPipeline.h"
#include "render/shadows/secondlight/ExtraShadowRendererSetup.h"

#include <memory>
#include <string_view>

namespace Halvar::SRP {

enum class RTSize { _256 = 256, _512 = 512, _1024 = 1024, _2048 = 2048, _4096 = 4096 };

/// Casts the shadow of the character at "RotationPoint" from a second light direction ("SecondDirLight"). A small
/// orthographic camera behind the character draws the map once a frame, just before the main camera, and the receiving
/// shaders read it under "_gExtraShadowMapTexture" while "_ADD_SECOND_DIRLIGHT" is on.
class MWExtraShadowMapCreator : public engine::Behaviour, public IBeforeCameraRender {
    BRASK_CLASS(MWExtraShadowMapCreator, engine::Behaviour)

public:
    static constexpr std::string_view _SoftKeyWord = "USE_PCF_SHADOW";

    void ExecuteBeforeCameraRender(HVPipeline& pipelineInstance, engine::RenderContext& context,
                                   engine::Camera& camera) override;
    void ToggleSoftShadow(bool isSoft);

    engine::Handle<engine::RenderTexture> ShadowMap() const { return _rt; }
    engine::Handle<engine::Camera> LightCamera() const { return _lightCamera; }

    /// The latest made.
    static inline engine::Handle<MWExtraShadowMapCreator> instance;

    float _gExtraShadowBiasNormal = 0;  ///< Uploaded times -0.05.
    float _gExtraShadowBiasLinear = 0.001f;
    float _gExtraShadowBiasClip = 0;
    float _gExtraShadowStrength = 0.2f;
    float _gExtraShadowBorderFade = 0.03f;  ///< Uploaded as 1 minus the value.
    float cameraSize = 1;                   ///< Half the height of the light camera's view.
    float cameraFollowDist = 2;             ///< How far behind the character, along the light.
    float cameraYOffset = 1;
    int cullingMask = 0;  ///< What casts.
    RTSize shadowMapRTSize = RTSize::_1024;
    bool isSoftShadow = false;
    engine::Handle<engine::GameObject> _plane;  ///< Moved to the character's feet each frame.

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void CheckInit();
    engine::Handle<engine::Camera> CreateDirLightCamera() const;
    void CheckInitRT();
    void CheckDestroyRT();
    void OnBeginCameraRendering(engine::Handle<engine::Camera> camera);
    /// Without the anchor the light camera has nowhere to stand, so nothing is drawn.
    bool IsReady() const { return _lightTrans && _playerTrans && _lightCamera && _rt; }

    static inline std::unique_ptr<ExtraShadowRendererSetup> _renderSetup;

    engine::Handle<engine::RenderTexture> _rt;
    engine::Handle<engine::Camera> _lightCamera;
    engine::Handle<engine::Transform> _lightTrans;
    engine::Handle<engine::Transform> _playerTrans;
    engine::CullResults m_cullResults;
};

}  // namespace Halvar::SRP
