#pragma once

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

/// A TrueType or OpenType font. Glyphs are rendered when first used, into an atlas that grows, and that starts afresh
/// when it cannot. A character that the font lacks is taken from the default font.
class OutlineFont : public Font {
    BRASK_CLASS(OutlineFont, Font)

public:
    void SetFace(std::unique_ptr<FontFace> face);
    /// The face is made from these bytes when the font is first used: a font that covers many languages is large, and
    /// most of them may never be shown.
    void SetFaceSource(std::function<std::string()> readFile);
    /// The face that supplies this character.
    FontFace& FaceFor(char32_t code) const;

    bool HasCharacter(char32_t code) const override { return FaceFor(code).Has(code); }
    LineMetrics Metrics(int size) const override { return Face().Metrics(size); }
    float Advance(char32_t code, int size, FontStyle style) override;
    Glyph GetGlyph(char32_t code, int size, FontStyle style) override;
    Handle<Texture> GetTexture() override;

protected:
    void OnDestroy() override;

private:
    struct PlacedGlyph {
        Rect area;
        Rect texels;
    };
    /// The last glyphs and advances looked up, by a few bits of their key, in front of the maps: a long text asks for
    /// the same few hundred again and again. A key of 0 is no key.
    static constexpr size_t kRecentSlots = 512;
    template <typename T>
    struct Recent {
        uint64_t key = 0;
        T value{};
    };

    FontFace& Face() const;
    GlyphAtlas& Atlas();
    PlacedGlyph Place(const GlyphImage& image);
    void MakeRoom();

    mutable std::unique_ptr<FontFace> m_face;
    mutable std::function<std::string()> m_readFile;
    std::unique_ptr<GlyphAtlas> m_atlas;
    std::unordered_map<uint64_t, float> m_advances;
    std::unordered_map<uint64_t, PlacedGlyph> m_glyphs;
    std::unique_ptr<std::array<Recent<float>, kRecentSlots>> m_recentAdvances;
    std::unique_ptr<std::array<Recent<PlacedGlyph>, kRecentSlots>> m_recentGlyphs;
};

}  // namespace engine
