#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace CharacterCustomize {

class MorphField;
class ResultData;

/// Builds the fields of one category, with their items, in the category's panels and control area.
class MorphFieldBuilder {
    BRASK_CLASS(MorphFieldBuilder)

public:
    using SliderLists = std::vector<std::vector<engine::Handle<engine::Slider>>>;
    using ResultList = std::vector<std::shared_ptr<ResultData>>;

    MorphFieldBuilder(engine::Handle<engine::GameObject> parentFirstSelect,
                      engine::Handle<engine::GameObject> parentSecondSelect,
                      engine::Handle<engine::GameObject> parentControl);

    /// One bone item a key, in order; each item's sliders are appended to `boneSliders`.
    std::shared_ptr<MorphField> BuildShapingField(const std::vector<std::string>& boneKeys, int fieldIndex,
                                                  const std::string& fieldKey, SliderLists& boneSliders);
    /// One makeup item a key, on the morphing screen; each item's sliders and colour record are appended.
    std::shared_ptr<MorphField> BuildMakeupField(const std::vector<std::string>& itemKeys, const std::string& fieldKey,
                                                 SliderLists& makeupSliders, ResultList& makeupResults,
                                                 engine::Handle<engine::GameObject> morphUI);
    /// One hair item a key of the hair catalogue; each item's colour record is appended.
    std::shared_ptr<MorphField> BuildHairField(const std::string& fieldKey, ResultList& hairResults,
                                               engine::Handle<engine::GameObject> morphUI);

    /// The preview's one item; the button keeps the key as its label.
    std::shared_ptr<MorphField> BuildPreviewField(const std::string& fieldKey);

    engine::Handle<engine::GameObject> _parentFirstSelect;
    engine::Handle<engine::GameObject> _parentSecondSelect;
    engine::Handle<engine::GameObject> _parentControl;
};

}  // namespace CharacterCustomize
