/*
 * Selects objects with grids of camera rays and keeps registered objects standing on the terrain.
 * RaycastByRect scans one rectangle; RaycastBySpecialPoint runs it on five and merges the results
 * through AddRaycastObjList. Registered objects live in RaycastGoes, or in RaycastMyGoes for the
 * local player, and removal empties a record for later reuse instead of erasing it.
 * UpdateRaycastGoes walks RaycastGoes with raycastGoCursor and settles at most one object per
 * call, which spreads the cost over many calls.
 */
#include <algorithm>
#include <cmath>

#include "character/PerfTuner.h"
#include "core/GameState.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Color.h"
#include "engine/physics/Physics.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

using namespace engine;
using BraskClient::GameState;

namespace {

constexpr float kSnapRayHeight = 500;
constexpr float kSnapRayReach = 1000;
constexpr float kMovedFarEnough = 0.001f;
constexpr int kSpecialStep = 10;
constexpr int kSpecialCentreDrop = 5;

// The hook itself may be unset, and calling an empty one would fail, so that case counts as no
// camera.
Handle<Camera> GameCamera() {
    return GameState::GetGameCamera ? GameState::GetGameCamera() : nullptr;
}

}  // namespace

// Returns nullopt without a camera; otherwise the list has at least one record. Target hits come
// first in rank, then a hit near the centre, then a point showDistance along the centre ray.
// Several rays can hit the same object, so a root may appear more than once.
std::optional<std::vector<RaycastGameObjectPtr>> PerfTuner::RaycastByRect(const Vector3& startPoint,
                                                                          const Vector2& centerPoint, int width,
                                                                          int height, int step, float maxDistance,
                                                                          float showDistance, int targetLayer,
                                                                          int layerMask) {
    const Handle<Camera> camera = GameCamera();
    if (!camera) {
        return std::nullopt;
    }
    std::vector<RaycastGameObjectPtr> records;
    RaycastGameObjectPtr fallback;
    std::optional<Ray> centreRay;
    const float cx = centerPoint.x;
    const float cy = centerPoint.y;
    const auto castAt = [&](float x, float y) {
        Ray ray = camera->ScreenPointToRay({x, y, 0});
        // The camera supplies only the direction through the pixel; the ray itself starts at
        // startPoint.
        ray.origin = startPoint;
        if (IsDebug) {
            DebugLines::Add(ray.origin, ray.GetPoint(showDistance), Color::Yellow());
        }
        // Several rays can pass as central. With width 25 and step 10 the columns lie at -12.5,
        // -2.5 and 7.5 from the centre, and the last two qualify; a later one replaces the
        // fallback of an earlier one.
        const bool isCentre =
            std::abs(x - cx) < static_cast<float>(step) && std::abs(y - cy) < static_cast<float>(step);
        RaycastHit hit;
        if (Physics::Raycast(ray, hit, maxDistance, layerMask)) {
            const Handle<GameObject> object = hit.collider->GetGameObject();
            if (object->Layer() == targetLayer) {
                // The layer is checked on the collider's object, but the record holds the root of
                // its hierarchy, so hits on different parts lead to the same object.
                const Handle<GameObject> root = hit.GetTransform()->Root()->GetGameObject();
                records.push_back(std::make_shared<RaycastGameObject>(root, hit.point.x, hit.point.y, hit.point.z));
            } else if (records.empty() && isCentre) {
                // Limits the fallback to showDistance: with 20, a hit at 35 becomes the point at
                // 20 with kShowDistance, while a hit at 12 stays as kHitPoint.
                const bool beyond = Vector3::Distance(ray.origin, hit.point) > showDistance;
                const Vector3 point = beyond ? ray.GetPoint(showDistance) : hit.point;
                fallback = std::make_shared<RaycastGameObject>(
                    point.x, point.y, point.z,
                    beyond ? RaycastGameObject::kShowDistance : RaycastGameObject::kHitPoint);
            }
        } else if (records.empty() && isCentre) {
            centreRay = ray;
        }
    };
    // Step is raised to 1 before the cast because castAt compares offsets with it: at 0 the test 0
    // < 0 would fail and the centre ray would not count as central.
    if (step < 1) {
        // A grid that never advances: the centre ray alone.
        step = 1;
        castAt(cx, cy);
    } else {
        const float halfW = static_cast<float>(width) / 2;
        const float halfH = static_cast<float>(height) / 2;
        for (float x = cx - halfW; x <= cx + halfW; x += static_cast<float>(step)) {
            for (float y = cy - halfH; y <= cy + halfH; y += static_cast<float>(step)) {
                castAt(x, y);
            }
        }
    }
    if (records.empty()) {
        if (fallback) {
            records.push_back(fallback);
        } else {
            // With no centre ray on record, for example when a negative width yields no rays, the
            // point is the origin.
            const Vector3 point = centreRay ? centreRay->GetPoint(showDistance) : Vector3::Zero();
            records.push_back(
                std::make_shared<RaycastGameObject>(point.x, point.y, point.z, RaycastGameObject::kShowDistance));
        }
    }
    return records;
}

