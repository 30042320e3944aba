#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class MaskableGraphic;
class Material;
class RawImage;
class Texture2D;
}  // namespace engine

/// Sweeps two bands of light across its UI image, on a material of its own. The rates say where the sprite lies in
/// its atlas, so that the bands cross the sprite and not the atlas.
class SetFlowLightMatrial : public engine::Behaviour {
    BRASK_CLASS(SetFlowLightMatrial, engine::Behaviour)

public:
    void CreateMaterial();
    void ResetSprite();
    void SetShader(const engine::Color& col, float power, float speed, float largeWidth, float littleWidth,
                   float length, float gradient);
    /// Without the flow light the image draws with the UI's default material; the flow light's is kept.
    void SetFlowLightEnable(bool enable);
    void SetFlowlightColor(const engine::Color& _col);

    engine::Color col = engine::Color::White();
    float power = 1;
    float speed = 5;
    float largeWidth = 0.003f;
    float littleWidth = 0.002f;
    float length = 0.2f;
    float gradient = 0.2f;
    bool moveDir = true;  ///< Along x; along y when false.
    float widthRate = 0;
    float heightRate = 0;
    float xOffsetRate = 0;
    float yOffsetRate = 0;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Material> mMaterial;

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// Lets a texture flow over its UI graphic, on a material of its own.
class SetFlowTexMaterial : public engine::Behaviour {
    BRASK_CLASS(SetFlowTexMaterial, engine::Behaviour)

public:
    void SetShader();

    float widthRate = 1;
    float heightRate = 1;
    float xOffsetRate = 0;
    float yOffsetRate = 0;
    float speed = 2;
    engine::Vector2 tiling = {1, 1};
    float amScale = 0.05f;
    float width = 1;
    float cutAlpha = 0.5f;
    engine::Handle<engine::Texture2D> flowTex;
    engine::Color tintCol;
    engine::Handle<engine::MaskableGraphic> maskableGraphic;
    engine::Handle<engine::RawImage> rawImage;  ///< Not read.

protected:
    void Awake() override;
    void Start() override { SetShader(); }
    void OnDestroy() override;

private:
    engine::Handle<engine::Material> m_material;  ///< The one made for the graphic.
};
