#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

// Objects that turn, spin or slide on their own.

namespace engine {
class Toggle;
}

/// Faces towards or away from the object it looks at, about y: the player camera's look-at object unless one is set.
class ObjectRotation : public engine::Behaviour {
    BRASK_CLASS(ObjectRotation, engine::Behaviour)

public:
    engine::Handle<engine::GameObject> lookObj;

protected:
    void Start() override;
    void Update() override;
};

/// Holds its world rotation at a fixed yaw, whatever its parents do.
class LockRotate : public engine::Behaviour {
    BRASK_CLASS(LockRotate, engine::Behaviour)

public:
    float mLockRot = 0;  ///< Degrees.

protected:
    void LateUpdate() override;
};

/// Turns a transform to one of two poses as the toggle beside it goes on and off.
class ToggleRotation : public engine::Behaviour {
    BRASK_CLASS(ToggleRotation, engine::Behaviour)

public:
    engine::Handle<engine::Transform> Transform;
    engine::Vector3 AngleNormal;
    engine::Vector3 AngleOn;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnToggle(bool isOn);

    engine::Handle<engine::Toggle> _toggle;
};

/// Slides forward along its local z.
class AutoMove : public engine::Behaviour {
    BRASK_CLASS(AutoMove, engine::Behaviour)

public:
    engine::Handle<engine::Transform> tf;
    float Speed = 0;  ///< Units a second.
    engine::Vector3 newPos;

protected:
    void Update() override;
};

/// Spins about the world's up axis.
class AutoRotate : public engine::Behaviour {
    BRASK_CLASS(AutoRotate, engine::Behaviour)

public:
    float Speed = 15;  ///< Degrees a second.

protected:
    void Update() override;
};

/// Turns the wheels of a vehicle: the descendants whose names contain "lun".
class WheelRotation : public engine::Behaviour {
    BRASK_CLASS(WheelRotation, engine::Behaviour)

public:
    /// Finds the wheels again.
    void Excute();
    void StartRotation();
    void StopRotation();

    std::vector<engine::Handle<engine::Transform>> m_TransList;
    float m_Speed = 400;        ///< Degrees a second.
    float m_IntervalFrame = 1;  ///< Frames of rest between two turns.

protected:
    void OnDisable() override { StopRotation(); }

private:
    engine::Routine StartWheelRotation();

    bool _mbUpdate = false;
    engine::RoutineHandle m_rotation;
};

/// A spinner that steps back 5 degrees every few frames.
class imageAutoRotate : public engine::Behaviour {
    BRASK_CLASS(imageAutoRotate, engine::Behaviour)

public:
    engine::Handle<engine::Transform> _imge;  ///< Its own transform unless set.
    int speedFrame = 5;

protected:
    void Start() override;
    void Update() override;

private:
    int waitFrame = 0;
    int beginE = 0;
};

/// Spins an object about its local y in unscaled time, for the gameplay facade's auto-rotate.
class AutoLocalRotate : public engine::Behaviour {
    BRASK_CLASS(AutoLocalRotate, engine::Behaviour)

public:
    /// Gets or adds one on the object and starts it.
    static void Attach(engine::GameObject& go, float speed);

    void Play(float frameSpeed);
    /// Puts the x angle back to where it was at `Play`.
    void Excute();

    float speed = 0;  ///< Degrees a second.

protected:
    void Update() override;

private:
    float rotateX = 0;
    engine::Vector3 _angles;
    float _curY = 0;
    bool _bPlay = false;
};
