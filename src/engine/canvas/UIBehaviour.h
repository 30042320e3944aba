#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

class RectTransform;

/// The stages of a canvas update, in order.
enum class CanvasUpdate { Prelayout, Layout, PostLayout, PreRender, LatePreRender };

/// The base of all UI components. An override of a callback, the life-cycle ones included, calls its base.
class UIBehaviour : public Behaviour {
    BRASK_CLASS(UIBehaviour, Behaviour)

public:
    virtual bool IsActive() const { return IsActiveAndEnabled(); }
    /// Null when the object has a plain transform.
    RectTransform* GetRectTransform() const;

    /// Called at each stage of the queue that the component was put in (`CanvasUpdateRegistry`).
    virtual void Rebuild(CanvasUpdate /*stage*/) {}

    using Notice = void (UIBehaviour::*)();
    /// Tells the active and enabled UI components of one object, or of it and all below it.
    static void Notify(const Transform& transform, Notice notice);
    static void NotifyTree(const Transform& root, Notice notice);

    /// The object's size or pivot changed.
    virtual void OnRectTransformDimensionsChange() {}
    /// A canvas group on the object or above it came, went or changed its flags.
    virtual void OnCanvasGroupChanged() {}
    /// A canvas on the object or above it came, went or changed its mode, scale or sorting.
    virtual void OnCanvasHierarchyChanged() {}
};

}  // namespace engine
