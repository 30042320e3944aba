/*
 * Renders the cameras of a frame in order of depth. `Render` sorts them, runs the begin callbacks,
 * sets the globals of the frame, takes each camera through `RenderCamera`, and then runs the end
 * callbacks and clears the frame registries. For each camera the hooks run first; then
 * `RenderSingleCamera` sets the camera's globals, culls, lets a setup fill the renderer, executes
 * and submits. One renderer and one `_cullResults` serve the cameras in turn, so cull results last
 * only until the next camera is culled.
 */
#include "render/pipeline/HVPipeline.h"

#include "core/Debugger.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/FrameLoop.h"
#include "render/pipeline/ShaderSwitches.h"
#include "render/pipeline/setups/DefaultRendererSetup.h"
#include "render/pipeline/setups/ReflectionRendererSetup.h"
#include "render/post/core/PostProcessLayer.h"

#include <algorithm>

using namespace engine;

namespace Halvar::SRP {
namespace {

struct PerFrameBuffer {
    static inline const ShaderName _GlossyEnvironmentColor = "_GlossyEnvironmentColor";
    static inline const ShaderName _SubtractiveShadowColor = "_SubtractiveShadowColor";
};

// These strings are the keys that the values are set under, so a change of spelling here alone,
// even of `Martix`, would set a different global.
struct PerCameraBuffer {
    static inline const ShaderName _InvCameraViewProj = "_InvCameraViewProj";
    static inline const ShaderName _invProjMartix = "_invProjMartix";
    static inline const ShaderName _invViewMartix = "_invViewMartix";
    static inline const ShaderName _ScaledScreenParams = "_ScaledScreenParams";
    static inline const ShaderName _InverseMVP = "_InverseMVP";
};

const ShaderName kReflectionMapKeyword = "_REFLECTION_MAP";

struct CameraSorter {
    // Dereferences both handles, so the cameras must be alive when they are sorted.
    bool operator()(Handle<Camera> lhs, Handle<Camera> rhs) const { return lhs->Depth() < rhs->Depth(); }
};

constexpr CameraSorter CAMERA_SORTER;

/// Equals stay in the order given. An insertion sort, as the library's stable one allocates.
void SortCameras(std::span<Handle<Camera>> cameras) {
    for (auto next = cameras.begin(); next != cameras.end(); ++next) {
        // Everything before `next` is already sorted. `upper_bound` finds the place after any
        // equal depth, and the rotation moves the camera there. Depths 2, 0, 2 become 0, 2, 2,
        // with the two equal cameras still in their first order.
        std::rotate(std::upper_bound(cameras.begin(), next, *next, CAMERA_SORTER), next, next + 1);
    }
}

void SetupPerFrameShaderConstants() {
    // The setups that draw these switch them on again.
    ShadowProctector::SetShadowPassEnable(false);
    ShadowProctector::SetLocalShadowPassEnable(false);
    MirrorReflectionToggle::SetMirrorReflectionEnable(false);

    const RenderSettings& scene = RenderSettings::Active();
    Shader::GlobalKeywords().Set(kReflectionMapKeyword, scene.customReflection != nullptr);
    Color average = scene.AmbientProbe().coefficients[0];
    average.a = 1;
    // The probe's colour is linear already and passes through, while the shadow colour below is
    // stored as sRGB and has to be converted.
    Shader::Globals().SetColor(PerFrameBuffer::_GlossyEnvironmentColor,
                               CoreUtils::ConvertLinearToActiveColorSpace(average * scene.reflectionIntensity));
    Shader::Globals().SetColor(PerFrameBuffer::_SubtractiveShadowColor,
                               CoreUtils::ConvertSRGBToActiveColorSpace(scene.subtractiveShadowColor));
}

void SetupPerCameraShaderConstants(const CameraData& cameraData) {
    const Camera& camera = *cameraData.camera;
    const Vector2 size = camera.PixelRect().Size() * cameraData.renderScale;
    const Matrix4x4 projection = camera.ProjectionMatrix();
    const Matrix4x4 clipToWorld = (projection * camera.WorldToCameraMatrix()).Inverse();
    MaterialPropertyBlock& globals = Shader::Globals();
    // The size is that of the scaled target, not of the screen: 1920 by 1080 at a scale of 0.5
    // gives 960, 540, 1 + 1/960 and 1 + 1/540. Shaders can get the size of a texel from the last
    // two by subtracting 1.
    globals.SetVector(PerCameraBuffer::_ScaledScreenParams, {size.x, size.y, 1 + 1 / size.x, 1 + 1 / size.y});
    globals.SetMatrix(PerCameraBuffer::_invProjMartix, projection.Inverse());
    globals.SetMatrix(PerCameraBuffer::_invViewMartix, camera.CameraToWorldMatrix());
    // The device takes projections as they are, so these two are the same.
    globals.SetMatrix(PerCameraBuffer::_InvCameraViewProj, clipToWorld);
    globals.SetMatrix(PerCameraBuffer::_InverseMVP, clipToWorld);
}

Matrix4x4 DirectionalCookieProjection(float cookieSize) {
    // Maps a square of `cookieSize` units around the light's axis to 0..1. With a size of 10, a
    // point 5 units to the side lands at 5 / 10 + 0.5 = 1. The size must not be zero.
    return Matrix4x4::TRS({0.5f, 0.5f, 0}, {}, {1 / cookieSize, 1 / cookieSize, 1});
}

Matrix4x4 SpotCookieProjection(const VisibleLight& light) {
    const float scale = 1 / light.range;
    const float halfAngle = light.spotAngle * Mathf::kDeg2Rad / 2;
    Matrix4x4 projection = Matrix4x4::Scale({scale, scale, scale});
    // Makes w grow with the distance along the axis, so that the divide by w narrows the cone to a
    // fixed width. For a range of 10 and an angle of 90 degrees, scale is 0.1 and this is 0.2; at
    // z = 10 the edge x = 10 becomes 1 over a w of 2, which is 0.5. The cone thus spans -0.5 to
    // 0.5, without the half offset of the directional matrix.
    projection(3, 2) = scale * 2 * std::tan(halfAngle);
    projection(3, 3) = 0;
    return projection;
}

}  // namespace

void OneShotCallbacks::RunAndClear() {
    // By index, as a callback may add another.
    for (size_t index = 0; index < m_callbacks.size(); ++index) {
        // Calls a copy, as a callback that adds another may move the stored ones while it runs.
        // Those added meanwhile run in this same loop, and are then cleared with the rest.
        Guarded("HVPipeline.EndFrameRendering", Action<>(m_callbacks[index]));
    }
    m_callbacks.clear();
}

HVPipeline::HVPipeline(const HVPipelineAsset& asset) : _settings(PipelineSettings::Create(asset)), _renderer(asset) {
    GraphicsSettings::lightsUseLinearIntensity = true;
    Shader::SetGlobalRenderPipeline("HVPipeline");
    _inst = this;
}

HVPipeline::~HVPipeline() {
    Shader::SetGlobalRenderPipeline("");
    ClearFrameRegistries();
    // A newer pipeline may have taken the place of this one, and must keep it.
    if (_inst == this) {
        _inst = nullptr;
    }
}

void HVPipeline::Render(RenderContext& context, std::span<Handle<Camera>> cameras) {
    // Reorders the caller's own span, so the callbacks below see the sorted order too.
    SortCameras(cameras);
    Guarded("RenderPipeline.beginFrameRendering", [&] { beginFrameRendering(cameras); });
    Guarded("HVPipeline.HVBeginFrameRendering", [&] { HVBeginFrameRendering(context, cameras); });
    SetupPerFrameShaderConstants();
    for (const Handle<Camera> camera : cameras) {
        Guarded("HVPipeline.Render", [&] { RenderCamera(context, camera, camera == cameras.front()); });
    }
    Guarded("HVPipeline.HVEndFrameRendering", [&] { HVEndFrameRendering(context, cameras); });
    EndFrameRendering.RunAndClear();
    ClearFrameRegistries();
}

void HVPipeline::RenderOnDemand(RenderContext& context, Camera& camera) {
    // Runs no frame callbacks and sets no frame globals, so the camera is drawn with those already
    // in place.
    RenderCamera(context, &camera, false);
}

void HVPipeline::RenderCamera(RenderContext& context, Handle<Camera> camera, bool isFirst) {
    if (!camera || camera->CullingMask() == 0) {
        return;
    }
    beginCameraRendering(camera);
    // The hooks come before this camera's globals and culling. A hook can therefore render another
    // camera through `RenderOnDemand`, although both use the same renderer and cull results.
    RunBeforeRenderHooks(context, camera);
    if (isFirst) {
        // Takes up a main camera that changed since the last frame.
        hasMainCamera();
    }
    // Checked again, as a callback or hook may have destroyed the camera.
    if (camera) {
        RenderSingleCamera(this, context, *camera, _cullResults, GetRenderSetup(camera));
        endCameraRendering(camera);
    }
}

void HVPipeline::RunBeforeRenderHooks(RenderContext& context, Handle<Camera> camera) {
    // The list is looked up again each time, as a hook may add another.
    const HookList* hooks = GetBeforeRenderEvent(camera);
    for (size_t index = 0; camera && hooks && index < hooks->size(); ++index, hooks = GetBeforeRenderEvent(camera)) {
        // Empty entries are skipped. The others must implement `IBeforeCameraRender`, as the
        // result of the cast is not checked.
        if (Component* hook = (*hooks)[index]) {
            hook->As<IBeforeCameraRender>()->ExecuteBeforeCameraRender(*this, context, *camera);
        }
    }
}

void HVPipeline::RenderSingleCamera(HVPipeline* pipelineInstance, RenderContext& context, Camera& camera,
                                    CullResults& cullResults, IRendererSetup* setup, bool needForceCloseShadowCaster) {
    if (!pipelineInstance) {
        Debugger::LogError("Trying to render a camera with an invalid render pipeline instance.");
        return;
    }
    std::optional<CullingParameters> culling = CullingParameters::Of(camera);
    // An orthographic size of zero gives a projection that has no inverse, which the camera's
    // globals need. Leaving here keeps the globals of the previous camera untouched.
    if (!culling || (camera.IsOrthographic() && camera.OrthographicSize() == 0)) {
        return;
    }
    const PipelineSettings& settings = pipelineInstance->_settings;
    const CameraData cameraData = InitializeCameraData(settings, camera);
    SetupPerCameraShaderConstants(cameraData);
    // Shadows beyond the far plane could not be seen: a maximum of 100 with a far plane at 60
    // culls casters for 60. This has to be set before `Cull` reads it.
    culling->shadowDistance = std::min(cameraData.maxShadowDistance, camera.FarClipPlane());
    cullResults.Cull(*culling);
    RenderingData renderingData =
        InitializeRenderingData(settings, cameraData, cullResults, needForceCloseShadowCaster);

    ScriptableRenderer& renderer = pipelineInstance->_renderer;
    // The renderer is shared by all cameras, so it is emptied before the setup fills it for this
    // one.
    renderer.Clear();
    (setup ? *setup : defaultRendererSetup()).Setup(renderer, renderingData);
    renderer.Execute(context, cullResults, renderingData);
    context.Submit();
}

DefaultRendererSetup& HVPipeline::defaultRendererSetup() {
    static DefaultRendererSetup _defaultRendererSetup;
    return _defaultRendererSetup;
}

IRendererSetup& HVPipeline::ReflectionSetup() {
    static ReflectionRendererSetup setup;
    return setup;
}

Handle<Camera> HVPipeline::mainCamera() {
    static Handle<Camera> _mainCamera;
    // The cached camera stays for as long as it is active and enabled, even if `Camera::Main`
    // would now give another. The result can be null when there is no main camera.
    if (!_mainCamera || !_mainCamera->IsActiveAndEnabled()) {
        _mainCamera = Camera::Main();
    }
    return _mainCamera;
}

Handle<Mesh> HVPipeline::fullscreenMesh() {
    static Handle<Mesh> s_FullscreenMesh;
    // Built on first use, and again if the mesh has been destroyed. The corners are those of clip
    // space, and each uv is (position + 1) / 2. Both triangles wind the same way.
    if (!s_FullscreenMesh) {
        s_FullscreenMesh = CreateObject<Mesh>();
        s_FullscreenMesh->SetName("Fullscreen Quad");
        s_FullscreenMesh->SetData({.vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}, {1, 1, 0}},
                                   .uvs = {{{{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}}}},
                                   .indices = {0, 1, 2, 2, 1, 3},
                                   .subMeshes = {{0, 6}}});
    }
    return s_FullscreenMesh;
}

