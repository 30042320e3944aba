#pragma once

#include <vector>

#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Color.h"
#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RawImage;
class RectTransform;
class Texture2D;
}  // namespace engine

// The parts of the picker that `ColorPickManager` wires together.

/// A picture of the picker that is worked out pixel by pixel, and shown in a raw image.
class ColorPickPicture : public engine::Behaviour {
    BRASK_CLASS(ColorPickPicture, engine::Behaviour)

protected:
    void OnDestroy() override;

    /// Sizes are at least 1.
    void CreateTexture(int width, int height);
    /// Shows `arrayColor`.
    void Upload();
    /// A place outside counts as the nearest inside.
    engine::Color PixelAt(int x, int y) const;

    engine::Handle<engine::Texture2D> tex2d;
    engine::Handle<engine::RawImage> ri;
    std::vector<engine::Color> arrayColor;  ///< Row by row, from the bottom.
};

/// The bar of hues: red, green, blue and red again from the bottom up.
class ColorRGB : public ColorPickPicture {
    BRASK_CLASS(ColorRGB, ColorPickPicture)

public:
    /// 0 is the top and 1 the bottom.
    engine::Color GetColorBySliderValue(float value) const;

    int TexPixelWdith = 16;
    int TexPixelHeight = 256;

protected:
    void Awake() override;

private:
    engine::Color HueOfRow(int y) const;
};

/// The marker on the square. It is anchored at the square's lower left corner, so its position is in pixels.
class ColorCircle : public engine::Behaviour, public engine::IDragHandler {
    BRASK_CLASS(ColorCircle, engine::Behaviour)

public:
    using RetureTextuePosition = engine::Action<engine::Vector2>;

    /// Neither clamps nor reports.
    void setPos(float posX, float posY);
    /// Stays where it is when the pointer misses the plane.
    void MoveToPointer(const engine::PointerEventData& event, const engine::RectTransform& plane);
    void adjustPos();
    /// Raises `getPos`.
    void setShowColor();
    float clampPosXValue(float value) const { return engine::Mathf::Clamp(value, 0.0f, width - 1); }
    float clampPosYValue(float value) const { return engine::Mathf::Clamp(value, 0.0f, height - 1); }

    void OnDrag(engine::PointerEventData& event) override;

    engine::Event<engine::Vector2> getPos;
    float width = 256;
    float height = 256;
    engine::Vector2 mPos;

protected:
    void Awake() override;

private:
    engine::Handle<engine::RectTransform> rt;
};

/// The square of one hue: more saturated to the right, and brighter upwards.
class ColorPanel : public ColorPickPicture, public engine::IPointerClickHandler, public engine::IDragHandler {
    BRASK_CLASS(ColorPanel, ColorPickPicture)

public:
    void SetColorPanel(const engine::Color& endColor);
    engine::Color GetColorByPosition(engine::Vector2 pos) const;

    void OnPointerClick(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;

    int TexPixelX = 256;
    int TexPixelY = 256;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::RectTransform> rt;
    engine::Handle<engine::RectTransform> circleRect;
    engine::Handle<ColorCircle> colorCircle;
};
