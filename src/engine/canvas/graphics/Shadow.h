#pragma once

#include "engine/canvas/graphics/BaseMeshEffect.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <span>

namespace engine {

/// Puts a shifted copy of the graphic, in one colour, behind it.
class Shadow : public BaseMeshEffect {
    BRASK_CLASS(Shadow, BaseMeshEffect)

public:
    Color EffectColor() const { return m_effectColor; }
    void SetEffectColor(const Color& color);
    Vector2 EffectDistance() const { return m_effectDistance; }
    void SetEffectDistance(Vector2 distance);
    /// Whether the copy fades with the graphic.
    bool UseGraphicAlpha() const { return m_useGraphicAlpha; }
    void SetUseGraphicAlpha(bool use);

    void ModifyMesh(VertexHelper& mesh) override;

protected:
    void PutCopiesBehind(VertexHelper& mesh, std::span<const Vector2> offsets) const;

private:
    Color m_effectColor{0, 0, 0, 0.5f};
    Vector2 m_effectDistance{1, -1};
    bool m_useGraphicAlpha = true;
};

/// A shadow towards all four diagonals.
class Outline : public Shadow {
    BRASK_CLASS(Outline, Shadow)

public:
    void ModifyMesh(VertexHelper& mesh) override;
};

}  // namespace engine
