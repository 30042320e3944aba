#pragma once

#include <vector>

#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Color.h"
#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace CharacterCustomize {

class TabGroup;

/// One button of a `TabGroup`. A click selects it through its group, which shows `contentObj` and hides the other
/// tabs' contents. The group is set by whoever creates the button, before `Init`.
class TabButton : public engine::Behaviour, public engine::IPointerClickHandler {
    BRASK_CLASS(TabButton, engine::Behaviour)

public:
    /// Takes the button's own image and subscribes to the group.
    void Init();
    void Select();
    void Deselect();
    void OnPointerClick(engine::PointerEventData& event) override;

    engine::Handle<engine::Image> background() const { return _background; }
    void SetBackground(engine::Handle<engine::Image> image) { _background = image; }
    /// The image's colour as it is now, not as `Init` found it.
    engine::Color backgroundColor() const;
    void SetBackgroundColor(engine::Color color);

    engine::Handle<TabGroup> tabGroup;
    engine::Handle<engine::GameObject> contentObj;
    engine::Handle<engine::Image> _background;
    engine::Handle<engine::GameObject> _obj;
    engine::Color _backgroundColor = engine::Color::White();
    engine::Event<> onTabSelected;
    engine::Event<> onTabDeselceted;
};

/// A set of buttons of which one is selected, shown red among white ones. Contents are shown by the selected button's
/// place among its siblings, so they must be subscribed in the order in which the buttons stand.
class TabGroup : public engine::Behaviour {
    BRASK_CLASS(TabGroup, engine::Behaviour)

public:
    /// `content` may be none; it then takes no place among the contents.
    void Subscribe(engine::Handle<TabButton> button, engine::Handle<engine::GameObject> content);
    void OnTabSelected(engine::Handle<TabButton> button);
    /// Every button but the selected one turns white.
    void ResetTabs();

    std::vector<engine::Handle<TabButton>> _tabButtons;
    engine::Handle<TabButton> selectTab;
    std::vector<engine::Handle<engine::GameObject>> _objectsToSwap;
};

}  // namespace CharacterCustomize
