#pragma once

#include <memory>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace CharacterCustomize {

class CircleScrollTab;

/// A list of tabs that bend to the right the farther they scroll from the group's line, as on a wheel.
class CircleScrollGroup : public engine::Behaviour {
    BRASK_CLASS(CircleScrollGroup, engine::Behaviour)

public:
    void Subscribe(engine::Handle<CircleScrollTab> tab);

    engine::Handle<engine::RectTransform> RectTransform;
    engine::Handle<engine::ScrollRect> scrollRect;
    std::shared_ptr<std::vector<engine::Handle<CircleScrollTab>>> circleScrollTabs;
    engine::AnimationCurve boxPositionCurve = engine::AnimationCurve::Constant(0, 1, 0);
};

/// One tab of a `CircleScrollGroup`; it places itself again whenever the group's scroll view moves.
class CircleScrollTab : public engine::Behaviour {
    BRASK_CLASS(CircleScrollTab, engine::Behaviour)

public:
    /// `parentIsScroll`: the group's line is that of the group's parent rather than the group's own.
    void Init(bool parentIsScroll);
    void Change(bool parentIsScroll);

    engine::Handle<CircleScrollGroup> circleScrollGroup;

private:
    void OnScrolled(engine::Vector2 position);

    bool _parentIsScroll = false;
};

}  // namespace CharacterCustomize
