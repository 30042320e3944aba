#pragma once

#include "engine/object/Event.h"
#include "engine/object/Object.h"
#include "engine/text/FontFace.h"
#include "engine/text/Glyph.h"

namespace engine {

class Texture;

/// An asset that gives glyphs at any size: an `OutlineFont` or a `BitmapFont`. Sizes and results are in pixels.
class Font : public Object {
    BRASK_CLASS(Font, Object)

public:
    /// The system's font, which has Latin and Chinese. Shared, and made again if destroyed. In content:
    /// "builtin:DefaultFont".
    static Font& Default();

    /// Raised when the glyphs that a font has given out no longer match its texture, or it is destroyed. It comes in
    /// the middle of generating a text, so listeners only take a note.
    static Event<Font&>& TextureRebuilt();

    /// The size that the font was made for.
    int FontSize() const { return m_fontSize; }

    virtual bool HasCharacter(char32_t code) const = 0;
    virtual LineMetrics Metrics(int size) const = 0;
    /// How far the character moves the pen. It need not have been rendered.
    virtual float Advance(char32_t code, int size, FontStyle style) = 0;
    /// Good until `AtlasVersion` changes.
    virtual Glyph GetGlyph(char32_t code, int size, FontStyle style) = 0;
    virtual Handle<Texture> GetTexture() = 0;
    int AtlasVersion() const { return m_atlasVersion; }

    /// Renders the text's glyphs ahead of their use. Size 0 is the font's own.
    void RequestCharactersInTexture(std::string_view text, int size = 0, FontStyle style = FontStyle::Normal);

protected:
    void ReportTextureRebuilt();
    void OnDestroy() override { ReportTextureRebuilt(); }

private:
    int m_fontSize = 16;
    int m_atlasVersion = 0;
};

}  // namespace engine
