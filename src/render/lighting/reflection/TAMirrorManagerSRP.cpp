/*
 * Builds a mirror camera as a child object and hands its render setup the view camera, the texture
 * scale and the player. Init works in steps that each run only while their result is absent, so
 * Awake and Update can call it repeatedly until the game camera and the player turn up. The render
 * setup on the child then does the per-frame work, and this component only switches that child on
 * and off.
 */
#include "render/lighting/reflection/TAMirrorManagerSRP.h"

#include "core/GameState.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "render/lighting/reflection/TAMirrorReflectionRenderSetup.h"

#include <fmt/core.h>

using namespace engine;
using BraskClient::GameState;

Handle<Camera> TAMirrorManagerSRP::CreateMirrorCamera(Component& owner, std::string_view prefix, Camera& viewCamera,
                                                      int cullingMask) {
    const Handle<GameObject> object =
        GameObject::Create(fmt::format("{}{} for {}", prefix, owner.InstanceId(), viewCamera.InstanceId()));
    object->GetTransform()->SetParent(owner.GetTransform(), true);
    const Handle<Camera> camera = object->AddComponent<Camera>();
    camera->SetEnabled(true);
    camera->SetDepth(kMirrorCameraDepth);
    const Transform& view = *viewCamera.GetTransform();
    // A starting pose only: the render setup moves the camera to the mirrored position whenever it
    // draws.
    object->GetTransform()->SetPositionAndRotation(view.Position(), view.Rotation());
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::Black());
    camera->SetCullingMask(cullingMask);
    // The mirrored viewpoint lies on the far side of the floor, where the floor itself could
    // occlude what the mirror has to show.
    camera->SetUseOcclusionCulling(false);
    // The lens values are copied once. A later change of the view camera's lens does not reach the
    // mirror camera by itself.
    camera->SetFieldOfView(viewCamera.FieldOfView());
    camera->SetNearClipPlane(viewCamera.NearClipPlane());
    camera->SetFarClipPlane(viewCamera.FarClipPlane());
    return camera;
}

void TAMirrorManagerSRP::Awake() {
    Init();
}

void TAMirrorManagerSRP::Init() {
    if (!m_mainCam) {
        // The callback may not be connected yet, so it is tested before the call. Without a camera
        // Init gives up, and Update tries again next frame.
        m_mainCam = GameState::GetGameCamera ? GameState::GetGameCamera() : nullptr;
        if (!m_mainCam) {
            return;
        }
    }
    // The render setup handle doubles as the mark that the mirror camera exists, so a repeated
    // Init makes no second one. This block must come before the player's, which writes into the
    // setup.
    if (!m_refCamRenderSetup) {
        m_reflectLayers = Layers::Bit(Layers::NameToLayer("LocalPlayer"));
        m_reflectionCam = CreateMirrorCamera(*this, "Mirror Refl Camera id", *m_mainCam, m_reflectLayers);
        m_reflCamObj = m_reflectionCam->GetGameObject();
        m_refCamRenderSetup = m_reflCamObj->AddComponent<TAMirrorReflectionRenderSetup>();
        m_refCamRenderSetup->RtScale = RtScale;
        m_refCamRenderSetup->m_mainCam = m_mainCam;
    }
    if (!RoleRoot) {
        const Handle<Transform> player = GameState::GetLocalPlayer ? GameState::GetLocalPlayer() : nullptr;
        if (player) {
            RoleRoot = player->GetGameObject();
            m_refCamRenderSetup->RoleRoot = RoleRoot;
        }
    }
}

void TAMirrorManagerSRP::OnEnable() {
    if (m_reflCamObj) {
        m_reflCamObj->SetActive(true);
    }
}

void TAMirrorManagerSRP::OnDisable() {
    // The mirror camera sits on an object of its own and would go on rendering if only this
    // component were disabled. It may not exist yet, hence the test.
    if (m_reflCamObj) {
        m_reflCamObj->SetActive(false);
    }
}

void TAMirrorManagerSRP::Update() {
    if (!m_mainCam || !RoleRoot) {
        Init();
    }
}

void TAMirrorManagerSRP::Describe(ClassBuilder<TAMirrorManagerSRP>& type) {
    type.Field("RoleRoot", &TAMirrorManagerSRP::RoleRoot, Saved)
        .Field("RtScale", &TAMirrorManagerSRP::RtScale, Saved)
        .Field("m_mainCam", &TAMirrorManagerSRP::m_mainCam, Saved);
}
