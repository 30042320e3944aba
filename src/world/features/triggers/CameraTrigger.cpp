/*
 * Clears two static fields, shared by all instances and open to scripts, on start and on each
 * trigger exit, whichever collider left.
 */
#include "world/features/triggers/CameraTrigger.h"

#include "engine/physics/Collider.h"

using namespace engine;

void CameraTrigger::Reset() {
    IsBottom = false;
    hitCollider = {};
}

void CameraTrigger::Start() {
    Reset();
}

void CameraTrigger::OnTriggerExit(Collider&) {
    Reset();
}

void CameraTrigger::Describe(ClassBuilder<CameraTrigger>& type) {
    type.Field("IsBottom", &IsBottom, Scripted).Field("hitCollider", &hitCollider, Scripted);
}
