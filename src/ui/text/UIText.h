#pragma once

#include "engine/canvas/graphics/TextGraphic.h"
#include "ui/text/ColorManager.h"
#include "ui/text/FontLangAsset.h"

namespace BraskEngine {

/// The style presets: titles, tabs, attributes, hints and three gradients.
enum class TextType {
    不设置,
    面板标题,
    面板一级页签,
    面板二级页签,
    进阶,
    图标,
    按钮,
    列表标题,
    属性1,
    属性2左,
    属性2右,
    信息1左,
    信息1中,
    信息1右,
    提示信息,
    渐变1 = 20,
    渐变2,
    渐变3,
};

/// The text of the game's screens. It is localised and styled when it wakes, can be cut to a width, and can keep
/// closing punctuation from the start of its lines.
class UIText : public engine::TextGraphic {
    BRASK_CLASS(UIText, engine::TextGraphic)

public:
    /// The marks that may not begin a line, and the tags that move down with them.
    static constexpr std::string_view markList = R"((\！|\？|\，|\。|\》|\>|\）|\：|\”|\’|\、|\；))";
    static constexpr std::string_view richMarkList =
        R"((<color=#\w{6}>|</color>|<quad name=(.+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?) />|<a href=([^>\n\s]+)>|</a>))";

    void SetText(std::string_view text) override;
    void SetVerticesDirty() override;

    /// Turns each backslash and "n" into a line break.
    void ResetBreakingSpace();
    void OverCut(float width, bool showDots);
    /// Shows as much of the text as fits. True when that is all of it.
    bool TypingCut(const std::string& originText, float width);

    bool m_useLang = false;
    int m_lanId = 0;
    FontType m_fontType = FontType::DefaultFont;
    int m_fontSizeBase = 0;  ///< Above 0, it replaces the font size.
    TextColor m_textColor = TextColor::不设置;
    float m_textAlpha = 1;
    TextType m_textType = TextType::不设置;
    bool m_checkMark = false;

protected:
    void Awake() override;

private:
    void ApplyStyle();
    /// False when the preset leaves no say to `m_fontSizeBase`.
    bool ApplyPreset();
    void BreakBeforeMarks();

    bool isTextChange = false;
};

}  // namespace BraskEngine
