#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Renderer;
}

/// Scrolls its renderer's main texture with the game's time, on the renderer's own material.
class ScrollUV : public engine::Behaviour {
    BRASK_CLASS(ScrollUV, engine::Behaviour)

public:
    float scrollSpeed_X = 0.5f;  ///< Texture widths a second.
    float scrollSpeed_Y = 0.5f;
    float waveScale = 1;  ///< The main texture's tiling on both axes.
    engine::Handle<engine::Renderer> _render;

protected:
    void Start() override;
    void Update() override;
};
