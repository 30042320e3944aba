#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Transform.h"
#include "render/effects/fx/EffectDepth.h"

using namespace engine;

void PerfTuner::SetLocalPosByGO(Handle<GameObject> go, float x, float y, float z) {
    if (!go) {
        Debugger::LogError("SetLocalPosByGO GameObject is null");
        return;
    }
    go->GetTransform()->SetLocalPosition({x, y, z});
}

void PerfTuner::SetLocalScaleByGO(Handle<GameObject> go, float x, float y, float z) {
    if (!go) {
        Debugger::LogError("SetLocalScaleByGO GameObject is null");
        return;
    }
    go->GetTransform()->SetLocalScale({x, y, z});
}

float PerfTuner::Distance(float x1, float y1, float z1, float x2, float y2, float z2) {
    return Vector3::Distance({x1, y1, z1}, {x2, y2, z2});
}

void PerfTuner::SetLayer(Handle<GameObject> go, int layer) {
    if (!go) {
        return;
    }
    for (const Handle<Transform> node : go->GetComponentsInChildren<Transform>(true)) {
        node->GetGameObject()->SetLayer(layer);
    }
}

void PerfTuner::ResetGO(Handle<GameObject> go) {
    if (!go) {
        Debugger::LogError("ResetGO GameObject is null");
        return;
    }
    go->GetTransform()->SetLocalPose(Vector3::Zero(), Quaternion::Identity(), Vector3::One());
}

void PerfTuner::SetLocalPosByUIGO(Handle<GameObject> go, float x, float y) {
    if (RectTransform* rect = go ? go->GetTransform()->As<RectTransform>() : nullptr) {
        rect->SetAnchoredPosition({x, y});
    }
}

void PerfTuner::SetParent(GameObject& go, Handle<Transform> ptrans) {
    go.GetTransform()->SetParent(ptrans, false);
}

void PerfTuner::SetParent(GameObject& go, Handle<GameObject> parent) {
    SetParent(go, parent ? Handle<Transform>(parent->GetTransform()) : nullptr);
}

void PerfTuner::SetActive(GameObject& go, bool active) {
    if (go.ActiveSelf() != active) {
        go.SetActive(active);
    }
}

void PerfTuner::SetLODObjActive(GameObject& go, bool isActive) {
    for (const Handle<Renderer> renderer : go.GetComponentsInChildren<Renderer>(true)) {
        renderer->GetGameObject()->SetActive(isActive);
    }
}

void PerfTuner::SetEffectDepth(GameObject& go, int value, bool createcanvas) {
    for (const Handle<EffectDepth> depth : go.GetComponentsInChildren<EffectDepth>(true)) {
        depth->SetBaseOrder(value);
    }
    if (!createcanvas) {
        return;
    }
    if (!go.GetComponent<Canvas>()) {
        const Handle<Canvas> canvas = go.AddComponent<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(value);
    }
    if (!go.GetComponent<GraphicRaycaster>()) {
        go.AddComponent<GraphicRaycaster>();
    }
}

bool PerfTuner::IsAncestor(Transform& a, const Transform& b) {
    return &a != &b && b.IsChildOf(&a);
}

Vector3 PerfTuner::Parabola(const Vector3& start, const Vector3& end, float height, float t) {
    const Vector3 straight = Vector3::Lerp(start, end, t);
    return {straight.x, straight.y + 4 * height * (t - t * t), straight.z};
}
