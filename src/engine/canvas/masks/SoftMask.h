#pragma once

#include "engine/canvas/drawing/UIMesh.h"
#include "engine/canvas/masks/Mask.h"

namespace engine {

class Graphic;
class MaterialPropertyBlock;
class RenderTexture;

/// Fades what is below it by the alpha of its graphic, which it draws into a texture that covers the view.
class SoftMask : public Mask {
    BRASK_CLASS(SoftMask, Mask)

public:
    /// Red is the coverage, at the viewport position. It stays the same texture for the component's life.
    Handle<RenderTexture> SoftMaskBuffer();
    /// Gives a shader that includes "engine/SoftMask.glsl" this mask.
    void Apply(MaterialPropertyBlock& properties);
    /// For the canvas. `outer` is the soft mask around this one, already painted, or null.
    void Paint(Graphic& graphic, SoftMask* outer);

protected:
    void OnDestroy() override;

private:
    Handle<RenderTexture> m_buffer;
    UIMesh m_mesh;
};

}  // namespace engine
