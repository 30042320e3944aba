/*
 * Renders the scene camera's view, mirrored at a plane through the role, into a square texture.
 * Update finds the scene camera and holds the guard while RenderMirror creates what is lacking,
 * places the mirror camera and draws. The static guard is shared by all managers, so no mirror
 * starts inside another's render. OnDisable destroys camera and texture, and the next RenderMirror
 * makes them again.
 */
#include "render/lighting/reflection/MirrorManager.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Skybox.h"
#include "engine/scene/GameObject.h"
#include "render/lighting/reflection/MirrorReflectionUtils.h"

#include <fmt/core.h>

#include <cmath>

using namespace engine;

namespace {

const ShaderName kRimXRayColor = "_RimXRayColor";
const ShaderName kMirrorColor = "_MMirrorColor";

/// Sets the guard and inverted culling for the render, and always clears both, also when a step throws: a mirror
/// whose guard stayed set would never render again.
class MirrorRenderScope {
public:
    // Only the guard is raised here. RenderMirror inverts culling later, once the texture is in
    // place, and the destructor clears both whether or not it got that far.
    MirrorRenderScope() { MirrorManager::s_InsideRendering = true; }
    ~MirrorRenderScope() {
        Graphics::invertCulling = false;
        MirrorManager::s_InsideRendering = false;
    }
    MirrorRenderScope(const MirrorRenderScope&) = delete;
    MirrorRenderScope& operator=(const MirrorRenderScope&) = delete;
};

float Sign(float value) {
    return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f);
}

/// `projection` with its near plane moved onto `clipPlane`, which is in camera space.
Matrix4x4 ObliqueProjection(Matrix4x4 projection, const Vector4& clipPlane) {
    // q is the far corner of the view volume on the side to which the clip plane faces, taken back
    // to camera space.
    const Vector4 q = projection.Inverse() * Vector4(Sign(clipPlane.x), Sign(clipPlane.y), 1, 1);
    // Scaled so that c · q = 2. Depth then becomes c · p − w: on the clip plane it is −w, the near
    // limit, and at q, where w is 1, it is 2 − 1 = 1, the far limit. The far plane is tilted by
    // this as well, so depths differ from those of the scene camera.
    const Vector4 c = clipPlane * (2.0f / Vector4::Dot(clipPlane, q));
    const Vector4 fourth = projection.GetRow(3);
    projection.SetRow(2, c - fourth);
    return projection;
}

}  // namespace

void MirrorManager::Awake() {
    // The first manager keeps the place; a later one does not replace it while Instance is set.
    if (!Instance) {
        Instance = this;
    }
}

void MirrorManager::Start() {
    sceneCam = Camera::Main();
}

void MirrorManager::SetSeaColor() {
    if (!renderer1 || !renderer1->SharedMaterial()) {
        throw Error("MirrorManager.SetSeaColor: renderer1 has no material.");
    }
    // Writes to the shared material, so every renderer that uses it takes the colour.
    renderer1->SharedMaterial()->SetColor(kMirrorColor, rtCameraColor);
}

void MirrorManager::Update() {
    if (!isEnable) {
        return;
    }
    if (!sceneCam) {
        sceneCam = Camera::Main();
    }
    // RenderMirror and the methods below it use the role without a null test and rely on this one.
    if (!sceneCam || !sceneCam->IsEnabled() || !role || s_InsideRendering) {
        return;
    }
    const MirrorRenderScope scope;
    RenderMirror(*sceneCam);
}

void MirrorManager::RenderMirror(Camera& scene) {
    if (!reflectionCamera) {
        CreateMirrorObjects();
    }
    PlaceReflectionCamera(scene);
    // CreateMirrorObjects makes a texture too; this covers a texture lost while the camera still
    // exists.
    if (!m_ReflectionTexture) {
        CreateTexture();
    }
    reflectionCamera->SetTargetTexture(m_ReflectionTexture);

    Graphics::invertCulling = true;
    const Vector3 angles = scene.GetTransform()->EulerAngles();
    // The eye is the point that the view matrix sends to the origin, so the inverse applied to
    // zero gives the mirrored eye position.
    reflectionCameraTrans->SetPosition(
        reflectionCamera->WorldToCameraMatrix().Inverse().MultiplyPoint3x4(Vector3::Zero()));
    reflectionCameraTrans->SetEulerAngles({0, angles.y, angles.z});
    // Replaces the mode copied from the scene camera in PlaceReflectionCamera.
    reflectionCamera->SetOrthographic(IsOrthographic);
    // With an orthographic mirror, or a scene camera whose pitch is exactly 0, nothing new is
    // drawn into the texture.
    if (!IsOrthographic && angles.x != 0) {
        DrawReflection();
    }
    reflectionCameraTrans->SetPosition(scene.GetTransform()->Position());
}

