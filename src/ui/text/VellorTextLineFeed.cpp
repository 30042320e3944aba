/*
 * Rewrites the object's text at wake and at each enable, then starts a routine that switches the
 * size fitter off and on after a short wait.
 */
#include "ui/text/VellorTextLineFeed.h"

#include "engine/base/Text.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/layout/ContentSizeFitter.h"

using namespace engine;

namespace {

constexpr float kRefitDelay = 0.1f;

}  // namespace

void VellorTextLineFeed::ContextMenuFunc() {
    if (const Handle<TextGraphic> myText = GetComponent<TextGraphic>()) {
        // A repeat run finds no backslash pairs left to replace, so Awake and OnEnable can both
        // come here.
        myText->SetText(Text::Replace(myText->GetText(), "\\n", "\n"));
    }
    AdjustSize();
}

Routine VellorTextLineFeed::Refit() {
    co_await Seconds(kRefitDelay);
    if (const Handle<ContentSizeFitter> fitter = GetComponent<ContentSizeFitter>()) {
        fitter->SetEnabled(false);
        fitter->SetEnabled(true);
    }
}

void VellorTextLineFeed::Describe(ClassBuilder<VellorTextLineFeed>& type) {
    type.Method("AdjustSize", &VellorTextLineFeed::AdjustSize, ByName)
        .Method("ContextMenuFunc", &VellorTextLineFeed::ContextMenuFunc, ByName);
}
