#pragma once

#include "engine/canvas/graphics/BaseMeshEffect.h"
#include "engine/text/UIVertex.h"

namespace UiEffect {

/// Tints a graphic with a gradient, as a whole or glyph by glyph. A changed field shows after `Refresh`.
class GradientColor : public engine::BaseMeshEffect {
    BRASK_CLASS(GradientColor, engine::BaseMeshEffect)

public:
    enum class DIRECTION { Vertical, Horizontal, Both };
    enum class SHOWTYPE { All, SingleRow, SingleColum };
    /// Three vertices a triangle.
    using Stream = std::vector<engine::UIVertex>;

    void ModifyMesh(engine::VertexHelper& mesh) override;
    void Refresh() { SetGraphicDirty(); }

    void ModifyVertices(Stream& list) const;
    /// Multiplies, over an extent that always holds the origin.
    void DefaultDraw(Stream& list) const;
    /// These two replace the colours; by white, unless the direction is theirs.
    void SingleRowDraw(Stream& list) const;
    void SingleColumDraw(Stream& list) const;

    DIRECTION direction = DIRECTION::Vertical;
    SHOWTYPE showtype = SHOWTYPE::All;
    engine::Color colorTop = engine::Color::White();
    engine::Color colorBottom = engine::Color32(237, 198, 106);
    engine::Color colorLeft = engine::Color::Red();
    engine::Color colorRight = engine::Color::Blue();
    bool Alpha = false;  ///< The gradient fades the graphic too.

private:
    engine::Color TintAt(engine::Vector2 fraction) const;
};

}  // namespace UiEffect
