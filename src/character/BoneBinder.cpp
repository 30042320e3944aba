/*
 * Runs the retry loop, a routine that waits for a physics step, calls Retry, and ends once the
 * piece is bound or parked.
 */
#include "character/BoneBinder.h"

using namespace engine;

void BoneBinder::HandOver() {
    m_bLoaded = true;
    TryBindBones();
    StartTryBindBones();
}

void BoneBinder::Park() {
    m_bLoaded = false;
    StopTryBindBones();
}

void BoneBinder::StartTryBindBones() {
    // Keeps a second loop from running beside the first.
    StopAllRoutines();
    if (IsActiveAndEnabled() && IsWaiting()) {
        StartRoutine(RepeatTryBindBones());
    }
}

Routine BoneBinder::RepeatTryBindBones() {
    while (IsWaiting()) {
        co_await FixedStep();
        Retry();
    }
}

void BoneBinder::Describe(ClassBuilder<BoneBinder>&) {}
