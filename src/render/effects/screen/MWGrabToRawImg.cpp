/*
 * Grabs one sharp picture per enable. OnEnable arms bfetchStart and subscribes Grab to the
 * pipeline's end-of-frame event. The first Grab that gets past its checks draws the frame's
 * cameras into the temporary rt_tex, copies that into the lasting rt_final, puts it on the raw
 * image, calls Lua and disarms. OnDisable frees rt_final, unsubscribes and gives the cameras back
 * the clear flags that Grab changed, so whatever Grab adds to this state has to be undone there.
 */
#include "render/effects/screen/MWGrabToRawImg.h"

#include "engine/canvas/graphics/RawImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/pipeline/RenderPipeline.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaScriptMgr.h"
#include "render/effects/screen/MWFetchRenderBuffer.h"
#include "render/pipeline/setups/DefaultRendererSetup.h"
#include "render/pipeline/setups/HVUIRendererSetup.h"

using namespace engine;
using namespace Halvar::SRP;
using BraskClient::LuaScriptMgr;

namespace {

const ShaderName kMainTex = "_MainTex";
constexpr std::string_view kUICameraTag = "UICamera";

}  // namespace

Handle<Mesh> MWGrabToRawImg::getQuad() {
    if (!Quad) {
        Quad = CreateObject<Mesh>();
        // The corners run bottom left, top right, bottom right, top left, and each uv is the
        // position plus one half. Triangles 0-1-2 and 1-0-3 share the diagonal and wind the same
        // way, so both face the same side.
        Quad->SetData({.vertices = {{-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}},
                       .colors = {Color::Black(), Color::Black(), Color::Black(), Color::Black()},
                       .uvs = {{{{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}}}},
                       .indices = {0, 1, 2, 1, 0, 3},
                       .subMeshes = {{0, 6}}});
    }
    return Quad;
}

void MWGrabToRawImg::processRt(Handle<RenderTexture> source, Handle<RenderTexture> destination) {
    Graphics::Blit(source, destination);
}

// Does nothing outside a grab, because rt_tex is set only between the temporary's creation and its
// release in Grab.
void MWGrabToRawImg::ExecuteBeforeCameraRender(HVPipeline& pipelineInstance, RenderContext& context, Camera& camera) {
    if (rt_tex) {
        MWFetchRenderBuffer::RenderIntoGrabTarget(pipelineInstance, context, camera, rt_tex, m_cullResults);
    }
}

void MWGrabToRawImg::OnBeginCameraRendering(Handle<Camera> camera) {
    if (camera && camera == HVPipeline::mainCamera()) {
        HVPipeline::AddBeforeRenderEvent(camera, this);
    }
}

void MWGrabToRawImg::OnEnable() {
    // Looked up once and kept over later enables. Without a script manager it stays empty, and the
    // next enable tries again.
    if (!luaFunctionBack && LuaScriptMgr::Instance()) {
        luaFunctionBack = LuaScriptMgr::Instance()->GetFunction("FUIManager", "onBlurScreenshot");
    }
    bfetchStart = true;
    HVPipeline::HVEndFrameRendering += Bind(this, &MWGrabToRawImg::Grab);
    if (!uiCamera) {
        if (const Handle<GameObject> object = GameObject::FindWithTag(kUICameraTag)) {
            uiCamera = object->GetComponent<Camera>();
            uiSetup = uiCamera ? uiCamera->GetComponent<HVUIRendererSetup>() : nullptr;
        }
    }
    rimage = GetComponent<RawImage>();
}

// Takes its base from the default renderer's descriptor but its size from the UI camera's. uiSetup
// must not be null, which Grab checks first.
RenderTextureDescriptor MWGrabToRawImg::GrabDescriptor() const {
    const RenderTextureDescriptor& ui = uiSetup->getRtDescriptor();
    RenderTextureDescriptor descriptor = HVPipeline::defaultRendererSetup().getRtDescriptor();
    // The packed float format has no alpha channel, so the grabbed picture carries no transparency
    // when it is supported.
    descriptor.colorFormat = RenderTexture::SupportsFormat(RenderTextureFormat::RGB111110Float)
                                 ? RenderTextureFormat::RGB111110Float
                                 : RenderTextureFormat::DefaultHDR;
    descriptor.volumeDepth = 1;
    descriptor.depthBufferBits = kDepthBits;
    descriptor.msaaSamples = 1;
    descriptor.sRGB = false;
    // The cast drops the fraction: 1125 at a scale of 0.5 gives 562. A result below 1 is raised to
    // 1, as a texture needs at least one pixel each way.
    descriptor.width = std::max(static_cast<int>(RenderBufferScale * static_cast<float>(ui.width)), 1);
    descriptor.height = std::max(static_cast<int>(RenderBufferScale * static_cast<float>(ui.height)), 1);
    descriptor.dimension = TextureDimension::Tex2D;
    return descriptor;
}

