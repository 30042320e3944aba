#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/ShaderName.h"
#include "engine/scene/Behaviour.h"

#include <memory>

namespace engine {
class CommandBuffer;
class Material;
class Shader;
}  // namespace engine

/// On a camera's object: records, before each cull, a command buffer that copies the camera's picture at a reduced
/// size into the global texture "_MWGrabTexture", and keeps it attached to the camera before transparent objects while
/// enabled. A pipeline that runs camera buffers gives distortion shaders that copy.
class MWDisturbance : public engine::Behaviour, public engine::ICameraPreCull {
    BRASK_CLASS(MWDisturbance, engine::Behaviour)

public:
    static constexpr std::string_view kBufferName = "Sample for disturbance";
    static constexpr std::string_view kCopyShader = "Hidden/PostProcessing/CopyStd";
    static inline const engine::ShaderName kGrabTexture = "_MWGrabTexture";

    void OnPreCull() override;

    const std::shared_ptr<engine::CommandBuffer>& Buffer() const { return m_cb; }

    engine::Handle<engine::Camera> m_camera;
    int m_downSize = 1;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<engine::CommandBuffer> m_cb;
    engine::ShaderName m_grab;
    engine::Handle<engine::Shader> m_shader;
    engine::Handle<engine::Material> m_mat;
};