void MirrorManager::PlaceReflectionCamera(Camera& scene) {
    Camera& mirror = *reflectionCamera;
    mirror.SetFarClipPlane(scene.FarClipPlane());
    mirror.SetNearClipPlane(scene.NearClipPlane());
    mirror.SetOrthographic(scene.IsOrthographic());
    mirror.SetFieldOfView(scene.FieldOfView());
    mirror.SetAspect(scene.Aspect());
    mirror.SetOrthographicSize(scene.OrthographicSize());

    const Transform& plane = *role->GetTransform();
    const Vector3 normal = plane.Up();
    const Vector3 point = plane.Position();
    // The water height moves the plane along its normal. With normal (0, 1, 0), the role at height
    // 1 and a water height of 0.2, w is −1.2 and the mirror lies at height 1.2.
    const Vector4 reflectionPlane(normal, -Vector3::Dot(normal, point) - m_WaterHeight);
    const Matrix4x4 reflection = MirrorReflectionUtils::CalculateReflectionMatrix(reflectionPlane);
    mirror.SetWorldToCameraMatrix(scene.WorldToCameraMatrix() * reflection);

    const Matrix4x4 view = mirror.WorldToCameraMatrix();
    // The clip plane lies m_ClipPlaneOffset beyond the mirror: an offset of 0.05 puts it at 1.25
    // in the example above. It is needed because the mirrored eye is behind the surface, and
    // whatever lies between them would otherwise cover the reflection.
    const Vector3 clipPoint = view.MultiplyPoint3x4(point + normal * (m_ClipPlaneOffset + m_WaterHeight));
    const Vector3 clipNormal = view.MultiplyVector(normal).Normalized() * 1.0f;
    const Vector4 clipPlane(clipNormal, -Vector3::Dot(clipPoint, clipNormal));
    // Built from the scene camera's projection, not from the mirror's own, so the oblique plane is
    // not applied again on top of the previous frame's.
    mirror.SetProjectionMatrix(ObliqueProjection(scene.ProjectionMatrix(), clipPlane));
    // The never-drawn layer is removed even if m_ReflectLayers contains it.
    mirror.SetCullingMask(m_ReflectLayers & ~kNeverDrawnLayerBit);
}

void MirrorManager::DrawReflection() {
    const Transform& roleTransform = *role->GetTransform();
    // A role without children is drawn as it is. Otherwise the first child of its first child is
    // taken as the root whose material is adjusted, and each missing link throws before anything
    // is drawn.
    if (roleTransform.ChildCount() == 0) {
        reflectionCamera->Render();
        return;
    }
    const Transform& child = *roleTransform.GetChild(0);
    if (child.ChildCount() == 0) {
        throw Error(fmt::format("MirrorManager: the role \"{}\" has a first child \"{}\" without a child.",
                                role->Name(), child.GetGameObject()->Name()));
    }
    roleRoot = child.GetChild(0);
    if (!GetLOD2Material) {
        throw Error("MirrorManager: nothing finds the level-of-detail material of the role.");
    }
    const Handle<Material> material = GetLOD2Material(*roleRoot->GetGameObject());
    if (!material) {
        throw Error(fmt::format("MirrorManager: the role's \"{}\" has no level-2 material.", roleRoot->Name()));
    }
    // The rim colour is zero only for the mirror's render. What follows it is the fixed (0, 0, 1,
    // 1), not a saved value.
    material->SetColor(kRimXRayColor, {0, 0, 0, 0});
    reflectionCamera->Render();
    material->SetColor(kRimXRayColor, {0, 0, 1, 1});
}

