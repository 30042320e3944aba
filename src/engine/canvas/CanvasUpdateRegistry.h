#pragma once

#include "engine/object/Handle.h"

#include <vector>

namespace engine {

class Component;
class RectTransform;
class UIBehaviour;

/// The queues of what must be rebuilt before canvases are drawn, and the update that empties them once a frame:
/// layout, clipping, meshes, batches. An element is in a queue once, however often it is registered. What is destroyed
/// or disabled while it waits is skipped.
class CanvasUpdateRegistry {
public:
    /// The element gets `Rebuild` with `Prelayout`, `Layout` and `PostLayout`. Each stage goes parents first.
    /// What is registered during layout waits for the next update.
    static void RegisterForLayoutRebuild(UIBehaviour& element);
    /// The tree is laid out in the `Layout` stage. `LayoutRebuilder` knows where trees begin.
    static void RegisterLayoutRoot(RectTransform& root);
    /// The element gets `Rebuild` with `PreRender` and `LatePreRender`, in this update if one is running.
    static void RegisterForGraphicRebuild(UIBehaviour& element);

    static bool IsRebuildingLayout();
    static bool IsRebuildingGraphics();

    /// What is waiting, in the order of registration, dead handles included.
    static std::vector<Handle<Component>> LayoutRebuildQueue();
    static std::vector<Handle<Component>> GraphicRebuildQueue();

    /// Does nothing when called from inside an update.
    static void PerformUpdate();
};

}  // namespace engine
