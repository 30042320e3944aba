#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class RenderPipelineAsset;
class Shader;
}  // namespace engine

/// A debug view: from its start the main camera draws everything with one replacement shader, such as the overdraw
/// view, which reads the two globals that it sets.
class ReplaceShader : public engine::Behaviour {
    BRASK_CLASS(ReplaceShader, engine::Behaviour)

public:
    engine::Handle<engine::RenderPipelineAsset> pipeline;  ///< Kept with the template; not read.
    engine::Handle<engine::Shader> replace;

    /// The globals that the overdraw shaders count by.
    static void SetOverdrawGlobals();

protected:
    void Start() override;
};
