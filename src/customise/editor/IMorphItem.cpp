/*
 * Registers the morph item interface with scripts. The method pointers name virtual functions, so
 * a call through them reaches the concrete item's override. The header only forward-declares the
 * animator, slider, scene and result types; the includes here bring in their headers.
 */
#include "customise/editor/IMorphItem.h"

#include "customise/editor/ResultData.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

// No constructor is registered, as the class is abstract.
void IMorphItem::Describe(ClassBuilder<IMorphItem>& type) {
    type.Method("Preset", &IMorphItem::Preset, Scripted)
        .Method("Refresh", &IMorphItem::Refresh, Scripted)
        .Method("GetAnimators", &IMorphItem::GetAnimators, Scripted)
        .Method("GetName", &IMorphItem::GetName, Scripted)
        .Method("GetIndex", &IMorphItem::GetIndex, Scripted)
        .Method("GetColor", &IMorphItem::GetColor, Scripted)
        .Method("GetMotionAndAction", &IMorphItem::GetMotionAndAction, Scripted)
        .Method("GetResult", &IMorphItem::GetResult, Scripted)
        .Method("GetSliders", &IMorphItem::GetSliders, Scripted)
        .Method("GetSelectHairMesh", &IMorphItem::GetSelectHairMesh, Scripted)
        .Method("GetSelectHairBone", &IMorphItem::GetSelectHairBone, Scripted)
        .Method("RemoveHairBone", &IMorphItem::RemoveHairBone, Scripted)
        .Method("RemoveCloth", &IMorphItem::RemoveCloth, Scripted);
}

}  // namespace CharacterCustomize
