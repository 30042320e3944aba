/*
 * Puts together the fields of one category over three scene parents fixed at construction. Each
 * build method takes the same path: it creates the MorphField, constructs the items with a pointer
 * to it, subscribes them, and sizes the second select area once they are in. The field has to
 * exist before its items, since the hair and makeup constructors read its panels and tab group.
 * Sliders and result records that the caller needs are appended to lists it owns, in key order.
 */
#include "customise/editor/MorphFieldBuilder.h"

#include "customise/FaceMakeup.h"
#include "customise/editor/HairStyleData.h"
#include "customise/editor/MorphBone.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/MorphHair.h"
#include "customise/editor/MorphMakeup.h"
#include "customise/editor/MorphPreview.h"
#include "customise/editor/ResultData.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/scene/GameObject.h"

namespace CharacterCustomize {

using namespace engine;

MorphFieldBuilder::MorphFieldBuilder(Handle<GameObject> parentFirstSelect, Handle<GameObject> parentSecondSelect,
                                     Handle<GameObject> parentControl)
    : _parentFirstSelect(parentFirstSelect), _parentSecondSelect(parentSecondSelect), _parentControl(parentControl) {}

// Only adds to `boneSliders`, so one list can gather several fields: with 6 entries already there,
// 4 bone keys fill places 6 to 9, each place holding one item's slider list. The items all get the
// same `fieldIndex`.
std::shared_ptr<MorphField> MorphFieldBuilder::BuildShapingField(const std::vector<std::string>& boneKeys,
                                                                 int fieldIndex, const std::string& fieldKey,
                                                                 SliderLists& boneSliders) {
    auto field = std::make_shared<MorphField>(fieldKey, _parentFirstSelect, _parentSecondSelect, _parentControl);
    for (const std::string& key : boneKeys) {
        auto item = std::make_shared<MorphBone>(key, fieldIndex, field);
        boneSliders.push_back(item->GetSliders());
        field->Subscribe(item);
    }
    // Naming and sizing run once, after the loop, when the field has all its items.
    field->ReNameFacialFieldName();
    field->ReSizeSecondSelectArea();
    return field;
}

std::shared_ptr<MorphField> MorphFieldBuilder::BuildMakeupField(const std::vector<std::string>& itemKeys,
                                                                const std::string& fieldKey, SliderLists& makeupSliders,
                                                                ResultList& makeupResults, Handle<GameObject> morphUI) {
    auto field = std::make_shared<MorphField>(fieldKey, _parentFirstSelect, _parentSecondSelect, _parentControl);
    for (const std::string& key : itemKeys) {
        auto item = std::make_shared<MorphMakeup>(key, field, morphUI);
        makeupSliders.push_back(item->GetSliders());
        // Both lists grow by one entry a key, so an item's sliders and record share an index as
        // long as the two lists came in with equal lengths.
        makeupResults.push_back(item->GetMakeupResultData());
        field->Subscribe(item);
    }
    field->ReNameMakeupFieldName();
    field->ReSizeSecondSelectArea();
    return field;
}

std::shared_ptr<MorphField> MorphFieldBuilder::BuildHairField(const std::string& fieldKey, ResultList& hairResults,
                                                              Handle<GameObject> morphUI) {
    auto field = std::make_shared<MorphField>(fieldKey, _parentFirstSelect, _parentSecondSelect, _parentControl);
    for (const std::string& key : HairStyleData::hairStyleItems) {
        auto item = std::make_shared<MorphHair>(key, field, morphUI);
        // The list gets the item's own record, not a copy, so a style or colour that the item
        // changes later shows here too.
        hairResults.push_back(item->GetHairResultData());
        field->Subscribe(item);
    }
    field->ReNameHairFieldName();
    field->ReSizeSecondSelectArea();
    return field;
}

std::shared_ptr<MorphField> MorphFieldBuilder::BuildPreviewField(const std::string& fieldKey) {
    auto field = std::make_shared<MorphField>(fieldKey, _parentFirstSelect, _parentSecondSelect, _parentControl);
    field->Subscribe(std::make_shared<MorphPreview>(field));
    field->ReSizeSecondSelectArea();
    return field;
}

// The quoted names are plain strings that the compiler does not check against the members, so
// renaming a member means looking at its string as well.
void MorphFieldBuilder::Describe(ClassBuilder<MorphFieldBuilder>& type) {
    type.Constructor<Handle<GameObject>, Handle<GameObject>, Handle<GameObject>>()
        .Field("_parentFirstSelect", &MorphFieldBuilder::_parentFirstSelect, Scripted)
        .Field("_parentSecondSelect", &MorphFieldBuilder::_parentSecondSelect, Scripted)
        .Field("_parentControl", &MorphFieldBuilder::_parentControl, Scripted)
        .Method("BuildShapingField", &MorphFieldBuilder::BuildShapingField, Scripted)
        .Method("BuildMakeupField", &MorphFieldBuilder::BuildMakeupField, Scripted)
        .Method("BuildHairField", &MorphFieldBuilder::BuildHairField, Scripted)
        .Method("BuildPreviewField", &MorphFieldBuilder::BuildPreviewField, Scripted);
}

}  // namespace CharacterCustomize
