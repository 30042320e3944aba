/*
 * Forwards each pointer click to the onTabSelected event without reading the event data, and keeps
 * no selected state.
 */
#include "customise/editor/TextureButton.h"

namespace CharacterCustomize {

using namespace engine;

void TextureButton::OnPointerClick(PointerEventData& /*event*/) {
    onTabSelected();
}

void TextureButton::Describe(ClassBuilder<TextureButton>& type) {
    type.Field("onTabSelected", &TextureButton::onTabSelected, Scripted)
        .Method("OnPointerClick", &TextureButton::OnPointerClick, Scripted);
}

}  // namespace CharacterCustomize