// Scans five rectangles, each a quarter of the given width and height: one in the middle and four
// around it. For 400 by 200 the outer centres lie 100 and 50 pixels from the middle, and each
// rectangle takes 11 by 6 rays. Without any target the list holds five fallback records, one per
// rectangle.
std::optional<std::vector<RaycastGameObjectPtr>> PerfTuner::RaycastBySpecialPoint(const Vector3& startPoint, int width,
                                                                                  int height, float maxDistance,
                                                                                  float showDistance, int targetLayer,
                                                                                  int layerMask) {
    const Handle<Camera> camera = GameCamera();
    if (!camera) {
        return std::nullopt;
    }
    const int cx = camera->PixelWidth() / 2;
    const int cy = camera->PixelHeight() / 2 - kSpecialCentreDrop;
    const int qw = width / 4;
    const int qh = height / 4;
    const std::array<Vector2, 5> centres = {
        Vector2(static_cast<float>(cx - qw), static_cast<float>(cy - qh)),
        Vector2(static_cast<float>(cx + qw), static_cast<float>(cy - qh)),
        Vector2(static_cast<float>(cx), static_cast<float>(cy)),
        Vector2(static_cast<float>(cx - qw), static_cast<float>(cy + qh)),
        Vector2(static_cast<float>(cx + qw), static_cast<float>(cy + qh)),
    };
    std::vector<RaycastGameObjectPtr> merged;
    std::vector<Handle<GameObject>> seen;
    for (const Vector2& centre : centres) {
        const auto hits =
            RaycastByRect(startPoint, centre, qw, qh, kSpecialStep, maxDistance, showDistance, targetLayer, layerMask);
        AddRaycastObjList(merged, seen, hits.value_or(std::vector<RaycastGameObjectPtr>()));
    }
    return merged;
}

void PerfTuner::AddRaycastObjList(std::vector<RaycastGameObjectPtr>& resultList,
                                  std::vector<Handle<GameObject>>& seenObjects,
                                  const std::vector<RaycastGameObjectPtr>& hits) {
    for (const RaycastGameObjectPtr& hit : hits) {
        // Only target records are checked for duplicates; the first one for an object wins.
        // Fallback points carry no object and are all kept.
        if (hit->IsTargetObj()) {
            if (std::ranges::find(seenObjects, hit->m_go) != seenObjects.end()) {
                continue;
            }
            seenObjects.push_back(hit->m_go);
        }
        resultList.push_back(hit);
    }
}

void PerfTuner::AddRaycastGameObject(Handle<GameObject> go) {
    if (!go) {
        return;
    }
    // The local player goes into its own list, which UpdateRaycastGoes does not walk, and is not
    // snapped here. With the hook unset, every object goes into RaycastGoes.
    if (GameState::IsLocalPlayer && GameState::IsLocalPlayer(*go)) {
        AddRaycastGameObject(*go, RaycastMyGoes);
        return;
    }
    UpdateRaycastGameObject(*AddRaycastGameObject(*go, RaycastGoes), true);
}

