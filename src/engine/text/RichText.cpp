/*
 * Turns marked-up text into one styled unit for each UTF-16 unit, so that an index into the text
 * is also an index into the result. FindTags collects the well-formed tags in text order, PairTags
 * decides which are obeyed, and StyleText walks them with a stack of looks. Text between obeyed
 * tags becomes characters, and the tags themselves become hidden units or a picture. A tag that is
 * not obeyed is passed over and so comes out as ordinary characters.
 */
#include "engine/text/RichText.h"

#include "engine/base/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

enum class TagName { Bold, Italic, Size, Color, Quad };

// `start` and `end` are UTF-16 offsets into the whole text, with `end` just past the closing
// bracket.
struct Tag {
    size_t start = 0;
    size_t end = 0;
    TagName name = TagName::Bold;
    bool closes = false;
    bool obeyed = false;
    float size = 0;  ///< 0 keeps the size around the tag.
    bool sizeIsPercent = false;
    float aspect = 1;
    Color32 color;
};

constexpr float kMaxAspect = 100;

std::optional<TagName> FindTagName(std::string_view name) {
    constexpr std::pair<std::string_view, TagName> kNames[] = {{"b", TagName::Bold},
                                                               {"i", TagName::Italic},
                                                               {"size", TagName::Size},
                                                               {"color", TagName::Color},
                                                               {"quad", TagName::Quad}};
    for (const auto& [text, tag] : kNames) {
        if (Text::EqualsIgnoreCase(name, text)) {
            return tag;
        }
    }
    return std::nullopt;
}

/// A positive number, perhaps followed by a percent sign.
std::optional<float> ParseAmount(std::string_view value) {
    const std::optional<float> amount = Text::TryParse<float>(Text::TrimEnd(value, "%"));
    // Infinity, NaN, zero and negative numbers are refused here, so 0 is free to mean that no size
    // was given.
    return amount && std::isfinite(*amount) && *amount > 0 ? amount : std::nullopt;
}

bool ReadSize(std::string_view value, Tag& tag) {
    tag.size = ParseAmount(value).value_or(0);
    tag.sizeIsPercent = value.ends_with('%');
    return tag.size > 0;
}

void ReadQuadAttributes(std::string_view attributes, Tag& tag) {
    for (const std::string& attribute : Text::Split(attributes, ' ', Text::EmptyParts::Drop)) {
        // Without an equals sign, find gives npos, and adding 1 wraps to 0: the whole attribute
        // becomes the value, and neither name below matches it. The slash is trimmed for tags that
        // end in "/>".
        const std::string_view value = Text::Trim(std::string_view(attribute).substr(attribute.find('=') + 1), "\"'/");
        if (attribute.starts_with("size=")) {
            // The result is ignored on purpose: a bad size leaves 0, and the quad takes the size
            // around it.
            ReadSize(value, tag);
        } else if (const auto width = ParseAmount(value); width && attribute.starts_with("width=")) {
            // Both "width=50%" and "width=0.5" give an aspect of 0.5.
            tag.aspect = std::min(value.ends_with('%') ? *width / 100 : *width, kMaxAspect);
        }
    }
}

/// `rest` is what follows the name of an opening tag.
bool ReadArguments(std::string_view rest, Tag& tag) {
    const std::string_view value = rest.starts_with('=') ? Text::Trim(rest.substr(1), "\"' ") : std::string_view();
    switch (tag.name) {
        case TagName::Bold:
        case TagName::Italic:
            return rest.empty();
        case TagName::Size:
            return ReadSize(value, tag);
        case TagName::Color: {
            const std::optional<Color> color = Color::ParseHtml(value);
            tag.color = Color32(color.value_or(Color()));
            return color.has_value();
        }
        case TagName::Quad:
            ReadQuadAttributes(rest, tag);
            return true;
    }
    return false;
}

/// `body` is what stands between the angle brackets.
std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag;
    tag.closes = body.starts_with('/');
    body.remove_prefix(tag.closes ? 1 : 0);
    // The name ends at an equals sign, a space or a slash, or else with the body. The slash of a
    // closing tag is already gone by now.
    const size_t nameLength = std::min(body.find_first_of("= /"), body.size());
    const std::optional<TagName> name = FindTagName(body.substr(0, nameLength));
    if (!name) {
        return std::nullopt;
    }
    tag.name = *name;
    const std::string_view rest = body.substr(nameLength);
    const bool valid = tag.closes ? rest.empty() : ReadArguments(rest, tag);
    return valid ? std::optional(tag) : std::nullopt;
}

