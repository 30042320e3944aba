#pragma once

#include <array>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/object/ClassBuilder.h"
#include "engine/script/LuaTable.h"

namespace BraskEngine {

enum class EKeyList {
    KL_Attack,
    KL_SubAttack,
    KL_SkillAttack,
    KL_AuxKey,
    KL_Grab,
    KL_Jump,
    KL_Enter,
    KL_Move,
    KL_CameraUp,
    KL_CameraDown,
    KL_LastKey,
    KL_Max,
};

enum class EOperation {
    EO_None,
    EO_Attack,
    EO_SpAttack,
    EO_Skill,
    EO_Move,
    EO_Jump,
    EO_Enter,
    EO_Grab,
    EO_Front,
    EO_Back,
    EO_Last,
    EO_Auxiliary,
};

enum class EInputType { EIT_Click, EIT_DoubleClick, EIT_Press, EIT_Release, EIT_Pressing, EIT_Releasing };

/// One game key: the input axis it reads, and the seconds since it last went down and up.
struct KeyState {
    BRASK_RECORD(KeyState)

    std::string AxisName;  ///< Empty for keys that no axis drives.
    float PressedTime = 10;
    float ReleasedTime = 10;
    int Pressed = 0;  ///< 0 up, 1 down, 2 down as the second of a double press.
    int Operation = 0;

    void Down();
    void Up();
    bool IsPressed() const { return Pressed != 0; }
    bool Is(EInputType type, float deltaTime) const;
};

/// Merges the movement stick and, on desktop builds, the keyboard into one move vector in screen axes with y down, and
/// sends it to the scripts' "InputLuaManager" every frame while it is not zero; tells them when it returns to zero, and
/// forwards the jump and submit buttons. The local player's controller owns it and steps it in the late step, before
/// the camera moves. Main thread only.
class MoveInputBox {
public:
    static constexpr float DoubleClickTime = 0.4f;
    static constexpr float LongPressedTime = 0.3f;

    MoveInputBox();
    MoveInputBox(const MoveInputBox&) = delete;
    MoveInputBox& operator=(const MoveInputBox&) = delete;

    void Update(float deltaTime);
    void StopLuaMove();
    void UpdateMoveInput(float deltaTime);

    void OnKeyDown(KeyState& state) { state.Down(); }
    void OnKeyUp(KeyState& state) { state.Up(); }
    void OnKeyDown(EKeyList key) { OnKeyDown(State(key)); }
    void OnKeyUp(EKeyList key) { OnKeyUp(State(key)); }
    /// Advances the key clocks and polls the keys' axes. The frame step does not call it.
    void UpdateKeyStatus(float deltaTime);
    bool HasInput(EOperation operation, EInputType inputType, float deltaTime);
    /// Throws for values outside the enumerations.
    bool HasInput(int operation, int inputType, float deltaTime);
    void ResetInput();
    /// Lets go of the Lua functions.
    void Dispose();

    KeyState& State(EKeyList key);
    engine::Vector2 InputVector() const { return m_inputVector; }
    /// The last move that was not zero; (1, 1) before the first.
    engine::Vector2 LastInputVector() const { return m_lastInputVector; }
    bool IsMoveKeyDown() const { return m_moveKeyDown; }
    bool IsOperateMoving() const { return m_bOperateMoving; }

private:
    const engine::LuaTable& InputLuaManager();
    void FindLuaFunctions();
    engine::Vector2 ReadMove();

    std::array<KeyState, static_cast<size_t>(EKeyList::KL_Max)> m_keyStates;
    engine::LuaTable m_inputLuaManager;
    engine::Vector2 m_inputVector;
    engine::Vector2 m_lastInputVector = engine::Vector2::One();
    bool m_moveKeyDown = false;
    bool m_bOperateMoving = false;
    engine::LuaFunction m_unitMoveLua;
    engine::LuaFunction m_stopMoveLua;
    engine::LuaFunction OnJumpLua;
    engine::LuaFunction OnEnterLua;
};

}  // namespace BraskEngine
