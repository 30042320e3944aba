/*
 * Takes a snapshot of the global 3D and 2D physics settings the first time it is needed, and
 * writes it back whenever a FreshPhysics begins or ends. The snapshot is a function-local static,
 * so later tests in the process go back to the same values.
 */
#include "tests/engine/physics/support/FreshPhysics.h"

#include <array>
#include <bitset>

#include "engine/physics/Physics.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"

namespace test {
namespace {

using namespace engine;

struct PhysicsSettings {
    Vector3 gravity = Physics::Gravity();
    Vector2 gravity2D = Physics2D::Gravity();
    bool queriesHitTriggers = Physics::QueriesHitTriggers();
    bool autoSimulation = Physics::AutoSimulation();
    bool autoSimulation2D = Physics2D::AutoSimulation();
    std::array<std::bitset<Layers::kCount>, Layers::kCount> ignored = IgnoredPairs();

    // Reads the full square, so the pair (2, 5) is also read as (5, 2); Restore writes both
    // entries back.
    static std::array<std::bitset<Layers::kCount>, Layers::kCount> IgnoredPairs() {
        std::array<std::bitset<Layers::kCount>, Layers::kCount> pairs;
        for (int layer = 0; layer < Layers::kCount; ++layer) {
            for (int other = 0; other < Layers::kCount; ++other) {
                pairs[layer][other] = Physics::GetIgnoreLayerCollision(layer, other);
            }
        }
        return pairs;
    }

    void Restore() const {
        Physics::SetGravity(gravity);
        Physics2D::SetGravity(gravity2D);
        Physics::SetQueriesHitTriggers(queriesHitTriggers);
        Physics::SetAutoSimulation(autoSimulation);
        Physics2D::SetAutoSimulation(autoSimulation2D);
        for (int layer = 0; layer < Layers::kCount; ++layer) {
            for (int other = 0; other < Layers::kCount; ++other) {
                Physics::IgnoreLayerCollision(layer, other, ignored[layer][other]);
            }
        }
    }
};

// The first call builds the snapshot before it restores anything, so the settings must still be
// untouched by tests at that point.
void Refresh() {
    static const PhysicsSettings kStarting;
    kStarting.Restore();
}

}  // namespace

FreshPhysics::FreshPhysics() {
    Refresh();
}

// Runs before the destructor of FreshScene, as the derived part ends first.
FreshPhysics::~FreshPhysics() {
    Refresh();
}

}  // namespace test
