/*
 * Cuts marked-up text from its end while keeping a running width, so the label need not be laid
 * out again after each cut. `Fit` starts from the label's preferred width, takes the link tags out
 * of it, and then removes a picture, part of a link or coloured run, or a plain character until
 * the rest fits or nothing is left. Text and width are the state that the cutting methods share,
 * and a cut of visible content has to lower both. The label itself is only read; the caller gets
 * the shortened string.
 */
#include "ui/text/OverflowCut.h"

#include "engine/base/Text.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/text/Font.h"
#include "engine/text/Regex.h"

namespace BraskEngine {

using namespace engine;

namespace {

constexpr std::string_view kDots = "...";

// In `link` and `color`, group 2 is the text between the tags; in `picture` it is the size, such
// as `30` or `50%`.
struct Markup {
    Regex link{R"((?s)<a href=([^>\n\s]+)>(.*?)(</a>))"};
    Regex color{R"((?s)<color=([^>\n\s]+)>(.*?)(</color>))"};
    Regex picture{R"((?s)<quad name=(.+?) size=(\d*\.?\d+%?) width=(\d*\.?\d+%?) />)"};
    Regex tag{"<.*?>"};
};

const Markup& Patterns() {
    static const Markup patterns;
    return patterns;
}

// Finds a match only if it reaches the last byte. The patterns passed here all end in `>`, so a
// text that ends otherwise is spared the search.
std::optional<Regex::Match> MatchAtEnd(const Regex& pattern, std::string_view text) {
    if (!text.ends_with('>')) {
        return std::nullopt;
    }
    const std::vector<Regex::Match> matches = pattern.FindAll(text);
    return !matches.empty() && matches.back().End() == text.size() ? std::optional(matches.back()) : std::nullopt;
}

// In UTF-8 the bytes after a character's first have the form 10xxxxxx.
bool ContinuesCharacter(char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::string OverflowCut::Fit(TextGraphic& label, float width, bool showDots) {
    OverflowCut cut(label, width);
    if (showDots && cut.Overflows()) {
        // Room for the dots is set aside only when there is something to cut: at width 110, limit
        // 100 and dots 12 wide, the text has to shrink to 88.
        cut.m_limit -= cut.AdvanceOf(kDots);
    }
    // The layout knows no links, and has measured their tags as text.
    for (const Regex::Match& link : Patterns().link.FindAll(cut.m_text)) {
        // The whole link less its inner text leaves just the two link tags; colour tags inside it
        // cancel out.
        cut.m_width -= cut.AdvanceOf(link.groups[0]) - cut.AdvanceOf(link.groups[2]);
    }

    // Read before the loop, because the loop removes the very overflow that this records.
    const bool endsInDots = showDots && cut.Overflows();
    while (cut.Overflows() && !cut.m_text.empty()) {
        // Markup is tried first, since taking a single character off a closing tag would break the
        // tag.
        if (!cut.CutPicture() && !cut.CutRun(Patterns().link) && !cut.CutRun(Patterns().color)) {
            cut.CutCharacter(cut.m_text.size());
        }
    }
    return endsInDots ? cut.m_text.append(kDots) : cut.m_text;
}

OverflowCut::OverflowCut(TextGraphic& label, float limit)
    : m_label(label), m_text(label.GetText()), m_width(label.PreferredWidth()), m_limit(limit) {}

float OverflowCut::AdvanceOf(std::string_view characters) const {
    float sum = 0;
    for (size_t offset = 0; offset < characters.size();) {
        const char32_t code = Text::NextCodePoint(characters, offset);
        sum += m_label.ShownFont().Advance(code, m_label.FontSize(), m_label.GetFontStyle());
    }
    return sum;
}

bool OverflowCut::CutPicture() {
    const std::optional<Regex::Match> picture = MatchAtEnd(Patterns().picture, m_text);
    if (!picture) {
        return false;
    }
    // A size in percent counts as one character.
    m_width -= Text::TryParse<float>(picture->groups[2]).value_or(static_cast<float>(m_label.FontSize()));
    m_text.resize(picture->start);
    return true;
}

// Shortens the run at the end of the text, and returns as soon as the rest fits, with the tags
// still in place.
bool OverflowCut::CutRun(const Regex& pattern) {
    const std::optional<Regex::Match> run = MatchAtEnd(pattern, m_text);
    if (!run) {
        return false;
    }
    // The visible text lies between the tags. Working backwards keeps the places of those before it.
    const std::vector<Regex::Match> tags = Patterns().tag.FindAll(run->groups[0]);
    // A matched run has at least an opening and a closing tag, so the subtraction cannot wrap. In
    // `<color=#fff>ab</color>` the tags cover bytes 0 to 11 and 14 to 21, so `b` at 13 goes first,
    // then `a` at 12.
    for (size_t next = tags.size() - 1; next > 0; --next) {
        const size_t begin = run->start + tags[next - 1].End();
        for (size_t end = run->start + tags[next].start; end > begin; end = CutCharacter(end)) {
            if (!Overflows()) {
                return true;
            }
        }
    }
    // No character is left between the tags. If the empty run stayed, `Fit` would match it again
    // and never finish.
    m_text.resize(run->start);
    return true;
}

// `end` must be above 0; `Fit` and `CutRun` both see to that. For `a中`, four bytes long, `start`
// steps from 3 back to 1, where the character's first byte stands.
size_t OverflowCut::CutCharacter(size_t end) {
    size_t start = end - 1;
    while (start > 0 && ContinuesCharacter(m_text[start]) && (m_text[start - 1] & 0x80) != 0) {
        --start;
    }
    // Measured before the erase, because the view points into `m_text`.
    m_width -= AdvanceOf(std::string_view(m_text).substr(start, end - start));
    m_text.erase(start, end - start);
    return start;
}

}  // namespace BraskEngine
