/*
 * Changes the font size or line spacing of the text on the same object, provided that the current
 * language is the component's own. Each `Awake` leads to `ResizeIn` or `ApplyIn`, and both find
 * the text through `TextIn`. The language is read at that moment, so a later switch changes
 * nothing by itself.
 */
#include "ui/text/LanguageStyles.h"

#include "engine/canvas/graphics/TextGraphic.h"
#include "ui/text/LanguageMgr.h"

namespace BraskEngine {

using namespace engine;

namespace {

/// Nothing in any other language.
Handle<TextGraphic> TextIn(std::string_view language, const Component& owner) {
    // This may be the call that first loads the language file.
    return LanguageMgr::Instance().GetCurlanguage() == language ? owner.GetComponent<TextGraphic>() : nullptr;
}

void ResizeIn(std::string_view language, const Component& owner, int size) {
    const Handle<TextGraphic> text = size >= 1 ? TextIn(language, owner) : nullptr;
    if (!text) {
        return;
    }
    text->SetFontSize(size);
    // Best fit picks a size up to its maximum, so the maximum has to follow the new size.
    if (text->ResizeTextForBestFit()) {
        text->SetResizeTextMaxSize(size);
    }
}

}  // namespace

void TextSizeEn::Excute() {
    ResizeIn(LanguageMgr::En, *this, size);
}

void TextSizeTw::Awake() {
    ResizeIn(LanguageMgr::Tw, *this, size);
}

void TextSpacingEn::Awake() {
    ApplyIn(LanguageMgr::En);
}

void TextSpacingEn::ApplyIn(std::string_view language) {
    if (const Handle<TextGraphic> text = space > 0 ? TextIn(language, *this) : nullptr) {
        text->SetLineSpacing(space);
    }
}

// Replaces the inherited `Awake` and does not call it, so the English check is not made for this
// component.
void TextSpacingTw::Awake() {
    ApplyIn(LanguageMgr::Tw);
}

void TextSizeEn::Describe(ClassBuilder<TextSizeEn>& type) {
    type.Field("size", &TextSizeEn::size, Saved);
}

void TextSizeTw::Describe(ClassBuilder<TextSizeTw>& type) {
    type.Field("size", &TextSizeTw::size, Saved);
}

void TextSpacingEn::Describe(ClassBuilder<TextSpacingEn>& type) {
    type.Field("space", &TextSpacingEn::space, Saved);
}

void TextSpacingTw::Describe(ClassBuilder<TextSpacingTw>&) {}

}  // namespace BraskEngine
