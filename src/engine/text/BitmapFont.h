#pragma once

#include "engine/text/Font.h"

#include <vector>

namespace engine {

/// One character of a bitmap font, at the font's own size.
struct BitmapCharacter {
    BRASK_RECORD(BitmapCharacter)

    int code = 0;
    float advance = 0;
    Rect area;  ///< In pixels from the pen, which is on the baseline.
    Rect uv;
};

/// A font of ready-made pictures in one texture. Other sizes scale them; styles change nothing; a character that it
/// lacks takes no room.
class BitmapFont : public Font {
    BRASK_CLASS(BitmapFont, Font)

public:
    bool HasCharacter(char32_t code) const override { return Find(code) != nullptr; }
    LineMetrics Metrics(int size) const override;
    float Advance(char32_t code, int size, FontStyle style) override;
    Glyph GetGlyph(char32_t code, int size, FontStyle style) override;
    Handle<Texture> GetTexture() override { return m_texture; }

protected:
    void OnLoaded() override;

private:
    const BitmapCharacter* Find(char32_t code) const;
    float ScaleFor(int size) const;

    Handle<Texture> m_texture;
    float m_ascent = 0;
    float m_lineHeight = 0;
    std::vector<BitmapCharacter> m_characters;  ///< By ascending code.
};

}  // namespace engine
