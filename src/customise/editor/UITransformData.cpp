/*
 * Derives the positions of the two screen areas from one remembered screen width, and registers
 * them with the editor's fixed names, labels and sizes.
 */
#include "customise/editor/UITransformData.h"

#include "engine/device/Screen.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

float ScreenWidthAtFirstUse() {
    // A local static is initialised on the first call only, so both areas use the same width and a
    // later resize does not move them.
    static const float width = static_cast<float>(Screen::Width());
    return width;
}

}  // namespace

// Mirrors controlAreaParentPos: at a width of 1920 and the inset of 10, this gives x = -1910 and
// the other gives x = 1910.
Vector3 UITransformData::selectAreaParentPos() {
    return {kEdgeInset - ScreenWidthAtFirstUse(), 0, 0};
}

Vector3 UITransformData::controlAreaParentPos() {
    return {ScreenWidthAtFirstUse() - kEdgeInset, 0, 0};
}

void UITransformData::Describe(ClassBuilder<UITransformData>& type) {
    using T = UITransformData;
    type.Field("selectAreaParentSize", &T::selectAreaParentSize, Scripted)
        .Property("selectAreaParentPos", &T::selectAreaParentPos, Scripted)
        .Field("controlAreaParentSize", &T::controlAreaParentSize, Scripted)
        .Property("controlAreaParentPos", &T::controlAreaParentPos, Scripted)
        .Field("sizeZero", &T::sizeZero, Scripted)
        .Field("categoryNames", &T::categoryNames, Scripted)
        .Field("categoryCHNames", &T::categoryCHNames, Scripted)
        .Field("toolsNames", &T::toolsNames, Scripted)
        .Field("toolsCHNames", &T::toolsCHNames, Scripted)
        .Field("nextStepName", &T::nextStepName, Scripted)
        .Field("nextStepChName", &T::nextStepChName, Scripted)
        .Field("preStepName", &T::preStepName, Scripted)
        .Field("preStepChName", &T::preStepChName, Scripted)
        .Field("saveName", &T::saveName, Scripted)
        .Field("saveChName", &T::saveChName, Scripted);
}

}  // namespace CharacterCustomize
