#pragma once

#include "engine/canvas/graphics/Image.h"
#include "ui/graphics/UvMesh.h"

/// An image that draws its sprite's own polygon, so that transparent corners cost nothing: whole, sliced or filled.
class PolyImage : public engine::Image {
    BRASK_CLASS(PolyImage, engine::Image)

public:
    /// How the sprite lies in its atlas.
    enum class SpriteRotation { NONE, CCW90 };

    /// The colour as it was authored, in linear space. Setting it shows it in gamma space.
    engine::Color GammaColor() const { return _GammaColor; }
    void SetGammaColor(const engine::Color& linear);
    SpriteRotation GetSpriteRotation() const { return m_SpriteRotation; }
    void SetSpriteRotation(SpriteRotation rotation) { ChangeMesh(m_SpriteRotation, rotation); }

    /// Puts the rectangle's pivot on the sprite's.
    void AdjustPivot();
    /// The sprite's pivot, as a pivot of a rectangle. Throws without a sprite.
    engine::Vector2 SpritePivot() const;

    /// Held for the scripts.
    std::string atlasName;
    std::string spriteName;

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    /// The shown sprite's mesh, read again only when that is another sprite.
    const UvMesh& SpriteMesh();

    void GenerateSimplePolySprite(engine::VertexHelper& vh, bool preserveAspect);
    void GenerateSlicedPolySprite(engine::VertexHelper& vh);
    void GenerateFilledPolySprite(engine::VertexHelper& vh);
    /// Stretches the sprite's texture rectangle over the drawing rectangle.
    void AddStretched(engine::VertexHelper& vh, const UvMesh& polygon, bool preserveAspect) const;

    engine::Color _GammaColor = engine::Color::White();
    SpriteRotation m_SpriteRotation = SpriteRotation::NONE;

    engine::Handle<engine::Sprite> _currentSprite;
    engine::Rect _outerUV;
    UvMesh m_spriteMesh;
};
