/*
 * Collects elements that need a rebuild in two queues and works them off in fixed steps: fit
 * canvases, lay out, clip, build meshes, draw. The current step is kept in a shared variable,
 * which blocks nested updates and answers the IsRebuilding queries. Each step relies on the
 * results of those before it, so their order matters.
 */
#include "engine/canvas/CanvasUpdateRegistry.h"

#include "engine/base/OrderedSet.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/drawing/CanvasDrawing.h"
#include "engine/canvas/layout/LayoutRebuilder.h"
#include "engine/canvas/masks/ClipperRegistry.h"
#include "engine/scene/FrameLoop.h"

#include <algorithm>

namespace engine {
namespace {

/// Building a mesh can dirty others, as when a font's atlas grows. What is still dirty after this waits a frame.
constexpr int kMaxGraphicRounds = 4;

enum class Activity { Idle, Fitting, Layout, Clipping, Graphics };

using Queue = OrderedSet<Handle<Component>>;
using Elements = std::vector<Handle<Component>>;

Queue s_layoutQueue;
Queue s_graphicQueue;
Activity s_activity = Activity::Idle;

// The queue is emptied before any rebuild runs, so what registers meanwhile is kept for a later
// pass. Dead handles are dropped here because NestingOf dereferences each element.
Elements Take(Queue& queue) {
    Elements elements(queue.begin(), queue.end());
    queue.clear();
    std::erase(elements, nullptr);
    return elements;
}

int NestingOf(const Component* element) {
    int nesting = 0;
    for (const Transform* level = element->GetTransform()->Parent(); level; level = level->Parent()) {
        ++nesting;
    }
    return nesting;
}

// The queues accept only behaviours and, for layout, rect transforms, which is what makes the cast
// below valid.
void Rebuild(Component& element, CanvasUpdate stage) {
    if (UIBehaviour* behaviour = element.As<UIBehaviour>()) {
        if (behaviour->IsActiveAndEnabled()) {
            behaviour->Rebuild(stage);
        }
    } else if (stage == CanvasUpdate::Layout) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<RectTransform&>(element));
    }
}

// All elements finish one stage before the next begins. The handle is tested each time, as a
// rebuild may destroy an element still to come.
void RunStages(const Elements& elements, std::initializer_list<CanvasUpdate> stages) {
    for (const CanvasUpdate stage : stages) {
        for (const Handle<Component> element : elements) {
            if (element) {
                Guarded("a canvas rebuild", [&] { Rebuild(*element, stage); });
            }
        }
    }
}

void FitCanvases() {
    for (const Handle<Canvas> canvas : Canvas::All()) {
        if (canvas) {
            canvas->FitToScreen();
        }
    }
}

void RebuildLayouts() {
    Elements elements = Take(s_layoutQueue);
    // Fewer ancestors go first, so a parent has its size before its children use it; the stable
    // sort keeps the order of registration among equals.
    std::ranges::stable_sort(elements, {}, NestingOf);
    RunStages(elements, {CanvasUpdate::Prelayout, CanvasUpdate::Layout, CanvasUpdate::PostLayout});
}

void RebuildGraphics() {
    // Each round takes only what is queued at its start; elements dirtied during it form the next
    // round.
    for (int round = 0; round < kMaxGraphicRounds && !s_graphicQueue.empty(); ++round) {
        RunStages(Take(s_graphicQueue), {CanvasUpdate::PreRender, CanvasUpdate::LatePreRender});
    }
}

void Perform(Activity activity, void (*step)()) {
    s_activity = activity;
    Guarded("the canvas update", step);
    s_activity = Activity::Idle;
}

}  // namespace

void CanvasUpdateRegistry::RegisterForLayoutRebuild(UIBehaviour& element) {
    s_layoutQueue.insert(&element);
}

void CanvasUpdateRegistry::RegisterLayoutRoot(RectTransform& root) {
    s_layoutQueue.insert(&root);
}

void CanvasUpdateRegistry::RegisterForGraphicRebuild(UIBehaviour& element) {
    s_graphicQueue.insert(&element);
}

bool CanvasUpdateRegistry::IsRebuildingLayout() {
    return s_activity == Activity::Layout;
}

bool CanvasUpdateRegistry::IsRebuildingGraphics() {
    return s_activity == Activity::Graphics;
}

std::vector<Handle<Component>> CanvasUpdateRegistry::LayoutRebuildQueue() {
    return {s_layoutQueue.begin(), s_layoutQueue.end()};
}

std::vector<Handle<Component>> CanvasUpdateRegistry::GraphicRebuildQueue() {
    return {s_graphicQueue.begin(), s_graphicQueue.end()};
}

void CanvasUpdateRegistry::PerformUpdate() {
    // A rebuild that forces a canvas update lands here and returns at once, instead of starting a
    // second pass inside the first.
    if (s_activity != Activity::Idle) {
        return;
    }
    Perform(Activity::Fitting, FitCanvases);
    Perform(Activity::Layout, RebuildLayouts);
    Perform(Activity::Clipping, ClipperRegistry::PerformClipping);
    Perform(Activity::Graphics, RebuildGraphics);
    // Runs last, when the meshes are built, and still counts as rebuilding graphics.
    Perform(Activity::Graphics, CanvasDrawing::Update);
}

}  // namespace engine
