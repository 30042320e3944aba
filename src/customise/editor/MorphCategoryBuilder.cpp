/*
 * Fills the four categories of the morphing screen one after another from the static data tables.
 * Each step takes the same path: it fetches the category's area from the screen, makes the
 * category, has a field builder create each field, subscribes the field and finally sizes the
 * lists. The slider and colour lists are members handed by reference into the field builds, so
 * they collect entries across all fields of a category. The bone table must be loaded and parsed
 * before the build, and the motion wiring works only on categories that are already built.
 */
#include "customise/editor/MorphCategoryBuilder.h"

#include <stdexcept>

#include "customise/FaceMakeup.h"
#include "customise/editor/CategoryParentUI.h"
#include "customise/editor/HairStyleData.h"
#include "customise/editor/IMorphItem.h"
#include "customise/editor/MorphCategory.h"
#include "customise/editor/MorphData.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/PlayAnimation.h"
#include "customise/editor/PreviewData.h"
#include "customise/editor/ResultData.h"
#include "customise/editor/TabGroup.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/scene/GameObject.h"

namespace CharacterCustomize {

using namespace engine;

MorphCategoryBuilder::MorphCategoryBuilder(std::shared_ptr<ICategoryParents> parentUIBuilder)
    : _parentUIBuilder(std::move(parentUIBuilder)) {
    // Every build step uses this pointer without a further check, so a null one is refused here,
    // at construction.
    if (!_parentUIBuilder) {
        throw std::invalid_argument("MorphCategoryBuilder needs the screen that holds the categories");
    }
}

// Calling it again makes four new categories and empties the slider and colour lists before
// refilling them. References handed out earlier by the list getters then show the new contents,
// while a category pointer taken earlier still refers to the old category.
void MorphCategoryBuilder::Build(Handle<GameObject> morphUI) {
    BuildShaping();
    BuildMakeup(morphUI);
    BuildHair(morphUI);
    BuildPreview();
}

void MorphCategoryBuilder::BuildShaping() {
    const std::shared_ptr<CategoryParentUI> area = _parentUIBuilder->GetShapingParent();
    _shaping = std::make_shared<MorphCategory>("塑形", area->GetFirstSelectArea(), area->GetSecondSelectArea());
    // Emptied once, before the loop: the same list goes to every field's build, so clearing it any
    // later would lose the sliders of earlier fields.
    _morphBoneSliders.clear();
    // Both pointers are null until MorphData::GetMorphData has succeeded, and the lists are empty
    // until ParseData has run. ParseData extends them together, so index i means the same field in
    // both: if fieldKeys[1] is "nose", boneKeys[1] holds the bones of "nose".
    const auto& fieldKeys = *MorphData::facialNamesList();
    const auto& boneKeys = *MorphData::parsedData();
    for (size_t i = 0; i < fieldKeys.size(); ++i) {
        MorphFieldBuilder builder(_shaping->panelSelectObj(), _shaping->panelDisplayObj(), area->GetControlArea());
        _shaping->Subscribe(
            builder.BuildShapingField(boneKeys.at(i), static_cast<int>(i), fieldKeys[i], _morphBoneSliders));
    }
    // Sizing and auto-selection come after the loop, when the category already holds all of its
    // fields.
    _shaping->ReSizeShapingSelectArea();
    _shaping->AutoSelectFirstItem();
}

// Works as the shaping step does, but also passes a colour record list and the screen object to
// each field. Sliders and records are both cleared first so that their order starts again from the
// first makeup field.
void MorphCategoryBuilder::BuildMakeup(Handle<GameObject> morphUI) {
    const std::shared_ptr<CategoryParentUI> area = _parentUIBuilder->GetMakeupParent();
    _makeup = std::make_shared<MorphCategory>("妆容", area->GetFirstSelectArea(), area->GetSecondSelectArea());
    _morphMakeupSliders.clear();
    _makeupResult.clear();
    for (size_t i = 0; i < MakeupData::makeupFields.size(); ++i) {
        MorphFieldBuilder builder(_makeup->panelSelectObj(), _makeup->panelDisplayObj(), area->GetControlArea());
        _makeup->Subscribe(builder.BuildMakeupField(MakeupData::makeupData.at(i), MakeupData::makeupFields[i],
                                                    _morphMakeupSliders, _makeupResult, morphUI));
    }
    _makeup->ReSizeMakeupSelectArea();
    _makeup->AutoSelectFirstItem();
}

void MorphCategoryBuilder::BuildHair(Handle<GameObject> morphUI) {
    const std::shared_ptr<CategoryParentUI> area = _parentUIBuilder->GetHairParent();
    _hair = std::make_shared<MorphCategory>("发型", area->GetFirstSelectArea(), area->GetSecondSelectArea());
    _hairResult.clear();
    MorphFieldBuilder builder(_hair->panelSelectObj(), _hair->panelDisplayObj(), area->GetControlArea());
    // Just the first hair category becomes a field, so the catalogue must have at least one entry:
    // front() on an empty list is undefined.
    _hair->Subscribe(builder.BuildHairField(HairStyleData::hairStyleCategorys.front(), _hairResult, morphUI));
    _hair->ReSizeHairSelectArea();
    _hair->AutoSelectFirstItem();
}

// The preview adds nothing to the slider or colour lists. The first item of its only field is the
// one that SetMorphMotion later plays motions on.
void MorphCategoryBuilder::BuildPreview() {
    const std::shared_ptr<CategoryParentUI> area = _parentUIBuilder->GetPreviewParent();
    _preview = std::make_shared<MorphCategory>("预览", area->GetFirstSelectArea(), area->GetSecondSelectArea());
    MorphFieldBuilder builder(_preview->panelSelectObj(), _preview->panelDisplayObj(), area->GetControlArea());
    _preview->Subscribe(builder.BuildPreviewField(PreviewData::previewCategorys.front()));
    _preview->ReSizePreviewSelectArea();
    _preview->AutoSelectFirstItem();
}

void MorphCategoryBuilder::SetMorphMotion() {
    // The order of the tests matters: each one makes the next safe to evaluate, and together they
    // guard the two front() calls below.
    if (!_shaping || !_preview || _preview->morphFields().empty() ||
        _preview->morphFields().front()->morphItems().empty()) {
        throw std::logic_error("MorphCategoryBuilder.SetMorphMotion: the categories are built first");
    }
    // The handlers hold the item weakly, so a tab does not keep the preview item alive. Once the
    // item is gone, lock() gives an empty pointer.
    const std::weak_ptr<IMorphItem> preview = _preview->morphFields().front()->morphItems().front();
    for (const std::shared_ptr<MorphField>& field : _shaping->morphFields()) {
        const std::string key = field->name();
        // Compares the field's key and not its label, which the renaming methods replace with a
        // display name. The match is exact, so a field such as "mouth" gets no motion.
        if (key != "eye" && key != "eyebrow" && key != "nose") {
            continue;
        }
        // A field can lack a tab: the MorphField constructor returns before adding one when the
        // first-level panel has no TabGroup. Such a field is skipped.
        const Handle<TabButton> tab = field->btn() ? field->btn()->GetComponent<TabButton>() : Handle<TabButton>();
        if (tab) {
            // Added beside the handler that the field registered for itself, so section, camera
            // and motion all react to one selection. Each call of SetMorphMotion adds another
            // handler, so call it once per build.
            tab->onTabSelected +=
                Bind(tab.Get(), [preview, key] { PlayAnimation::PlayMorphMotion(preview.lock(), key); });
        }
    }
}

// The registered names are plain strings and do not follow a rename of the C++ member. Some
// entries reach the same data twice: "morphBoneSliders" and "GetAllBoneSliders" both return
// _morphBoneSliders.
void MorphCategoryBuilder::Describe(ClassBuilder<MorphCategoryBuilder>& type) {
    type.Field("_shaping", &MorphCategoryBuilder::_shaping, Scripted)
        .Field("_makeup", &MorphCategoryBuilder::_makeup, Scripted)
        .Field("_hair", &MorphCategoryBuilder::_hair, Scripted)
        .Field("_preview", &MorphCategoryBuilder::_preview, Scripted)
        .Field("_morphBoneSliders", &MorphCategoryBuilder::_morphBoneSliders, Scripted)
        .Field("_morphMakeupSliders", &MorphCategoryBuilder::_morphMakeupSliders, Scripted)
        .Field("_makeupResult", &MorphCategoryBuilder::_makeupResult, Scripted)
        .Field("_hairResult", &MorphCategoryBuilder::_hairResult, Scripted)
        .Property("shaping", &MorphCategoryBuilder::shaping, Scripted)
        .Property("makeup", &MorphCategoryBuilder::makeup, Scripted)
        .Property("hair", &MorphCategoryBuilder::hair, Scripted)
        .Property("preview", &MorphCategoryBuilder::preview, Scripted)
        .Property("morphBoneSliders", &MorphCategoryBuilder::morphBoneSliders, Scripted)
        .Property("morphMakeupSliders", &MorphCategoryBuilder::morphMakeupSliders, Scripted)
        .Method("GetAllBoneSliders", &MorphCategoryBuilder::GetAllBoneSliders, Scripted)
        .Method("GetAllMakeupSliders", &MorphCategoryBuilder::GetAllMakeupSliders, Scripted)
        .Method("GetMakeupResult", &MorphCategoryBuilder::GetMakeupResult, Scripted)
        .Method("GetHairResult", &MorphCategoryBuilder::GetHairResult, Scripted)
        .Method("Build", &MorphCategoryBuilder::Build, Scripted)
        .Method("SetMorphMotion", &MorphCategoryBuilder::SetMorphMotion, Scripted);
}

}  // namespace CharacterCustomize
