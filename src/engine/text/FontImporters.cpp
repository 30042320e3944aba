/*
 * Turns font files into assets at import. An outline file is checked and stored as it is. A bitmap
 * font's text description is read line by line: the "common" line gives the page size and baseline
 * that each later "char" line needs to become pixel and texture rectangles, and the characters are
 * stored together at the end. Lines of other kinds are passed over, and input that cannot be used
 * throws.
 */
#include "engine/text/FontImporters.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/content/Importer.h"
#include "engine/text/FontFace.h"

#include <cmath>

namespace engine {
namespace {

/// A line such as `char id=65 x=0 y=12`.
class DescriptionLine {
public:
    explicit DescriptionLine(std::string_view text) : m_text(Text::Trim(text)) {}

    std::string_view Kind() const { return m_text.substr(0, m_text.find(' ')); }

    std::string_view Word(std::string_view key) const {
        // The space before and the "=" after make the key match as a whole word: "x" is found
        // neither in "max=3" nor in "xoffset=3".
        const std::string label = fmt::format(" {}=", key);
        const size_t start = m_text.find(label);
        if (start == m_text.npos) {
            throw Error("The line \"{}\" has no {}.", m_text, key);
        }
        const std::string_view rest = m_text.substr(start + label.size());
        // A quoted value runs to its closing quote and so may hold spaces; any other ends at the
        // next space or the end of the line.
        return rest.starts_with('"') ? rest.substr(1, rest.find('"', 1) - 1) : rest.substr(0, rest.find(' '));
    }

    int Integer(std::string_view key) const { return Text::Parse<int>(Word(key)); }
    float Number(std::string_view key) const { return static_cast<float>(Integer(key)); }

private:
    // A view into the caller's text, which must outlive this object and the words taken from it.
    std::string_view m_text;
};

struct Page {
    float width = 0;
    float height = 0;
    float ascent = 0;
};

/// The file measures down from the top of the page and of the line.
Json ReadCharacter(const DescriptionLine& line, const Page& page) {
    // The sizes are 0 until the "common" line has been read, and they are divisors below.
    if (page.width <= 0 || page.height <= 0) {
        throw Error("A \"common\" line with the page's size must come before the characters.");
    }
    const float width = line.Number("width");
    const float height = line.Number("height");
    Json character;
    character.Set("code", line.Integer("id"));
    character.Set("advance", line.Number("xadvance"));
    // The lower edge is measured up from the baseline: with a base of 26, an offset of 6 and a
    // height of 25 it is -5, so the glyph reaches 5 pixels below.
    character.Set("area",
                  Json::Array{line.Number("xoffset"), page.ascent - line.Number("yoffset") - height, width, height});
    // Texture coordinates run upwards: on a page 256 high, y 64 with height 32 gives 1 - 96 / 256
    // = 0.625.
    character.Set("uv", Json::Array{line.Number("x") / page.width, 1 - (line.Number("y") + height) / page.height,
                                    width / page.width, height / page.height});
    return character;
}

}  // namespace

void ImportOutlineFont(Import& import) {
    // Built only for its constructor, which throws on unusable data before any asset is added.
    const FontFace check(import.Source());
    ImportedAsset& font = import.AddMain("OutlineFont");
    font.payload = import.Source();
    if (const Json* size = import.Options().Find("fontSize")) {
        font.fields.Set("fontSize", *size);
    }
}

void ImportBitmapFont(Import& import) {
    Json& fields = import.AddMain("BitmapFont").fields;
    Json characters = Json::Array{};
    Page page;
    for (const std::string& text : Text::SplitLines(Text::WithoutByteOrderMark(import.Source()))) {
        const DescriptionLine line(text);
        if (line.Kind() == "info") {
            // A negative size counts by its magnitude, so -32 gives 32. Widening first keeps the
            // smallest int in range.
            fields.Set("fontSize", std::abs(int64_t{line.Integer("size")}));
        } else if (line.Kind() == "common") {
            page = {line.Number("scaleW"), line.Number("scaleH"), line.Number("base")};
            fields.Set("ascent", page.ascent);
            fields.Set("lineHeight", line.Number("lineHeight"));
        } else if (line.Kind() == "page") {
            // The font has a single texture, so a second page could not be shown.
            if (fields.Contains("page")) {
                throw Error("The font has several pages. Export it with all characters on one.");
            }
            fields.Set("page", import.Locate(line.Word("file")));
        } else if (line.Kind() == "char") {
            characters.Add(ReadCharacter(line, page));
        }
    }
    if (!fields.Contains("page")) {
        throw Error("The font names no page. Export its description as text.");
    }
    fields.Set("characters", std::move(characters));
}

}  // namespace engine
