/*
 * Queues and runs layouts over a tree of rectangles. A change is traced up to the outermost group
 * it can affect, and that root is registered with `CanvasUpdateRegistry`. A rebuild walks the tree
 * four times, measuring and then arranging the widths, then the same for the heights. Measuring
 * goes from the children up, since a group's size follows from theirs; arranging goes from the
 * parents down, since a child's room follows from its parent's.
 */
#include "engine/canvas/layout/LayoutRebuilder.h"

#include "engine/canvas/CanvasUpdateRegistry.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/LayoutInterfaces.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/Behaviour.h"

#include <algorithm>

namespace engine {
namespace {

// Null unless the component is an active, enabled `Behaviour` that has this role.
template <class Role>
Role* RunningAs(Component* component) {
    return component->IsActiveAndEnabled() && component->Is<Behaviour>() ? component->As<Role>() : nullptr;
}

template <class Role>
bool Has(const Transform& transform) {
    return std::ranges::any_of(transform.GetGameObject()->Components(), RunningAs<Role>);
}

template <class Role>
std::vector<Role*> AllRunning(const Transform& transform) {
    std::vector<Role*> found;
    for (Component* component : transform.GetGameObject()->Components()) {
        if (Role* role = RunningAs<Role>(component)) {
            found.push_back(role);
        }
    }
    return found;
}

void Measure(const Transform& transform, void (ILayoutElement::*calculate)()) {
    const std::vector<ILayoutElement*> elements = AllRunning<ILayoutElement>(transform);
    // An object with neither an element nor a group ends the walk, and nothing below it is
    // measured.
    if (elements.empty() && !Has<ILayoutGroup>(transform)) {
        return;
    }
    for (int i = 0; i < transform.ChildCount(); ++i) {
        Measure(*transform.Children()[i], calculate);
    }
    for (ILayoutElement* element : elements) {
        (element->*calculate)();
    }
}

void Arrange(const Transform& transform, void (ILayoutController::*apply)()) {
    const std::vector<ILayoutController*> controllers = AllRunning<ILayoutController>(transform);
    // Two rounds: controllers of the own rectangle first, so that the groups on the same object
    // divide its new size and not the old one.
    for (const bool ownRect : {true, false}) {
        for (ILayoutController* controller : controllers) {
            if ((dynamic_cast<ILayoutSelfController*>(controller) != nullptr) == ownRect) {
                (controller->*apply)();
            }
        }
    }
    // Below an object without running controllers nothing is arranged.
    for (int i = 0; !controllers.empty() && i < transform.ChildCount(); ++i) {
        Arrange(*transform.Children()[i], apply);
    }
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    // The climb stops at the first parent without a running group. For a cell in a row in a
    // column, both with groups, the column becomes the root, as a new cell size may change the row
    // and so the column.
    for (RectTransform* parent = rect.Parent().As<RectTransform>(); parent && Has<ILayoutGroup>(*parent);
         parent = parent->Parent().As<RectTransform>()) {
        root = parent;
    }
    // A rectangle that is in no group and has no controller of its own needs no layout, so nothing
    // is queued.
    if (root != &rect || Has<ILayoutController>(rect)) {
        CanvasUpdateRegistry::RegisterLayoutRoot(*root);
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    // Heights may depend on widths, as that of a wrapped text does.
    Measure(root, &ILayoutElement::CalculateLayoutInputHorizontal);
    Arrange(root, &ILayoutController::SetLayoutHorizontal);
    Measure(root, &ILayoutElement::CalculateLayoutInputVertical);
    Arrange(root, &ILayoutController::SetLayoutVertical);
}

void LayoutRebuilder::Describe(ClassBuilder<LayoutRebuilder>& type) {
    type.Method("MarkLayoutForRebuild", &MarkLayoutForRebuild, Scripted)
        .Method("ForceRebuildLayoutImmediate", &ForceRebuildLayoutImmediate, Scripted);
}

}  // namespace engine
