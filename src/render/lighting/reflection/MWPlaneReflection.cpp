/*
 * Draws the mirrored view of the main camera into an owned texture. The begin-camera callback
 * queues this component on the main camera, and ExecuteBeforeCameraRender then does the work of
 * the frame: look up the volume material, create camera and texture if needed, bind the texture,
 * place the camera, render. Camera and texture are made lazily and live until OnDisable, which
 * resets the state so that the next run starts afresh.
 */
#include "render/lighting/reflection/MWPlaneReflection.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/pipeline/RenderPipeline.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "render/lighting/reflection/MWPlaneReflectionVolume.h"
#include "render/lighting/reflection/MirrorReflectionUtils.h"
#include "render/pipeline/RenderTextureUtils.h"

#include <fmt/core.h>

using namespace engine;
using namespace Halvar::SRP;

namespace {

constexpr int kDepthBits = 16;

/// Inverted culling for as long as it lives, also when the render throws.
class InvertedCulling {
public:
    // A view that contains a reflection reverses the winding of triangles, so without this the
    // front faces would be culled. The destructor sets false rather than an earlier value, so
    // these scopes must not be nested.
    InvertedCulling() { Graphics::invertCulling = true; }
    ~InvertedCulling() { Graphics::invertCulling = false; }
    InvertedCulling(const InvertedCulling&) = delete;
    InvertedCulling& operator=(const InvertedCulling&) = delete;
};

}  // namespace

void MWPlaneReflection::OnEnable() {
    RenderPipeline::beginCameraRendering += Bind(this, &MWPlaneReflection::OnBeginCameraRendering);
}

void MWPlaneReflection::OnDisable() {
    if (mReflectionCamera) {
        // Detached first, so that the camera does not point at the texture destroyed below.
        mReflectionCamera->SetTargetTexture(nullptr);
        DestroyImmediate(mReflectionCamera->GetGameObject());
    }
    mReflectionCamera = nullptr;
    if (mReflectionRT) {
        mReflectionRT->Release();
        DestroyImmediate(mReflectionRT.Get());
    }
    mReflectionRT = nullptr;
    // Forgetting the material matters as much as freeing the texture: the next material found then
    // counts as a change, which is what binds the newly created texture to it.
    mTargetReflecVolumeMat = nullptr;
    m_isReady = false;
    mLastFetchVolumeTime = 0;
    RenderPipeline::beginCameraRendering -= Bind(this, &MWPlaneReflection::OnBeginCameraRendering);
}

void MWPlaneReflection::OnBeginCameraRendering(Handle<Camera> camera) {
    // Other cameras, the reflection camera among them, do not queue this component.
    if (camera && camera == HVPipeline::mainCamera()) {
        HVPipeline::AddBeforeRenderEvent(camera, this);
    }
}

void MWPlaneReflection::ExecuteBeforeCameraRender(HVPipeline& pipelineInstance, RenderContext& context,
                                                  Camera& camera) {
    if (!m_IsReflectEnabled || !target) {
        return;
    }
    // Must come before the tests below, as it may set or clear the material. Without a material
    // nothing is created or drawn.
    const bool changed = FetchVolume();
    if (!mTargetReflecVolumeMat) {
        return;
    }
    if (!m_isReady) {
        InitReflection(camera);
    }
    // The first material found differs from null, so the texture created just above is bound in
    // this same call. Later frames draw into the same texture and need no new binding.
    if (changed) {
        mTargetReflecVolumeMat->SetTexture(SHADER_REF_TEXTURE_ID, mReflectionCamera->TargetTexture());
    }
    UpdateRefelctionCamera(camera);
    // Needs a name: an unnamed temporary would be destroyed at the end of this statement, before
    // the render.
    const InvertedCulling inverted;
    HVPipeline::RenderSingleCamera(&pipelineInstance, context, *mReflectionCamera, m_cullResults,
                                   &HVPipeline::ReflectionSetup(), false);
}

bool MWPlaneReflection::FetchVolume() {
    const MWPlaneReflectionVolumeManager& volumes = MWPlaneReflectionVolumeManager::Instance();
    // With a last fetch at 10.0 and no registration since, a call at 10.3 keeps the current
    // material and one at 10.6 searches again.
    if (!volumes.ShouldUpdateVolume(mLastFetchVolumeTime, kVolumeFetchInterval)) {
        return false;
    }
    mLastFetchVolumeTime = Time::Now();
    const Handle<MWPlaneReflectionVolume> volume = volumes.GetNearestVolume(GetTransform()->Position());
    const Handle<Material> material = volume ? volume->RenderMat : nullptr;
    // The exchange stores the new material and yields the old one for the comparison. Losing the
    // volume also returns true, with a null material that the caller must test.
    return std::exchange(mTargetReflecVolumeMat, material) != material;
}

