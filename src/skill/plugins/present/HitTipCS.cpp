/*
 * Fills the text graphics of a hit number and places its percentage and prefix. Awake records the
 * designed rectangles, which ShowPercent and the layout methods then use for the parts they don't
 * change. ShowPercent and HidePercent keep _isPercentShow, and SetValue reads it to choose the
 * layout, so the percentage should be shown or hidden before the value is set. Empty handles in
 * the lists are skipped throughout.
 */
#include "skill/plugins/present/HitTipCS.h"

#include "core/Debugger.h"
#include "engine/base/Text.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Font.h"

using namespace engine;

namespace {

/// The background glyph for a suffix of that many characters; none for other lengths.
const char* BackgroundGlyph(int suffixLength) {
    switch (suffixLength) {
        case 1:
            return "s";
        case 2:
            return "c";
        case 3:
            return "l";
        default:
            return nullptr;
    }
}

// Sets the state only when it differs, so repeated calls for a reused tip cause no needless
// enabling or disabling.
void Show(const Handle<TextGraphic>& text, bool shown) {
    if (text && text->IsEnabled() != shown) {
        text->SetEnabled(shown);
    }
}

void SetAll(const std::vector<Handle<TextGraphic>>& texts, std::string_view value) {
    for (const Handle<TextGraphic>& text : texts) {
        if (text) {
            text->SetText(value);
        }
    }
}

}  // namespace

void HitTipCS::Awake() {
    for (const Handle<TextGraphic>& background : TextPercentBgs) {
        // An entry is added even when the background or its rectangle is missing, so that one
        // index fits _rtPercents, _percentSizes and _percentPos alike.
        const Handle<RectTransform> rect =
            background ? background->GetGameObject()->GetComponent<RectTransform>() : Handle<RectTransform>();
        _rtPercents.push_back(rect);
        _percentSizes.push_back(rect ? rect->SizeDelta() : Vector2());
        _percentPos.push_back(rect ? rect->AnchoredPosition() : Vector2());
    }
    for (const Handle<TextGraphic>& prefix : TextPrefixes) {
        _rtPrefixes.push_back(prefix ? prefix->GetGameObject()->GetComponent<RectTransform>()
                                     : Handle<RectTransform>());
    }
}

// Names the object in the error messages: an object called "Tip" gives "Tip (GameObject)".
std::string HitTipCS::TextForm() const {
    return GetGameObject()->Name() + " (GameObject)";
}

void HitTipCS::ShowPercent(int percent) {
    const std::string text = std::to_string(percent) + "%";
    for (const Handle<TextGraphic>& label : TextPercents) {
        Show(label, true);
        if (label) {
            label->SetText(text);
        }
    }
    if (!TextPercentBgs.empty()) {
        for (const Handle<TextGraphic>& background : TextPercentBgs) {
            Show(background, true);
        }
        // 999 still gets the width of 220, and 1000, with its fourth digit, gets 252. The height
        // stays the one recorded in Awake.
        const float width = percent > 999 ? kWidePercentWidth : kPercentWidth;
        for (size_t i = 0; i < _rtPercents.size(); ++i) {
            if (_rtPercents[i]) {
                _rtPercents[i]->SetSizeDelta({width, _percentSizes[i].y});
            }
        }
    }
    // Nothing is positioned here; the next SetValue moves the percentage to suit the length of its
    // value.
    _isPercentShow = true;
}

void HitTipCS::HidePercent() {
    if (TextPercentBgs.empty()) {
        return;
    }
    for (const Handle<TextGraphic>& background : TextPercentBgs) {
        Show(background, false);
    }
    for (const Handle<TextGraphic>& label : TextPercents) {
        Show(label, false);
    }
    // From now on SetValue leaves the percentage where it is and uses the prefix position meant
    // for a tip without one.
    _isPercentShow = false;
}

