#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

class TAMirrorReflectionRenderSetup;

/// Shows the local player in the floor: makes a mirror camera for the game camera that draws only the layer
/// "LocalPlayer", about the player's foot height. It retries each frame until the game camera and the player exist.
class TAMirrorManagerSRP : public engine::Behaviour {
    BRASK_CLASS(TAMirrorManagerSRP, engine::Behaviour)

public:
    static constexpr float kMirrorCameraDepth = -500;

    engine::Handle<engine::GameObject> RoleRoot;
    int m_reflectLayers = 0;
    float RtScale = 0.5f;
    engine::Handle<engine::Camera> m_mainCam;

    engine::Handle<engine::Camera> MirrorCamera() const { return m_reflectionCam; }

    /// The mirror camera of either manager: a child of `owner`, enabled, before the game cameras.
    static engine::Handle<engine::Camera> CreateMirrorCamera(engine::Component& owner, std::string_view prefix,
                                                             engine::Camera& viewCamera, int cullingMask);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Init();

    engine::Handle<engine::Camera> m_reflectionCam;
    engine::Handle<engine::GameObject> m_reflCamObj;
    engine::Handle<TAMirrorReflectionRenderSetup> m_refCamRenderSetup;
};
