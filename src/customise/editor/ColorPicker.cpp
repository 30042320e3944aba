/*
 * Turns pointer positions into a hue angle and a saturation and value point, and these into a
 * colour. A press picks which of the two is dragged, Update follows the pointer until the button
 * is released, and each change moves the selectors and then passes through UpdateColor, which
 * writes the record, the shader colour and the square's material. Init must run first, because the
 * geometry here rests on the half width it measures.
 */
#include "customise/editor/ColorPicker.h"

#include <algorithm>

#include "customise/editor/ResultData.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/device/Input.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// Scales the arcsine's range of -pi/2 to pi/2 to -1 to 1.
constexpr float kTwoOverPi = 0.63661975f;
constexpr float kFourPiOverThree = 4.1887903f;
constexpr float kTwoPiOverThree = 2.0943952f;

// A triangle wave of the angle: 1 within a sixth of a turn either side of 0, 0 from a third of a turn away.
float Channel(float angle) {
    // At an angle of pi/3 the arcsine is pi/6, which gives 1/3 * 1.5 + 0.5 = 1; at pi/2 it gives
    // 0.5, and at 2pi/3 it gives 0. The clamp makes the flat tops and bottoms.
    return Mathf::Clamp01(Mathf::Asin(Mathf::Cos(angle)) * kTwoOverPi * 1.5f + 0.5f);
}

Handle<Transform> Child(const Transform& parent, std::string_view name) {
    const Handle<Transform> child = parent.Find(name);
    if (!child) {
        throw std::runtime_error("ColorPicker.Init: the picker has no child \"" + std::string(name) + "\"");
    }
    return child;
}

}  // namespace

// The channels are the same wave shifted by thirds of a turn. Hue 0 gives red, 2pi/3 gives blue
// and 4pi/3 gives green. The wave repeats each turn, so negative angles work as well.
Color ColorPicker::HueColor(float hue) {
    return Color(Channel(hue), Channel(kFourPiOverThree - hue), Channel(kTwoPiOverThree - hue), 1);
}

// Adding 0.5 turns each axis into a blend share from 0 to 1. The point (0.5, 0.5) is the pure hue,
// (-0.5, 0.5) is white, and y = -0.5 is black for every x.
Color ColorPicker::PointColor(Color hueColor, Vector2 sv) {
    const Color saturated = Color::Lerp(Color::White(), hueColor, sv.x + 0.5f);
    return Color::Lerp(Color::Black(), saturated, sv.y + 0.5f);
}

void ColorPicker::Init() {
    _RectTrans = GetGameObject()->GetComponent<RectTransform>();
    if (!_RectTrans) {
        throw std::runtime_error("ColorPicker.Init: the picker has no rectangle");
    }
    _SelectorHue = Child(*GetTransform(), "selector_hue");
    _SelectorSV = Child(*GetTransform(), "selector_SV");
    // The child itself is required, but its image is optional: without one the material stays
    // empty and UpdateColor skips tinting the square.
    const Handle<Image> square = Child(*GetTransform(), "SV")->GetGameObject()->GetComponent<Image>();
    _matSV = square ? square->GetMaterial() : Handle<Material>();
    const Handle<Canvas> canvas = GetGameObject()->GetComponentInParent<Canvas>(true);
    _canvasTrans =
        canvas ? canvas->RootCanvas()->GetGameObject()->GetComponent<RectTransform>() : Handle<RectTransform>();
    // Measured once, from the width alone, so a later change of the picker's size is not followed
    // until Init runs again. It must precede UpdateSelectors, which scales by it.
    _halfSize = _RectTrans->GetRect().width / 2;
    _hue = originHuePos;
    _SV = originPos;
    UpdateSelectors();
    _colorIndex = 0;
}

