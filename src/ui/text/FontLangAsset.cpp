/*
 * Looks fonts and scales up in one list, where `EntryOf` picks the entry by the type's number and
 * `applyFont` hands the found font to a text.
 */
#include "ui/text/FontLangAsset.h"

#include "core/Debugger.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/text/Font.h"

namespace BraskEngine {

using namespace engine;

Handle<Font> FontLangAsset::getFontByIndex(FontType index) const {
    if (mDebug) {
        Debugger::Log("getFontByIndex fontList size:{0} index:{1}", fontList.size(), EnumName(index));
    }
    return EntryOf(index).font;
}

void FontLangAsset::applyFont(TextGraphic& text, FontType fontIndex) const {
    const Handle<Font> font = getFontByIndex(fontIndex);
    // With an empty list this passes on a null font.
    text.SetFont(font);
    if (mDebug) {
        Debugger::Log("applyFont font:{0} ", font ? font->Name() : "");
    }
}

void FontLangAsset::destroy() {
    if (mDebug) {
        Debugger::Log("destroyfont ");
    }
    fontList.clear();
}

// The enum value is the position in the list: with two entries, `Font2Song` (2) lies past the end
// and gets entry 0. The result is a copy, so a caller holds no reference into a list that
// `destroy` empties.
FontData FontLangAsset::EntryOf(FontType index) const {
    const auto position = static_cast<size_t>(index);
    return fontList.empty() ? FontData() : fontList[position < fontList.size() ? position : 0];
}

void FontData::Describe(ClassBuilder<FontData>& type) {
    type.Field("font", &FontData::font, Saved).Field("fontScale", &FontData::fontScale, Saved);
}

void FontLangAsset::Describe(ClassBuilder<FontLangAsset>& type) {
    BRASK_ENUM(FontType, DefaultFont, Font1Hei, Font2Song);
    type.Field("fontList", &FontLangAsset::fontList, Saved);
}

}  // namespace BraskEngine