std::vector<Tag> FindTags(std::u16string_view text) {
    std::vector<Tag> tags;
    for (size_t start = text.find(u'<'); start != text.npos; start = text.find(u'<', start + 1)) {
        const size_t close = text.find_first_of(u"<>", start + 1);
        // Another opening bracket came first, so this one is plain text. In "a<b<i>" the bracket
        // at 1 is passed over and the tag at 3 is found. Tags therefore never overlap.
        if (close == text.npos || text[close] != u'>') {
            continue;
        }
        if (std::optional<Tag> tag = ParseTag(Text::FromUtf16(text.substr(start + 1, close - start - 1)))) {
            tag->start = start;
            tag->end = close + 1;
            tags.push_back(*tag);
        }
    }
    return tags;
}

/// Marks the tags that nest properly. Closing a tag gives up on those left open inside it.
void PairTags(std::vector<Tag>& tags) {
    // A stack of opening tags that still wait for a partner. The pointers stay valid because
    // `tags` does not change its size here. In "<b><i></b></i>" the b pair is obeyed, which drops
    // the i, and the last tag then finds no partner.
    std::vector<Tag*> open;
    for (Tag& tag : tags) {
        if (tag.name == TagName::Quad) {
            tag.obeyed = !tag.closes;
        } else if (!tag.closes) {
            open.push_back(&tag);
        } else if (const auto partner = std::ranges::find(open.rbegin(), open.rend(), tag.name, &Tag::name);
                   partner != open.rend()) {
            (*partner)->obeyed = tag.obeyed = true;
            // base() points one past the partner in forward order, so this removes the partner and
            // everything opened after it.
            open.erase(partner.base() - 1, open.end());
        }
    }
}

TextLook LookInside(const Tag& tag, TextLook look, const TextLook& base) {
    if (tag.size > 0) {
        // A percentage is of the size around the tag, so nested ones multiply: 50% inside 50% of
        // 40 gives 10.
        const float size = tag.sizeIsPercent ? tag.size / 100 * static_cast<float>(look.size) : tag.size;
        look.size = static_cast<int>(std::clamp(std::round(size), 1.0f, static_cast<float>(kMaxFontSize)));
    }
    if (tag.name == TagName::Color) {
        // Fading a text fades its coloured words too.
        look.color = tag.color;
        // The alpha is scaled by the base look's, not by that of the colour around it, so nested
        // colours do not fade twice. 128 over a base of 128 gives 64.
        look.color.a = static_cast<uint8_t>(tag.color.a * base.color.a / 255);
    } else if (tag.name == TagName::Bold) {
        look.style = look.style | FontStyle::Bold;
    } else if (tag.name == TagName::Italic) {
        look.style = look.style | FontStyle::Italic;
    }
    return look;
}

void AddCharacters(std::u16string_view text, const TextLook& look, std::vector<StyledUnit>& units) {
    const size_t start = units.size();
    units.resize(start + text.size(), {StyledUnit::Kind::Character, 0, look});
    StyledUnit* unit = units.data() + start;
    for (size_t i = 0; i < text.size(); ++i, ++unit) {
        // A high surrogate counts as half of a pair only when a low one follows. A lone one keeps
        // its own value as its code.
        const bool isPair = (text[i] & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00;
        if (isPair) {
            // Each half holds ten bits: D83D and DE00 give 0xF600, plus 0x10000 is 0x1F600.
            unit->code = 0x10000 + ((text[i] & 0x3FF) << 10 | (text[i + 1] & 0x3FF));
            ++unit;
            unit->kind = StyledUnit::Kind::Hidden;
            unit->code = text[++i];
        } else {
            unit->code = text[i];
        }
    }
}

}  // namespace

void StyleText(std::u16string_view text, const TextLook& base, bool richText, std::vector<StyledUnit>& units) {
    units.clear();
    std::vector<Tag> tags = richText ? FindTags(text) : std::vector<Tag>();
    PairTags(tags);

    TextLook look = base;
    std::vector<TextLook> outer;
    for (const Tag& tag : tags) {
        if (!tag.obeyed) {
            continue;
        }
        // The number of units so far is also the position in the text, since everything before it
        // has been turned into units.
        AddCharacters(text.substr(units.size(), tag.start - units.size()), look, units);
        if (tag.name == TagName::Quad) {
            units.push_back({StyledUnit::Kind::Picture, u'<', LookInside(tag, look, base), tag.aspect});
        } else if (tag.closes) {
            // The stack cannot be empty: an obeyed closing tag has an obeyed opening tag before
            // it, and PairTags lets no pairs cross.
            look = outer.back();
            outer.pop_back();
        } else {
            outer.push_back(look);
            look = LookInside(tag, look, base);
        }
        // Fills up to the end of the tag with hidden units. For a quad, the picture already stands
        // for its first unit. "a<b>c</b>" gives 9 units, of which 7 are hidden.
        units.resize(tag.end, {StyledUnit::Kind::Hidden, 0, look});
    }
    AddCharacters(text.substr(units.size()), look, units);
}

}  // namespace engine