void MWPlaneReflection::InitReflection(Camera& mainCamera) {
    const Handle<GameObject> object = GameObject::Create(fmt::format("MirrorCamera for {}", mainCamera.InstanceId()));
    object->GetTransform()->SetParent(GetTransform(), false);
    object->GetTransform()->SetLocalPosition({});
    mReflectionCamera = object->AddComponent<Camera>();
    // Disabled because it is drawn explicitly by ExecuteBeforeCameraRender.
    mReflectionCamera->SetEnabled(false);
    mReflectionCamera->SetClearFlags(CameraClearFlags::SolidColor);
    mReflectionCamera->SetBackgroundColor({0, 0, 0, 0});
    mReflectionCamera->SetCullingMask(m_Layer);

    // The size is asked before the texture becomes the camera's target, so the texture does not
    // influence its own size. Scale, filter mode and layer mask are read only in this method;
    // changing them later has no effect until the component is disabled and enabled again.
    const Vector2Int size = RenderTextureUtils::GetRenderTextureSize(
        mReflectionCamera->PixelWidth(), mReflectionCamera->PixelHeight(), RenderTextureUtils::SUGGEST_MAX_WIDTH,
        RenderTextureUtils::SUGGEST_MAX_HEIGHT, m_RtScale);
    // RGB565 stores no alpha, so the zero alpha of the background colour survives only in the
    // default format, if that has an alpha channel.
    const RenderTextureFormat format = RenderTexture::SupportsFormat(RenderTextureFormat::RGB565)
                                           ? RenderTextureFormat::RGB565
                                           : RenderTextureFormat::Default;
    mReflectionRT = CreateObject<RenderTexture>(size.x, size.y, kDepthBits, format);
    mReflectionRT->SetName("ReflectionRT");
    mReflectionRT->SetHideFlags(HideFlags::HideAndDontSave);
    mReflectionRT->SetWrapMode(TextureWrapMode::Repeat);
    mReflectionRT->SetWrapModeV(TextureWrapMode::Repeat);
    mReflectionRT->SetFilterMode(m_RtFilterMode);
    mReflectionCamera->SetTargetTexture(mReflectionRT);
    m_isReady = true;
}

Vector3 MWPlaneReflection::PlaneNormal() const {
    switch (m_NormalDir) {
        case ERefNormalDir::RND_Forward:
            return target->Forward();
        case ERefNormalDir::RND_Back:
            return -target->Forward();
        // Covers RND_Up and any value outside the enumeration.
        default:
            return target->Up();
    }
}

void MWPlaneReflection::UpdateRefelctionCamera(Camera& mainCamera) {
    Camera& reflection = *mReflectionCamera;
    reflection.SetFarClipPlane(mainCamera.FarClipPlane());
    reflection.SetNearClipPlane(mainCamera.NearClipPlane());
    reflection.SetOrthographic(mainCamera.IsOrthographic());
    reflection.SetFieldOfView(mainCamera.FieldOfView());
    reflection.SetAspect(mainCamera.Aspect());
    reflection.SetOrthographicSize(mainCamera.OrthographicSize());

    const Vector3 normal = PlaneNormal();
    const Vector3 point = target->Position() + m_Offset;
    // Points p of the plane satisfy normal · p + w = 0. With normal (0, 1, 0), the target at
    // height 2 and an offset of 0.5 upwards, w is −2.5, and a camera at height 10 is mirrored to
    // −5. The offset is added in world space and does not turn with the target.
    const Vector4 plane(normal, -Vector3::Dot(normal, point));
    const Matrix4x4 mirror = MirrorReflectionUtils::CalculateReflectionMatrix(plane);
    // No oblique near plane: what lies behind the plane is drawn too.
    reflection.SetWorldToCameraMatrix(mainCamera.WorldToCameraMatrix() * mirror);
    // The view is fixed by the matrix set above, since no rotation can express a reflection. The
    // transform only follows with the mirrored position and direction.
    Transform& transform = *reflection.GetTransform();
    transform.SetPosition(mirror.MultiplyPoint(mainCamera.GetTransform()->Position()));
    transform.SetForward(mirror.MultiplyVector(mainCamera.GetTransform()->Forward()));
}

void MWPlaneReflection::Describe(ClassBuilder<MWPlaneReflection>& type) {
    BRASK_ENUM(ERefNormalDir, RND_Up, RND_Forward, RND_Back);
    type.Field("m_RtScale", &MWPlaneReflection::m_RtScale, Saved)
        .Field("m_RtFilterMode", &MWPlaneReflection::m_RtFilterMode, Saved)
        .Field("m_Layer", &MWPlaneReflection::m_Layer, Saved)
        .Field("m_NormalDir", &MWPlaneReflection::m_NormalDir, Saved)
        .Field("m_Offset", &MWPlaneReflection::m_Offset, Saved)
        .Field("m_IsReflectEnabled", &MWPlaneReflection::m_IsReflectEnabled, Saved)
        .Field("target", &MWPlaneReflection::target, Saved);
}
