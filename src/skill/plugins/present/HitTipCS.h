#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Font;
class RectTransform;
class TextGraphic;
}  // namespace engine

/// A floating hit number, filled and given its font by Lua, which also makes, moves and pools it: the value with an
/// optional prefix, suffix, block value and phrase, and an optional percentage over a background whose glyph follows
/// the suffix's length. The percentage and the prefix are laid out by the length of the value.
class HitTipCS : public engine::Behaviour {
    BRASK_CLASS(HitTipCS, engine::Behaviour)

public:
    static constexpr float kPercentWidth = 220;
    static constexpr float kWidePercentWidth = 252;  ///< For percentages above 999.

    std::vector<engine::Handle<engine::TextGraphic>> TextPercents;
    std::vector<engine::Handle<engine::TextGraphic>> TextValues;
    std::vector<engine::Handle<engine::TextGraphic>> TextPhraseValues;
    std::vector<engine::Handle<engine::TextGraphic>> TextPrefixes;
    std::vector<engine::Handle<engine::TextGraphic>> TextSuffixes;
    /// Drawn with a glyph of the background font: "s", "c" or "l" for a suffix of one, two or three characters.
    std::vector<engine::Handle<engine::TextGraphic>> TextPercentBgs;
    engine::Handle<engine::TextGraphic> TextBlock;
    std::vector<engine::Handle<engine::Font>> Fonts;

    void ShowPercent(int percent);
    void HidePercent();
    void SetValue(const std::string& value, const std::string& prefix, const std::string& suffix,
                  const std::string& blockValue, const std::string& phraseValue);
    void SetFont(int index);
    void AutoLayoutPercent(int valueLength);
    void AutoLayoutPrefixes();

protected:
    void Awake() override;

private:
    std::string TextForm() const;

    std::vector<engine::Handle<engine::RectTransform>> _rtPercents;
    std::vector<engine::Handle<engine::RectTransform>> _rtPrefixes;
    std::vector<engine::Vector2> _percentSizes;
    std::vector<engine::Vector2> _percentPos;
    bool _isPercentShow = false;
    engine::Vector2 _prefixPositionWithPercent{-57.9f, 0};
    engine::Vector2 _prefixPositionWithOutPercent{124.4f, 0};
};
