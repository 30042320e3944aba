#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

class TAMirrorReflectionRenderSetup;

/// A mirror about a fixed plane object, seen from a given camera: makes the mirror camera once, at creation. Without
/// its camera or its plane it logs an error and stays disabled.
class TAMirrorManagerSRPonSinglePlane : public engine::Behaviour {
    BRASK_CLASS(TAMirrorManagerSRPonSinglePlane, engine::Behaviour)

public:
    /// Copies the view camera's field of view to the mirror camera.
    void UpdateMirrorCamParams();

    engine::Handle<engine::GameObject> ReflectivePlane;
    int ReflectLayers = -1;
    engine::Handle<engine::Camera> CurrentViewCamera;
    bool m_alwaysEnable = true;
    float RtScale = 0.5f;

    engine::Handle<engine::Camera> MirrorCamera() const { return m_reflectionCam; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<engine::Camera> m_reflectionCam;
    engine::Handle<engine::GameObject> m_reflCamObj;
    engine::Handle<TAMirrorReflectionRenderSetup> m_refCamRenderSetup;
};
