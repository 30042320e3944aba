#pragma once

#include "engine/canvas/graphics/Graphic.h"

namespace engine {

/// Shows any texture, a render texture too, stretched over its rectangle.
class RawImage : public MaskableGraphic {
    BRASK_CLASS(RawImage, MaskableGraphic)

public:
    Handle<Texture> GetTexture() const { return m_texture; }
    void SetTexture(Handle<Texture> texture);
    Rect UvRect() const { return m_uvRect; }
    void SetUvRect(const Rect& uv) { ChangeMesh(m_uvRect, uv); }

    Handle<Texture> MainTexture() const override { return m_texture; }
    void SetNativeSize() override;

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    Handle<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace engine
