/*
 * Prepares a mirror camera's frame: checks whether a reflection is wanted, moves the camera to the
 * mirrored pose and queues the passes. The passes and the foot point are created on the first
 * frame that gets through the checks. The reflection matrix from the camera placement goes
 * straight into the mirror pass, so both always use the same plane.
 */
#include "render/lighting/reflection/TAMirrorReflectionRenderSetup.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "platform/Global.h"
#include "render/lighting/reflection/MirrorReflectionUtils.h"
#include "render/lighting/reflection/TAMirrorReflectionPass.h"
#include "render/pipeline/CustomGraphicsSettings.h"
#include "render/pipeline/RenderingData.h"
#include "render/pipeline/ScriptableRenderer.h"
#include "render/pipeline/ShaderSwitches.h"

using namespace engine;
using namespace Halvar::SRP;

// Defined here, where TAMirrorReflectionPass is a complete type: the header only declares it, and
// the unique_ptr member needs the full type to delete it.
TAMirrorReflectionRenderSetup::TAMirrorReflectionRenderSetup() = default;
TAMirrorReflectionRenderSetup::~TAMirrorReflectionRenderSetup() = default;

void TAMirrorReflectionRenderSetup::Setup(ScriptableRenderer& renderer, RenderingData& renderingData) {
    // A view camera that is disabled or has an empty culling mask draws nothing that could show
    // the reflection.
    if ((!AlwaysEnable && !CustomGraphicsSettings::enableMirrorReflection) || !RoleRoot || !m_mainCam ||
        !m_mainCam->IsEnabled() || m_mainCam->CullingMask() == 0) {
        return;
    }
    // std::exchange returns the old value while setting the flag, so this block runs once. A
    // RoleRoot assigned later therefore does not renew the foot point.
    if (!std::exchange(m_Initialized, true)) {
        m_SetupForwardRenderingPass = std::make_unique<SetupForwardRenderingPass>();
        m_MirrorReflectionPass = std::make_unique<TAMirrorReflectionPass>();
        const Handle<GameObject> centroid = BraskEngine::Global::Control("centroid", RoleRoot);
        // Prefers the object's "centroid" control and falls back to its root transform.
        m_roleFoot = centroid ? centroid->GetTransform() : RoleRoot->GetTransform();
    }
    if (!m_roleFoot) {
        m_roleFoot = RoleRoot->GetTransform();
    }
    renderer.Clear();
    Camera& mirror = *renderingData.cameraData.camera;
    // Only the height of the foot matters, as the mirror is horizontal. With the foot at y = 1.5,
    // a view camera at y = 4 is mirrored to y = -1.
    const Matrix4x4 reflection =
        MirrorReflectionUtils::SetMirrorCamera(*m_mainCam, mirror, m_roleFoot->Position().y, Vector3::Up());
    // The renderer gets raw pointers. This component owns the passes and must outlive their use in
    // the frame.
    renderer.EnqueuePass(m_SetupForwardRenderingPass.get());
    if (m_MirrorReflectionPass->Setup(RtScale, renderingData, reflection, *m_mainCam)) {
        renderer.EnqueuePass(m_MirrorReflectionPass.get());
    }
    MirrorReflectionToggle::SetMirrorReflectionEnable(true);
}

void TAMirrorReflectionRenderSetup::Describe(ClassBuilder<TAMirrorReflectionRenderSetup>& type) {
    type.Field("RoleRoot", &TAMirrorReflectionRenderSetup::RoleRoot, Scripted)
        .Field("m_mainCam", &TAMirrorReflectionRenderSetup::m_mainCam, Scripted)
        .Field("RtScale", &TAMirrorReflectionRenderSetup::RtScale, Scripted)
        .Field("AlwaysEnable", &TAMirrorReflectionRenderSetup::AlwaysEnable, Scripted);
}
