/*
 * Supplies the ground that navigation tests walk on. LoadYard packs and loads a small scene with
 * known measurements, while BakePillarField bakes a larger map straight from boxes, and
 * PointInField picks places between its pillars.
 */
#include "tests/engine/navigation/support/Yard.h"

#include "engine/navigation/NavigationBake.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/content/support/PackedContent.h"

using namespace engine;

namespace test {

// The ground boxes are 1 thick and centred at y -0.5, so their tops lie at 0. The last box is a
// trigger that fills the way round the wall, x 8 to 20, and would close it if triggers were baked.
const std::string_view kYardScene = R"({"objects": [
    {"components": {"NavMeshSurface": {"areaNames": ["Water"], "settings": {"agentRadius": 0.4}}}},
    {"position": [5, -0.5, 0], "components": {"BoxCollider": {"size": [30, 1, 20]}}},
    {"position": [-1, 0, 0], "scale": [18, 3, 0.5], "components": {"BoxCollider": {"center": [0, 0.5, 0]}}},
    {"position": [28, -0.5, 0], "components": {"BoxCollider": {"size": [6, 1, 6]}}},
    {"position": [15, -0.5, 6], "components": {"BoxCollider": {"size": [4, 1, 4]}, "NavMeshModifier": {"area": 3}}},
    {"position": [14, 0, 0], "components": {"BoxCollider": {"size": [12, 4, 1], "isTrigger": true}}}
]})";

void LoadYard() {
    // Packed on the first call only; later calls open the same content again.
    static PackedContent content({{"Yard.scene", std::string(kYardScene)}});
    content.Open();
    SceneManager::LoadScene("Yard");
    FrameLoop::RunFrame(0);
}

std::string BakePillarField() {
    NavigationBake bake;
    bake.AddBox(Matrix4x4::TRS({0, -0.5f, 0}, {}, {100, 1, 100}));
    for (float x = -45; x <= 45; x += 5) {
        for (float z = -45; z <= 45; z += 5) {
            bake.AddBox(Matrix4x4::TRS({x, 2, z}, Quaternion::Euler(0, x * z, 0), {0.7f, 4, 0.7f}));
        }
    }
    return bake.Bake({});
}

Vector3 PointInField(int index) {
    // Points fall midway between pillars, on odd multiples of 2.5: index 1 gives (7, 11), hence
    // (-7.5, 0, 12.5). The first 306 indices give different points. A negative index could land
    // outside the field.
    return Vector3(static_cast<float>(index * 7 % 18), 0, static_cast<float>(index * 11 % 17)) * 5 -
           Vector3(42.5f, 0, 42.5f);
}

}  // namespace test