void ColorPicker::Refresh(const std::string& colorName, std::shared_ptr<ResultData> record, float hue, Vector2 sv,
                          int colorIndex) {
    // The slot and record are replaced before UpdateColor runs, because that call writes the hue
    // and point into whichever record is current. Otherwise the new values would land in the
    // former colour's slot.
    _colorIndex = colorIndex;
    makeupOrHairColorName = colorName;
    resultData = std::move(record);
    _hue = hue;
    _SV = sv;
    UpdateSelectors();
    UpdateColor();
}

void ColorPicker::SetDefault() {
    _hue = originHuePos;
    _SV = originPos;
    UpdateSelectors();
}

void ColorPicker::DragHue() {
    SetHueFromPointer();
    UpdateSelectors();
    UpdateColor();
}

void ColorPicker::DragSV() {
    SetSVFromPointer(1);
    UpdateSelectors();
    UpdateColor();
}

void ColorPicker::OnPointerDown(PointerEventData& event) {
    const Vector2 away = event.position - ScreenCentre();
    const float k = CanvasScale();
    const float h = _halfSize;
    const float distance = away.Magnitude();
    // Event positions are in screen pixels, so canvas lengths are multiplied by the scale. With h
    // = 100 and k = 2 the ring spans 160 to 200 pixels from the centre, and the square reaches 100
    // pixels each way. The ring is tested first and wins where a small picker's corners overlap
    // it; a press elsewhere starts no drag.
    if (distance <= h * k && distance >= (h - kRingWidth) * k) {
        _dragHue = true;
    } else if (Mathf::Abs(away.x) <= h * 0.5f * k && Mathf::Abs(away.y) <= h * 0.5f * k) {
        _dragSV = true;
    }
}

// The pressed area is not tested again, so a drag goes on when the pointer leaves the ring or
// square. The release frame still applies its position before the flags are cleared.
void ColorPicker::Update() {
    if (_dragHue) {
        SetHueFromPointer();
    } else if (_dragSV) {
        SetSVFromPointer(CanvasScale());
    } else {
        return;
    }
    UpdateSelectors();
    UpdateColor();
    if (Input::GetMouseButtonUp(0)) {
        _dragHue = false;
        _dragSV = false;
    }
}

Vector2 ColorPicker::ScreenCentre() const {
    if (!_RectTrans) {
        return {};
    }
    // Uses the rectangle's centre rather than the transform's origin, so the pivot does not shift
    // the result. An overlay canvas is converted with an empty camera.
    const Vector3 centre = _RectTrans->TransformPoint(Vector3(_RectTrans->GetRect().Center(), 0));
    const Handle<Canvas> canvas = GetGameObject()->GetComponentInParent<Canvas>(true);
    const Handle<Camera> camera =
        canvas && canvas->GetRenderMode() != RenderMode::ScreenSpaceOverlay ? canvas->WorldCamera() : Handle<Camera>();
    return RectTransformUtility::WorldToScreenPoint(camera, centre);
}

float ColorPicker::CanvasScale() const {
    return _canvasTrans ? _canvasTrans->LocalScale().x : 1;
}

Vector2 ColorPicker::Pointer() const {
    const Vector3 mouse = Input::MousePosition();
    return {mouse.x, mouse.y};
}

void ColorPicker::SetHueFromPointer() {
    const Vector2 direction = (Pointer() - ScreenCentre()).Normalized();
    // The arguments are swapped from the usual y, x order so that the angle starts at the top and
    // grows clockwise: a pointer straight to the right gives pi/2, one to the left -pi/2.
    _hue = Mathf::Atan2(direction.x, direction.y);
}

void ColorPicker::SetSVFromPointer(float scale) {
    // A picker without size has no square to point into.
    if (_halfSize <= 0 || scale == 0) {
        return;
    }
    // With a half size of 100 and a scale of 2, a pointer 60 pixels right and 300 below gives
    // (0.3, -1.5), clamped to (0.3, -0.5). The point thus stays on the square's edge when the
    // pointer leaves it.
    const Vector2 point = (Pointer() - ScreenCentre()) / _halfSize / scale;
    _SV = Vector2(std::clamp(point.x, -0.5f, 0.5f), std::clamp(point.y, -0.5f, 0.5f));
}

