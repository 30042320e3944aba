/*
 * Turns or slides objects, each class on its own and with no state shared between them. The
 * continuous movers scale their step by the frame time, while the stepped spinner counts frames
 * instead. WheelRotation runs a routine between StartRotation and StopRotation over the list that
 * Excute fills, and AutoLocalRotate idles until Play has read the starting pose. ToggleRotation
 * acts on its toggle's event rather than on frames.
 */
#include "camera/views/Rotators.h"

#include "camera/controller/PlayerCameraController.h"
#include "engine/base/Text.h"
#include "engine/canvas/controls/Toggle.h"

using namespace engine;

namespace {

constexpr float kFullTurn = 360;
constexpr int kSpinnerStep = 5;

}  // namespace

void ObjectRotation::Start() {
    if (!lookObj) {
        // Without a camera controller at this moment lookObj stays empty, and Update does nothing
        // until something sets it.
        if (const Handle<BraskEngine::PlayerCameraController> camera = BraskEngine::PlayerCameraController::Instance) {
            lookObj = camera->m_lookAtGO;
        }
    }
}

void ObjectRotation::Update() {
    if (!lookObj) {
        return;
    }
    // Only world z is compared. With the look-at object at z 2 and this one at z 5 the local yaw
    // is 0; the other way round, or at equal z, it is 180.
    const bool behind = lookObj->GetTransform()->Position().z < GetTransform()->Position().z;
    GetTransform()->SetLocalEulerAngles(behind ? Vector3::Zero() : Vector3(0, 180, 0));
}

// Done in LateUpdate so that turns the parents make in Update are overridden in the same frame.
void LockRotate::LateUpdate() {
    GetTransform()->SetEulerAngles({0, mLockRot, 0});
}

void ToggleRotation::Awake() {
    _toggle = GetComponent<Toggle>();
    if (_toggle) {
        _toggle->onValueChanged += Bind(this, &ToggleRotation::OnToggle);
    }
}

void ToggleRotation::OnDestroy() {
    if (_toggle) {
        // Must name the same object and method as the Bind in Awake, or the toggle would keep
        // calling a destroyed component.
        _toggle->onValueChanged -= Bind(this, &ToggleRotation::OnToggle);
    }
}

void ToggleRotation::OnToggle(bool isOn) {
    if (Transform) {
        Transform->SetLocalEulerAngles(isOn ? AngleOn : AngleNormal);
    }
}

void AutoMove::Update() {
    engine::Transform& self = *GetTransform();
    newPos = self.LocalPosition();
    // The step is added to the local position, so it runs along the parent's z axis whatever way
    // this object itself is turned.
    newPos.z += Speed * Time::DeltaTime();
    self.SetLocalPosition(newPos);
}

void AutoRotate::Update() {
    GetTransform()->Rotate(Vector3::Up(), Speed * Time::DeltaTime(), Space::World);
}

void WheelRotation::Excute() {
    // Emptied first, since a wheel listed twice would turn twice in each step.
    m_TransList.clear();
    for (const Handle<engine::Transform> each : GetComponentsInChildren<engine::Transform>()) {
        if (Text::Contains(each->Name(), "lun")) {
            m_TransList.push_back(each);
        }
    }
}

void WheelRotation::StartRotation() {
    // A second start while running is ignored, and with no wheels the flag stays clear, so a later
    // call can still start once Excute has found some.
    if (_mbUpdate || m_TransList.empty()) {
        return;
    }
    _mbUpdate = true;
    StopRoutine(m_rotation);
    m_rotation = StartRoutine(StartWheelRotation());
}

void WheelRotation::StopRotation() {
    // The flag has to drop along with the routine, because StartRotation refuses to run while it
    // is set.
    _mbUpdate = false;
    StopRoutine(m_rotation);
}

Routine WheelRotation::StartWheelRotation() {
    while (_mbUpdate) {
        const float turn = Time::DeltaTime() * m_Speed;
        for (const Handle<engine::Transform>& wheel : m_TransList) {
            // A wheel destroyed since the search leaves an empty handle in the list, which is
            // passed over.
            if (wheel) {
                wheel->Rotate(Vector3::Right(), turn);
            }
        }
        co_await Seconds(Time::DeltaTime() * m_IntervalFrame);
    }
}

