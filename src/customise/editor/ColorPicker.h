#pragma once

#include <memory>
#include <string>

#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class RectTransform;
class Transform;
}  // namespace engine

namespace CharacterCustomize {

class ResultData;

/// The face editor's colour picker: a hue ring around a saturation and value square. Whoever points it at a colour
/// names the global shader colour that it drives and the slot of a colour record that keeps the hue and the point;
/// every change sets both at once. The hue is an angle in radians from the ring's top, clockwise; the point runs from
/// -0.5 to 0.5 on each axis, saturation across and value up. It sits on the first child of the picker screen.
class ColorPicker : public engine::Behaviour, public engine::IPointerDownHandler {
    BRASK_CLASS(ColorPicker, engine::Behaviour)

public:
    /// The width of the hue ring at the picker's edge, in canvas units.
    static constexpr float kRingWidth = 20;
    /// The hue selector runs on this share of the picker's half width.
    static constexpr float kHueSelectorRadius = 0.9f;

    /// Finds its parts and takes the start hue and point. It computes no colour.
    void Init();
    void Refresh(const std::string& colorName, std::shared_ptr<ResultData> record, float hue, engine::Vector2 sv,
                 int colorIndex);
    /// Hue and point back to their start values, without a new colour.
    void SetDefault();
    /// One step of a hue or point drag from where the pointer is now, for the template's own controls.
    void DragHue();
    void DragSV();

    float hue() const { return _hue; }
    engine::Vector2 SV() const { return _SV; }
    engine::Color GetColor() const { return _selectColor; }

    /// The colour of the pure hue at that angle.
    static engine::Color HueColor(float hue);
    /// The hue blended towards white by saturation and towards black by value.
    static engine::Color PointColor(engine::Color hueColor, engine::Vector2 sv);

    void OnPointerDown(engine::PointerEventData& event) override;

    float _hue = 0;
    engine::Vector2 _SV;
    engine::Vector2 originPos;
    float originHuePos = 0;
    engine::Color _selectColor;
    std::string makeupOrHairColorName;
    std::shared_ptr<ResultData> resultData;
    int _colorIndex = 0;
    bool _dragHue = false;
    bool _dragSV = false;
    engine::Handle<engine::RectTransform> _RectTrans;
    engine::Handle<engine::Transform> _SelectorHue;
    engine::Handle<engine::Transform> _SelectorSV;
    engine::Handle<engine::Material> _matSV;
    engine::Handle<engine::RectTransform> _canvasTrans;
    float _halfSize = 0;

protected:
    void Update() override;

private:
    engine::Vector2 ScreenCentre() const;
    float CanvasScale() const;
    engine::Vector2 Pointer() const;
    void SetHueFromPointer();
    void SetSVFromPointer(float scale);
    void UpdateSelectors();
    void UpdateColor();
};

}  // namespace CharacterCustomize
