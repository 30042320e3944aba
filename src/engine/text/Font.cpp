/*
 * Holds what the kinds of font share: the default font, rendering ahead of use, and the notice
 * that glyphs are stale. A request calls the virtual GetGlyph and drops the result, for its effect
 * on the font's texture. A font whose texture changes calls ReportTextureRebuilt, which raises one
 * event shared between fonts.
 */
#include "engine/text/Font.h"

#include "engine/base/Text.h"
#include "engine/graphics/Texture.h"
#include "engine/object/ClassBuilder.h"
#include "engine/text/OutlineFont.h"

namespace engine {
namespace {

constexpr std::string_view kSystemFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

bool HasFirstCharacter(Font& font, std::string_view text) {
    return !text.empty() && font.HasCharacter(Text::ToUtf32(text).front());
}

}  // namespace

Font& Font::Default() {
    static Handle<OutlineFont> s_font;
    if (!s_font) {
        // The file is opened before the object is made, so a throw here leaves the handle empty
        // and the next call tries again.
        auto face = FontFace::Open(std::string(kSystemFontPath));
        s_font = CreateObject<OutlineFont>();
        s_font->SetName("DefaultFont");
        s_font->SetFace(std::move(face));
    }
    return *s_font;
}

Event<Font&>& Font::TextureRebuilt() {
    static Event<Font&> s_event;
    return s_event;
}

void Font::RequestCharactersInTexture(std::string_view text, int size, FontStyle style) {
    for (const char32_t code : Text::ToUtf32(text)) {
        GetGlyph(code, size > 0 ? size : m_fontSize, style);
    }
}

void Font::ReportTextureRebuilt() {
    // The version goes up first, so a listener that compares it already sees the change.
    ++m_atlasVersion;
    TextureRebuilt()(*this);
}

void Font::Describe(ClassBuilder<Font>& type) {
    BRASK_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic);
    type.Field("fontSize", &Font::m_fontSize, Saved | Scripted | ReadOnly)
        .Property("texture", &Font::GetTexture, Scripted)
        .Extension("HasCharacter", &HasFirstCharacter, Scripted)
        .Method("RequestCharactersInTexture", &Font::RequestCharactersInTexture, Scripted)
        .Defaults({nullptr, nullptr});
}

}  // namespace engine