// Without any value text this logs an error and changes nothing. Otherwise the texts are
// overwritten even with empty strings, so nothing is left over from an earlier use of the tip.
void HitTipCS::SetValue(const std::string& value, const std::string& prefix, const std::string& suffix,
                        const std::string& blockValue, const std::string& phraseValue) {
    if (TextValues.empty()) {
        Debugger::LogError("飘字没有设置Text，请检查Prefab " + TextForm());
        return;
    }
    SetAll(TextValues, value);
    SetAll(TextPhraseValues, phraseValue);
    SetAll(TextPrefixes, prefix);
    SetAll(TextSuffixes, suffix);
    if (!suffix.empty()) {
        // A suffix longer than three characters has no glyph, and the backgrounds then keep the
        // one they had.
        if (const char* glyph = BackgroundGlyph(Text::Length(suffix))) {
            SetAll(TextPercentBgs, glyph);
        }
    }
    if (TextBlock) {
        TextBlock->SetText(blockValue);
    }
    if (_isPercentShow) {
        AutoLayoutPercent(Text::Length(value));
    }
    if (!prefix.empty()) {
        AutoLayoutPrefixes();
    }
}

// Only values and suffixes take the font; prefixes, phrases, percentages and the block text keep
// theirs. An index outside Fonts logs an error and leaves the fonts as they are.
void HitTipCS::SetFont(int index) {
    if (Fonts.empty() || index < 0 || index >= static_cast<int>(Fonts.size())) {
        Debugger::LogError("飘字没有设置Font，请检查Prefab " + TextForm());
        return;
    }
    const Handle<Font> font = Fonts[static_cast<size_t>(index)];
    for (const auto* texts : {&TextValues, &TextSuffixes}) {
        for (const Handle<TextGraphic>& text : *texts) {
            if (text) {
                text->SetFont(font);
            }
        }
    }
}

// Each further character of the value moves the percentage 17 units left: a length of 4 gives x =
// 78.9 - 68 = 10.9, a length of 5 gives -6.1. The height on the canvas stays as recorded in Awake.
void HitTipCS::AutoLayoutPercent(int valueLength) {
    const auto x = static_cast<float>(78.9 - 17.0 * valueLength);
    for (size_t i = 0; i < _rtPercents.size(); ++i) {
        if (_rtPercents[i]) {
            _rtPercents[i]->SetAnchoredPosition({x, _percentPos[i].y});
        }
    }
}

// Both positions are complete points, so unlike the percentage the prefix also has its y replaced,
// and the length of the value plays no part.
void HitTipCS::AutoLayoutPrefixes() {
    const Vector2 position = _isPercentShow ? _prefixPositionWithPercent : _prefixPositionWithOutPercent;
    for (const Handle<RectTransform>& rect : _rtPrefixes) {
        if (rect) {
            rect->SetAnchoredPosition(position);
        }
    }
}

// The two prefix positions are Saved but not Scripted, and the layout methods are not registered,
// as SetValue calls them itself.
void HitTipCS::Describe(ClassBuilder<HitTipCS>& type) {
    type.Field("TextPercents", &HitTipCS::TextPercents, Saved | Scripted)
        .Field("TextValues", &HitTipCS::TextValues, Saved | Scripted)
        .Field("TextPhraseValues", &HitTipCS::TextPhraseValues, Saved | Scripted)
        .Field("TextPrefixes", &HitTipCS::TextPrefixes, Saved | Scripted)
        .Field("TextSuffixes", &HitTipCS::TextSuffixes, Saved | Scripted)
        .Field("TextPercentBgs", &HitTipCS::TextPercentBgs, Saved | Scripted)
        .Field("TextBlock", &HitTipCS::TextBlock, Saved | Scripted)
        .Field("Fonts", &HitTipCS::Fonts, Saved | Scripted)
        .Field("_prefixPositionWithPercent", &HitTipCS::_prefixPositionWithPercent, Saved)
        .Field("_prefixPositionWithOutPercent", &HitTipCS::_prefixPositionWithOutPercent, Saved)
        .Method("ShowPercent", &HitTipCS::ShowPercent, Scripted)
        .Method("HidePercent", &HitTipCS::HidePercent, Scripted)
        .Method("SetValue", &HitTipCS::SetValue, Scripted)
        .Method("SetFont", &HitTipCS::SetFont, Scripted);
}
