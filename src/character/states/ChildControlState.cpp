/*
 * Switches a list of named objects on or off as an animator state begins or ends. Entering finds
 * the node cache and the objects once and keeps them; IsEnter then decides whether IsActive is
 * applied on entry and held by OnStateUpdate, or applied on exit. Rest covers a teardown in the
 * middle of the state, where OnStateExit may not come.
 */
#include "character/states/ChildControlState.h"

#include "core/GameObjectNodeCache.h"
#include "engine/animation/Animator.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "platform/Global.h"

using namespace engine;

namespace {

/// After entering, the children are held for this long against whatever else switches them.
constexpr float kHoldSeconds = 1;

void SetAllActive(const std::vector<Handle<GameObject>>& objects, bool isActive) {
    for (const Handle<GameObject> object : objects) {
        // A name that led to no object leaves a null handle in the list, which is skipped here.
        if (object) {
            object->SetActive(isActive);
        }
    }
}

}  // namespace

void ChildControlState::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    _during = true;
    if (!_nodeCache) {
        FindNodeCache(*animator.GetGameObject());
    }
    if (!_nodeCache) {
        return;
    }
    if (_children.empty()) {
        FindChildren();
    }
    if (IsEnter) {
        _updateTimer = 0;
        Control(IsActive);
    }
}

void ChildControlState::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {
    if (IsEnter && _updateTimer < kHoldSeconds) {
        // The time is added before the switch, so the last call may fall past the limit: with
        // steps of 0.4 s the children are set at 0.4, 0.8 and 1.2, then left alone.
        _updateTimer += Time::DeltaTime();
        Control(IsActive);
    }
}

void ChildControlState::OnStateExit(Animator&, const AnimatorStateInfo&, int) {
    _during = false;
    if (!IsEnter) {
        Control(IsActive);
    }
}

const std::vector<std::string>& ChildControlState::ChildrenNames() {
    // An unset optional means not parsed yet, which an empty list could not tell from a state
    // without names.
    if (!_childrenNames) {
        ChildrenName = std::string(Text::Trim(ChildrenName));
        _childrenNames = ChildrenName.empty() ? std::vector<std::string>() : Text::Split(ChildrenName, ',');
    }
    return *_childrenNames;
}

void ChildControlState::FindNodeCache(const GameObject& root) {
    _nodeCache = root.GetComponent<GameObjectNodeCache>();
    if (!_nodeCache) {
        // The message says that the named object lacks the GameObjectNodeCache script. The search
        // is repeated, and the warning with it, at each entry until one is found.
        Log::Warning(Format("{0}缺少GameObjectNodeCache脚本！", root.Name()));
    }
}

// Needs a non-null _nodeCache. The cache is asked first, and the search by path is only the
// fallback.
ChildControlState::Children ChildControlState::LookUpChildren() {
    Children children;
    for (const std::string& name : ChildrenNames()) {
        const Handle<GameObject> cached = _nodeCache->GetNode(name);
        // The empty path would find the model itself.
        children.push_back(cached || name.empty() ? cached
                                                  : BraskEngine::Global::Control(name, _nodeCache->GetGameObject()));
    }
    return children;
}

void ChildControlState::Control(bool isActive) const {
    SetAllActive(_children, isActive);
}

void ChildControlState::RestControl() {
    if (_during && !IsEnter && _nodeCache) {
        SetAllActive(LookUpChildren(), IsActive);
    }
}

void ChildControlState::Rest() {
    // Must run before the fields below are cleared, as it needs the cache and the names. With
    // _nodeCache null afterwards, a second Rest switches nothing.
    RestControl();
    _nodeCache = nullptr;
    _childrenNames.reset();
}

void ChildControlState::Describe(ClassBuilder<ChildControlState>& type) {
    type.Field("IsEnter", &ChildControlState::IsEnter, Saved)
        .Field("IsActive", &ChildControlState::IsActive, Saved)
        .Field("ChildrenName", &ChildControlState::ChildrenName, Saved);
}
