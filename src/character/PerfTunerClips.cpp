#include <algorithm>

#include "assets/AssetDepot.h"
#include "assets/AssetNode.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/scene/GameObject.h"

using namespace engine;
using namespace BraskEngine;

namespace {

bool HasBaseClip(const AnimatorOverrideController& controller, const std::string& name) {
    const auto graph = controller.Graph();
    return graph && std::ranges::any_of(
                        graph->clips, [&](const Handle<AnimationClip>& clip) { return clip && clip->Name() == name; });
}

std::string SkillClipName(const LuaTable& table, const std::string& controllerName, const std::string& stateName) {
    const LuaTable states = table.GetTable(controllerName);
    const LuaValue suffix = states.Get(stateName);
    return suffix ? "act@" + suffix.As<std::string>() : std::string();
}

/// A clip on its way to a slot of an animator's override controller.
struct SlotLoad {
    void operator()(const AssetLoaderPtr& loader) const {
        const auto clip = loader ? loader->AssetAs<AnimationClip>() : Handle<AnimationClip>();
        if (!clip || !animator || !node) {
            refSet->ReleaseRef();
            return;
        }
        const auto controller = animator->Controller().As<AnimatorOverrideController>();
        if (!controller) {
            Debugger::LogError("PerfTuner.PreloadAnimationClipWithCallback, the controller of " + animator->Name() +
                               " is no override controller, so the clip " + stateName + " has no slot to go to");
            refSet->ReleaseRef();
            return;
        }
        node->AddRef(refSet);
        controller->SetClip(stateName, clip);
        callback();
    }

    Handle<Animator> animator;
    Handle<AssetNode> node;
    std::string stateName;
    Action<> callback;
    RefSetPtr refSet = RefSet::New();
};

}  // namespace

void PerfTuner::SetSkillResNameData(const LuaTable& table) {
    m_skillResNameData = table;
}

bool PerfTuner::CheckAnimationClip(Handle<Animator> animator, const std::string& triggerName) {
    const auto controller = animator ? animator->Controller().As<AnimatorOverrideController>() : nullptr;
    if (!controller) {
        return true;
    }
    return !HasBaseClip(*controller, triggerName) || controller->HasOwnClip(triggerName);
}

void PerfTuner::PreloadAnimationClipWithCallback(Handle<Animator> animator, const std::string& stateName,
                                                 std::string resName, const Action<>& callback) {
    if (!animator) {
        return;
    }
    const std::string controllerName = animator->Controller() ? animator->Controller()->Name() : std::string();
    if (resName.empty()) {
        if (!m_skillResNameData) {
            return;
        }
        resName = SkillClipName(m_skillResNameData, controllerName, stateName);
        if (resName.empty()) {
            return;
        }
    }
    const Handle<AssetNode> node = animator->GetGameObject()->GetOrAddComponent<AssetNode>();
    const SlotLoad load{animator, node, stateName, callback};
    AssetDepot::LoadAssetAsync(resName, load.refSet, load, false, true)->Type = &ClassOf<AnimationClip>();
}