// Searches the whole list for the object before reusing an empty record; taking the first empty
// one straight away could register an object twice.
RaycastGameObjectPtr PerfTuner::AddRaycastGameObject(GameObject& go, std::vector<RaycastGameObjectPtr>& list) {
    for (const RaycastGameObjectPtr& record : list) {
        if (record->m_go.Get() == &go) {
            return record;
        }
    }
    for (const RaycastGameObjectPtr& record : list) {
        if (!record->m_go) {
            // The reused record still has its old m_lastPosition, which the forced update after
            // registration normally refreshes.
            record->m_go = &go;
            return record;
        }
    }
    return list.emplace_back(std::make_shared<RaycastGameObject>(Handle<GameObject>(&go)));
}

void PerfTuner::RemoveRaycastGameObject(Handle<GameObject> go) {
    if (go) {
        RemoveRaycastGameObject(*go, RaycastGoes);
        RemoveRaycastGameObject(*go, RaycastMyGoes);
    }
}

void PerfTuner::RemoveRaycastGameObject(GameObject& go, std::vector<RaycastGameObjectPtr>& list) {
    for (const RaycastGameObjectPtr& record : list) {
        if (record->m_go.Get() == &go) {
            // Only the handle is cleared: the list keeps its length, so raycastGoCursor still
            // points at the same neighbours.
            record->m_go = nullptr;
            return;
        }
    }
}

// Returns true when a ray was spent, even if it found no terrain. Objects with a parent or on the
// ModelRTT layer are left alone, also when force is set.
bool PerfTuner::UpdateRaycastGameObject(RaycastGameObject& record, bool force) {
    const Handle<GameObject> go = record.m_go;
    if (ModelRttLayer == 0) {
        ModelRttLayer = Layers::NameToLayer("ModelRTT");
    }
    if (!go || go->Layer() == ModelRttLayer || go->GetTransform()->Parent()) {
        return false;
    }
    const Vector3 p = go->GetTransform()->Position();
    // Height is ignored, so a purely vertical move does not trigger a new snap. Small steps add
    // up, because m_lastPosition changes only after a cast.
    const bool moved = std::abs(p.x - record.m_lastPosition.x) > kMovedFarEnough ||
                       std::abs(p.z - record.m_lastPosition.z) > kMovedFarEnough;
    if (!force && !moved) {
        return false;
    }
    const Vector3 top(p.x, kSnapRayHeight, p.z);
    RaycastHit hit;
    if (Physics::Raycast(top, Vector3::Down(), hit, kSnapRayReach, TerrainLayerMask())) {
        go->GetTransform()->SetPosition(hit.point);
    }
    // The stored y is the ray height of 500, not the ground; the movement test reads only x and z.
    record.m_lastPosition = top;
    return true;
}

void PerfTuner::UpdateRaycastGoes() {
    if (ModelRttLayer == 0) {
        ModelRttLayer = Layers::NameToLayer("ModelRTT");
    }
    // Called for its side effect: the terrain mask is looked up even while the list is empty.
    TerrainLayerMask();
    if (RaycastGoes.empty()) {
        return;
    }
    // The walk does not wrap within a call. After reaching the end, the next call starts again at
    // 0; this also covers a list that has become shorter.
    if (raycastGoCursor >= static_cast<int>(RaycastGoes.size())) {
        raycastGoCursor = 0;
    }
    int index = raycastGoCursor;
    while (index < static_cast<int>(RaycastGoes.size())) {
        // The index advances before the break, so the next call starts after the object just
        // settled. With five records and the cursor at 2, if 2 stood still and 3 moved, the cursor
        // becomes 4.
        if (UpdateRaycastGameObject(*RaycastGoes[static_cast<size_t>(index++)], false)) {
            break;
        }
    }
    raycastGoCursor = index;
}
