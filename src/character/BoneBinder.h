#pragma once

#include "engine/scene/Behaviour.h"

/// The base of components that bind to a skeleton which may not be there yet. Once the scripts have handed the piece
/// over, it tries at once and then after every physics step, until it is bound, parked or disabled.
class BoneBinder : public engine::Behaviour {
    BRASK_CLASS(BoneBinder, engine::Behaviour)

public:
    /// The name of a skeleton's root bone.
    static constexpr char Bip001[] = "Bip001";

    virtual void TryBindBones() = 0;
    void StartTryBindBones();
    void StopTryBindBones() { StopAllRoutines(); }

protected:
    void OnEnable() override { StartTryBindBones(); }
    void OnDisable() override { StopTryBindBones(); }

    virtual bool IsBound() const = 0;
    /// The attempt after a physics step.
    virtual void Retry() { TryBindBones(); }

    bool IsWaiting() const { return m_bLoaded && !IsBound(); }
    void HandOver();
    void Park();

    bool m_bLoaded = false;  ///< Handed over, and not parked since.

private:
    engine::Routine RepeatTryBindBones();
};
