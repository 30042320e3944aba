/*
 * Draws a preview camera into an owned texture and shows that texture in a UI image.
 * InitRenderTexture supplies camera and texture and AssignTargetUIImage the image; until both have
 * run, ExecuteBeforeCameraRender does nothing. That method runs either from the pipeline, queued
 * by the camera on this object, or directly from a script. Dispose drops all three, after which
 * both calls are needed again.
 */
#include "render/lighting/reflection/MWRenderTexture.h"

#include "engine/canvas/graphics/RawImage.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/pipeline/RenderContext.h"
#include "engine/graphics/pipeline/RenderPipeline.h"
#include "engine/scene/GameObject.h"
#include "render/lighting/reflection/MWPlaneReflection.h"
#include "render/pipeline/RenderTextureUtils.h"

using namespace engine;
using namespace Halvar::SRP;

void MWRenderTexture::OnEnable() {
    RenderPipeline::beginCameraRendering += Bind(this, &MWRenderTexture::OnBeginCameraRendering);
}

void MWRenderTexture::OnDisable() {
    Dispose();
    RenderPipeline::beginCameraRendering -= Bind(this, &MWRenderTexture::OnBeginCameraRendering);
}

void MWRenderTexture::OnBeginCameraRendering(Handle<Camera> camera) {
    // Compares with the camera on this component's own object, not with mRTCamera, which is the
    // one being drawn.
    if (camera && camera->GetGameObject() == GetGameObject()) {
        HVPipeline::AddBeforeRenderEvent(camera, this);
    }
}

void MWRenderTexture::ReleaseTexture() {
    if (mRT) {
        mRT->Release();
        DestroyImmediate(mRT.Get());
    }
    mRT = nullptr;
}

void MWRenderTexture::Dispose() {
    if (mRTCamera) {
        mRTCamera->SetTargetTexture(nullptr);
    }
    // Clearing this lets InitRenderTexture accept the same camera again, since it ignores the
    // camera it already holds.
    mRTCamera = nullptr;
    ReleaseTexture();
    mTargetUI = nullptr;
}

void MWRenderTexture::InitRenderTexture(int width, int height, Handle<Camera> rtCamera) {
    // A new width or height for the same camera is ignored too; call Dispose first to change the
    // size.
    if (rtCamera == mRTCamera) {
        return;
    }
    // The old camera loses its target only if that is still this texture; a target given to it by
    // others stays.
    if (mRTCamera && mRT && mRTCamera->TargetTexture() == mRT) {
        mRTCamera->SetTargetTexture(nullptr);
        ReleaseTexture();
    }
    mRTCamera = rtCamera;
    // A camera without a reflection must not drive the one of the camera before it.
    m_planeReflection = nullptr;
    if (!rtCamera) {
        return;
    }
    // Both bounds must be set to count. A width of 1024 with a height of 0 uses the suggested
    // maximum for both.
    const bool bounded = mMaxWidth != 0 && mMaxHeight != 0;
    const Vector2Int size = RenderTextureUtils::GetRenderTextureSize(
        width, height, bounded ? mMaxWidth : RenderTextureUtils::SUGGEST_MAX_WIDTH,
        bounded ? mMaxHeight : RenderTextureUtils::SUGGEST_MAX_HEIGHT, 1);
    if (mRT) {
        ReleaseTexture();
    }
    mRT = CreateObject<RenderTexture>(size.x, size.y, kDepthBits, RenderTextureFormat::Default);
    mRT->SetName("UIRT");
    mRT->SetHideFlags(HideFlags::HideAndDontSave);
    mRT->SetWrapMode(TextureWrapMode::Repeat);
    mRT->SetWrapModeV(TextureWrapMode::Repeat);
    mRT->SetFilterMode(FilterMode::Point);
    rtCamera->SetTargetTexture(mRT);

    if (const Handle<MWPlaneReflection> reflection = rtCamera->GetComponent<MWPlaneReflection>()) {
        m_planeReflection = reflection;
        // Disabled, the reflection no longer queues itself for the main camera;
        // ExecuteBeforeCameraRender calls it directly, with the preview camera in the main
        // camera's place.
        reflection->SetEnabled(false);
    }
}

void MWRenderTexture::ExecuteBeforeCameraRender(HVPipeline& pipelineInstance, RenderContext& context, Camera&) {
    if (!IsEnabled() || !mTargetUI || !mRTCamera || !mRT) {
        return;
    }
    // When the preview camera is itself the main camera it is not drawn here, and only the image
    // is updated.
    if (mRTCamera != HVPipeline::mainCamera()) {
        // The reflection goes first, so that the preview drawn next can show it. The handles are
        // tested again after the renders, because code run by them may have cleared a handle.
        if (m_planeReflection) {
            m_planeReflection->ExecuteBeforeCameraRender(pipelineInstance, context, *mRTCamera);
        }
        if (!mRTCamera) {
            return;
        }
        HVPipeline::RenderSingleCamera(&pipelineInstance, context, *mRTCamera, m_cullResults, nullptr, true);
    }
    if (mTargetUI && mTargetUI->GetTexture() != mRT) {
        mTargetUI->SetTexture(mRT);
    }
    if (mTargetUI) {
        mTargetUI->SetEnabled(true);
    }
}

void MWRenderTexture::ExecuteForScript(Handle<Camera> camera) {
    // The camera is only checked for null; the call below ignores it and draws mRTCamera. Scripts
    // see this method as ExecuteBeforeCameraRender, the name used in the messages.
    if (!camera) {
        throw std::invalid_argument("MWRenderTexture.ExecuteBeforeCameraRender: the camera is nil.");
    }
    if (!HVPipeline::_inst) {
        throw std::runtime_error(
            "MWRenderTexture.ExecuteBeforeCameraRender: the game's render pipeline is not running.");
    }
    RenderContext context;
    ExecuteBeforeCameraRender(*HVPipeline::_inst, context, *camera);
}

void MWRenderTexture::Describe(ClassBuilder<MWRenderTexture>& type) {
    type.Method("Dispose", &MWRenderTexture::Dispose, Scripted)
        .Method("InitRenderTexture", &MWRenderTexture::InitRenderTexture, Scripted)
        .Method("AssignTargetUIImage", &MWRenderTexture::AssignTargetUIImage, Scripted)
        .Method("ExecuteBeforeCameraRender", &MWRenderTexture::ExecuteForScript, Scripted)
        .Field("mMaxWidth", &MWRenderTexture::mMaxWidth, Scripted)
        .Field("mMaxHeight", &MWRenderTexture::mMaxHeight, Scripted);
}