// Reverses the pointer conversions: with h = 100, hue pi/2 puts the ring selector at (90, 0), and
// a point x of 0.5 puts the other at 50, the square's edge.
void ColorPicker::UpdateSelectors() {
    const float h = _halfSize;
    if (_SelectorHue) {
        _SelectorHue->SetLocalPosition(
            Vector3(Mathf::Sin(_hue) * h * kHueSelectorRadius, Mathf::Cos(_hue) * h * kHueSelectorRadius, 1));
    }
    if (_SelectorSV) {
        _SelectorSV->SetLocalPosition(Vector3(h * _SV.x, h * _SV.y, 1));
    }
}

void ColorPicker::UpdateColor() {
    const Color hueColor = HueColor(_hue);
    if (_matSV) {
        _matSV->SetColor("_SVColor", hueColor);
    }
    const Color color = PointColor(hueColor, _SV);
    if (resultData) {
        // An index outside 0 to 2 records nothing, yet the colour is still computed and sent to
        // the shader.
        switch (_colorIndex) {
            case 0:
                resultData->hue = _hue;
                resultData->sv = _SV;
                break;
            case 1:
                resultData->hue1 = _hue;
                resultData->sv1 = _SV;
                break;
            case 2:
                resultData->hue2 = _hue;
                resultData->sv2 = _SV;
                break;
            default:
                break;
        }
    }
    _selectColor = color;
    if (!makeupOrHairColorName.empty()) {
        Shader::Globals().SetColor(makeupOrHairColorName, color);
    }
}

void ColorPicker::Describe(ClassBuilder<ColorPicker>& type) {
    type.Field("_hue", &ColorPicker::_hue, Saved | Scripted)
        .Field("_SV", &ColorPicker::_SV, Saved | Scripted)
        .Field("originPos", &ColorPicker::originPos, Saved | Scripted)
        .Field("originHuePos", &ColorPicker::originHuePos, Saved | Scripted)
        .Field("_selectColor", &ColorPicker::_selectColor, Saved | Scripted)
        .Field("makeupOrHairColorName", &ColorPicker::makeupOrHairColorName, Saved | Scripted)
        .Field("resultData", &ColorPicker::resultData, Scripted)
        .Field("_colorIndex", &ColorPicker::_colorIndex, Saved | Scripted)
        .Field("_dragHue", &ColorPicker::_dragHue, Saved | Scripted)
        .Field("_dragSV", &ColorPicker::_dragSV, Saved | Scripted)
        .Field("_RectTrans", &ColorPicker::_RectTrans, Saved)
        .Field("_SelectorHue", &ColorPicker::_SelectorHue, Saved)
        .Field("_SelectorSV", &ColorPicker::_SelectorSV, Saved)
        .Field("_matSV", &ColorPicker::_matSV, Saved)
        .Field("_canvasTrans", &ColorPicker::_canvasTrans, Saved)
        .Field("_halfSize", &ColorPicker::_halfSize, Saved)
        .Property("hue", &ColorPicker::hue, Scripted)
        .Property("SV", &ColorPicker::SV, Scripted)
        .Method("GetColor", &ColorPicker::GetColor, Scripted)
        .Method("Init", &ColorPicker::Init, Scripted)
        .Method("Refresh", &ColorPicker::Refresh, Scripted)
        .Method("SetDefault", &ColorPicker::SetDefault, Scripted)
        .Method("DragHue", &ColorPicker::DragHue, Scripted)
        .Method("DragSV", &ColorPicker::DragSV, Scripted)
        .Method("OnPointerDown", &ColorPicker::OnPointerDown, Scripted);
}

}  // namespace CharacterCustomize
