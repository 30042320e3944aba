#pragma once

#include "engine/content/DataAsset.h"

namespace engine {
class Font;
class TextGraphic;
}  // namespace engine

namespace BraskEngine {

/// An index into a font set.
enum class FontType { DefaultFont, Font1Hei, Font2Song };

struct FontData {
    BRASK_RECORD(FontData)

    engine::Handle<engine::Font> font;
    float fontScale = 1;
};

/// The font set of one language. A type that it lacks gets the first entry; an empty set has no font, at scale 1.
class FontLangAsset : public engine::DataAsset {
    BRASK_CLASS(FontLangAsset, engine::DataAsset)

public:
    static inline bool mDebug = false;

    engine::Handle<engine::Font> getFontByIndex(FontType index) const;
    float getFontScaleByType(FontType index) const { return EntryOf(index).fontScale; }
    void applyFont(engine::TextGraphic& text, FontType fontIndex) const;
    void destroy();

    std::vector<FontData> fontList;

private:
    FontData EntryOf(FontType index) const;
};

}  // namespace BraskEngine