void imageAutoRotate::Start() {
    if (!_imge) {
        _imge = GetTransform();
    }
    waitFrame = 0;
    beginE = 0;
}

void imageAutoRotate::Update() {
    // With speedFrame 5, five updates only count and the sixth steps, so the spinner moves once
    // every six frames.
    if (waitFrame < speedFrame) {
        ++waitFrame;
        return;
    }
    waitFrame = 0;
    beginE -= kSpinnerStep;
    if (_imge) {
        _imge->SetLocalEulerAngles({0, 0, static_cast<float>(beginE)});
    }
}

void AutoLocalRotate::Attach(GameObject& go, float speed) {
    go.GetOrAddComponent<AutoLocalRotate>()->Play(speed);
}

void AutoLocalRotate::Play(float frameSpeed) {
    _bPlay = true;
    speed = frameSpeed;
    // x and z are frozen here and Update writes all three angles back, so a turn made by other
    // code after Play is lost on the next frame.
    _angles = GetTransform()->LocalEulerAngles();
    rotateX = _angles.x;
    _curY = _angles.y;
}

void AutoLocalRotate::Update() {
    if (!_bPlay) {
        return;
    }
    _curY += speed * Time::UnscaledDeltaTime();
    // Keeps the angle small over a long spin: 359 plus a step of 2 gives 361, which becomes 1.
    if (_curY > kFullTurn) {
        _curY -= kFullTurn;
    }
    GetTransform()->SetLocalEulerAngles({_angles.x, _curY, _angles.z});
}

void AutoLocalRotate::Excute() {
    // The stored x is written too, as Update rebuilds the pose from it on the next frame.
    _angles.x = rotateX;
    GetTransform()->SetLocalEulerAngles({rotateX, _curY, _angles.z});
}

void ObjectRotation::Describe(ClassBuilder<ObjectRotation>& type) {
    type.Field("lookObj", &ObjectRotation::lookObj, Saved);
}

void LockRotate::Describe(ClassBuilder<LockRotate>& type) {
    type.Field("mLockRot", &LockRotate::mLockRot, Saved);
}

void ToggleRotation::Describe(ClassBuilder<ToggleRotation>& type) {
    type.Field("Transform", &ToggleRotation::Transform, Saved)
        .Field("AngleNormal", &ToggleRotation::AngleNormal, Saved)
        .Field("AngleOn", &ToggleRotation::AngleOn, Saved);
}

void AutoMove::Describe(ClassBuilder<AutoMove>& type) {
    type.Field("tf", &AutoMove::tf, Saved).Field("Speed", &AutoMove::Speed, Saved);
}

void AutoRotate::Describe(ClassBuilder<AutoRotate>& type) {
    type.Field("Speed", &AutoRotate::Speed, Saved | Scripted);
}

void WheelRotation::Describe(ClassBuilder<WheelRotation>& type) {
    type.Field("m_TransList", &WheelRotation::m_TransList, Saved)
        .Field("m_Speed", &WheelRotation::m_Speed, Saved)
        .Field("m_IntervalFrame", &WheelRotation::m_IntervalFrame, Saved)
        .Method("Excute", &WheelRotation::Excute, Scripted)
        .Method("StartRotation", &WheelRotation::StartRotation, Scripted)
        .Method("StopRotation", &WheelRotation::StopRotation, Scripted);
}

void imageAutoRotate::Describe(ClassBuilder<imageAutoRotate>& type) {
    type.Field("_imge", &imageAutoRotate::_imge, Saved).Field("speedFrame", &imageAutoRotate::speedFrame, Saved);
}

// Only the speed is saved, not the playing flag, so a restored object stands still until Play is
// called.
void AutoLocalRotate::Describe(ClassBuilder<AutoLocalRotate>& type) {
    type.Field("speed", &AutoLocalRotate::speed, Saved)
        .Method("Play", &AutoLocalRotate::Play, Scripted)
        .Method("Excute", &AutoLocalRotate::Excute, Scripted);
}
