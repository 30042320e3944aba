#pragma once

#include <string>
#include <string_view>

namespace engine {
class Regex;
class TextGraphic;
}  // namespace engine

namespace BraskEngine {

/// Shortens a label's text from its end until it fits a width. Pictures go whole, and links and coloured runs shrink
/// inside their tags, so that the markup stays balanced.
class OverflowCut {
public:
    static std::string Fit(engine::TextGraphic& label, float width, bool showDots);

private:
    OverflowCut(engine::TextGraphic& label, float limit);

    bool Overflows() const { return m_limit < m_width; }
    float AdvanceOf(std::string_view characters) const;

    bool CutPicture();
    bool CutRun(const engine::Regex& pattern);
    /// Removes the character that ends at that byte, and gives the byte at which it began.
    size_t CutCharacter(size_t end);

    const engine::TextGraphic& m_label;
    std::string m_text;
    float m_width;  ///< Of what is left of the text.
    float m_limit;
};

}  // namespace BraskEngine
