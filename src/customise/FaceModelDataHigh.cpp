/*
 * Indexes the face rig of a high-detail model and starts its control points. The base class's init
 * calls initComplete, which walks the groups under goBoneCtl, files each group's pivot by group
 * name and starts the control point tools in two steps. The pivot lookups read the map that this
 * walk fills, so they find nothing before it has run.
 */
#include "customise/FaceModelDataHigh.h"

#include "core/Debugger.h"
#include "engine/base/Error.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace CharacterCustomize {

using namespace engine;

void FaceModelDataHigh::initComplete() {
    Debugger::Log(" FaceModelDataHigh initComplete start ");
    if (!skinnedMeshRenderer) {
        Debugger::LogError("模型结构不符合要求！");
    }
    // New lists on each run let init be repeated: with the old map kept, the first group would
    // already be present and the duplicate check below would throw. A reference taken earlier from
    // BoneControlTools() must be fetched again.
    _boneControlTools = std::make_shared<std::vector<Handle<BoneControlTool>>>();
    _bcpParentNameToTransform = std::make_shared<PivotMap>();
    if (!goBoneCtl) {
        Debugger::LogError("{0} has no face rig: goBoneCtl is not set", GetGameObject()->Name());
        return;
    }
    for (Transform* group : goBoneCtl->GetTransform()->Children()) {
        const Handle<Transform> pivot = group->ChildCount() > 0 ? group->GetChild(0) : Handle<Transform>();
        const Handle<Transform> point = pivot && pivot->ChildCount() > 0 ? pivot->GetChild(0) : Handle<Transform>();
        if (!pivot) {
            Debugger::LogError("The face rig's group {0} has no pivot.", group->Name());
            continue;
        }
        if (!_bcpParentNameToTransform->try_emplace(group->Name(), pivot).second) {
            throw Error("The face rig has two groups named {}.", group->Name());
        }
        // The pivot can still be moved as another control point's associate.
        const Handle<BoneControlTool> tool = point ? point->GetComponent<BoneControlTool>() : nullptr;
        if (!tool) {
            Debugger::LogError("The face rig's group {0} holds no control point with a BoneControlTool.",
                               group->Name());
            continue;
        }
        // A point named like "cheek_R" is initialised here and stays out of _boneControlTools,
        // while "cheek_L" waits for the second loop. The test is case-sensitive.
        if (point->Name().ends_with('R')) {
            tool->Init();
        } else {
            _boneControlTools->push_back(tool);
        }
    }
    // This waits for the end of the walk because the map is complete only then: a tool that asks
    // this model for a pivot can also get one from a group later in the rig.
    for (const Handle<BoneControlTool>& tool : *_boneControlTools) {
        tool->InitFromGame(Handle<Component>(this));
    }
    Debugger::Log(" FaceModelDataHigh initComplete end");
}

Handle<Transform> FaceModelDataHigh::getBcpParentNameToTransform(const std::string& groupName) const {
    const auto found = _bcpParentNameToTransform->find(groupName);
    if (found == _bcpParentNameToTransform->end()) {
        throw Error("The face rig has no group {}.", groupName);
    }
    return found->second;
}

// Gives an empty handle for an unknown group, where getBcpParentNameToTransform throws.
Handle<Transform> FaceModelDataHigh::FindBcpParent(std::string_view groupName) const {
    const auto found = _bcpParentNameToTransform->find(std::string(groupName));
    return found == _bcpParentNameToTransform->end() ? Handle<Transform>() : found->second;
}

void FaceModelDataHigh::Describe(ClassBuilder<FaceModelDataHigh>& type) {
    type.Field("goBoneCtl", &FaceModelDataHigh::goBoneCtl, Saved | Scripted)
        .Field("boneControlTools", &FaceModelDataHigh::_boneControlTools, Scripted)
        .Field("bcpParentNameToTransform", &FaceModelDataHigh::_bcpParentNameToTransform, Scripted)
        .Method("getBcpParentNameToTransform", &FaceModelDataHigh::getBcpParentNameToTransform, Scripted);
}

}  // namespace CharacterCustomize
