/*
 * Bends a column of tabs into a curve by deriving each tab's x from its height relative to a
 * reference line. A tab's Init joins it to its group, places it once and listens to the group's
 * scroll view, whose movements lead back to Change. The group and its scrollRect must therefore be
 * set before Init.
 */
#include "customise/editor/CircleScrollGroup.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/ScrollRect.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

namespace {

// How sharply the tabs bend away from the group's line.
constexpr float kBend = 0.003f;

}  // namespace

void CircleScrollGroup::Subscribe(Handle<CircleScrollTab> tab) {
    if (!circleScrollTabs) {
        circleScrollTabs = std::make_shared<std::vector<Handle<CircleScrollTab>>>();
    }
    circleScrollTabs->push_back(tab);
}

void CircleScrollTab::Init(bool parentIsScroll) {
    if (!circleScrollGroup) {
        throw std::logic_error("CircleScrollTab.Init needs the tab's group");
    }
    _parentIsScroll = parentIsScroll;
    circleScrollGroup->Subscribe(Handle<CircleScrollTab>(this));
    Change(parentIsScroll);
    if (circleScrollGroup->scrollRect) {
        circleScrollGroup->scrollRect->onValueChanged += Bind(this, &CircleScrollTab::OnScrolled);
    }
}

// The reported scroll position is ignored, as Change reads the current transforms instead.
void CircleScrollTab::OnScrolled(Vector2 /*position*/) {
    Change(_parentIsScroll);
}

// The shift grows with the square of the distance, so tabs above and below bend the same way. With
// the line at y 140 and the tab at -40, offset is 100 and x becomes 100 * 100 * 0.003 = 30. Only x
// is rewritten, so repeated calls do not drift.
void CircleScrollTab::Change(bool parentIsScroll) {
    if (!circleScrollGroup) {
        return;
    }
    Handle<Transform> line = circleScrollGroup->GetTransform();
    if (parentIsScroll && line->Parent()) {
        line = line->Parent();
    }
    const float a = line->LocalPosition().y;
    const Vector3 own = GetTransform()->LocalPosition();
    const float offset = a + own.y;
    GetTransform()->SetLocalPosition(Vector3(offset * offset * kBend, own.y, own.z));
}

void CircleScrollGroup::Describe(ClassBuilder<CircleScrollGroup>& type) {
    type.Field("RectTransform", &CircleScrollGroup::RectTransform, Saved)
        .Field("scrollRect", &CircleScrollGroup::scrollRect, Saved)
        .Field("boxPositionCurve", &CircleScrollGroup::boxPositionCurve, Saved);
}

void CircleScrollTab::Describe(ClassBuilder<CircleScrollTab>& type) {
    type.Field("circleScrollGroup", &CircleScrollTab::circleScrollGroup, Saved);
}

}  // namespace CharacterCustomize
