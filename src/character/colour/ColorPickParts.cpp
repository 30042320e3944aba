/*
 * Paints the hue bar and the colour square into textures and moves the marker over the square.
 * Each picture fills `arrayColor`, uploads it, and later answers colour queries by reading the
 * texture back, so what is reported is what is shown. Pointer input on the square or marker moves
 * the marker, and `setShowColor` then raises `getPos` for the listener. Marker positions double as
 * pixel positions, which is why the square's texture takes its size from its rectangle.
 */
#include "character/colour/ColorPickParts.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/device/Input.h"
#include "engine/graphics/Texture2D.h"
#include "engine/math/Random.h"

using namespace engine;

namespace {

/// The colour after `step` of `steps` equal steps.
Color Ramp(const Color& from, const Color& to, int step, int steps) {
    // The last step returns `to` itself, free of rounding, and a ramp of 0 steps never reaches the
    // division. Step 1 of 4 from black to white is a grey of 0.25.
    return step < steps ? from + (to - from) / static_cast<float>(steps) * static_cast<float>(step) : to;
}

}  // namespace

void ColorPickPicture::CreateTexture(int width, int height) {
    tex2d = CreateObject<Texture2D>(width, height, TextureFormat::RGB24, true);
    tex2d->SetWrapMode(TextureWrapMode::Clamp);
    if (ri) {
        ri->SetTexture(tex2d);
    }
}

void ColorPickPicture::Upload() {
    tex2d->SetPixels(arrayColor);
    tex2d->Apply();
}

Color ColorPickPicture::PixelAt(int x, int y) const {
    return tex2d->GetPixel(x, y);
}

void ColorPickPicture::OnDestroy() {
    // The texture was created by this picture, so it is destroyed with it.
    Destroy(tex2d);
}

void ColorRGB::Awake() {
    // A saved size below 1 is raised, as `CreateTexture` and the hue arithmetic need at least one
    // row and column.
    TexPixelWdith = std::max(TexPixelWdith, 1);
    TexPixelHeight = std::max(TexPixelHeight, 1);
    CreateTexture(TexPixelWdith, TexPixelHeight);
    for (int y = 0; y < TexPixelHeight; ++y) {
        arrayColor.insert(arrayColor.end(), TexPixelWdith, HueOfRow(y));
    }
    Upload();
}

Color ColorRGB::HueOfRow(int y) const {
    // With 256 rows a third is 85: rows 0 to 84 run from red towards green, 85 to 169 towards
    // blue, and 170 to 255 back to red. The last ramp takes the rows that the division leaves
    // over, so the top row is exactly red.
    const int third = (TexPixelHeight - 1) / 3;
    if (y < third) {
        return Ramp(Color::Red(), Color::Green(), y, third);
    }
    if (y < 2 * third) {
        return Ramp(Color::Green(), Color::Blue(), y - third, third);
    }
    return Ramp(Color::Blue(), Color::Red(), y - 2 * third, TexPixelHeight - 2 * third - 1);
}

Color ColorRGB::GetColorBySliderValue(float value) const {
    // A row has one hue throughout, so column 0 is enough. With 256 rows, 0 reads row 255, 0.25
    // reads row 191 and 1 reads row 0.
    return PixelAt(0, Mathf::ToInt((1 - value) * static_cast<float>(TexPixelHeight - 1)));
}

void ColorCircle::Awake() {
    rt = GetComponent<RectTransform>();
    // Without a rectangle as parent the marker keeps its default size limits of 256.
    if (const Handle<RectTransform> square = rt->Parent().As<RectTransform>()) {
        width = square->GetRect().width;
        height = square->GetRect().height;
    }
}

void ColorCircle::setPos(float posX, float posY) {
    mPos = {posX, posY};
    rt->SetAnchoredPosition(mPos);
}

void ColorCircle::MoveToPointer(const PointerEventData& event, const RectTransform& plane) {
    Vector3 point;
    if (RectTransformUtility::ScreenPointToWorldPointInRectangle(plane, event.position, event.PressEventCamera(),
                                                                 point)) {
        rt->SetPosition(point);
    }
}

void ColorCircle::adjustPos() {
    // Goes through `setPos`, so `mPos` and the shown position agree again after `MoveToPointer`,
    // which moves the rectangle alone. A width of 256 allows x from 0 to 255, the columns of the
    // square.
    setPos(clampPosXValue(rt->AnchoredPosition().x), clampPosYValue(rt->AnchoredPosition().y));
}

void ColorCircle::setShowColor() {
    // Reports the rectangle's own position, because `mPos` may lag behind after `MoveToPointer`.
    getPos(rt->AnchoredPosition());
}

void ColorCircle::OnDrag(PointerEventData& event) {
    MoveToPointer(event, *rt);
    // A drag can leave the square, so the position is clamped before it is reported.
    adjustPos();
    setShowColor();
}

void ColorPanel::Awake() {
    rt = GetComponent<RectTransform>();
    colorCircle = circleRect ? circleRect->GetComponent<ColorCircle>() : nullptr;
    TexPixelX = std::max(Mathf::ToInt(rt->GetRect().width), 1);
    TexPixelY = std::max(Mathf::ToInt(rt->GetRect().height), 1);
    CreateTexture(TexPixelX, TexPixelY);
    // Red is the hue at both ends of the bar, so it matches a slider at 0 or at 1.
    SetColorPanel(Color::Red());
}

void ColorPanel::Update() {
    if (Input::GetKeyDown(KeyCode::Space)) {
        SetColorPanel({Random::Value(), Random::Value(), Random::Value()});
    }
}

void ColorPanel::SetColorPanel(const Color& endColor) {
    arrayColor.clear();
    for (int y = 0; y < TexPixelY; ++y) {
        for (int x = 0; x < TexPixelX; ++x) {
            // Blends across from white to the hue, then up from black to that blend. For red on a
            // 256 by 256 square, column 51 has the top colour (1, 0.8, 0.8), and row 51 of it is
            // (0.2, 0.16, 0.16).
            const Color top = Ramp(Color::White(), endColor, x, TexPixelX - 1);
            arrayColor.push_back(Ramp(Color::Black(), top, y, TexPixelY - 1));
        }
    }
    Upload();
}

Color ColorPanel::GetColorByPosition(Vector2 pos) const {
    return PixelAt(Mathf::ToInt(pos.x), Mathf::ToInt(pos.y));
}

void ColorPanel::OnPointerClick(PointerEventData& event) {
    if (colorCircle) {
        colorCircle->MoveToPointer(event, *rt);
        colorCircle->setShowColor();
    }
}

void ColorPanel::OnDrag(PointerEventData& event) {
    if (colorCircle) {
        colorCircle->MoveToPointer(event, *rt);
        colorCircle->adjustPos();
        colorCircle->setShowColor();
    }
}

void ColorPickPicture::Describe(ClassBuilder<ColorPickPicture>& type) {
    type.Field("ri", &ColorPickPicture::ri, Saved);
}

void ColorRGB::Describe(ClassBuilder<ColorRGB>& type) {
    type.Field("TexPixelWdith", &ColorRGB::TexPixelWdith, Saved)
        .Field("TexPixelHeight", &ColorRGB::TexPixelHeight, Saved);
}

void ColorCircle::Describe(ClassBuilder<ColorCircle>& type) {
    type.Requires<RectTransform>();
}

void ColorPanel::Describe(ClassBuilder<ColorPanel>& type) {
    // `Awake` uses the `RectTransform` without a null test, so the component is declared as
    // required.
    type.Requires<RectTransform>().Field("circleRect", &ColorPanel::circleRect, Saved);
}
