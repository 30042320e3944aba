/*
 * Keeps a light camera aimed at the character and publishes its depth map to the receiving
 * shaders. Enabling the component finds the two transforms and makes the camera and texture;
 * Update then moves the camera and uploads the map, bias and matrix as shader globals. Drawing
 * takes a separate path: the pipeline's camera event registers this object for the main camera,
 * and the pipeline calls back to draw the light camera first. Both paths do nothing until IsReady
 * holds.
 */
#include "render/shadows/secondlight/MWExtraShadowMapCreator.h"

#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "render/pipeline/TransformUtil.h"

using namespace engine;

namespace Halvar::SRP {
namespace {

struct ExtraShadowConstants {
    static inline const ShaderName _gExtraShadowMapTexture = "_gExtraShadowMapTexture";
    static inline const ShaderName _gExtraShadowBias = "_gExtraShadowBias";
    static inline const ShaderName _gExtraLightDir = "_gExtraLightDir";
    static inline const ShaderName _gExtraShadowStrength = "_gExtraShadowStrength";
    static inline const ShaderName _gExtraShadowBorderFade = "_gExtraShadowBorderFade";
    static inline const ShaderName _gExtraWorldToShadow = "_gExtraWorldToShadow";
};

// Turns the normal bias negative and shrinks it: a setting of 0.4 is uploaded as -0.02.
constexpr float kNormalBiasScale = -0.05f;
constexpr int kMapDepthBits = 24;

}  // namespace

// The setup is static and made only once, so further components reuse it, while `instance` moves
// on to the newest one.
void MWExtraShadowMapCreator::Awake() {
    instance = this;
    if (!_renderSetup) {
        _renderSetup = std::make_unique<ExtraShadowRendererSetup>();
    }
}

void MWExtraShadowMapCreator::OnEnable() {
    RenderPipeline::beginCameraRendering += Bind(this, &MWExtraShadowMapCreator::OnBeginCameraRendering);
    CheckInit();
}

// Releases the texture but keeps the light camera, so that the next OnEnable only has to make a
// new texture.
void MWExtraShadowMapCreator::OnDisable() {
    CheckDestroyRT();
    RenderPipeline::beginCameraRendering -= Bind(this, &MWExtraShadowMapCreator::OnBeginCameraRendering);
}

void MWExtraShadowMapCreator::OnDestroy() {
    if (_lightCamera) {
        Destroy(_lightCamera->GetGameObject());
    }
    CheckDestroyRT();
}

// Fills in only what is still empty. It runs from OnEnable alone, so a transform that is not
// active at that moment is looked for again at the next enable.
void MWExtraShadowMapCreator::CheckInit() {
    if (!_playerTrans) {
        _playerTrans = TransformUtil::RecvFindActiveTransform("RotationPoint");
    }
    if (!_lightTrans) {
        _lightTrans = TransformUtil::RecvFindActiveTransform("SecondDirLight");
    }
    if (!_lightCamera) {
        _lightCamera = CreateDirLightCamera();
    }
    // Needs the camera from the step above, because CheckInitRT returns without making a texture
    // when there is none to draw into it.
    CheckInitRT();
    _lightCamera->GetTransform()->SetParent(GetTransform(), false);
}

Handle<Camera> MWExtraShadowMapCreator::CreateDirLightCamera() const {
    const Handle<Camera> camera = GameObject::Create("Directional Light Camera")->AddComponent<Camera>();
    camera->SetBackgroundColor(Color::White());
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetOrthographic(true);
    // The size and the culling mask are read only when the camera is made; a later change to
    // either field leaves an existing camera as it is.
    camera->SetOrthographicSize(cameraSize);
    camera->SetNearClipPlane(0.1f);
    camera->SetFarClipPlane(6);
    // Stays disabled because ExecuteBeforeCameraRender draws it explicitly.
    camera->SetEnabled(false);
    camera->SetCullingMask(cullingMask);
    return camera;
}

void MWExtraShadowMapCreator::CheckInitRT() {
    if (_rt || !_lightCamera) {
        return;
    }
    // The enum's value is the edge length in texels. At the defaults a view 2 units high is spread
    // over 1024 texels, about 0.002 units each.
    const int size = static_cast<int>(shadowMapRTSize);
    // Depth is packed into the colour, which must therefore stay linear.
    _rt = CreateObject<RenderTexture>(size, size, kMapDepthBits, RenderTextureFormat::Default,
                                      RenderTextureReadWrite::Linear);
    _lightCamera->SetTargetTexture(_rt);
}

void MWExtraShadowMapCreator::CheckDestroyRT() {
    if (_rt) {
        if (_lightCamera) {
            // Detached first, so that the camera is not left pointing at a destroyed texture.
            _lightCamera->SetTargetTexture(nullptr);
        }
        // Emptying the handle makes IsReady false and turns a second call into a no-op, as when
        // OnDestroy follows OnDisable.
        Destroy(std::exchange(_rt, nullptr));
        // White reads as nothing in the way, so that the receivers do not take the lost map for a shadow.
        Shader::Globals().SetTexture(ExtraShadowConstants::_gExtraShadowMapTexture, &Texture2D::WhiteTexture());
    }
}

void MWExtraShadowMapCreator::OnBeginCameraRendering(Handle<Camera> camera) {
    // The first test keeps an empty handle from matching an empty main camera. Other cameras are
    // passed over, so they do not draw the map again.
    if (camera && camera == HVPipeline::mainCamera()) {
        HVPipeline::AddBeforeRenderEvent(camera, this);
    }
}

void MWExtraShadowMapCreator::ExecuteBeforeCameraRender(HVPipeline& pipelineInstance, RenderContext& context, Camera&) {
    if (IsReady()) {
        HVPipeline::RenderSingleCamera(&pipelineInstance, context, *_lightCamera, m_cullResults, _renderSetup.get());
    }
}

// Update calls this each frame with `isSoftShadow`, so a direct call lasts only until the next
// ready Update; change the field for a lasting effect.
void MWExtraShadowMapCreator::ToggleSoftShadow(bool isSoft) {
    Shader::GlobalKeywords().Set(_SoftKeyWord, isSoft);
}

void MWExtraShadowMapCreator::Update() {
    if (!IsReady()) {
        return;
    }
    const Vector3 anchor = _playerTrans->Position();
    if (_plane) {
        _plane->GetTransform()->SetPosition(anchor);
    }
    Transform& camera = *_lightCamera->GetTransform();
    camera.SetRotation(_lightTrans->Rotation());
    // Steps back against the light, then up. At the defaults the anchor lies 2 units ahead under a
    // horizontal light and 2 + 1 = 3 under one pointing straight down, both between the clip
    // planes at 0.1 and 6.
    camera.SetPosition(anchor - _lightTrans->Forward() * cameraFollowDist + Vector3::Up() * cameraYOffset);
    ToggleSoftShadow(isSoftShadow);

    MaterialPropertyBlock& globals = Shader::Globals();
    globals.SetTexture(ExtraShadowConstants::_gExtraShadowMapTexture, _rt);
    // Packed as clip, scaled normal and linear bias, in that order; the last component is unused.
    globals.SetVector(ExtraShadowConstants::_gExtraShadowBias,
                      {_gExtraShadowBiasClip, _gExtraShadowBiasNormal * kNormalBiasScale, _gExtraShadowBiasLinear, 0});
    // Negated to point towards the light, with 0 in w because it is a direction. It follows the
    // rotation set above, as does the matrix below, so the camera must be moved first.
    globals.SetVector(ExtraShadowConstants::_gExtraLightDir, Vector4(-camera.Forward(), 0));
    globals.SetFloat(ExtraShadowConstants::_gExtraShadowStrength, _gExtraShadowStrength);
    // The default of 0.03 goes up as 0.97.
    globals.SetFloat(ExtraShadowConstants::_gExtraShadowBorderFade, 1 - _gExtraShadowBorderFade);
    // The device takes projections as they are, on the window and into textures alike.
    globals.SetMatrix(ExtraShadowConstants::_gExtraWorldToShadow,
                      _lightCamera->ProjectionMatrix() * _lightCamera->WorldToCameraMatrix());
}

void MWExtraShadowMapCreator::Describe(ClassBuilder<MWExtraShadowMapCreator>& type) {
    // Only the settings are registered; the transforms, camera and texture are found or made again
    // at run time.
    type.Field("_gExtraShadowBiasNormal", &MWExtraShadowMapCreator::_gExtraShadowBiasNormal, Saved)
        .Field("_gExtraShadowBiasLinear", &MWExtraShadowMapCreator::_gExtraShadowBiasLinear, Saved)
        .Field("_gExtraShadowBiasClip", &MWExtraShadowMapCreator::_gExtraShadowBiasClip, Saved)
        .Field("_gExtraShadowStrength", &MWExtraShadowMapCreator::_gExtraShadowStrength, Saved)
        .Field("_gExtraShadowBorderFade", &MWExtraShadowMapCreator::_gExtraShadowBorderFade, Saved)
        .Field("cameraSize", &MWExtraShadowMapCreator::cameraSize, Saved)
        .Field("cameraFollowDist", &MWExtraShadowMapCreator::cameraFollowDist, Saved)
        .Field("cameraYOffset", &MWExtraShadowMapCreator::cameraYOffset, Saved)
        .Field("cullingMask", &MWExtraShadowMapCreator::cullingMask, Saved)
        .Field("shadowMapRTSize", &MWExtraShadowMapCreator::shadowMapRTSize, Saved)
        .Field("isSoftShadow", &MWExtraShadowMapCreator::isSoftShadow, Saved)
        .Field("_plane", &MWExtraShadowMapCreator::_plane, Saved);
}

}  // namespace Halvar::SRP
