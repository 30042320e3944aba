#pragma once

#include "engine/graphics/pipeline/CullResults.h"
#include "engine/scene/Behaviour.h"
#include "render/pipeline/HVPipeline.h"

namespace engine {
class Camera;
class RawImage;
class RenderTexture;
}  // namespace engine

class MWPlaneReflection;

/// Renders a second camera (a character or scene preview) into a texture that a UI raw image shows. The camera is
/// drawn just before the camera on this component's object, and a planar reflection on it is driven from here. The
/// texture is this component's, from `InitRenderTexture` until `Dispose`.
class MWRenderTexture : public engine::Behaviour, public Halvar::SRP::IBeforeCameraRender {
    BRASK_CLASS(MWRenderTexture, engine::Behaviour)

public:
    static constexpr int kDepthBits = 16;

    /// Bounds every such texture; 0 stands for 1500 × 900.
    static inline int mMaxWidth = 0;
    static inline int mMaxHeight = 0;

    void Dispose();
    /// Nothing for the camera that it already has.
    void InitRenderTexture(int width, int height, engine::Handle<engine::Camera> rtCamera);
    void AssignTargetUIImage(engine::Handle<engine::RawImage> targetUI) { mTargetUI = targetUI; }
    void ExecuteBeforeCameraRender(Halvar::SRP::HVPipeline& pipelineInstance, engine::RenderContext& context,
                                   engine::Camera& camera) override;

    engine::Handle<engine::RenderTexture> Texture() const { return mRT; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBeginCameraRendering(engine::Handle<engine::Camera> camera);
    void ExecuteForScript(engine::Handle<engine::Camera> camera);
    void ReleaseTexture();

    engine::Handle<engine::Camera> mRTCamera;
    engine::Handle<engine::RenderTexture> mRT;
    engine::Handle<engine::RawImage> mTargetUI;
    engine::CullResults m_cullResults;
    engine::Handle<MWPlaneReflection> m_planeReflection;
};
