#pragma once

#include "character/states/TRStateBehaviour.h"

class ActionListener;

namespace engine {
class Transform;
}

/// Hands the root motion of its state to the scripts, which move the character themselves.
class LuaRootMotionState : public TRStateBehaviour, public engine::IStateMove {
    BRASK_CLASS(LuaRootMotionState, TRStateBehaviour)

public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateMove(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnDisable() override { PoolReset(); }
    void PoolReset() override;

    // Passed on to the scripts with each step.
    bool IsCheckPosY = true;
    bool IsCheckPoxXZ = true;

private:
    engine::Handle<engine::Transform> m_root;
    engine::Handle<ActionListener> m_actionListener;
    bool m_bExit = false;
};
