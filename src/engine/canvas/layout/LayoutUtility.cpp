/*
 * Works out what an object asks of a layout along one axis by polling its active and enabled
 * layout elements. The minimum, preferred and flexible sizes are polled separately, so they may
 * come from different components. The scripted getters go through the same poll and pick one field
 * of its result.
 */
#include "engine/canvas/layout/LayoutUtility.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/LayoutInterfaces.h"

#include <limits>

namespace engine {
namespace {

/// The opinion of the highest priority, and among equals the largest.
class Poll {
public:
    void Count(int priority, float opinion) {
        // Pairs compare by priority first and by opinion second. A negative opinion abstains
        // whatever its priority: after (1, -1) and (0, 30) the result is 30.
        if (opinion >= 0 && std::pair(priority, opinion) > m_best) {
            m_best = {priority, opinion};
        }
    }
    float Result() const { return m_best.second; }

private:
    // The lowest priority there is lets real opinions win, and 0 remains the answer when nobody
    // gives one.
    std::pair<int, float> m_best{std::numeric_limits<int>::min(), 0.0f};
};

}  // namespace

LayoutSizes LayoutUtility::SizesOf(const RectTransform& rect, int axis) {
    Poll min;
    Poll preferred;
    Poll flexible;
    for (Component* component : rect.GetGameObject()->Components()) {
        if (ILayoutElement* element = component->IsActiveAndEnabled() ? component->As<ILayoutElement>() : nullptr) {
            const int priority = element->LayoutPriority();
            min.Count(priority, axis == 0 ? element->MinWidth() : element->MinHeight());
            preferred.Count(priority, axis == 0 ? element->PreferredWidth() : element->PreferredHeight());
            flexible.Count(priority, axis == 0 ? element->FlexibleWidth() : element->FlexibleHeight());
        }
    }
    // The two polls may disagree, so a minimum of 50 lifts a preferred size of 30 to 50.
    return {min.Result(), Mathf::Max(min.Result(), preferred.Result()), flexible.Result()};
}

void LayoutUtility::Describe(ClassBuilder<LayoutUtility>& type) {
    type.Method("GetMinWidth", &GetMinWidth, Scripted)
        .Method("GetPreferredWidth", &GetPreferredWidth, Scripted)
        .Method("GetFlexibleWidth", &GetFlexibleWidth, Scripted)
        .Method("GetMinHeight", &GetMinHeight, Scripted)
        .Method("GetPreferredHeight", &GetPreferredHeight, Scripted)
        .Method("GetFlexibleHeight", &GetFlexibleHeight, Scripted);
}

}  // namespace engine
