#pragma once

#include <optional>
#include <string>
#include <vector>

#include "character/states/TRStateBehaviour.h"

class GameObjectNodeCache;

namespace engine {
class GameObject;
}

/// Shows or hides named objects of the model when its state is entered, or else when it is left.
class ChildControlState : public TRStateBehaviour {
    BRASK_CLASS(ChildControlState, TRStateBehaviour)

public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnDisable() override { Rest(); }
    void PoolReset() override { Rest(); }

    const std::vector<std::string>& ChildrenNames();
    void FindNodeCache(const engine::GameObject& root);
    void FindChildren() { _children = LookUpChildren(); }
    void Control(bool isActive) const;
    /// Does now what leaving the state would do, when the state is torn down while it plays.
    void RestControl();
    void Rest();

    bool IsEnter = true;
    bool IsActive = true;
    std::string ChildrenName;  ///< Separated by commas.

private:
    using Children = std::vector<engine::Handle<engine::GameObject>>;

    Children LookUpChildren();

    std::optional<std::vector<std::string>> _childrenNames;
    bool _during = false;
    engine::Handle<GameObjectNodeCache> _nodeCache;
    Children _children;
    float _updateTimer = 0;
};
