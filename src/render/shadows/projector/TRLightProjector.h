#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/object/Event.h"
#include "engine/scene/Routine.h"
#include "render/shadows/receiver/ProjectorBase.h"

namespace Halvar::SRP {

/// Makes the main camera's view the volume that shadow receivers keep, out to a far distance of its own that the
/// pipeline's shadow distance caps. It binds to the main camera once there is one, and again on each camera change.
class TRLightProjector : public ProjectorBase {
    BRASK_CLASS(TRLightProjector, ProjectorBase)

public:
    using OnCameraChangeEvent = engine::Event<>;

    engine::Handle<engine::Camera> projectorCamera() const { return m_projectorCamera; }
    void SetProjectorCamera(engine::Handle<engine::Camera> camera);
    void SetFarClipPlane(float value) { m_farClipPlane = value; }

    bool isValid() const override { return true; }
    bool isOrthographic() const override;
    engine::Vector3 position() const override;
    engine::Vector3 direction() const override;
    engine::Quaternion rotation() const override;
    engine::Matrix4x4 uvProjectionMatrix() const override;
    float nearClipPlane() const override;
    float farClipPlane() const override { return m_farClipPlane; }
    void GetPlaneIntersection(std::vector<engine::Vector3>& vertices, const engine::Plane& plane) const override;
    void GetClipPlanes(ClipPlanes& clipPlanes, engine::Handle<engine::Transform> clipPlaneTransform) const override;
    void GetClipPlanes(ClipPlanes& clipPlanes, engine::Handle<engine::Transform> clipPlaneTransform,
                       const ITransformPredictor* predictor) const override;

    static void AddCameraChangeListener(const engine::Action<>& listener) { s_CameraChangeWatcher += listener; }
    static void RemoveCameraChangeListener(const engine::Action<>& listener) { s_CameraChangeWatcher -= listener; }
    /// Scripts call it when they switch cameras.
    static void FireCameraChange();

    engine::Handle<engine::Light> m_light;  ///< For scripts; the projector does not use it.

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCameraChange();
    engine::Routine BindCamera();
    bool BindToMainCamera();
    void Bind();

    static inline OnCameraChangeEvent s_CameraChangeWatcher;

    engine::Handle<engine::Camera> m_projectorCamera;
    engine::Handle<engine::Transform> m_projectorCameraTransform;
    float m_farClipPlane = 50;
};

/// A mesh receiver of its own, which scenes carry switched off: its object deactivates itself when it starts.
class TRMeshShadowReceiver : public MeshShadowReceiver {
    BRASK_CLASS(TRMeshShadowReceiver, MeshShadowReceiver)

protected:
    void Start() override;
};

}  // namespace Halvar::SRP
