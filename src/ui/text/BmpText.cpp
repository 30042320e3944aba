/*
 * Draws text with its characters moved to the current language's part of the font. The offsets
 * have to match the way the font was laid out; a language without an entry gets 0 and is drawn
 * unmoved.
 */
#include "ui/text/BmpText.h"

#include "engine/base/Text.h"
#include "ui/text/LanguageMgr.h"

namespace BraskEngine {

using namespace engine;

namespace {

constexpr std::pair<std::string_view, int> kOffsets[] = {{LanguageMgr::Tw, 1000},
                                                         {LanguageMgr::En, 2000},
                                                         {LanguageMgr::Th, 3000},
                                                         {LanguageMgr::Kr, 4000},
                                                         {LanguageMgr::Ru, 5000}};

}  // namespace

int BmpText::getLanguageIdOffSet() {
    const std::string current = LanguageMgr::Instance().GetCurlanguage();
    for (const auto& [language, offset] : kOffsets) {
        if (language == current) {
            return offset;
        }
    }
    return 0;
}

void BmpText::OnPopulateMesh(VertexHelper& mesh) {
    if (!GetFont()) {
        return;
    }
    const int offset = getLanguageIdOffSet();
    // The move is made on a copy, so `GetText` still returns the real text. In `Tw`, U+4E00
    // becomes U+51E8, while Latin letters and digits stay.
    std::u16string units = Text::ToUtf16(GetText());
    for (char16_t& unit : units) {
        if (unit > 0xFF) {
            unit = static_cast<char16_t>(unit + offset);
        }
    }
    AddText(mesh, Text::FromUtf16(units));
}

void BmpText::Describe(ClassBuilder<BmpText>&) {}

}  // namespace BraskEngine
