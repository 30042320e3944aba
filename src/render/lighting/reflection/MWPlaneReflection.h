#pragma once

#include "engine/graphics/Texture.h"
#include "engine/graphics/pipeline/CullResults.h"
#include "engine/scene/Behaviour.h"
#include "render/pipeline/HVPipeline.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
}  // namespace engine

/// Which axis of the target is the normal of the mirror plane.
enum class ERefNormalDir { RND_Up = 0, RND_Forward = 1, RND_Back = 2 };

/// Renders the main camera's view mirrored about a plane into a texture, once a frame just before the main camera
/// draws, and gives it to the material of the nearest reflection volume as "_RefTexture". It owns its camera, a child
/// object, and the texture, from the first frame with a volume until it is disabled.
class MWPlaneReflection : public engine::Behaviour, public Halvar::SRP::IBeforeCameraRender {
    BRASK_CLASS(MWPlaneReflection, engine::Behaviour)

public:
    static inline const engine::ShaderName SHADER_REF_TEXTURE_ID = "_RefTexture";
    static constexpr float kVolumeFetchInterval = 0.5f;

    /// Also called for another camera by a render-texture camera that drives this one while it is disabled.
    void ExecuteBeforeCameraRender(Halvar::SRP::HVPipeline& pipelineInstance, engine::RenderContext& context,
                                   engine::Camera& camera) override;

    engine::Handle<engine::Camera> ReflectionCamera() const { return mReflectionCamera; }
    engine::Handle<engine::RenderTexture> ReflectionTexture() const { return mReflectionRT; }

    float m_RtScale = 0.5f;
    engine::FilterMode m_RtFilterMode = engine::FilterMode::Point;
    int m_Layer = -1;
    ERefNormalDir m_NormalDir = ERefNormalDir::RND_Up;
    engine::Vector3 m_Offset;
    bool m_IsReflectEnabled = true;
    engine::Handle<engine::Transform> target;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBeginCameraRendering(engine::Handle<engine::Camera> camera);
    /// Whether the volume's material changed.
    bool FetchVolume();
    void InitReflection(engine::Camera& mainCamera);
    void UpdateRefelctionCamera(engine::Camera& mainCamera);
    engine::Vector3 PlaneNormal() const;

    engine::Handle<engine::Material> mTargetReflecVolumeMat;
    engine::Handle<engine::Camera> mReflectionCamera;
    engine::Handle<engine::RenderTexture> mReflectionRT;
    bool m_isReady = false;
    float mLastFetchVolumeTime = 0;
    engine::CullResults m_cullResults;
};
