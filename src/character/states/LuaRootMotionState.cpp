/*
 * Forwards an animator state's root motion to the ActionListener, framed by EnterRootMotion and
 * ExitRootMotion. OnStateMove passes the topmost transform, the animator's root position and the
 * two check flags at each step; it does not move anything itself.
 */
#include "character/states/LuaRootMotionState.h"

#include "character/events/ActionListener.h"
#include "engine/animation/Animator.h"

using namespace engine;

void LuaRootMotionState::OnStateEnter(Animator& animator, const AnimatorStateInfo&, int) {
    if (!m_root) {
        m_root = animator.GetTransform()->Root();
    }
    if (!m_actionListener) {
        m_actionListener = animator.GetComponent<ActionListener>();
    }
    // Without a listener the state does nothing, and the next entry looks for one again.
    if (m_actionListener) {
        m_bExit = false;
        m_actionListener->EnterRootMotion();
    }
}

void LuaRootMotionState::OnStateMove(Animator& animator, const AnimatorStateInfo&, int) {
    // Moves that arrive after the exit are dropped, so the listener gets no step outside the
    // framed span.
    if (!m_bExit && m_actionListener) {
        m_actionListener->OnRootMotion(m_root, animator.RootPosition(), IsCheckPosY, IsCheckPoxXZ);
    }
}

void LuaRootMotionState::OnStateExit(Animator&, const AnimatorStateInfo&, int) {
    m_bExit = true;
    if (m_actionListener) {
        m_actionListener->ExitRootMotion();
    }
}

void LuaRootMotionState::PoolReset() {
    // Clearing the flag does not let moves through, since the listener is null until the next
    // entry.
    m_bExit = false;
    m_root = nullptr;
    m_actionListener = nullptr;
}

void LuaRootMotionState::Describe(ClassBuilder<LuaRootMotionState>& type) {
    type.Field("IsCheckPosY", &LuaRootMotionState::IsCheckPosY, Saved)
        .Field("IsCheckPoxXZ", &LuaRootMotionState::IsCheckPoxXZ, Saved);
}
