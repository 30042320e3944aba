/*
 * Joins the hue slider, the colour square and its marker into one picker. A slider move repaints
 * the square and makes the marker report its place again; that report, like one from a click or
 * drag, ends in `OnPicked`, which calls the script and updates the swatch. `Awake` must have run
 * before a state is restored, since it finds the parts and connects the events.
 */
#include "character/colour/ColorPickManager.h"

#include <fmt/core.h>

#include "engine/base/Error.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/graphics/Image.h"
#include "lua/LuaRefUpdater.h"

using namespace engine;

// Alpha is left out. Each channel is scaled to a byte and held in its range, so (1, 0.2, 0) gives
// "FF3300".
std::string ColorPickManager::ColorToHex(const Color& color) {
    const auto byte = [](float channel) { return Mathf::SaturateTo<uint8_t>(channel * 255); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}

void ColorPickManager::Awake() {
    CRGB = GetComponentInChildren<ColorRGB>();
    CP = GetComponentInChildren<ColorPanel>();
    CC = GetComponentInChildren<ColorCircle>();
    if (!CRGB || !CP || !CC || !sliderCRGB) {
        throw Error("The colour picker '{}' needs a ColorRGB, a ColorPanel, a ColorCircle and its sliderCRGB.", Name());
    }
    sliderCRGB->onValueChanged += Bind(this, &ColorPickManager::OnHueChanged);
    CC->getPos += Bind(this, &ColorPickManager::OnPicked);
}

// Lets go of the Lua function and table, so that the destroyed picker no longer holds them.
void ColorPickManager::OnDestroy() {
    BraskClient::LuaRefUpdater::OnObjDestroy(this);
    m_luaCallBack = {};
    m_luaTable = {};
}

void ColorPickManager::SetLuaCallBack(const LuaFunction& luaFunction, const LuaTable& luaTable) {
    m_luaCallBack = luaFunction;
    m_luaTable = luaTable;
}

void ColorPickManager::SetPosAndValue(float posX, float posY, float value) {
    // The flag silences `OnHueChanged` while the slider is set; otherwise the change would be
    // reported to the script with the marker still at its old place.
    _notExcuteChanged = true;
    sliderCRGB->SetValue(value);
    _notExcuteChanged = false;
    CC->setPos(posX, posY);
    // The square has to be repainted before the swatch reads a pixel from it, or the swatch would
    // show the old hue.
    CP->SetColorPanel(CRGB->GetColorBySliderValue(value));
    ShowSwatch(CP->GetColorByPosition(CC->mPos));
}

int ColorPickManager::getPickPanelHeight() const {
    constexpr int kDefaultHeight = 256;
    // The default serves until `Awake` has found the panel.
    return CP ? CP->TexPixelY : kDefaultHeight;
}

void ColorPickManager::OnHueChanged(float value) {
    if (!_notExcuteChanged) {
        CP->SetColorPanel(CRGB->GetColorBySliderValue(value));
        // The marker has not moved, but the colour under it has, so this raises `getPos` and
        // reaches the script through `OnPicked`.
        CC->setShowColor();
    }
}

void ColorPickManager::OnPicked(Vector2 position) {
    const Color color = CP->GetColorByPosition(position);
    m_luaCallBack.Call(m_luaTable, ColorToHex(color), position.x, position.y, sliderCRGB->GetValue());
    ShowSwatch(color);
}

void ColorPickManager::ShowSwatch(const Color& color) const {
    if (colorShow) {
        colorShow->SetColor(color);
    }
}

void ColorPickManager::Describe(ClassBuilder<ColorPickManager>& type) {
    type.Field("sliderCRGB", &ColorPickManager::sliderCRGB, Saved | Scripted)
        .Field("colorShow", &ColorPickManager::colorShow, Saved | Scripted)
        .Method("SetLuaCallBack", &ColorPickManager::SetLuaCallBack, Scripted)
        .Method("SetPosAndValue", &ColorPickManager::SetPosAndValue, Scripted);
}