// Each early return leaves bfetchStart set, so a frame that can't be grabbed only puts the grab
// off to a later one.
void MWGrabToRawImg::Grab(RenderContext& context, HVPipeline::Cameras cameras) {
    if (cameras.empty() || !cameras.front()) {
        return;
    }
    const CameraType firstType = cameras.front()->GetCameraType();
    if (firstType == CameraType::SceneView || firstType == CameraType::Preview || !uiSetup || !HVPipeline::_inst) {
        return;
    }
    const RenderTextureDescriptor descriptor = GrabDescriptor();
    // Made once per enable, with the descriptor of that moment, and even before the armed check.
    // rt_tex takes a fresh descriptor for its grab.
    if (!rt_final) {
        rt_final = CreateObject<RenderTexture>(descriptor);
        rt_final->SetName(std::string(kFinalName));
        rt_final->Create();
    }
    if (!bfetchStart) {
        return;
    }
    rt_tex = RenderTexture::GetTemporary(descriptor);
    mResetCameraDic.clear();
    for (const Handle<Camera> camera : cameras) {
        if (!camera || !camera->IsEnabled() || (onlyScene && camera->GetGameObject()->CompareTag(kUICameraTag))) {
            continue;
        }
        // Only cameras whose flags really change are noted, so OnDisable touches no others.
        if (camera->ClearFlags() != CameraClearFlags::SolidColor) {
            mResetCameraDic.emplace_back(camera, camera->ClearFlags());
            camera->SetClearFlags(CameraClearFlags::SolidColor);
        }
        MWFetchRenderBuffer::RenderIntoGrabTarget(*HVPipeline::_inst, context, *camera, rt_tex, m_cullResults);
    }
    processRt(rt_tex, rt_final);
    // rt_tex is emptied before the temporary goes back to the pool, so the before-render hook
    // can't draw into a released texture.
    RenderTexture::ReleaseTemporary(std::exchange(rt_tex, nullptr));
    if (rimage) {
        rimage->SetTexture(rt_final);
        rimage->SetEnabled(true);
        // The default material is shared between graphics, so the picture is written only into a
        // material of the image's own.
        if (const Handle<Material> material = rimage->GetMaterial();
            material && material != &Graphic::DefaultMaterial()) {
            material->SetTexture(kMainTex, rt_final);
        }
    }
    // Lua is told last, when the picture is already on the image. The panel index may be empty.
    if (!removeluacb && luaFunctionBack) {
        luaFunctionBack.Call(currentPanelIndex);
    }
    bfetchStart = false;
}

// The next enable starts without a picture, and its first Grab makes a new rt_final.
void MWGrabToRawImg::OnDisable() {
    rt_tex = nullptr;
    if (rt_final) {
        rt_final->Release();
        DestroyImmediate(rt_final.Get());
    }
    rt_final = nullptr;
    HVPipeline::HVEndFrameRendering -= Bind(this, &MWGrabToRawImg::Grab);
    for (const auto& [camera, flags] : mResetCameraDic) {
        if (camera) {
            camera->SetClearFlags(flags);
        }
    }
    mResetCameraDic.clear();
}

// Only these settings are saved; the textures, the cameras and the Lua function are found or made
// at run time.
void MWGrabToRawImg::Describe(ClassBuilder<MWGrabToRawImg>& type) {
    type.Field("RenderBufferScale", &MWGrabToRawImg::RenderBufferScale, Saved)
        .Field("onlyScene", &MWGrabToRawImg::onlyScene, Saved)
        .Field("currentPanelIndex", &MWGrabToRawImg::currentPanelIndex, Saved)
        .Field("removeluacb", &MWGrabToRawImg::removeluacb, Saved);
}
