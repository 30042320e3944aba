#pragma once

#include "character/colour/ColorizeModelHelper.h"
#include "engine/script/LuaTable.h"

/// Recolours the three areas of a model's clothes. Hue, saturation and value run from 0 to 1.
class ColorizeHelper : public ColorizeModelHelper {
    BRASK_CLASS(ColorizeHelper, ColorizeModelHelper)

public:
    static constexpr int AREA_NUM = 3;

    static engine::Color HSVtoRGB(float h, float s, float v);

    /// `area` and `index`, which picks hue, saturation or value, count from 1; 0 stands for all. `table` lists the new
    /// values, and may be nil to show the present ones. `notColorize` only puts the normal materials back.
    void UpdateColorize(const engine::LuaTable& table, int area, int index, bool notColorize);
    void SetOriginalV(const engine::LuaTable& table);

    std::vector<float> m_originalVValue;  ///< How bright each area is before recolouring.
    std::vector<engine::Color> m_colorRGBValue;
    float m_diffV = 0.5f;  ///< The shader gets each value lowered by this; the colours come from the value as given.

protected:
    void Awake() override { Init(); }

private:
    void Init();
    void UpdateColorizeValue(const engine::LuaTable& table, int area, int index);
    /// Counts from 0, as the next does.
    void FinishArea(int area);
    void WriteArea(int area) const;
};

/// Recolours a model's hair, which is one area.
class ColorizeHairHelper : public ColorizeModelHelper {
    BRASK_CLASS(ColorizeHairHelper, ColorizeModelHelper)

public:
    /// As `ColorizeHelper`'s.
    void UpdateColorize(const engine::LuaTable& table, int index, bool notColorize);

protected:
    void Awake() override { SetUp(1); }
};
