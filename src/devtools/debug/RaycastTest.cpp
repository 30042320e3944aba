/*
 * Sends the results of physics queries to the log, from two components that share no state. Both
 * start from their own object's transform, so moving the object chooses what is tested.
 */
#include "devtools/debug/RaycastTest.h"

#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "world/streaming/pvs/PoteniallyVisibleSetItem.h"

namespace BraskClient {

using namespace engine;

void RaycastTest::Awake() {
    RaycastHit hit;
    if (!Physics::Raycast(GetTransform()->Position(), GetTransform()->Forward(), hit)) {
        Log::Warning("Nothing raycast");
        return;
    }
    Log::Error("hit");
    // The component is looked up on the collider that was hit, so a hit without one logs "hit" and
    // no name.
    if (const auto item = hit.collider->GetComponent<PoteniallyVisibleSetItem>()) {
        Log::Error(item->GetGameObject()->Name());
    }
}

void RaycastTest::Describe(ClassBuilder<RaycastTest>& /*type*/) {}

void TestPosSphereCast::Update() {
    const Vector3 at = GetTransform()->Position();
    Debugger::Log(Format("{0}", PerfTuner::GetPosSphereCast(at.x, at.y, at.z, false)));
}

void TestPosSphereCast::Describe(ClassBuilder<TestPosSphereCast>& /*type*/) {}

}  // namespace BraskClient
