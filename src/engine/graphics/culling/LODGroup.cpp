/*
 * Picks one level of detail for each enabled group from its height on screen and culls the
 * renderers of the other levels. `UpdateAll` finds one camera for all groups, `Choose` selects the
 * level, and `Show` applies it through `SetCulled` only when it differs from `m_current`.
 * `OnEnable` and `OnDisable` keep a shared list in which each group knows its own place.
 */
#include "engine/graphics/culling/LODGroup.h"

#include "engine/base/Error.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/QualitySettings.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<Handle<LODGroup>>& Enabled() {
    static std::vector<Handle<LODGroup>> groups;
    return groups;
}

/// The camera whose view decides: the main one, else the first that draws.
const Camera* DecidingCamera() {
    if (const Handle<Camera> main = Camera::Main()) {
        return main.Get();
    }
    const std::span<const Handle<Camera>> cameras = Camera::AllCameras();
    return cameras.empty() ? nullptr : cameras.front().Get();
}
}  // namespace

// Every level is checked before anything changes, so a throw leaves the group as it was. Heights
// must fall strictly: 0.6, 0.3, 0.1 passes, 0.6, 0.6 throws.
void LODGroup::SetLODs(const std::vector<LOD>& lods) {
    for (size_t level = 0; level < lods.size(); ++level) {
        const float height = lods[level].screenRelativeTransitionHeight;
        // Written as a negation so that NaN is refused too.
        if (!(height >= 0 && height <= 1)) {
            throw Error("'{}': level {} has the transition height {}; it must lie between 0 and 1.", Name(), level,
                        height);
        }
        if (level > 0 && height >= lods[level - 1].screenRelativeTransitionHeight) {
            throw Error("'{}': level {} has the transition height {}, which is not below that of level {}.", Name(),
                        level, height, level - 1);
        }
    }
    // Frees the renderers of the old levels first; one missing from the new list would otherwise
    // stay culled.
    Show(kUndecided);
    m_lods = lods;
    m_current = kUndecided;
}

void LODGroup::ForceLOD(int index) {
    // Takes effect at the next `UpdateAll`. An index past the end means the last level, and a
    // negative one returns the choice to the camera.
    m_forced = index;
}

// The share of the view's height that the group fills. A world size of 2 seen from 10 units with a
// 90 degree field of view gives 1 / (10 * 1) = 0.1. At distance 0 it is infinite, which selects
// the finest level.
float LODGroup::RelativeHeight(const Camera& camera) const {
    const Transform& transform = *GetTransform();
    const Vector3 scale = Vector3::Abs(transform.LossyScale());
    const float worldSize = m_size * Mathf::Max(scale.x, Mathf::Max(scale.y, scale.z));
    if (camera.IsOrthographic()) {
        return camera.OrthographicSize() > 0 ? worldSize * 0.5f / camera.OrthographicSize() : Mathf::kInfinity;
    }
    const Vector3 reference = transform.TransformPoint(m_localReferencePoint);
    const float distance = Vector3::Distance(camera.GetTransform()->Position(), reference);
    const float halfView = std::tan(camera.FieldOfView() * 0.5f * Mathf::kDeg2Rad);
    return distance > 0 ? worldSize * 0.5f / (distance * halfView) : Mathf::kInfinity;
}

void LODGroup::Choose(const Camera* camera) {
    int level = -1;
    if (m_forced >= 0) {
        level = std::min(m_forced, LodCount() - 1);
    } else if (camera) {
        const float height = RelativeHeight(*camera) * QualitySettings::lodBias;
        // Heights fall from level to level, so the first match is the finest that qualifies: with
        // 0.6, 0.3 and 0.1, a height of 0.4 gives level 1, while 0.05 leaves -1, which is no
        // level's index.
        for (int candidate = 0; candidate < LodCount(); ++candidate) {
            if (height >= m_lods[candidate].screenRelativeTransitionHeight) {
                level = candidate;
                break;
            }
        }
    } else {
        // Without a camera the last choice stands.
        return;
    }
    if (level != m_current) {
        Show(level);
    }
}

void LODGroup::Show(int level) {
    // A renderer may sit in several levels: it shows when any of them is the chosen one.
    for (int pass = 0; pass < 2; ++pass) {
        for (int candidate = 0; candidate < LodCount(); ++candidate) {
            const bool isShown = level == kUndecided || candidate == level;
            // The first pass only hides and the second only shows, so a renderer shared by a
            // hidden and a chosen level ends up shown.
            if (isShown != (pass == 1)) {
                continue;
            }
            for (const Handle<Renderer> renderer : m_lods[candidate].renderers) {
                if (renderer) {
                    SetCulled(*renderer, !isShown);
                }
            }
        }
    }
    m_current = level;
}

void LODGroup::OnEnable() {
    m_place = static_cast<int>(Enabled().size());
    Enabled().emplace_back(this);
    // Makes the next `Choose` apply its level even if it is the same as before.
    m_current = kUndecided;
}

void LODGroup::OnDisable() {
    std::vector<Handle<LODGroup>>& groups = Enabled();
    // Removes without shifting: the last group takes over this one's place, so disabling A in A,
    // B, C leaves C, B. `m_place` may be reset only afterwards, as the last group can be this one.
    groups.back()->m_place = m_place;
    groups[m_place] = groups.back();
    groups.pop_back();
    m_place = -1;
    Show(kUndecided);
}

void LODGroup::UpdateAll() {
    const Camera* camera = DecidingCamera();
    for (const Handle<LODGroup> group : Enabled()) {
        group->Choose(camera);
    }
}

void LODGroup::SetCulled(Renderer& renderer, bool culled) {
    // Bounds are invalidated only on a real change, so repeated calls cost little.
    if (renderer.m_isLodCulled != culled) {
        renderer.m_isLodCulled = culled;
        renderer.InvalidateBounds();
    }
}

void LOD::Describe(ClassBuilder<LOD>& type) {
    type.Constructor<>()
        .Constructor<float, std::vector<Handle<Renderer>>>()
        .Field("screenRelativeTransitionHeight", &LOD::screenRelativeTransitionHeight, Saved | Scripted)
        .Field("renderers", &LOD::renderers, Saved | Scripted);
}

void LODGroup::Describe(ClassBuilder<LODGroup>& type) {
    // Saved but not open to scripts as a field; they go through `SetLODs` and its checks.
    type.Field("lods", &LODGroup::m_lods, Saved)
        .Field("size", &LODGroup::m_size, Saved | Scripted)
        .Field("localReferencePoint", &LODGroup::m_localReferencePoint, Saved | Scripted)
        .Property("lodCount", &LODGroup::LodCount, Scripted)
        .Method("GetLODs", &LODGroup::GetLODs, Scripted)
        .Method("SetLODs", &LODGroup::SetLODs, Scripted)
        .Method("ForceLOD", &LODGroup::ForceLOD, Scripted);
}

}  // namespace engine
