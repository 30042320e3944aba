/*
 * Turns the drag events of the stick's view into running state for the game and reports for the
 * scripts. A drag measures distance and angle to show the hint and arm the lock, letting go sets
 * an armed lock unless locking is disabled, and a new drag or a reset undoes it. The setters for
 * the lock, the hint and the controller area remember their last value and skip repeats, while the
 * fast-move report goes out on each call. Without a view the stick reads as idle.
 */
#include "camera/input/Joystick.h"

#include "camera/controller/PlayerCameraController.h"
#include "camera/input/InputLua.h"
#include "camera/input/MoveInputBox.h"
#include "camera/input/PlayerController.h"
#include "engine/canvas/RectTransform.h"
#include "ui/input/OnlyCollide.h"
#include "ui/joystick/JoystickKeepRun.h"
#include "ui/joystick/JoystickView.h"

using namespace engine;

namespace BraskEngine {

void Joystick::Awake() {
    Instance = this;
    _view = GetComponent<JoystickView>();
    _responseCollide = GetComponent<OnlyCollide>();
    if (_view) {
        _view->BeginDragAction += Bind(this, &Joystick::OnBeginDrag);
        _view->DragAction += Bind(this, &Joystick::OnDrag);
        _view->EndDragAction += Bind(this, &Joystick::OnEndDrag);
        // Taken from the template, so that a first `SetActive(false)` hides an area that starts shown.
        _isControllerAreaActive = _view->ControllerView && _view->ControllerView->GetGameObject()->ActiveSelf();
    }
    // A second way to arm the lock: this event sets `IsInKeepArea` directly, without the distance
    // and angle test of a drag. It belongs to the class, not to one view, so it must be
    // unsubscribed in `OnDestroy` or it would keep calling a destroyed stick.
    JoystickKeepRun::KeepAreaChanged += Bind(this, &Joystick::OnKeepAreaChanged);
}

void Joystick::OnDisable() {
    Reset();
}

void Joystick::OnDestroy() {
    if (_view) {
        _view->BeginDragAction -= Bind(this, &Joystick::OnBeginDrag);
        _view->DragAction -= Bind(this, &Joystick::OnDrag);
        _view->EndDragAction -= Bind(this, &Joystick::OnEndDrag);
    }
    JoystickKeepRun::KeepAreaChanged -= Bind(this, &Joystick::OnKeepAreaChanged);
    // A newer stick may already have taken over `Instance`; clearing it unconditionally would lose
    // that one.
    if (Instance == this) {
        Instance = nullptr;
    }
}

bool Joystick::IsJoyStickStart() const {
    return _view && _view->IsJoyStickStart;
}

int Joystick::TouchID() const {
    return _view ? _view->TouchID : -1;
}

bool Joystick::IsDrag() const {
    return _view && _view->IsDrag;
}

Vector2 Joystick::Offset() const {
    return _view ? _view->Offset() : Vector2::Zero();
}

const LuaTable& Joystick::InputLuaManager() {
    return FindInputLuaManager(_inputLuaManager);
}

LuaFunction Joystick::LuaSetFastMove() {
    return InputLuaManager().GetFunction("setFastMove");
}

LuaFunction Joystick::LuaSetKeepMove() {
    return InputLuaManager().GetFunction("setKeepMove");
}

LuaFunction Joystick::LuaOnDragAreaChanged() {
    return InputLuaManager().GetFunction("onDragAreaChanged");
}

void Joystick::OnBeginDrag(PointerEventData& /*event*/) {
    IsInKeepArea = false;
    // Grabbing the stick again releases a lock left by the last drag; when none is set, this
    // returns early and the scripts hear nothing of it.
    SetKeepRun(false);
    SetFastMove(false);
    if (const Handle<PlayerCameraController> camera = PlayerCameraController::Instance) {
        camera->StopAutoRotate();
    }
}

void Joystick::OnDrag(PointerEventData& /*event*/, float dragDistance) {
    if (CanEnterFastMove && _view) {
        // With the defaults, a drag of 250 at 20 degrees shows the hint but does not arm the lock;
        // 320 at 3 degrees does both, and pulling back to 290 disarms it again.
        ShowKeepRunArea(_view->DragDistance >= ShowKeepDistance && _view->DragAngle <= ShowKeepAngle);
        IsInKeepArea = _view->DragDistance >= KeepDistance && _view->DragAngle <= KeepAngle;
        if (dragDistance > ShowKeepDistance) {
            SetFastMove(true);
        }
    }
    // Reports only crossings, 1 on entering and 0 on leaving, whether or not `CanEnterFastMove` is
    // set. Exactly 200 counts as inside here, while the fast-move call above needs more than 200.
    if (_inFastArea && dragDistance < ShowKeepDistance) {
        _inFastArea = false;
        LuaOnDragAreaChanged().Call(0);
    } else if (!_inFastArea && dragDistance >= ShowKeepDistance) {
        _inFastArea = true;
        LuaOnDragAreaChanged().Call(1);
    }
}

void Joystick::OnEndDrag(PointerEventData& /*event*/) {
    ShowKeepRunArea(false);
    if (IsInKeepArea) {
        SetKeepRun(true);
        if (_view) {
            _view->LockPosition();
        }
    }
}

void Joystick::SetKeepRun(bool isKeepRun) {
    // `DisableKeepRun` refuses only locking; unlocking goes through, so a lock set earlier can
    // still be released.
    if (isKeepRun == IsKeepRun || (isKeepRun && DisableKeepRun)) {
        return;
    }
    if (_view) {
        if (_view->FastMoveTag) {
            _view->FastMoveTag->SetActive(isKeepRun);
        }
        if (_view->SmallCircle) {
            _view->SmallCircle->SetAnchoredPosition(isKeepRun ? Vector2(0, _view->MaxRadius) : Vector2::Zero());
        }
    }
    LuaSetKeepMove().Call(isKeepRun);
    IsKeepRun = isKeepRun;
}

void Joystick::SetFastMove(bool isFastMove) {
    LuaSetFastMove().Call(isFastMove);
}

void Joystick::ShowKeepRunArea(bool active) {
    if (!KeepRunView || active == _isKeepRunAreaActive || (active && DisableKeepRun)) {
        return;
    }
    KeepRunView->GetGameObject()->SetActive(active);
    _isKeepRunAreaActive = active;
}

void Joystick::SetFastMoveTag(bool active) {
    if (!_view) {
        return;
    }
    if (_view->FastMoveTag) {
        _view->FastMoveTag->SetActive(active);
    }
    // The knob returns to the centre for both values, unlike in `SetKeepRun`, which parks it at
    // the top when locking.
    if (_view->SmallCircle) {
        _view->SmallCircle->SetAnchoredPosition(Vector2::Zero());
    }
}

void Joystick::ShowControllerArea(bool active) {
    if (active == _isControllerAreaActive) {
        return;
    }
    if (_view && _view->ControllerView) {
        _view->ControllerView->GetGameObject()->SetActive(active);
    }
    _isControllerAreaActive = active;
}

void Joystick::SetActive(bool active) {
    ShowControllerArea(active);
    if (_responseCollide) {
        _responseCollide->SetEnabled(active);
    }
    if (!active) {
        ShowKeepRunArea(false);
    }
}

void Joystick::Reset() {
    if (_view) {
        _view->Reset();
    }
    ShowKeepRunArea(false);
    SetFastMove(false);
    // Needed beside the unlock below, which returns early when no lock is set and would then leave
    // the tag and the knob untouched.
    SetFastMoveTag(false);
    SetKeepRun(false);
    if (const Handle<PlayerController> player = PlayerController::Instance(); player && player->InputBox) {
        // This also clears the box's move flag, so input that is still held next frame counts as a
        // new press.
        player->InputBox->StopLuaMove();
    }
}

void Joystick::Describe(ClassBuilder<Joystick>& type) {
    using Self = Joystick;
    type.Field("Instance", &Self::Instance, Scripted | ReadOnly)
        .Field("KeepRunView", &Self::KeepRunView, Saved)
        .Field("ShowKeepDistance", &Self::ShowKeepDistance, Saved | Scripted)
        .Field("ShowKeepAngle", &Self::ShowKeepAngle, Saved | Scripted)
        .Field("KeepDistance", &Self::KeepDistance, Saved | Scripted)
        .Field("KeepAngle", &Self::KeepAngle, Saved | Scripted)
        .Field("DisableKeepRun", &Self::DisableKeepRun, Saved | Scripted)
        .Field("CanEnterFastMove", &Self::CanEnterFastMove, Saved | Scripted)
        .Property("InputLuaManager", &Self::InputLuaManager, Scripted)
        .Method("Reset", &Self::Reset, Scripted)
        .Method("ShowKeepRunArea", &Self::ShowKeepRunArea, Scripted)
        .Method("SetKeepRun", &Self::SetKeepRun, Scripted)
        .Method("SetFastMove", &Self::SetFastMove, Scripted)
        .Method("SetActive", &Self::SetActive, Scripted)
        .Method("SetFastMoveTag", &Self::SetFastMoveTag, Scripted);
}

}  // namespace BraskEngine
