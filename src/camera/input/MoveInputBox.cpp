/*
 * Samples the stick or the keyboard into a move vector, turns its changes from and to zero into
 * presses and releases of the move key, and calls the scripts' functions. `Update` reads the input
 * first and sends the move afterwards, so the scripts get this frame's vector. Beside that, each
 * key has two clocks, zeroed when it goes down or up, from which `HasInput` answers questions
 * about clicks, double clicks and holds; they advance in `UpdateKeyStatus`.
 */
#include "camera/input/MoveInputBox.h"

#include "camera/input/InputLua.h"
#include "camera/input/InputManager.h"
#include "camera/input/Joystick.h"
#include "core/GameState.h"
#include "engine/base/Error.h"
#include "engine/device/Application.h"
#include "engine/device/Input.h"

using namespace engine;
using BraskClient::GameState;

namespace BraskEngine {

void KeyState::Down() {
    // Measured from press to press, and tested before the clock is zeroed: a press 0.3 s after the
    // last gives 2, one after 0.5 s gives 1. The clock starts at 10, so a first press is a single
    // one.
    Pressed = PressedTime < MoveInputBox::DoubleClickTime ? 2 : 1;
    PressedTime = 0;
}

void KeyState::Up() {
    Pressed = 0;
    ReleasedTime = 0;
}

bool KeyState::Is(EInputType type, float deltaTime) const {
    switch (type) {
        case EInputType::EIT_Click:
            return PressedTime == 0;
        case EInputType::EIT_DoubleClick:
            return Pressed == 2 && PressedTime == 0;
        case EInputType::EIT_Press:
            // True in the one step where the hold passes 0.3 s: at 0.29 with a step of 0.02 it is
            // true, at 0.31 no longer. `deltaTime` must match the step by which the clocks
            // advance, or the moment can be missed or seen twice.
            return IsPressed() && PressedTime < MoveInputBox::LongPressedTime &&
                   PressedTime + deltaTime >= MoveInputBox::LongPressedTime;
        case EInputType::EIT_Release:
            return !IsPressed() && ReleasedTime == 0;
        case EInputType::EIT_Pressing:
            return IsPressed();
        case EInputType::EIT_Releasing:
            return !IsPressed();
    }
    return false;
}

MoveInputBox::MoveInputBox() {
    const std::pair<EKeyList, const char*> axes[] = {
        {EKeyList::KL_Attack, "Attack"},
        {EKeyList::KL_SubAttack, "SubAttack"},
        {EKeyList::KL_SkillAttack, "SkillAttack"},
        {EKeyList::KL_AuxKey, "AuxKey"},
        {EKeyList::KL_Jump, "Jump"},
        {EKeyList::KL_Enter, "Submit"},
    };
    for (const auto& [key, axis] : axes) {
        State(key).AxisName = axis;
    }
    FindLuaFunctions();
}

KeyState& MoveInputBox::State(EKeyList key) {
    const auto index = static_cast<size_t>(key);
    if (index >= m_keyStates.size()) {
        throw Error("There is no key state {}.", index);
    }
    return m_keyStates[index];
}

const LuaTable& MoveInputBox::InputLuaManager() {
    return FindInputLuaManager(m_inputLuaManager);
}

void MoveInputBox::FindLuaFunctions() {
    const LuaTable& table = InputLuaManager();
    if (!table) {
        return;
    }
    for (auto [function, name] : {std::pair(&m_unitMoveLua, "onMoveInput"),
                                  {&m_stopMoveLua, "onMoveInputEnd"},
                                  {&OnJumpLua, "onJumpInput"},
                                  {&OnEnterLua, "onEnterLua"}}) {
        // A function once found is kept, so a later replacement in the table is not picked up;
        // those still empty are tried again each frame.
        if (!*function) {
            *function = table.GetFunction(name);
        }
    }
}

Vector2 MoveInputBox::ReadMove() {
    Vector2 move;
    if (const Handle<Joystick> stick = Joystick::Instance; stick && (stick->IsDrag() || stick->IsKeepRun)) {
        const Vector2 offset = stick->Offset();
        // The stick's y points up, the scripts' down: a drag of 120 units straight up has the
        // offset (0, 1.2) and becomes (0, -1.2).
        move = {offset.x, -offset.y};
    }
    const bool hasKeyboard = GameState::IsEditor || (GameState::IsSimulator && GameState::IsSimulator()) ||
                             Application::Platform() == RuntimePlatform::WindowsPlayer;
    // The keyboard counts only when the stick gives nothing, so the two are not added together.
    if (move.Equals(Vector2::Zero()) && hasKeyboard) {
        move = {Input::GetAxisRaw("Horizontal"), -Input::GetAxisRaw("Vertical")};
    }
    return move;
}

void MoveInputBox::Update(float deltaTime) {
    if (InputLuaManager()) {
        FindLuaFunctions();
        m_inputVector = ReadMove();
        const bool moving = !m_inputVector.Equals(Vector2::Zero());
        if (moving) {
            m_lastInputVector = m_inputVector;
        }
        // The move key has no axis, so its presses are derived here. The end report goes out on
        // the frame the vector returns to zero, not on the idle frames after it.
        if (moving != m_moveKeyDown) {
            if (moving) {
                OnKeyDown(EKeyList::KL_Move);
            } else {
                OnKeyUp(EKeyList::KL_Move);
                StopLuaMove();
                m_bOperateMoving = false;
            }
        }
        m_moveKeyDown = moving;
        if (Input::GetButtonDown(State(EKeyList::KL_Jump).AxisName)) {
            OnKeyDown(EKeyList::KL_Jump);
            OnJumpLua.Call();
        }
        if (Input::GetButtonDown(State(EKeyList::KL_Enter).AxisName)) {
            OnKeyDown(EKeyList::KL_Enter);
            OnEnterLua.Call();
        }
    }
    UpdateMoveInput(deltaTime);
}

void MoveInputBox::UpdateMoveInput(float deltaTime) {
    if (m_inputVector.Equals(Vector2::Zero())) {
        return;
    }
    if (InputManager::InCloseUp) {
        // In a close-up, held input sends the end report instead of the move, each frame until it
        // is let go.
        StopLuaMove();
        return;
    }
    m_unitMoveLua.Call(m_inputVector.x, m_inputVector.y, deltaTime);
    m_bOperateMoving = true;
}

void MoveInputBox::StopLuaMove() {
    m_stopMoveLua.Call();
    m_moveKeyDown = false;
}

void MoveInputBox::UpdateKeyStatus(float deltaTime) {
    const bool hasTable = static_cast<bool>(InputLuaManager());
    for (KeyState& state : m_keyStates) {
        // The clocks advance before the poll, so a key that goes down now still reads 0 when
        // `HasInput` is asked afterwards in this frame.
        state.PressedTime += deltaTime;
        state.ReleasedTime += deltaTime;
        if (state.AxisName.empty() || !hasTable) {
            continue;
        }
        const float value = Input::GetAxisRaw(state.AxisName);
        if (value > 0 && !state.IsPressed()) {
            OnKeyDown(state);
        } else if (value <= 0 && state.IsPressed()) {
            OnKeyUp(state);
        }
    }
}

bool MoveInputBox::HasInput(EOperation operation, EInputType inputType, float deltaTime) {
    EKeyList key = EKeyList::KL_Max;
    switch (operation) {
        case EOperation::EO_Attack:
            key = EKeyList::KL_Attack;
            break;
        case EOperation::EO_SpAttack:
            key = EKeyList::KL_SubAttack;
            break;
        case EOperation::EO_Skill:
            key = EKeyList::KL_SkillAttack;
            break;
        case EOperation::EO_Move:
            key = EKeyList::KL_Move;
            break;
        case EOperation::EO_Jump:
            key = EKeyList::KL_Jump;
            break;
        case EOperation::EO_Enter:
            key = EKeyList::KL_Enter;
            break;
        case EOperation::EO_Last:
            key = EKeyList::KL_LastKey;
            break;
        case EOperation::EO_Auxiliary:
            key = EKeyList::KL_AuxKey;
            break;
        case EOperation::EO_None:
        case EOperation::EO_Grab:
        case EOperation::EO_Front:
        case EOperation::EO_Back:
            return false;
    }
    return State(key).Is(inputType, deltaTime);
}

bool MoveInputBox::HasInput(int operation, int inputType, float deltaTime) {
    // The limits are the last enumerators of the two lists, 11 and 5; one added after them is
    // refused until the limits change.
    if (operation < 0 || operation > static_cast<int>(EOperation::EO_Auxiliary) || inputType < 0 ||
        inputType > static_cast<int>(EInputType::EIT_Releasing)) {
        throw Error("There is no operation {} or input type {}.", operation, inputType);
    }
    return HasInput(static_cast<EOperation>(operation), static_cast<EInputType>(inputType), deltaTime);
}

void MoveInputBox::ResetInput() {
    for (KeyState& state : m_keyStates) {
        // Keys already up are left alone, so their release clock is not restarted and no false
        // release is seen.
        if (state.IsPressed()) {
            OnKeyUp(state);
        }
    }
    // The scripts get no end report from here: with the flag cleared, a zero vector next frame is
    // no change.
    m_moveKeyDown = false;
}

void MoveInputBox::Dispose() {
    // An `Update` after this would look the functions up again, so this has to come last.
    m_unitMoveLua = nullptr;
    m_stopMoveLua = nullptr;
    OnJumpLua = nullptr;
    OnEnterLua = nullptr;
}

}  // namespace BraskEngine

void BraskEngine::KeyState::Describe(engine::ClassBuilder<KeyState>& type) {
    type.Field("AxisName", &KeyState::AxisName, engine::Scripted)
        .Field("PressedTime", &KeyState::PressedTime, engine::Scripted)
        .Field("ReleasedTime", &KeyState::ReleasedTime, engine::Scripted)
        .Field("Pressed", &KeyState::Pressed, engine::Scripted)
        .Field("Operation", &KeyState::Operation, engine::Scripted);
}
