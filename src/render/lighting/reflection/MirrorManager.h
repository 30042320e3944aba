#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/math/Color.h"
#include "engine/object/Delegate.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
}  // namespace engine

/// Renders the scene camera's mirror image about the plane through a role object (a floor or a wet ground under a
/// character) into a square texture, once a frame from its update: reflection matrix, oblique near plane at the
/// surface, inverted culling and an immediate render of a hidden camera. Lua configures it and reads the texture.
/// It owns the camera and the texture until it is disabled. Main thread only.
class MirrorManager : public engine::Behaviour {
    BRASK_CLASS(MirrorManager, engine::Behaviour)

public:
    static constexpr int kNeverDrawnLayerBit = 16;  ///< Layer 4.

    /// The first instance created.
    static inline engine::Handle<MirrorManager> Instance;
    /// Re-entrancy guard of the render.
    static inline bool s_InsideRendering = false;
    /// The material of the first level-2 renderer of the level-of-detail group on an object, whose rim colour is
    /// switched off while the mirror draws. It throws for an object without a group. The world connects it.
    static inline engine::Delegate<engine::Handle<engine::Material>(engine::GameObject&)> GetLOD2Material;

    void SetSceneCamera(engine::Handle<engine::Camera> cam) { sceneCam = cam; }
    void SetSeaColor();

    engine::Handle<engine::GameObject> role;
    engine::Handle<engine::Transform> roleRoot;
    bool IsStatic = false;
    bool IsOrthographic = false;
    bool m_DisablePixelLights = false;
    int m_TextureSize = 256;
    float m_ClipPlaneOffset = 0.07f;
    float m_WaterHeight = 0;
    int m_ReflectLayers = -1;
    engine::Handle<engine::RenderTexture> m_ReflectionTexture;
    engine::Handle<engine::Renderer> renderer1;
    engine::Handle<engine::Camera> reflectionCamera;
    engine::Handle<engine::Transform> reflectionCameraTrans;
    engine::Color rtCameraColor{0, 0, 0, 1};
    bool isEnable = true;
    engine::Handle<engine::Camera> sceneCam;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RenderMirror(engine::Camera& scene);
    void PlaceReflectionCamera(engine::Camera& scene);
    void DrawReflection();
    void CreateMirrorObjects();
    void CreateTexture();
};
