/*
 * Keeps a sphere, a box and visibility flags for each enabled renderer in parallel arrays, and
 * culls by the spheres first, turning to a box only where a sphere does not settle the matter. A
 * change merely queues the renderer as stale; the next `Cull` works off that queue before it tests
 * anything. Each renderer stores its own place in the arrays, so whatever moves an entry must also
 * correct that place. `EndFrame` closes the frame, queueing roughly bounded renderers again and
 * turning the marks left by culls into visibility callbacks.
 */
#include "engine/graphics/internal/scene/RendererList.h"

#include "engine/graphics/Mesh.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Layers.h"

namespace engine {
namespace {

// Takes constant time but does not keep the order: the last element moves to `index`, and whoever
// stored its old place must be told.
template <class T>
void RemoveBySwap(std::vector<T>& list, size_t index) {
    list[index] = list.back();
    list.pop_back();
}

// A mesh that is gone gets a version of its own, so its disappearance shows up as a change too.
uint64_t VersionOf(Handle<Mesh> mesh) {
    return mesh ? mesh->Version() : UINT64_MAX;
}

/// How far inside all planes the point is.
float Clearance(std::span<const Plane> planes, const Vector3& point, float enoughToFail) {
    float clearance = Mathf::kInfinity;
    for (const Plane& plane : planes) {
        clearance = Mathf::Min(clearance, plane.GetDistanceToPoint(point));
        // One plane is enough to rule a sphere out. With a limit of -2, a distance of -3 ends the
        // search, and the result then says only that the limit was passed, not by how much.
        if (clearance < enoughToFail) {
            break;
        }
    }
    return clearance;
}

}  // namespace

RendererList& RendererList::Instance() {
    static RendererList instance;
    return instance;
}

void RendererList::Add(Renderer& renderer) {
    // The place must be set before `Invalidate`, which ignores renderers without one. Until it is
    // measured, the new sphere has no layer bits, so no cull can find it.
    renderer.m_place = static_cast<int>(m_entries.size());
    m_spheres.emplace_back();
    m_entries.emplace_back(&renderer);
    m_visibility.emplace_back();
    Invalidate(renderer);
}

void RendererList::Remove(Renderer& renderer) {
    const int place = renderer.m_place;
    WatchMesh(m_entries[place], nullptr);
    // The last entry is about to move here. When the renderer is itself the last, this writes its
    // own place, so the -1 must come after.
    m_entries.back().renderer->m_place = place;
    renderer.m_place = -1;
    RemoveBySwap(m_spheres, place);
    RemoveBySwap(m_entries, place);
    RemoveBySwap(m_visibility, place);
    // Listeners run last, when the arrays and places agree again, as a callback may add or remove
    // renderers.
    SetVisible(renderer, false);
}

void RendererList::Invalidate(Renderer& renderer) {
    // The flag keeps a renderer from being queued twice, however often it changes between two
    // culls.
    if (renderer.m_place >= 0 && !renderer.m_areBoundsStale) {
        renderer.m_areBoundsStale = true;
        m_stale.emplace_back(&renderer);
    }
}

void RendererList::WatchMesh(Entry& entry, Handle<Mesh> mesh) {
    if (entry.mesh == mesh) {
        return;
    }
    if (entry.mesh.IsSet() && --m_meshes[entry.mesh].users == 0) {
        m_meshes.erase(entry.mesh);
    }
    entry.mesh = mesh;
    if (mesh.IsSet()) {
        // Only the first user records the version. Later ones leave it alone, so that a change not
        // yet noticed is still found for those who came before.
        ++m_meshes.try_emplace(mesh, MeshWatch{.version = VersionOf(mesh)}).first->second.users;
    }
}

void RendererList::InvalidateChangedMeshes() {
    bool hasAnyChanged = false;
    for (auto& [mesh, watch] : m_meshes) {
        // Storing the new version while comparing it with the old reports each change in one
        // refresh only.
        watch.hasChanged = std::exchange(watch.version, VersionOf(mesh)) != VersionOf(mesh);
        hasAnyChanged |= watch.hasChanged;
    }
    if (!hasAnyChanged) {
        return;
    }
    // The watches count their users but do not name them, so finding them takes a pass over all
    // entries, made only when some mesh has changed.
    for (const Entry& entry : m_entries) {
        if (entry.mesh.IsSet() && m_meshes[entry.mesh].hasChanged) {
            Invalidate(*entry.renderer);
        }
    }
}

void RendererList::Approach(Renderer& renderer) {
    Entry& entry = m_entries[renderer.m_place];
    // One seen in the last frame will most likely be seen again, and the box would only add to its measuring. One
    // that has long been culled by its box is measured now and then all the same, as only measuring makes it hear of
    // its next move: one that has come to a stop then rests, and its box is not made in every frame.
    const bool isMeasureDue = m_visibility[renderer.m_place].before || entry.roughFrames >= kMostRoughFrames;
    const std::optional<Bounds> reach = isMeasureDue ? std::nullopt : renderer.MeasureReach();
    if (!reach) {
        Measure(renderer);
        return;
    }
    SetSphere(renderer, reach->center, reach->extents.Magnitude());
    entry.bounds = *reach;
    // After 30 rough rounds without a measurement, the next one measures and starts the count
    // again at 0.
    ++entry.roughFrames;
    if (!std::exchange(entry.isRough, true)) {
        m_rough.emplace_back(&renderer);
    }
}

void RendererList::Measure(Renderer& renderer) {
    // A transform reports its next move only once it has been read.
    renderer.GetTransform()->LocalToWorldMatrix();
    const Bounds bounds = renderer.MeasureBounds();
    SetSphere(renderer, bounds.center, bounds.extents.Magnitude());
    Entry& entry = m_entries[renderer.m_place];
    entry.bounds = bounds;
    entry.isRough = false;
    entry.roughFrames = 0;
    WatchMesh(entry, renderer.BoundingMesh());
}

void RendererList::SetSphere(const Renderer& renderer, const Vector3& center, float radius) {
    // A renderer culled by its level of detail stays in the arrays but plays no role. Otherwise,
    // with layer bit 8, the pair is {8, 0} when it casts no shadows, {0, 8} when it is shadows
    // only, and {8, 8} in the other modes, in the order of `Role`.
    const int layerBit = renderer.m_isLodCulled ? 0 : Layers::Bit(renderer.GetGameObject()->Layer());
    const ShadowCastingMode mode = renderer.GetShadowCastingMode();
    m_spheres[renderer.m_place] = {
        center,
        radius,
        {mode != ShadowCastingMode::ShadowsOnly ? layerBit : 0, mode != ShadowCastingMode::Off ? layerBit : 0}};
}

void RendererList::Refresh() {
    InvalidateChangedMeshes();
    while (!m_stale.empty()) {
        Renderer* renderer = m_stale.back();
        m_stale.pop_back();
        // The flag is cleared before the place is looked at, so a renderer removed while queued
        // does not keep it. Left set, it would stop `Invalidate` from queueing the renderer when
        // it is added again.
        if (renderer && std::exchange(renderer->m_areBoundsStale, false) && renderer->m_place >= 0) {
            Approach(*renderer);
        }
    }
}

void RendererList::Cull(const CullingPlanes& volume, int layerMask, Role role, std::vector<Handle<Renderer>>& found) {
    Refresh();
    const std::span<const Plane> planes = volume.All();
    const std::span<const Sphere> spheres = m_spheres;
    for (size_t place = 0; place < spheres.size(); ++place) {
        const Sphere& sphere = spheres[place];
        if ((sphere.layerBits[static_cast<int>(role)] & layerMask) == 0) {
            continue;
        }
        // For a radius of 2, a clearance below -2 means wholly outside, and 0 or more means that
        // the centre is inside. In between, the sphere crosses a plane and the box decides.
        float clearance = Clearance(planes, sphere.center, -sphere.radius);
        if (clearance < -sphere.radius) {
            continue;
        }
        if (Entry& entry = m_entries[place]; entry.isRough) {
            // Missing the outer box proves that the bounds inside it are missed too. Touching it
            // proves nothing about them, so the renderer is then measured and tested again.
            if (clearance < 0 && !volume.Intersects(entry.bounds)) {
                continue;
            }
            // Measuring keeps its place, and so the sphere.
            Measure(*entry.renderer);
            clearance = Clearance(planes, sphere.center, -sphere.radius);
        }
        if (clearance >= -sphere.radius && (clearance >= 0 || volume.Intersects(m_entries[place].bounds))) {
            found.push_back(m_entries[place].renderer);
            // Set for either role, so a renderer found only as a shadow caster counts as visible
            // as well.
            m_visibility[place].now = true;
        }
    }
}

const Bounds* RendererList::BoundsOf(const Renderer& renderer) const {
    // The pointer leads into the array, so it is good only until a renderer is added or removed.
    return renderer.m_place >= 0 ? &m_entries[renderer.m_place].bounds : nullptr;
}

void RendererList::SetVisible(Renderer& renderer, bool visible) {
    // Listeners hear of changes only, and the new state is already stored when they are called.
    if (std::exchange(renderer.m_isVisible, visible) == visible) {
        return;
    }
    for (IVisibilityListener* listener : renderer.GetComponents<IVisibilityListener>()) {
        Guarded("A visibility callback",
                [=] { visible ? listener->OnBecameVisible() : listener->OnBecameInvisible(); });
    }
}

void RendererList::EndFrame() {
    // Without a camera nothing else would shorten this list.
    std::erase(m_stale, nullptr);
    // A rough renderer's bones may move unheard, so its box is made again for the next frame.
    for (const Handle<Renderer> renderer : m_rough) {
        // The list may name a renderer twice, or one that a cull has measured since. Clearing the
        // flag as it is read queues only those still rough, and each once.
        if (renderer && renderer->m_place >= 0 && std::exchange(m_entries[renderer->m_place].isRough, false)) {
            Invalidate(*renderer);
        }
    }
    m_rough.clear();
    m_toggled.clear();
    for (size_t place = 0; place < m_visibility.size(); ++place) {
        Visibility& visibility = m_visibility[place];
        if (visibility.now != visibility.before) {
            // Gathered first and told afterwards, because a callback may add or remove renderers
            // and so move the places that this loop runs over.
            m_toggled.push_back(m_entries[place].renderer);
        }
        // This frame's mark becomes the previous one, and `now` starts again as false for the next
        // frame's culls.
        visibility = {.before = visibility.now};
    }
    for (const Handle<Renderer> renderer : m_toggled) {
        if (renderer && renderer->m_place >= 0) {
            // The place is looked up anew, as an earlier callback may have moved the entry.
            SetVisible(*renderer, m_visibility[renderer->m_place].before);
        }
    }
}

}  // namespace engine
