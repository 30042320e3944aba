/*
 * Measures the spheres of each living group against its camera's frustum and calls the owner back
 * for every change. Groups enter a shared list when constructed, and `CullAll` walks it, running
 * `Cull` on each. A callback may create or destroy groups during that walk, so destruction only
 * nulls the list entry, and `s_culling` with `s_isCullingDestroyed` tells a running `Cull` that
 * its own group is gone.
 */
#include "engine/graphics/culling/CullingGroup.h"

#include "engine/base/Error.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Frustum.h"
#include "engine/scene/FrameLoop.h"

#include <algorithm>

namespace engine {
namespace {

/// The living groups, in the order they were made; a destroyed one leaves a null until the next cull has ended.
std::vector<CullingGroup*>& Groups() {
    // Made by the first group's constructor, so it outlives even groups with static storage.
    static std::vector<CullingGroup*> groups;
    return groups;
}

const CullingGroup* s_culling = nullptr;
bool s_isCullingDestroyed = false;

}  // namespace

CullingGroup::CullingGroup() {
    Groups().push_back(this);
}

CullingGroup::~CullingGroup() {
    std::vector<CullingGroup*>& groups = Groups();
    // Erasing here would shift later groups under the index in `CullAll`, and one would be
    // skipped.
    std::replace(groups.begin(), groups.end(), this, static_cast<CullingGroup*>(nullptr));
    if (s_culling == this) {
        s_isCullingDestroyed = true;
    }
}

void CullingGroup::Dispose() {
    m_isDisposed = true;
    onStateChanged = nullptr;
    m_targetCamera = {};
}

void CullingGroup::SetBoundingSpheres(std::vector<BoundingSphere> spheres, int count) {
    m_spheres = std::move(spheres);
    // With 5 spheres, a count of -1 or 8 measures 5, and 3 measures 3.
    m_count = count < 0 ? static_cast<int>(m_spheres.size()) : std::min(count, static_cast<int>(m_spheres.size()));
    // Flags cover all spheres, not just the measured ones, so the count can be raised later
    // without resizing. Spheres in view are reported anew after this.
    m_visible.assign(m_spheres.size(), false);
}

void CullingGroup::SetBoundingSphereCount(int count) {
    if (count < 0 || count > static_cast<int>(m_spheres.size())) {
        throw Error("A culling group holds {} spheres and cannot measure {}. Set more spheres first.", m_spheres.size(),
                    count);
    }
    m_count = count;
}

void CullingGroup::CheckIndex(int index) const {
    if (index < 0 || index >= m_count) {
        throw Error("A culling group has no sphere {}; it measures {}.", index, m_count);
    }
}

bool CullingGroup::IsVisible(int index) const {
    CheckIndex(index);
    return m_visible[index];
}

void CullingGroup::Cull() {
    if (m_isDisposed || !m_enabled || !m_targetCamera || !m_targetCamera->IsActiveAndEnabled()) {
        return;
    }
    const Camera& camera = *m_targetCamera;
    const Frustum frustum = Frustum::FromMatrix(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
    // A callback may change the spheres, dispose the group or destroy it, so each step looks again.
    for (int index = 0; index < m_count && !m_isDisposed; ++index) {
        const BoundingSphere& sphere = m_spheres[index];
        const bool isVisible = frustum.IntersectsSphere(sphere.position, sphere.radius);
        if (m_visible[index] == isVisible) {
            continue;
        }
        // Stored before the callback, so that `IsVisible` called from inside it gives the new
        // answer.
        m_visible[index] = isVisible;
        const CullingGroupEvent event{.index = index, .isVisible = isVisible, .wasVisible = !isVisible};
        Guarded("CullingGroup.onStateChanged", [&] { onStateChanged(event); });
        // Must come straight after the callback: if the group was destroyed, even the loop
        // condition would read freed members.
        if (s_isCullingDestroyed) {
            return;
        }
    }
}

void CullingGroup::CullAll() {
    // Walked by index, as a group made in a callback may reallocate the list and invalidate
    // iterators.
    std::vector<CullingGroup*>& groups = Groups();
    // Groups made by a callback are measured in this frame too.
    for (size_t place = 0; place < groups.size(); ++place) {
        if (CullingGroup* group = groups[place]) {
            s_culling = group;
            s_isCullingDestroyed = false;
            group->Cull();
        }
    }
    s_culling = nullptr;
    s_isCullingDestroyed = false;
    std::erase(groups, nullptr);
}

}  // namespace engine
