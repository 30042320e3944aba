/*
 * Localises and styles a text when it wakes, and can insert line breaks so that closing marks do
 * not begin a line. `Awake` fetches the localised text first, and `ApplyStyle` then sets font,
 * colour and size from a preset or from the component's own fields. With `m_checkMark` on,
 * `SetVerticesDirty` runs `BreakBeforeMarks`, which lays the text out, asks `FindBreak` for a
 * place, inserts a break and repeats until there is none. Changed text goes back through
 * `SetText`, whose flag `isTextChange` tells `Awake` that a text was already given.
 */
#include "ui/text/UIText.h"

#include <algorithm>

#include "core/Debugger.h"
#include "engine/base/Text.h"
#include "engine/canvas/RectTransform.h"
#include "engine/text/Regex.h"
#include "lua/LuaScriptMgr.h"
#include "ui/effects/GradientColor.h"
#include "ui/text/FontMgr.h"
#include "ui/text/OverflowCut.h"

namespace BraskEngine {

using namespace engine;

namespace {

// Whether `gradientEnd` is set decides between a gradient and one plain colour.
struct TextTypeInfo {
    TextType type;
    int size;
    int color;                            ///< 0xRRGGBB; a gradient's top.
    std::optional<int> gradientEnd = {};  ///< A gradient's bottom.
};

constexpr TextTypeInfo TextInfo[] = {
    {TextType::面板标题, 40, 0xFFF7C6},
    {TextType::面板一级页签, 32, 0xF7EBD6},
    {TextType::面板二级页签, 30, 0xF7EBD6},
    {TextType::进阶, 30, 0xFFCC00},
    {TextType::图标, 40, 0xFFF7C6},
    {TextType::按钮, 36, 0x323232},
    {TextType::列表标题, 32, 0xFFF7C6},
    {TextType::属性1, 30, 0xFCEE84},
    {TextType::属性2左, 30, 0xC4BC92},
    {TextType::属性2右, 30, 0xFFF7C6},
    {TextType::信息1左, 30, 0xC4BC92},
    {TextType::信息1中, 30, 0xFFF7C6},
    {TextType::信息1右, 30, 0xCBB182},
    {TextType::提示信息, 26, 0xE4AE5D},
    {TextType::渐变1, 30, 0xC4BC92, 0xFFF7C6},
    {TextType::渐变2, 30, 0xC4BC92, 0xCBB182},
    {TextType::渐变3, 26, 0xE4AE5D, 0xFFF7C6},
};

/// The units in the run of marks and tags that ends `head`; 0 unless its last one is a mark.
int LengthOfMarkRun(std::u16string_view head) {
    // Compiled once, on first use. For `你好</color>，` the run is `</color>，`, 9 units long.
    static const Regex mark(UIText::markList);
    static const Regex run(Format("{0}*({1}|{1}{0}|{0})+$", UIText::markList, UIText::richMarkList));
    // A quick test on the line's first unit, which spares the longer search for lines that begin
    // with an ordinary character.
    if (!mark.Find(Text::FromUtf16(head.substr(head.size() - 1)))) {
        return 0;
    }
    const std::string text = Text::FromUtf16(head);
    const std::optional<Regex::Match> match = run.Find(text);
    return match ? Text::Length(match->groups[0]) : 0;
}

/// Where a break keeps the first offending line from beginning with a mark.
std::optional<int> FindBreak(std::u16string_view text, const TextGenerator& layout) {
    const std::span<const UILineInfo> lines = layout.Lines();
    for (size_t line = 1; line < lines.size(); ++line) {
        const int previous = lines[line - 1].startCharIdx;
        const int start = lines[line].startCharIdx;
        // A line that the author began stays as it is.
        if (start >= std::ssize(text) || text[start - 1] == u'\n') {
            continue;
        }
        // The piece runs from the start of the previous line up to and including the first unit of
        // this one.
        const int runLength = LengthOfMarkRun(text.substr(previous, start - previous + 1));
        if (runLength == 0) {
            continue;
        }
        // One unit before the run, so that the character in front of the marks moves down with
        // them. If `你好吗，` wraps before the mark, `start` is 3 and the run 1, so the break goes to
        // 2 and gives `你好` and `吗，`.
        int index = start - runLength;
        // Never inside a tag or a surrogate pair.
        while (index > previous && layout.Characters()[index].charWidth == 0) {
            --index;
        }
        // At least one unit has to stay on the previous line. A break at its very start would only
        // push the same line down, with the mark still wrapped.
        if (index > previous) {
            return index;
        }
    }
    return std::nullopt;
}

}  // namespace

void UIText::SetText(std::string_view text) {
    TextGraphic::SetText(text);
    // `OverCut` and `TypingCut` come through here too, so using them before the text wakes also
    // keeps the localised text out.
    isTextChange = true;
}

void UIText::SetVerticesDirty() {
    // Until it wakes, its text and rectangle may be half loaded.
    if (m_checkMark && IsAwake()) {
        // A failure costs only the breaks: the base call below must still run, or the change would
        // not be drawn.
        try {
            BreakBeforeMarks();
        } catch (const std::exception& error) {
            Debugger::LogError(error.what());
        }
    }
    TextGraphic::SetVerticesDirty();
}

void UIText::ResetBreakingSpace() {
    SetText(Text::Replace(GetText(), "\\n", "\n"));
}

void UIText::OverCut(float width, bool showDots) {
    SetText(OverflowCut::Fit(*this, width, showDots));
}

// The full text is set first, because `OverCut` measures what the label holds. Dots stay off, so
// that an unchanged text means that nothing was cut.
bool UIText::TypingCut(const std::string& originText, float width) {
    SetText(originText);
    OverCut(width, false);
    return GetText() == originText;
}

void UIText::Awake() {
    SetRaycastTarget(false);
    // A text set before waking wins over the localised one, and id 0 asks for none.
    if (!isTextChange && m_useLang && m_lanId != 0) {
        BraskClient::LuaScriptMgr::FindFunction("LanguagesManager", "ChangeText").Call(Handle(this), m_lanId);
    }
    ApplyStyle();
}

void UIText::ApplyStyle() {
    // A text of the default type keeps a font that it already has.
    if (m_fontType != FontType::DefaultFont || !GetFont()) {
        FontMgr::Instance().applyFont(*this, m_fontType);
    }
    if (m_textType != TextType::不设置) {
        // A preset rules out `m_textColor`, and a plain one also fixes the size: a `按钮` text stays
        // at 36 even if `m_fontSizeBase` is 50.
        if (!ApplyPreset()) {
            return;
        }
    } else if (Color color; ColorManager::TryApply(m_textColor, m_textAlpha, color)) {
        SetColor(color);
    }
    if (m_fontSizeBase > 0) {
        SetFontSize(m_fontSizeBase);
    }
}

bool UIText::ApplyPreset() {
    const auto preset = std::ranges::find(TextInfo, m_textType, &TextTypeInfo::type);
    // A type without a row leaves colour and size as they are.
    if (preset == std::end(TextInfo)) {
        return false;
    }
    if (!preset->gradientEnd) {
        SetColor(ColorManager::FromRgb(preset->color, m_textAlpha));
        SetFontSize(preset->size);
        return false;
    }
    // An existing gradient component is reused, so styling again does not stack a second one.
    const auto gradient = GetGameObject()->GetOrAddComponent<UiEffect::GradientColor>();
    gradient->colorTop = ColorManager::FromRgb(preset->color);
    gradient->colorBottom = ColorManager::FromRgb(*preset->gradientEnd);
    // No size was set here, so `ApplyStyle` goes on to `m_fontSizeBase`.
    return true;
}

void UIText::BreakBeforeMarks() {
    const TextGenerationSettings settings = GetGenerationSettings(GetRectTransform()->GetRect().Size());
    TextGenerator& layout = CachedTextGenerator();
    std::string text = GetText();
    // Kept in UTF-16 because the layout's line starts are used as indices into it.
    std::u16string textStr = Text::ToUtf16(text);
    layout.Populate(text, settings);
    while (const std::optional<int> index = FindBreak(textStr, layout)) {
        text = Text::FromUtf16(textStr.insert(*index, 1, u'\n'));
        // The new break moves the line starts after it, so `FindBreak` needs a fresh layout. It
        // skips lines that follow a line break, and so leaves the inserted ones alone.
        layout.Populate(text, settings);
    }
    SetText(text);
}

void UIText::Describe(ClassBuilder<UIText>& type) {
    BRASK_ENUM(TextType, 不设置, 面板标题, 面板一级页签, 面板二级页签, 进阶, 图标, 按钮, 列表标题, 属性1, 属性2左,
               属性2右, 信息1左, 信息1中, 信息1右, 提示信息, 渐变1, 渐变2, 渐变3);
    type.Field("m_useLang", &UIText::m_useLang, Saved)
        .Field("m_lanId", &UIText::m_lanId, Saved | Scripted)
        .Field("m_fontType", &UIText::m_fontType, Saved)
        .Field("m_fontSizeBase", &UIText::m_fontSizeBase, Saved)
        .Field("m_textColor", &UIText::m_textColor, Saved | Scripted)
        .Field("m_textAlpha", &UIText::m_textAlpha, Saved)
        .Field("m_textType", &UIText::m_textType, Saved)
        .Field("m_checkMark", &UIText::m_checkMark, Saved | Scripted)
        .Method("ResetBreakingSpace", &UIText::ResetBreakingSpace, Scripted)
        .Method("OverCut", &UIText::OverCut, Scripted)
        .Method("TypingCut", &UIText::TypingCut, Scripted)
        .Method("SetVerticesDirty", &UIText::SetVerticesDirty, Scripted);
}

}  // namespace BraskEngine
