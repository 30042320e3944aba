#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "engine/scene/Transform.h"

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

bool PerfTuner::IsAncestor(Transform& a, const Transform& b) {
    return &a != &b && b.IsChildOf(&a);
}
