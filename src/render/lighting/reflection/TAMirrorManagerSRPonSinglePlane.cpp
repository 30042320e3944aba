/*
 * Builds one mirror camera in Awake from the configured view camera and plane object, and copies
 * the settings into the render setup beside that camera. There is no per-frame update here: the
 * setup follows the view camera and the plane's height itself, and field-of-view changes arrive
 * only through UpdateMirrorCamParams.
 */
#include "render/lighting/reflection/TAMirrorManagerSRPonSinglePlane.h"

#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "render/lighting/reflection/TAMirrorManagerSRP.h"
#include "render/lighting/reflection/TAMirrorReflectionRenderSetup.h"

using namespace engine;

void TAMirrorManagerSRPonSinglePlane::Awake() {
    // The camera is checked before anything is built, because CreateMirrorCamera takes it by
    // reference and reads its pose and lens.
    if (!CurrentViewCamera) {
        Log::Error("!!!!!!!!! CurrentViewCamera can not be null");
        SetEnabled(false);
        return;
    }
    // The interface must not show up in the floor. With the default of -1 the mask keeps each
    // layer except "UI".
    const int layers = ReflectLayers & ~Layers::Bit(Layers::NameToLayer("UI"));
    m_reflectionCam = TAMirrorManagerSRP::CreateMirrorCamera(*this, "Mirror ReflCamera id", *CurrentViewCamera, layers);
    m_reflCamObj = m_reflectionCam->GetGameObject();
    m_refCamRenderSetup = m_reflCamObj->AddComponent<TAMirrorReflectionRenderSetup>();
    // The setup receives copies, so changing RtScale or m_alwaysEnable on this component
    // afterwards has no effect on it.
    m_refCamRenderSetup->RtScale = RtScale;
    m_refCamRenderSetup->m_mainCam = CurrentViewCamera;
    // When set, the mirror is drawn even while the graphics setting enableMirrorReflection is off.
    m_refCamRenderSetup->AlwaysEnable = m_alwaysEnable;
    m_refCamRenderSetup->RoleRoot = ReflectivePlane;
    // The mirror camera already exists at this point, but its setup queues no pass while RoleRoot
    // is empty.
    if (!ReflectivePlane) {
        Log::Error("!!!!!!!!! Reflective Plane can not be null");
        SetEnabled(false);
    }
}

void TAMirrorManagerSRPonSinglePlane::UpdateMirrorCamParams() {
    // Does nothing if Awake stopped before making the mirror camera. The clip planes keep the
    // values copied at creation.
    if (m_reflectionCam && CurrentViewCamera) {
        m_reflectionCam->SetFieldOfView(CurrentViewCamera->FieldOfView());
    }
}

void TAMirrorManagerSRPonSinglePlane::OnEnable() {
    if (m_reflCamObj) {
        m_reflCamObj->SetActive(true);
    }
}

void TAMirrorManagerSRPonSinglePlane::OnDisable() {
    if (m_reflCamObj) {
        m_reflCamObj->SetActive(false);
    }
}

void TAMirrorManagerSRPonSinglePlane::Describe(ClassBuilder<TAMirrorManagerSRPonSinglePlane>& type) {
    type.Method("UpdateMirrorCamParams", &TAMirrorManagerSRPonSinglePlane::UpdateMirrorCamParams, Scripted)
        .Field("ReflectivePlane", &TAMirrorManagerSRPonSinglePlane::ReflectivePlane, Saved)
        .Field("ReflectLayers", &TAMirrorManagerSRPonSinglePlane::ReflectLayers, Saved)
        .Field("CurrentViewCamera", &TAMirrorManagerSRPonSinglePlane::CurrentViewCamera, Saved)
        .Field("m_alwaysEnable", &TAMirrorManagerSRPonSinglePlane::m_alwaysEnable, Saved)
        .Field("RtScale", &TAMirrorManagerSRPonSinglePlane::RtScale, Saved);
}
