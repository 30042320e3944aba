/*
 * Takes one picture of the scene and the UI per enable, optionally blurred, shows it on the
 * object's RawImage and tells Lua. OnEnable hands a fetch pass to the main camera's setup and one
 * to the UI camera's, and subscribes to the end of the frame. There OnEndFrameRendering composes
 * the copies, read from global textures, into finalRT. bfetchStart is the latch between the two:
 * OnEnable sets it and the first handled frame clears it. The final texture and the material
 * copies outlive a disable and go in ReleaseAll.
 */
#include "render/effects/screen/MWFetchRenderBuffer.h"

#include "engine/canvas/graphics/RawImage.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/pipeline/RenderContext.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaScriptMgr.h"
#include "render/pipeline/passes/FetchRenderPass.h"
#include "render/pipeline/setups/DefaultRendererSetup.h"
#include "render/pipeline/setups/HVUIRendererSetup.h"

#include <fmt/core.h>

using namespace engine;
using namespace Halvar::SRP;
using BraskClient::LuaScriptMgr;

namespace {

constexpr std::string_view kMainCameraTag = "MainCamera";
constexpr std::string_view kUICameraTag = "UICamera";

// Makes a separate material with the source's shader, properties and name, so that values set on
// it later leave the source as it was. A null source gives null, which callers pass on as it is.
Handle<Material> CopyOf(Handle<Material> source) {
    if (!source) {
        return nullptr;
    }
    const Handle<Material> copy = CreateObject<Material>(source->GetShader());
    copy->CopyPropertiesFromMaterial(*source);
    copy->SetName(source->Name());
    return copy;
}

// Prefers the packed float format without alpha and falls back to the platform's default HDR
// format where it is not supported.
RenderTextureFormat GrabColorFormat() {
    return RenderTexture::SupportsFormat(RenderTextureFormat::RGB111110Float) ? RenderTextureFormat::RGB111110Float
                                                                              : RenderTextureFormat::DefaultHDR;
}

// Only the size comes from the final texture. The steps in between are linear, while createRT
// makes the final one sRGB.
RenderTextureDescriptor ComposeDescriptor(const RenderTexture& final) {
    RenderTextureDescriptor descriptor;
    descriptor.width = final.Width();
    descriptor.height = final.Height();
    descriptor.colorFormat = RenderTextureFormat::ARGB32;
    descriptor.sRGB = false;
    return descriptor;
}

// Takes the handle by reference and clears it, so a second call does nothing and
// MakeMaterialCopies can tell that a new copy is due.
void DestroyNow(Handle<Material>& material) {
    if (material) {
        DestroyImmediate(material.Get());
    }
    material = nullptr;
}

}  // namespace

// Reads the global slot and not finalRT, so it returns whatever was bound there last, or null when
// nothing is.
Handle<RenderTexture> MWFetchRenderBuffer::getRenderBuffer() {
    Texture* texture = Shader::Globals().GetTexture(kFinalTexture);
    return texture ? texture->As<RenderTexture>() : nullptr;
}

// The id only serves as the texture's name, in decimal. Width and height are used as given, so the
// caller has to keep them at 1 or more.
Handle<RenderTexture> MWFetchRenderBuffer::createRT(int id, int width, int height) {
    RenderTextureDescriptor descriptor;
    descriptor.width = width;
    descriptor.height = height;
    descriptor.depthBufferBits = kFinalDepthBits;
    descriptor.volumeDepth = 1;
    descriptor.sRGB = true;
    descriptor.msaaSamples = 1;
    descriptor.useMipMap = false;
    descriptor.dimension = TextureDimension::Tex2D;
    descriptor.colorFormat = RenderTextureFormat::ARGB32;
    const Handle<RenderTexture> texture = CreateObject<RenderTexture>(descriptor);
    texture->SetName(fmt::format("{}", id));
    texture->Create();
    return texture;
}

