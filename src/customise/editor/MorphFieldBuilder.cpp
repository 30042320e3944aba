#include "customise/editor/MorphFieldBuilder.h"

#include "customise/editor/MorphBone.h"
#include "customise/editor/MorphField.h"
#include "customise/editor/ResultData.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/scene/GameObject.h"

namespace CharacterCustomize {

using namespace engine;

MorphFieldBuilder::MorphFieldBuilder(Handle<GameObject> parentFirstSelect, Handle<GameObject> parentSecondSelect,
                                     Handle<GameObject> parentControl)
    : _parentFirstSelect(parentFirstSelect), _parentSecondSelect(parentSecondSelect), _parentControl(parentControl) {}

std::shared_ptr<MorphField> MorphFieldBuilder::BuildShapingField(const std::vector<std::string>& boneKeys,
                                                                 int fieldIndex, const std::string& fieldKey,
                                                                 SliderLists& boneSliders) {
    auto field = std::make_shared<MorphField>(fieldKey, _parentFirstSelect, _parentSecondSelect, _parentControl);
    for (const std::string& key : boneKeys) {
        auto item = std::make_shared<MorphBone>(key, fieldIndex, field);
        boneSliders.push_back(item->GetSliders());
        field->Subscribe(item);
    }
    field->ReNameFacialFieldName();
    field->ReSizeSecondSelectArea();
    return field;
}

void MorphFieldBuilder::Describe(ClassBuilder<MorphFieldBuilder>& type) {
    type.Constructor<Handle<GameObject>, Handle<GameObject>, Handle<GameObject>>()
        .Field("_parentFirstSelect", &MorphFieldBuilder::_parentFirstSelect, Scripted)
        .Field("_parentSecondSelect", &MorphFieldBuilder::_parentSecondSelect, Scripted)
        .Field("_parentControl", &MorphFieldBuilder::_parentControl, Scripted)
        .Method("BuildShapingField", &MorphFieldBuilder::BuildShapingField, Scripted);
}

}  // namespace CharacterCustomize