void HVPipeline::DrawFullScreen(CommandBuffer& cmd, Handle<Material> material, const MaterialPropertyBlock* properties,
                                int shaderPassId) {
    // The matrix is the identity and the corners are in clip space, so the material's shader
    // should pass positions through without projecting them.
    cmd.DrawMesh(fullscreenMesh(), Matrix4x4::Identity(), material, 0, shaderPassId, properties);
}

void HVPipeline::RenderPostProcess(CommandBuffer& cmd, PostProcessing::PostProcessRenderContext& context,
                                   const CameraData& cameraData, RenderTextureFormat colorFormat, RenderTarget source,
                                   RenderTarget depth, RenderTarget destination, bool opaqueOnly, bool flip) {
    // The context keeps pointers to the camera data and the command buffer, so it must not be used
    // after either is gone.
    context.cameraData = &cameraData;
    context.Reset();
    context.SetCamera(cameraData.camera);
    context.source = source;
    context.depth = depth;
    context.sourceFormat = colorFormat;
    context.destination = destination;
    context.command = &cmd;
    context.flip = flip;
    // Checked only now, so the context is filled in for the caller even when the camera has no
    // layer.
    if (!cameraData.postProcessLayer) {
        return;
    }
    if (opaqueOnly) {
        cameraData.postProcessLayer->RenderOpaqueOnly(context);
    } else {
        cameraData.postProcessLayer->Render(context);
    }
}

Matrix4x4 HVPipeline::GetLightCookieMatrix(const VisibleLight& light) {
    const Matrix4x4 worldToLight = light.localToWorld.Inverse();
    switch (light.lightType) {
        case LightType::Directional:
            // Read from right to left: the point goes from world to light space first, and then to
            // the cookie.
            return DirectionalCookieProjection(light.light->CookieSize()) * worldToLight;
        case LightType::Spot:
            return SpotCookieProjection(light) * worldToLight;
        default:
            // Other types get no projection, only the position relative to the light.
            return worldToLight;
    }
}

bool HVPipeline::IsSupportedCookieType(LightType lightType) {
    // Has to agree with the cases of `GetLightCookieMatrix` that apply a projection; a new cookie
    // type needs a change in both.
    return lightType == LightType::Spot || lightType == LightType::Directional;
}

}  // namespace Halvar::SRP