// Renders one camera into the given texture by changing its target and its setup's options for the
// length of a single call. The setup is tested for both kinds, and the options of a kind that it
// is not are left out. The old values are read before anything is changed, since Restore puts back
// exactly those.
void MWFetchRenderBuffer::RenderIntoGrabTarget(HVPipeline& pipeline, RenderContext& context, Camera& camera,
                                               Handle<RenderTexture> target, CullResults& cullResults) {
    IRendererSetup* setup = HVPipeline::GetRenderSetup(&camera);
    const Handle<RenderTexture> oldTarget = camera.TargetTexture();
    camera.SetTargetTexture(target);
    auto* uiSetup = dynamic_cast<HVUIRendererSetup*>(setup);
    auto* defaultSetup = dynamic_cast<DefaultRendererSetup*>(setup);
    const bool needClearTarget = uiSetup ? uiSetup->needClearTarget : false;
    const RenderTextureFormat format =
        defaultSetup ? defaultSetup->UIRTColorAfterTransparentPost_RTFormat : RenderTextureFormat::Default;
    if (uiSetup) {
        uiSetup->needClearTarget = false;
    }
    if (defaultSetup) {
        defaultSetup->UIRTColorAfterTransparentPost_RTFormat = GrabColorFormat();
    }
    // What the render changed is put back also when it throws.
    struct Restore {
        ~Restore() {
            if (cameraHandle) {
                cameraHandle->SetTargetTexture(oldTarget);
            }
            if (ui) {
                ui->needClearTarget = needClear;
            }
            if (defaults) {
                defaults->UIRTColorAfterTransparentPost_RTFormat = oldFormat;
            }
        }
        Handle<Camera> cameraHandle;
        Handle<RenderTexture> oldTarget;
        HVUIRendererSetup* ui;
        bool needClear;
        DefaultRendererSetup* defaults;
        RenderTextureFormat oldFormat;
    } restore{&camera, oldTarget, uiSetup, needClearTarget, defaultSetup, format};
    // Has to come after restore is built: its destructor runs when this call returns or throws.
    HVPipeline::RenderSingleCamera(&pipeline, context, camera, cullResults, setup, false);
}

void MWFetchRenderBuffer::Awake() {
    rimage = GetComponent<RawImage>();
    // Stays hidden until a composed picture is there to show.
    ShowRawImage(false);
}

void MWFetchRenderBuffer::ShowRawImage(bool visible) const {
    if (rimage) {
        rimage->SetEnabled(visible);
    }
}

void MWFetchRenderBuffer::OnEnable() {
    // The function is looked up once and kept; if the script manager is not there yet, the next
    // enable tries again.
    if (!luaFunctionBack && LuaScriptMgr::Instance()) {
        luaFunctionBack = LuaScriptMgr::Instance()->GetFunction("FUIManager", "onBlurScreenshot");
    }
    bfetchStart = true;
    if (!enableFetch) {
        return;
    }
    // Removing before adding keeps a single subscription, so the handler runs once per frame.
    HVPipeline::HVEndFrameRendering -= Bind(this, &MWFetchRenderBuffer::OnEndFrameRendering);
    HVPipeline::HVEndFrameRendering += Bind(this, &MWFetchRenderBuffer::OnEndFrameRendering);
    // The passes below take the handles of these copies, so the copies have to exist first.
    MakeMaterialCopies();

    // Both passes get the scale and the blur switch as they are now. A later change to
    // RenderBufferScale or needBlur reaches them only with the next enable, whereas ComposeFinal
    // reads needBlur when the frame ends.
    const auto makePass = [this] {
        auto pass = std::make_shared<FetchRenderPass>();
        pass->fetchMat = innercpy;
        pass->fetchMat_UI = inercpyForUI;
        pass->fetchblurMat = innerblurRT;
        pass->scale = RenderBufferScale;
        pass->enableBlur = needBlur;
        return pass;
    };
    fpass = makePass();
    upass = makePass();
    // The UI pass is given the scene's pass as its predecessor, so both have to be made before
    // either is handed out.
    upass->prevousPass = fpass;
    HVPipeline::defaultRendererSetup().setFetchRenderPass(fpass, std::string(kMainCameraTag));

    mainCamera = Camera::Main();
    // Noted here, not read again at the end of the frame; ComposeFinal uses it to decide whether
    // the scene is drawn.
    mainCamEnabled = mainCamera && mainCamera->IsEnabled();
    if (!uiCamera) {
        FindUICamera();
    }
    if (uiSetup) {
        uiSetup->setFetchRenderPass(upass, std::string(kUICameraTag));
    }
    rimage = GetComponent<RawImage>();
    if (rimage) {
        ShowRawImage(false);
        // The image gets its own copy, so the texture and gamma values set on it later do not
        // touch copyRawimg.
        rimage->SetMaterial(innercpyForRawImg);
    }
    // Made once and kept through disables, so a new scale or screen size takes effect only after
    // ReleaseAll. A 1920 x 1080 camera at a scale of 0.5 gives 960 x 540; fractions are cut off,
    // and a side that would fall to 0 is held at 1.
    if (!finalRT && uiCamera) {
        const auto width = static_cast<int>(RenderBufferScale * static_cast<float>(uiCamera->PixelWidth()));
        const auto height = static_cast<int>(RenderBufferScale * static_cast<float>(uiCamera->PixelHeight()));
        finalRT = createRT(kFinalTexture.Id(), std::max(width, 1), std::max(height, 1));
        Shader::Globals().SetTexture(kFinalTexture, finalRT);
    }
}

