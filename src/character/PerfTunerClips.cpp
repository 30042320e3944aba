/*
 * Loads animation clips in the background and puts them into named slots of an animator's override
 * controller. Each load is tied to a reference set, which an AssetNode on the character's object
 * holds on to or which is released when the result has no use. Because the animator can vanish or
 * change controller during a load, the completions test their handles again. One dynamic slot is
 * refilled over and over, while the other slots are named after a trigger or state.
 */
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

// Compares with the clips of the underlying graph by exact name, so an overriding clip's name does
// not count.
bool HasBaseClip(const AnimatorOverrideController& controller, const std::string& name) {
    const auto graph = controller.Graph();
    return graph && std::ranges::any_of(
                        graph->clips, [&](const Handle<AnimationClip>& clip) { return clip && clip->Name() == name; });
}

// The table is read by controller, then by state: a value "hero_01" gives "act@hero_01". An empty
// result means no entry, and the caller then loads nothing.
std::string SkillClipName(const LuaTable& table, const std::string& controllerName, const std::string& stateName) {
    const LuaTable states = table.GetTable(controllerName);
    const LuaValue suffix = states.Get(stateName);
    return suffix ? "act@" + suffix.As<std::string>() : std::string();
}

/// A clip on its way to a slot of an animator's override controller.
struct SlotLoad {
    void operator()(const AssetLoaderPtr& loader) const {
        const auto clip = loader ? loader->AssetAs<AnimationClip>() : Handle<AnimationClip>();
        // Without a clip, an animator or a node nothing can use the load, so its references are
        // given back. The callback runs only after the clip is in its slot.
        if (!clip || !animator || !node) {
            refSet->ReleaseRef();
            return;
        }
        // Fetched when the load ends rather than when it starts, since the animator may have been
        // given another controller meanwhile.
        const auto controller = animator->Controller().As<AnimatorOverrideController>();
        if (!controller) {
            Debugger::LogError("PerfTuner.PreloadAnimationClipWithCallback, the controller of " + animator->Name() +
                               " is no override controller, so the clip " + stateName + " has no slot to go to");
            refSet->ReleaseRef();
            return;
        }
        // From here the node holds the set, so this path must not release it as the two above do.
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

// Names both the slot in the controller and the reference set on the node, and is shared by the
// two SetDynamicAnimationClip overloads.
constexpr char kDynamicSlot[] = "dynamic_clip";

// Cuts out "Ctl_" wherever the search meets it, so "Ctl_Hero" with "run" becomes "Hero@runFBX".
// After a cut the search goes on from the same position, because the rest has moved down to it.
std::string TriggerClipName(std::string controllerName, const std::string& triggerName) {
    for (size_t at = controllerName.find("Ctl_"); at != std::string::npos; at = controllerName.find("Ctl_", at)) {
        controllerName.erase(at, 4);
    }
    return controllerName + "@" + triggerName + "FBX";
}

// Wraps the current controller only if it is not yet an override controller; an existing one is
// returned as it is, so the clips already in its slots survive. The animator must have a
// controller, which the caller checks.
Handle<AnimatorOverrideController> EnsureOverrideController(Animator& animator) {
    auto controller = animator.Controller().As<AnimatorOverrideController>();
    if (!controller) {
        controller = CreateObject<AnimatorOverrideController>(animator.Controller());
        animator.SetController(controller);
    }
    return controller;
}

}  // namespace

void PerfTuner::PreLoadAnimationClip(Handle<Animator> animator, const std::string& triggerName) {
    if (!animator || !animator->Controller()) {
        return;
    }
    // Each load has its own set, so that one character's death keeps another's clips.
    const RefSetPtr refSet = RefSet::New();
    const auto completion = [animator, triggerName, refSet](const AssetLoaderPtr& loader) {
        // Releases the set here because no node has taken it yet.
        if (!animator || !animator->Controller()) {
            refSet->ReleaseRef();
            return;
        }
        // Built over whatever controller the animator has when the load ends, and installed only
        // once the clip is in it, so a failed load leaves the animator's controller unchanged.
        const auto controller = CreateObject<AnimatorOverrideController>(animator->Controller());
        animator->GetGameObject()->GetOrAddComponent<AssetNode>()->AddRef(refSet);
        const auto clip = loader ? loader->AssetAs<AnimationClip>() : Handle<AnimationClip>();
        if (!clip) {
            Debugger::LogError("找不到资源 " + triggerName +
                               ",请检查controller名称和对应的模型是否名称一致，然后检查controller内parameter,"
                               "state以及对应的animationclip命名是否一致");
            return;
        }
        controller->SetClip(triggerName, clip);
        animator->SetController(controller);
    };
    AssetDepot::LoadAssetAsync(TriggerClipName(animator->Controller()->Name(), triggerName), refSet, completion);
}

// True means that the load was requested, not that the clip is in place. On false the callback is
// neither called nor disposed here.
bool PerfTuner::SetDynamicAnimationClip(Handle<Animator> animator, const std::string& clipName,
                                        const LuaFunction& callback, const LuaTable& table) {
    if (!animator) {
        return false;
    }
    if (!animator->Controller()) {
        Debugger::LogError("PerfTuner.SetDynamicAnimationClip, animator.runtimeAnimatorController is null, objName: " +
                           animator->Name());
        return false;
    }
    if (!AssetDepot::ExistResource(clipName)) {
        return false;
    }
    const Handle<AnimatorOverrideController> controller = EnsureOverrideController(*animator);
    const Handle<AssetNode> node = animator->GetGameObject()->GetOrAddComponent<AssetNode>();
    if (!node) {
        return false;
    }
    const RefSetPtr refSet = node->GetNamedRefSet(std::string(kDynamicSlot));
    // The set is reused by every dynamic load of this node, so the previous load's references must
    // go before the new load enters it; released later, the new ones would go too.
    refSet->ReleaseRef();
    const auto completion = [controller, callback, table](const AssetLoaderPtr& loader) {
        if (controller) {
            // A failed load puts null into the slot. The callback below runs in any case, even if
            // the controller is gone, so the script is not left waiting.
            controller->SetClip(kDynamicSlot, loader ? loader->AssetAs<AnimationClip>() : nullptr);
        }
        if (callback) {
            callback.Call(table);
            // The callback serves one call only. The captured one is const inside the lambda, so
            // Dispose goes through a copy.
            LuaFunction(callback).Dispose();
        }
    };
    AssetDepot::LoadAssetAsync(clipName, refSet, completion, false, true)->Type = &ClassOf<AnimationClip>();
    return true;
}

// Fills the slot with a clip the caller already has, without touching any reference set. It does
// nothing unless the animator already has an override controller.
void PerfTuner::SetDynamicAnimationClip(Handle<Animator> animator, Handle<AnimationClip> clip) {
    if (const auto controller = animator ? animator->Controller().As<AnimatorOverrideController>() : nullptr) {
        controller->SetClip(kDynamicSlot, clip);
    }
}

void PerfTuner::SetSkillResNameData(const LuaTable& table) {
    m_skillResNameData = table;
}

// False has one meaning: the graph has a clip of this name and the override controller has no clip
// of its own for it. An unknown name, a null animator or a plain controller gives true.
bool PerfTuner::CheckAnimationClip(Handle<Animator> animator, const std::string& triggerName) {
    const auto controller = animator ? animator->Controller().As<AnimatorOverrideController>() : nullptr;
    if (!controller) {
        return true;
    }
    return !HasBaseClip(*controller, triggerName) || controller->HasOwnClip(triggerName);
}

// A given resName is used as it stands; an empty one is looked up in the table from
// SetSkillResNameData. The early returns do not run the callback.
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
    // The completion passed below is a copy of this object that shares its reference set, so the
    // set being loaded into is the one it later releases or hands to the node.
    const SlotLoad load{animator, node, stateName, callback};
    AssetDepot::LoadAssetAsync(resName, load.refSet, load, false, true)->Type = &ClassOf<AnimationClip>();
}
