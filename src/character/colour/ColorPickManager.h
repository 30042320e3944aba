#pragma once

#include <string>

#include "character/colour/ColorPickParts.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine

/// The root of a colour picker. It reports each pick to a script as `function(table, "RRGGBB", x, y, sliderValue)`.
class ColorPickManager : public engine::Behaviour, public engine::IDragHandler {
    BRASK_CLASS(ColorPickManager, engine::Behaviour)

public:
    static std::string ColorToHex(const engine::Color& color);

    void SetLuaCallBack(const engine::LuaFunction& luaFunction, const engine::LuaTable& luaTable);
    /// Restores a reported state, without reporting it.
    void SetPosAndValue(float posX, float posY, float value);
    int getPickPanelHeight() const;

    /// Keeps a drag beside the parts from scrolling what is behind the picker.
    void OnDrag(engine::PointerEventData&) override {}

    engine::Handle<engine::Slider> sliderCRGB;
    engine::Handle<engine::Image> colorShow;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnHueChanged(float value);
    void OnPicked(engine::Vector2 position);
    void ShowSwatch(const engine::Color& color) const;

    engine::Handle<ColorRGB> CRGB;
    engine::Handle<ColorPanel> CP;
    engine::Handle<ColorCircle> CC;
    engine::LuaFunction m_luaCallBack;
    engine::LuaTable m_luaTable;
    bool _notExcuteChanged = false;
};
