/*
 * Keeps, by camera, what the rest of the client adds to rendering. Hooks and injected passes live
 * in `PerFrameLists` until `ClearFrameRegistries` empties them; post layers and renderer setups
 * live in maps until they are removed. The stores are static and belong to no one pipeline. They
 * take no lock, so calls from several threads must not overlap.
 */
#include "render/pipeline/HVPipeline.h"

#include "engine/base/Error.h"
#include "engine/scene/GameObject.h"
#include "render/post/core/PostProcessLayer.h"

#include <algorithm>
#include <unordered_map>

using namespace engine;

namespace Halvar::SRP {
namespace {

/// A list for each camera that lasts one frame. The next frame's cameras take over the lists, memory and all.
template <class List>
class PerFrameLists {
public:
    // The pointer goes stale when `FindOrAdd` has to grow the lists.
    List* Find(Handle<Camera> camera) {
        const auto found = std::ranges::find(m_cameras, camera.Id());
        return found != m_cameras.end() ? &m_lists[found - m_cameras.begin()] : nullptr;
    }

    List& FindOrAdd(Handle<Camera> camera) {
        if (!Find(camera)) {
            m_cameras.push_back(camera.Id());
            // A camera and its list share an index, and there may be more lists than cameras.
            // After a frame with 3 cameras, the next frame's first camera makes the sizes 1 and 3
            // and takes over list 0. `max` keeps the spare lists from being destroyed.
            m_lists.resize(std::max(m_lists.size(), m_cameras.size()));
        }
        return *Find(camera);
    }

    void Clear(void (*clearList)(List&)) {
        m_cameras.clear();
        // Every list is emptied, as it may go to another camera next frame and leftover entries
        // would turn up there.
        std::ranges::for_each(m_lists, clearList);
    }

private:
    std::vector<ObjectId> m_cameras;
    std::vector<List> m_lists;
};

template <class Value>
using ByCamera = std::unordered_map<Handle<Camera>, Value>;

template <class Value>
Value FindOrNull(const ByCamera<Value>& values, Handle<Camera> camera) {
    // `[]` would insert an empty entry, and a later `try_emplace` would then refuse the real one.
    const auto found = values.find(camera);
    return found != values.end() ? found->second : nullptr;
}

PerFrameLists<HVPipeline::HookList> s_cameraBeforeRenderEvents;
PerFrameLists<HVPassEvents> s_cameraEventPasses;
ByCamera<Handle<PostProcessing::PostProcessLayer>> s_activePostProcessLayers;
// The setups are not owned here, so one must be removed before it is destroyed.
ByCamera<IRendererSetup*> s_activeRenderSetups;

}  // namespace

void HVPipeline::AddBeforeRenderEvent(Handle<Camera> camera, Handle<Component> befr) {
    // Checked before a list is made, so a refused component leaves nothing behind.
    if (!befr->Is<IBeforeCameraRender>()) {
        throw Error("'{}' cannot run before a camera: its component is no IBeforeCameraRender.", befr->Name());
    }
    HookList& hooks = s_cameraBeforeRenderEvents.FindOrAdd(camera);
    // A component added twice for one camera is kept once, in its first place.
    if (std::ranges::find(hooks, befr.Id(), &Handle<Component>::Id) == hooks.end()) {
        hooks.push_back(befr);
    }
}

const HVPipeline::HookList* HVPipeline::GetBeforeRenderEvent(Handle<Camera> camera) {
    return s_cameraBeforeRenderEvents.Find(camera);
}

void HVPipeline::AddRenderEventPass(Handle<Camera> camera, RenderPassEvent passevt,
                                    std::shared_ptr<ScriptableRenderEventPass> pass) {
    s_cameraEventPasses.FindOrAdd(camera).AddPass(passevt, std::move(pass));
}

const HVPassEvents::PassList* HVPipeline::GetRenderEventPass(Handle<Camera> camera, RenderPassEvent passevt) {
    const HVPassEvents* events = s_cameraEventPasses.Find(camera);
    return events ? events->GetPass(passevt) : nullptr;
}

void HVPipeline::ClearFrameRegistries() {
    s_cameraEventPasses.Clear([](HVPassEvents& events) { events.Clear(); });
    s_cameraBeforeRenderEvents.Clear([](HookList& hooks) { hooks.clear(); });
}

void HVPipeline::AddPostProcessLayer(PostProcessing::PostProcessLayer& processLayer) {
    if (const Handle<Camera> camera = processLayer.GetGameObject()->GetComponent<Camera>()) {
        // A refused layer is not remembered: when the first one is removed, the second must be
        // added again to take effect.
        s_activePostProcessLayers.try_emplace(camera, &processLayer);
    }
}

void HVPipeline::RemovePostProcessLayer(PostProcessing::PostProcessLayer& processLayer) {
    if (const Handle<Camera> camera = processLayer.GetGameObject()->GetComponent<Camera>()) {
        // Only its own: a second layer that was never registered must not take the first one's effects with it.
        const auto found = s_activePostProcessLayers.find(camera);
        if (found != s_activePostProcessLayers.end() && found->second == &processLayer) {
            s_activePostProcessLayers.erase(found);
        }
    }
}

Handle<PostProcessing::PostProcessLayer> HVPipeline::GetPostProcessLayer(Handle<Camera> camera) {
    return FindOrNull(s_activePostProcessLayers, camera);
}

void HVPipeline::AddRenderSetup(Handle<Camera> camera, IRendererSetup* rendererSetup) {
    if (camera) {
        s_activeRenderSetups.try_emplace(camera, rendererSetup);
    }
}

// Removes whichever setup the camera has, so an owner first checks that it is its own, as
// `HVRendererSetup::OnDisable` does.
void HVPipeline::RemoveRenderSetup(Handle<Camera> camera) {
    s_activeRenderSetups.erase(camera);
}

IRendererSetup* HVPipeline::GetRenderSetup(Handle<Camera> camera) {
    return FindOrNull(s_activeRenderSetups, camera);
}

}  // namespace Halvar::SRP
