/*
 * Tells UI components about changes by calling a member function, given as a pointer, on those
 * that are active and enabled. Notify serves one object, and NotifyTree calls it for a whole
 * branch, parents before children.
 */
#include "engine/canvas/UIBehaviour.h"

#include "engine/canvas/RectTransform.h"
#include "engine/object/ClassBuilder.h"
#include "engine/scene/FrameLoop.h"

namespace engine {

RectTransform* UIBehaviour::GetRectTransform() const {
    return GetTransform()->As<RectTransform>();
}

// Both walk by index, as a listener may add or destroy components and children.

void UIBehaviour::Notify(const Transform& transform, Notice notice) {
    const GameObject& object = *transform.GetGameObject();
    for (size_t i = 0; i < object.Components().size(); ++i) {
        UIBehaviour* listener = object.Components()[i]->As<UIBehaviour>();
        if (listener && listener->IsActiveAndEnabled()) {
            Guarded("a UI notification", [&] { (listener->*notice)(); });
        }
    }
}

void UIBehaviour::NotifyTree(const Transform& root, Notice notice) {
    // An inactive object ends the walk down its branch, since nothing below it can be active in
    // the hierarchy.
    if (!root.GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    Notify(root, notice);
    for (int i = 0; i < root.ChildCount(); ++i) {
        NotifyTree(*root.Children()[i], notice);
    }
}

void UIBehaviour::Describe(ClassBuilder<UIBehaviour>& type) {
    type.Method("IsActive", &UIBehaviour::IsActive, Scripted);
}

}  // namespace engine
