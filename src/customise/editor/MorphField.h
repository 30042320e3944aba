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

class CircleScrollGroup;
class IMorphItem;
class TabGroup;

/// One field of a category: a button in the category's first-level list, a section in the second-level list that
/// holds one button per item, and an area in the category's control area that holds the items' panels. Selecting the
/// button shows the section and the control area and moves the camera to the field's part of the face. The field holds
/// its items for the life of the editor. Main thread only.
class MorphField : public engine::Lifetime {
    BRASK_CLASS(MorphField)

public:
    using Items = std::vector<std::shared_ptr<IMorphItem>>;

    /// The second-level panel's x on the screen, in canvas units.
    static constexpr float kSecondSelectX = 150;
    /// The width of a section.
    static constexpr float kSectionWidth = 300;

    MorphField(const std::string& name, engine::Handle<engine::GameObject> parentFirstSelect,
               engine::Handle<engine::GameObject> parentSecondSelect, engine::Handle<engine::GameObject> parentControl);

    void Subscribe(std::shared_ptr<IMorphItem> item);
    /// Labels the button with the field's display name from the bone data, the makeup or the hair catalogue.
    void ReNameFacialFieldName();
    void ReNameMakeupFieldName();
    void ReNameHairFieldName();
    /// Sizes the section for the buttons it holds.
    void ReSizeSecondSelectArea();

    const std::string& name() const { return _name; }
    engine::Handle<engine::GameObject> btn() const { return _btn; }
    const Items& morphItems() const { return _morphItems; }
    engine::Handle<engine::GameObject> panelSelectObj() const { return _panelSelectObj; }
    engine::Handle<engine::GameObject> panelControlObj() const { return _panelControlObj; }
    engine::Handle<engine::GameObject> parentSecondSelect() const { return _parentSecondSelect; }
    engine::Handle<engine::GameObject> parentControl() const { return _parentControl; }
    engine::Handle<TabGroup> tabGroup() const { return _tabGroup; }
    void SetTabGroup(engine::Handle<TabGroup> group) { _tabGroup = group; }

    std::string _name;
    engine::Handle<engine::GameObject> _btn;
    engine::Handle<engine::GameObject> _panelSelectObj;
    engine::Handle<engine::GameObject> _panelControlObj;
    engine::Handle<engine::GameObject> _parentSecondSelect;
    engine::Handle<engine::GameObject> _parentControl;
    Items _morphItems;
    Items _morphRightItems;
    Items _morphLeftItems;
    engine::Handle<CircleScrollGroup> _circleScrollGroup;
    engine::Handle<TabGroup> _tabGroup;

private:
    void OnSelected();
    void OnDeselected();
    /// The camera's focus for the field's key.
    void FocusCamera() const;
    void Label(const std::string& text);
};

}  // namespace CharacterCustomize
