#pragma once

#include "engine/canvas/events/EventData.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

class JoystickView;
class OnlyCollide;

namespace engine {
class RectTransform;
}

namespace BraskEngine {

/// The game rules of the on-screen movement stick, over the view beside it: the keep-running lock (drag far enough
/// straight up and let go, and the character keeps running), the fast-move zone, and their reports to the scripts'
/// table "InputLuaManager". The move box reads the knob offset every frame; the input manager reads which finger holds
/// the stick. Distances are in the stick area's local units, angles in degrees from straight up. Main thread only.
class Joystick : public engine::Behaviour {
    BRASK_CLASS(Joystick, engine::Behaviour)

public:
    /// The last one created, until it is destroyed.
    static inline engine::Handle<Joystick> Instance;

    bool IsJoyStickStart() const;
    /// -1 while no finger is on the stick.
    int TouchID() const;
    bool IsDrag() const;
    /// The drag times 0.01, not clamped.
    engine::Vector2 Offset() const;

    const engine::LuaTable& InputLuaManager();
    engine::LuaFunction LuaSetFastMove();
    engine::LuaFunction LuaSetKeepMove();
    engine::LuaFunction LuaOnDragAreaChanged();

    void Reset();
    void SetKeepRun(bool isKeepRun);
    /// Only tells the scripts.
    void SetFastMove(bool isFastMove);
    void ShowKeepRunArea(bool active);
    void SetFastMoveTag(bool active);
    void ShowControllerArea(bool active);
    /// Shows the stick and lets it catch touches, or neither.
    void SetActive(bool active);

    void OnBeginDrag(engine::PointerEventData& event);
    void OnDrag(engine::PointerEventData& event, float dragDistance);
    void OnEndDrag(engine::PointerEventData& event);

    engine::Handle<engine::RectTransform> KeepRunView;  ///< The hint shown while a drag would lock keep-running.
    float ShowKeepDistance = 200;                       ///< Shows the hint, and begins the fast-move zone.
    float ShowKeepAngle = 45;
    float KeepDistance = 300;  ///< With `KeepAngle`, arms the lock.
    float KeepAngle = 5;
    bool IsInKeepArea = false;  ///< Letting go now would lock keep-running.
    bool DisableKeepRun = false;
    bool CanEnterFastMove = false;
    bool IsKeepRun = false;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnKeepAreaChanged(bool inside) { IsInKeepArea = inside; }

    bool _isKeepRunAreaActive = false;
    bool _isControllerAreaActive = false;
    engine::LuaTable _inputLuaManager;
    bool _inFastArea = false;  ///< Not cleared at the end of a drag: the next drag reports leaving.
    engine::Handle<OnlyCollide> _responseCollide;
    engine::Handle<JoystickView> _view;
};

}  // namespace BraskEngine