// Fills in only the copies that are missing, since they survive a disable. A slot whose source is
// null stays null and is tried again at the next enable.
void MWFetchRenderBuffer::MakeMaterialCopies() {
    if (!innercpy) {
        innercpy = CopyOf(copyRt);
    }
    if (!inercpyForUI) {
        inercpyForUI = CopyOf(copyRTui);
    }
    if (!innercpyForRawImg) {
        innercpyForRawImg = CopyOf(copyRawimg);
    }
    if (!innerblurRT) {
        innerblurRT = CopyOf(blurRt);
    }
}

void MWFetchRenderBuffer::FindUICamera() {
    const Handle<GameObject> object = GameObject::FindWithTag(kUICameraTag);
    if (!object) {
        return;
    }
    uiCamera = object->GetComponent<Camera>();
    // Set together with the camera, so the setup never belongs to a different one.
    uiSetup = uiCamera ? uiCamera->GetComponent<HVUIRendererSetup>() : nullptr;
}

// Passes currentPanelIndex as it stands at the call, so the script can tell which panel the
// picture was for.
void MWFetchRenderBuffer::CallLua() const {
    if (luaFunctionBack) {
        luaFunctionBack.Call(currentPanelIndex);
    }
}

// Runs at the end of every frame while subscribed, but with enableFetch on it does its work only
// once per enable: later frames stop at the bfetchStart test, and the picture stays on screen
// unchanged.
void MWFetchRenderBuffer::OnEndFrameRendering(RenderContext&, HVPipeline::Cameras) {
    if (enableFetch) {
        if (!bfetchStart) {
            return;
        }
        // With no UI camera at the enable there may be no final texture. The image stays hidden,
        // yet Lua is still called, so a screen waiting for the picture can go on.
        if (!finalRT) {
            ShowRawImage(false);
            bfetchStart = false;
            CallLua();
            return;
        }
        ComposeFinal();
        if (rimage) {
            rimage->SetTexture(finalRT);
            ShowRawImage(true);
            // The default material is shared between graphics, so it is left alone; writing this
            // picture into it would show up on other elements.
            if (const Handle<Material> material = rimage->GetMaterial();
                material && material != &Graphic::DefaultMaterial()) {
                material->SetFloat(kEnableGamma, 1);
                material->SetTexture(kMainTex, finalRT);
            }
        }
        CallLua();
    } else {
        // Lua cleared the switch after the enable: it still hears every frame, so that no screen waits forever.
        CallLua();
        ShowRawImage(false);
    }
    bfetchStart = false;
}

// Layers the scene and the UI into dest, then brings the result into finalRT, either through three
// blur blits or one plain copy. It needs finalRT, which the caller has checked.
void MWFetchRenderBuffer::ComposeFinal() {
    const RenderTextureDescriptor descriptor = ComposeDescriptor(*finalRT);
    for (Handle<RenderTexture>& temporary : rt_tmp) {
        temporary = RenderTexture::GetTemporary(descriptor);
    }
    const Handle<RenderTexture> dest = RenderTexture::GetTemporary(descriptor);
    // Without the scene, the UI lies over whatever the temporary held.
    if (drawScene && mainCamEnabled) {
        Graphics::Blit(Shader::Globals().GetTexture(FetchRenderPass::kSceneCopy), dest);
    }
    if (!onlyScene) {
        Graphics::Blit(Shader::Globals().GetTexture(FetchRenderPass::kUICopy), dest, inercpyForUI);
    }
    if (needBlur) {
        // The chain runs dest, rt_tmp[0], rt_tmp[1], finalRT, so no blit reads the texture that it
        // writes and each one blurs the result before it further.
        Graphics::Blit(dest, rt_tmp[0], innerblurRT);
        Graphics::Blit(rt_tmp[0], rt_tmp[1], innerblurRT);
        Graphics::Blit(rt_tmp[1], finalRT, innerblurRT);
    } else {
        Graphics::Blit(dest, finalRT, innercpy);
    }
    // The temporaries were taken whether or not the blur ran, so they are given back on both
    // paths.
    for (const Handle<RenderTexture> temporary : rt_tmp) {
        RenderTexture::ReleaseTemporary(temporary);
    }
    RenderTexture::ReleaseTemporary(dest);
}

