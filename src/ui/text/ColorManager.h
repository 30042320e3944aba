#pragma once

#include <memory>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/object/ClassBuilder.h"

/// The designers' palette of text colours. Scripts may add entries with any other number.
enum class TextColor {
    不设置,
    T_Color1_fffbcd,
    T_Color2_717171,
    T_Color3_b8bfc9,
    T_Color4_ffffff,
    T_Color5_cdbe8d,
    T_Color6_727579,
    T_Color7_ec7171,
    T_Color8_6bda8a,
    Q_Color1_ffffff,
    Q_Color2_68dc99,
    Q_Color3_7ba8f3,
    Q_Color4_bb85dd,
    Q_Color5_eb9a43,
    Q_Color6_f5424f,
    Gray_808080,
    T_Color9_ced3da,
    T_Color10_382b25,
    T_Color11_cacaca,
    T_Color12_ffd592,
    T_Color13_b4874a,
    Q_Color7_e5cdaa,
};

/// Turns palette entries into colours. Entries added before the first lookup replace the whole built-in palette.
class ColorManager {
    BRASK_CLASS(ColorManager)

public:
    static ColorManager& Instance();

    /// `rgb` is 0xRRGGBB.
    static engine::Color FromRgb(int rgb, float alpha = 1);
    /// Overwrites `color` only when the entry is set, and in the palette.
    static bool TryApply(TextColor entry, float alpha, engine::Color& color);

    /// False, and opaque black, for an entry that it lacks.
    bool GetColor(TextColor textC, engine::Color& color, float tAlpha);
    void AddColor(int intCT, int c) { m_textCInfo[static_cast<TextColor>(intCT)] = c; }

private:
    std::unordered_map<TextColor, int> m_textCInfo;
};