void MirrorManager::CreateMirrorObjects() {
    if (!m_ReflectionTexture) {
        CreateTexture();
        Log::Info("create RT when  createing camera !");
    }
    const Handle<GameObject> object = GameObject::Create(
        fmt::format("Mirror Refl Camera id{} for {}", InstanceId(), sceneCam ? sceneCam->InstanceId() : 0));
    reflectionCamera = object->AddComponent<Camera>();
    object->AddComponent<Skybox>();
    // Disabled because DrawReflection renders it explicitly.
    reflectionCamera->SetEnabled(false);
    object->GetTransform()->SetPositionAndRotation(role->GetTransform()->Position(), role->GetTransform()->Rotation());
    reflectionCamera->SetClearFlags(CameraClearFlags::SolidColor);
    // The background colour is read only here, so a later change of rtCameraColor reaches the
    // camera when it is next created.
    reflectionCamera->SetBackgroundColor(rtCameraColor);
    reflectionCameraTrans = object->GetTransform();
}

void MirrorManager::CreateTexture() {
    RenderTextureDescriptor descriptor;
    // m_TextureSize is read only on creation; a new size takes effect after OnDisable has dropped
    // the texture.
    descriptor.width = m_TextureSize;
    descriptor.height = m_TextureSize;
    descriptor.depthBufferBits = 0;
    descriptor.msaaSamples = 1;
    descriptor.colorFormat = RenderTextureFormat::ARGB32;
    m_ReflectionTexture = CreateObject<RenderTexture>(descriptor);
    m_ReflectionTexture->SetName(fmt::format("__MirrorReflection{}", InstanceId()));
    m_ReflectionTexture->SetHideFlags(HideFlags::DontSave);
}

void MirrorManager::OnDisable() {
    if (reflectionCamera) {
        DestroyImmediate(reflectionCamera->GetGameObject());
    }
    reflectionCamera = nullptr;
    reflectionCameraTrans = nullptr;
    if (m_ReflectionTexture) {
        DestroyImmediate(m_ReflectionTexture.Get());
    }
    // Clearing the handles is what makes RenderMirror create both objects again after the
    // component is enabled.
    m_ReflectionTexture = nullptr;
}

void MirrorManager::OnDestroy() {
    sceneCam = nullptr;
}

// What is made or found at run time, such as the reflection camera and its texture, lacks the
// Saved flag that the settings carry.
void MirrorManager::Describe(ClassBuilder<MirrorManager>& type) {
    type.Method("SetSceneCamera", &MirrorManager::SetSceneCamera, Scripted)
        .Method("SetSeaColor", &MirrorManager::SetSeaColor, Scripted)
        .Field("Instance", &MirrorManager::Instance, Scripted)
        .Field("role", &MirrorManager::role, Saved | Scripted)
        .Field("roleRoot", &MirrorManager::roleRoot, Scripted)
        .Field("IsStatic", &MirrorManager::IsStatic, Saved | Scripted)
        .Field("IsOrthographic", &MirrorManager::IsOrthographic, Saved | Scripted)
        .Field("m_DisablePixelLights", &MirrorManager::m_DisablePixelLights, Saved | Scripted)
        .Field("m_TextureSize", &MirrorManager::m_TextureSize, Saved | Scripted)
        .Field("m_ClipPlaneOffset", &MirrorManager::m_ClipPlaneOffset, Saved | Scripted)
        .Field("m_WaterHeight", &MirrorManager::m_WaterHeight, Saved | Scripted)
        .Field("m_ReflectLayers", &MirrorManager::m_ReflectLayers, Saved | Scripted)
        .Field("m_ReflectionTexture", &MirrorManager::m_ReflectionTexture, Scripted)
        .Field("s_InsideRendering", &MirrorManager::s_InsideRendering, Scripted)
        .Field("renderer1", &MirrorManager::renderer1, Saved | Scripted)
        .Field("reflectionCamera", &MirrorManager::reflectionCamera, Scripted)
        .Field("reflectionCameraTrans", &MirrorManager::reflectionCameraTrans, Scripted)
        .Field("rtCameraColor", &MirrorManager::rtCameraColor, Saved | Scripted);
}
