#include "customise/editor/MorphCategoryBuilder.h"

#include <stdexcept>

#include "customise/editor/CategoryParentUI.h"
#include "customise/editor/MorphCategory.h"
#include "customise/editor/MorphData.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/ResultData.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/scene/GameObject.h"

namespace CharacterCustomize {

using namespace engine;

MorphCategoryBuilder::MorphCategoryBuilder(std::shared_ptr<ICategoryParents> parentUIBuilder)
    : _parentUIBuilder(std::move(parentUIBuilder)) {
    if (!_parentUIBuilder) {
        throw std::invalid_argument("MorphCategoryBuilder needs the screen that holds the categories");
    }
}

void MorphCategoryBuilder::Build(Handle<GameObject> /*morphUI*/) {
    BuildShaping();
}

void MorphCategoryBuilder::BuildShaping() {
    const std::shared_ptr<CategoryParentUI> area = _parentUIBuilder->GetShapingParent();
    _shaping = std::make_shared<MorphCategory>("塑形", area->GetFirstSelectArea(), area->GetSecondSelectArea());
    _morphBoneSliders.clear();
    const auto& fieldKeys = *MorphData::facialNamesList();
    const auto& boneKeys = *MorphData::parsedData();
    for (size_t i = 0; i < fieldKeys.size(); ++i) {
        MorphFieldBuilder builder(_shaping->panelSelectObj(), _shaping->panelDisplayObj(), area->GetControlArea());
        _shaping->Subscribe(
            builder.BuildShapingField(boneKeys.at(i), static_cast<int>(i), fieldKeys[i], _morphBoneSliders));
    }
    _shaping->ReSizeShapingSelectArea();
    _shaping->AutoSelectFirstItem();
}

void MorphCategoryBuilder::SetMorphMotion() {
    // TODO(customise): play the field's motion on the preview item once the animation player has it.
}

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
