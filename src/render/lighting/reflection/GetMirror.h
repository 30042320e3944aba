#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/scene/Behaviour.h"

/// On a mirror surface: when a camera is about to draw its renderer and the mirror manager has a texture and a role,
/// binds that texture as "_RT" to each of the renderer's materials of the wet mirror shader, once, and disables itself.
class GetMirror : public engine::Behaviour, public engine::IWillRenderListener {
    BRASK_CLASS(GetMirror, engine::Behaviour)

public:
    static constexpr std::string_view kMirrorShader = "TR/Scene/terrain_wet_mirror";

    void OnWillRenderObject(engine::Camera& camera) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
