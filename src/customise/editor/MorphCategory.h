#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Handle.h"
#include "engine/object/Owner.h"

namespace engine {
class GameObject;
}

namespace CharacterCustomize {

class MorphField;

/// One category of the morphing screen (shaping, makeup, hair, preview): a first-level list of field buttons in a
/// scroll view and a second-level scroll view that shows the chosen field's section. Constructing it builds both
/// scroll views in the given select areas. Its fields are held here for the life of the editor. Main thread only.
class MorphCategory : public engine::Lifetime {
    BRASK_CLASS(MorphCategory)

public:
    using Fields = std::vector<std::shared_ptr<MorphField>>;

    /// The size of each scroll view.
    static constexpr float kScrollViewSize = 300;

    MorphCategory(const std::string& name, engine::Handle<engine::GameObject> firstSelect,
                  engine::Handle<engine::GameObject> secondSelect);

    /// A field whose key ends in "R" joins the right list, in "L" the left one, every other the main list.
    void Subscribe(std::shared_ptr<MorphField> field);
    /// Selecting any field's button also clicks the first item of its section.
    void AutoSelectFirstItem();
    /// `Refresh` on every item of the main list's fields.
    void RefreshShape();
    void ReSizeShapingSelectArea();
    void ReSizeMakeupSelectArea();
    void ReSizeHairSelectArea();
    void ReSizePreviewSelectArea();

    const Fields& morphFields() const { return _morphFields; }
    engine::Handle<engine::GameObject> panelSelectObj() const { return _panelSelectObj; }
    engine::Handle<engine::GameObject> panelDisplayObj() const { return _panelDisplayObj; }

    std::string _name;
    engine::Handle<engine::GameObject> _panelSelectObj;
    engine::Handle<engine::GameObject> _panelDisplayObj;
    Fields _morphFields;
    Fields _morphRightFields;
    Fields _morphLeftFields;

private:
    /// The first-level panel holds `count` buttons, one a field.
    void ReSizeFirstSelectArea(int count);
};

}  // namespace CharacterCustomize