void MWFetchRenderBuffer::ExecuteBeforeCameraRender(HVPipeline& pipelineInstance, RenderContext& context,
                                                    Camera& camera) {
    // Does nothing without a target in the first slot; OnDisable empties the list.
    if (rt_tex.empty() || !rt_tex.front()) {
        return;
    }
    RenderIntoGrabTarget(pipelineInstance, context, camera, rt_tex.front(), m_cullResults);
}

// The entry for scripts, which have neither a pipeline nor a context to pass. It throws on a
// missing camera or pipeline before either is dereferenced, then supplies the running pipeline and
// a fresh context.
void MWFetchRenderBuffer::ExecuteForScript(Handle<Camera> camera) {
    if (!camera) {
        throw std::invalid_argument("MWFetchRenderBuffer.ExecuteBeforeCameraRender: the camera is nil.");
    }
    if (!HVPipeline::_inst) {
        throw std::runtime_error("MWFetchRenderBuffer.ExecuteBeforeCameraRender: the game's pipeline is not running.");
    }
    RenderContext context;
    ExecuteBeforeCameraRender(*HVPipeline::_inst, context, *camera);
}

// Ends the fetching but keeps finalRT, the material copies and the Lua function, so the next
// enable can reuse them.
void MWFetchRenderBuffer::OnDisable() {
    rt_tex.clear();
    fpass = nullptr;
    upass = nullptr;
    HVPipeline::HVEndFrameRendering -= Bind(this, &MWFetchRenderBuffer::OnEndFrameRendering);
    ShowRawImage(false);
}

// Can run more than once, as scripts may call it ahead of the engine's own OnDestroy; each handle
// is null afterwards, which turns a repeat into a no-op.
void MWFetchRenderBuffer::ReleaseAll() {
    if (finalRT) {
        finalRT->Release();
        // The global is cleared only while it still holds this texture, as another instance may
        // have bound its own since. The comparison has to come before the texture is destroyed.
        if (Shader::Globals().GetTexture(kFinalTexture) == finalRT) {
            Shader::Globals().SetTexture(kFinalTexture, nullptr);
        }
        DestroyImmediate(finalRT.Get());
    }
    finalRT = nullptr;
    DestroyNow(innercpy);
    DestroyNow(inercpyForUI);
    DestroyNow(innercpyForRawImg);
    DestroyNow(innerblurRT);
}

void MWFetchRenderBuffer::OnDestroy() {
    ReleaseAll();
}

void MWFetchRenderBuffer::Describe(ClassBuilder<MWFetchRenderBuffer>& type) {
    using Self = MWFetchRenderBuffer;
    // Two script names differ from the methods behind them: OnDestroy runs ReleaseAll, and
    // ExecuteBeforeCameraRender runs the checked ExecuteForScript. Renaming the C++ methods leaves
    // scripts working as long as these strings stay.
    type.Method("getQuad", &Self::getQuad, Scripted)
        .Method("OnDestroy", &Self::ReleaseAll, Scripted)
        .Method("getRenderBuffer", &Self::getRenderBuffer, Scripted)
        .Method("ExecuteBeforeCameraRender", &Self::ExecuteForScript, Scripted)
        .Field("imageCodeOpt", &Self::imageCodeOpt, Saved | Scripted)
        .Field("enableFetch", &Self::enableFetch, Saved | Scripted)
        .Field("RenderBufferScale", &Self::RenderBufferScale, Saved | Scripted)
        .Field("needBlur", &Self::needBlur, Saved | Scripted)
        .Field("blurRt", &Self::blurRt, Saved | Scripted)
        .Field("copyRt", &Self::copyRt, Saved | Scripted)
        .Field("copyRTui", &Self::copyRTui, Saved | Scripted)
        .Field("copyRawimg", &Self::copyRawimg, Saved | Scripted)
        .Field("onlyScene", &Self::onlyScene, Saved | Scripted)
        .Field("currentPanelIndex", &Self::currentPanelIndex, Saved | Scripted)
        .Field("debugmode", &Self::debugmode, Saved | Scripted)
        .Field("mainCamEnabled", &Self::mainCamEnabled, Scripted)
        .Field("mainCamera", &Self::mainCamera, Scripted)
        .Field("drawScene", &Self::drawScene, Saved | Scripted)
        .Field("loopdebug", &Self::loopdebug, Saved | Scripted)
        .Field("removeluacb", &Self::removeluacb, Saved | Scripted)
        .Field("fetching", &Self::fetching, Scripted);
}
