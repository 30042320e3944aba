#pragma once

#include <memory>

#include "engine/animation/AnimatorInfo.h"

namespace engine {

class Animator;

/// Code that hangs on a state of a controller. Each animator has its own copy, made from the saved fields, and keeps
/// it for as long as it runs that controller. A callback may do anything to the animator; what it throws is logged.
class StateMachineBehaviour {
    BRASK_CLASS(StateMachineBehaviour)

public:
    virtual ~StateMachineBehaviour() = default;

    /// The state begins to play, or to fade in.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    /// After every step that leaves the state playing, the first one too.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    /// The state has been cut off, or has faded out.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    /// In the IK pass of the state's layer.
    virtual void OnStateIK(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    /// The animator has been disabled, or has dropped the controller.
    virtual void OnDisable() {}

    std::shared_ptr<StateMachineBehaviour> Clone() const;
};

/// A state behaviour that also implements this takes over the root motion while its state plays.
class IStateMove {
public:
    virtual void OnStateMove(Animator& animator, const AnimatorStateInfo& state, int layer) = 0;

protected:
    ~IStateMove() = default;
};

}  // namespace engine
