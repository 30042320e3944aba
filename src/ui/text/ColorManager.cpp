/*
 * Turns entries of `TextColor` into colours through a table shared by the whole program. The table
 * is filled from the palette at the first `GetColor` that finds it empty, and holds plain RGB
 * numbers; the alpha is supplied with each request.
 */
#include "ui/text/ColorManager.h"

using namespace engine;

namespace {

/// In the order of `TextColor`, from 1.
constexpr int kPalette[] = {0xFFFBCD, 0x717171, 0xB8BFC9, 0xFFFFFF, 0xCDBE8D, 0x727579, 0xEC7171,
                            0x6BDA8A, 0xFFFFFF, 0x68DC99, 0x7BA8F3, 0xBB85DD, 0xEB9A43, 0xF5424F,
                            0x808080, 0xCED3DA, 0x382B25, 0xCACACA, 0xFFD592, 0xB4874A, 0xE5CDAA};

}  // namespace

ColorManager& ColorManager::Instance() {
    static ColorManager Ins;
    return Ins;
}

// 0xFFFBCD splits into 255, 251 and 205, giving about 1, 0.98 and 0.8.
Color ColorManager::FromRgb(int rgb, float alpha) {
    const auto channel = [rgb](int shift) { return static_cast<float>(rgb >> shift & 0xFF) / 255; };
    return {channel(16), channel(8), channel(0), alpha};
}

// On failure `color` keeps its value, whereas `GetColor` overwrites it with black; hence the local
// copy.
bool ColorManager::TryApply(TextColor entry, float alpha, Color& color) {
    Color found;
    if (entry == TextColor::不设置 || !Instance().GetColor(entry, found, alpha)) {
        return false;
    }
    color = found;
    return true;
}

bool ColorManager::GetColor(TextColor textC, Color& color, float tAlpha) {
    if (m_textCInfo.empty()) {
        // Entries are numbered by position, so a colour inserted in the middle of the palette
        // would renumber all those after it.
        for (int entry = 1; const int rgb : kPalette) {
            AddColor(entry++, rgb);
        }
    }
    const auto found = m_textCInfo.find(textC);
    const bool isKnown = found != m_textCInfo.end();
    color = isKnown ? FromRgb(found->second, tAlpha) : Color::Black();
    return isKnown;
}

void ColorManager::Describe(ClassBuilder<ColorManager>& type) {
    BRASK_ENUM(TextColor, 不设置, T_Color1_fffbcd, T_Color2_717171, T_Color3_b8bfc9, T_Color4_ffffff, T_Color5_cdbe8d,
               T_Color6_727579, T_Color7_ec7171, T_Color8_6bda8a, Q_Color1_ffffff, Q_Color2_68dc99, Q_Color3_7ba8f3,
               Q_Color4_bb85dd, Q_Color5_eb9a43, Q_Color6_f5424f, Gray_808080, T_Color9_ced3da, T_Color10_382b25,
               T_Color11_cacaca, T_Color12_ffd592, T_Color13_b4874a, Q_Color7_e5cdaa);
    type.Constructor<>()
        .Property("Instance", &ColorManager::Instance, Scripted)
        .Method("AddColor", &ColorManager::AddColor, Scripted);
}
