#pragma once

#include <memory>
#include <vector>

#include "customise/editor/MorphFieldBuilder.h"

namespace engine {
class GameObject;
}

namespace CharacterCustomize {

class ICategoryParents;
class MorphCategory;

/// Builds the four categories of the morphing screen (shaping, makeup, hair, preview) from the editor's data into the
/// areas that the screen gives, and keeps them, with every bone and makeup item's sliders and every makeup and hair
/// item's colour record in build order: the order of the preset and result values. One per editor, made at its start.
class MorphCategoryBuilder {
    BRASK_CLASS(MorphCategoryBuilder)

public:
    using SliderLists = MorphFieldBuilder::SliderLists;
    using ResultList = MorphFieldBuilder::ResultList;

    explicit MorphCategoryBuilder(std::shared_ptr<ICategoryParents> parentUIBuilder);

    void Build(engine::Handle<engine::GameObject> morphUI);
    /// Selecting the shaping fields "eye", "eyebrow" and "nose" also plays their motion on the preview.
    void SetMorphMotion();

    std::shared_ptr<MorphCategory> shaping() const { return _shaping; }
    std::shared_ptr<MorphCategory> makeup() const { return _makeup; }
    std::shared_ptr<MorphCategory> hair() const { return _hair; }
    std::shared_ptr<MorphCategory> preview() const { return _preview; }
    const SliderLists& morphBoneSliders() const { return _morphBoneSliders; }
    const SliderLists& GetAllBoneSliders() const { return _morphBoneSliders; }
    const SliderLists& morphMakeupSliders() const { return _morphMakeupSliders; }
    const SliderLists& GetAllMakeupSliders() const { return _morphMakeupSliders; }
    const ResultList& GetMakeupResult() const { return _makeupResult; }
    const ResultList& GetHairResult() const { return _hairResult; }

    std::shared_ptr<ICategoryParents> _parentUIBuilder;
    std::shared_ptr<MorphCategory> _shaping;
    std::shared_ptr<MorphCategory> _makeup;
    std::shared_ptr<MorphCategory> _hair;
    std::shared_ptr<MorphCategory> _preview;
    SliderLists _morphBoneSliders;
    SliderLists _morphMakeupSliders;
    ResultList _makeupResult;
    ResultList _hairResult;

private:
    void BuildShaping();
    void BuildMakeup(engine::Handle<engine::GameObject> morphUI);
    void BuildHair(engine::Handle<engine::GameObject> morphUI);
    void BuildPreview();
};

}  // namespace CharacterCustomize
