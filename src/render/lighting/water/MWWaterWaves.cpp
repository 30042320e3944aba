/*
 * Displaces the vertices of a mesh every frame, starting each time from the rest positions that
 * `Awake` stores, so that the motion never adds up. `Start` fits the box collider once from the
 * same height and noise settings. The `Describe` functions register fields by name and flags.
 */
#include "render/lighting/water/MWWaterWaves.h"

#include <cmath>

#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/math/Noise.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

using namespace engine;

void MWWaterWaves::Awake() {
    const auto filter = GetComponent<MeshFilter>();
    if (!filter) {
        return;
    }
    mesh = filter->GetMesh();
    baseVertices = mesh->Vertices();
    // Sized here once, so that `Update` can write by index without allocating.
    vertices.assign(baseVertices.size(), Vector3());
}

void MWWaterWaves::Start() {
    ResizeBoxCollider();
}

void MWWaterWaves::ResizeBoxCollider() {
    const auto box = GetComponent<BoxCollider>();
    if (!box) {
        return;
    }
    Vector3 center = box->Center();
    // The centre lies half the box below its top. With height 0.2, noise 0.1, scale 2 and box size
    // 1 this gives 0.3 / 2 - 0.5 = -0.35, so the top is at 0.15 locally and 0.3 in the world. The
    // scale must not be zero.
    center.y = (height + noiseStrength) / GetTransform()->LocalScale().y - box->Size().y * 0.5f;
    box->SetCenter(center);
}

void MWWaterWaves::Update() {
    // Without a mesh filter `Awake` leaves `mesh` null, and there is nothing to move.
    if (!mesh || baseVertices.empty()) {
        return;
    }
    const float time = Time::Now();
    const float amplitude = height / GetTransform()->LocalScale().y;
    for (size_t i = 0; i < baseVertices.size(); ++i) {
        const Vector3& base = baseVertices[i];
        // The phase is the sum of the coordinates, so vertices with equal sums rise together, and
        // with a positive speed the crests travel towards smaller sums.
        const float wave = std::sin(time * speed + base.x + base.y + base.z) * amplitude;
        const float offset = Noise::Perlin(base.x + noiseWalk, base.y) * noiseStrength;
        vertices[i] = Vector3(base.x, base.y + wave + offset, base.z);
    }
    mesh->SetVertices(vertices);
    mesh->RecalculateNormals();
}

void MWWaterWaves::Describe(ClassBuilder<MWWaterWaves>& type) {
    type.Field("speed", &MWWaterWaves::speed, Saved | Scripted)
        .Field("height", &MWWaterWaves::height, Saved | Scripted)
        .Field("noiseWalk", &MWWaterWaves::noiseWalk, Saved | Scripted)
        .Field("noiseStrength", &MWWaterWaves::noiseStrength, Saved | Scripted)
        .Field("mesh", &MWWaterWaves::mesh, Scripted)
        .Field("baseVertices", &MWWaterWaves::baseVertices, Scripted)
        .Field("vertices", &MWWaterWaves::vertices, Scripted)
        .Method("ResizeBoxCollider", &MWWaterWaves::ResizeBoxCollider, Scripted);
}

void RevirAzavovWaveGenerator::OnEnable() {
    StartRoutine(WaitAFrame());
}

Routine RevirAzavovWaveGenerator::WaitAFrame() {
    co_await NextFrame();
}

void RevirAzavovWaveGenerator::Describe(ClassBuilder<RevirAzavovWaveGenerator>& type) {
    type.Field("num", &RevirAzavovWaveGenerator::num, Saved | Scripted);
}

void RevirAzavovWave::Describe(ClassBuilder<RevirAzavovWave>&) {}

void BatchMeshInstanceData::Describe(ClassBuilder<BatchMeshInstanceData>& type) {
    type.Field("Alpha", &BatchMeshInstanceData::Alpha, Saved | Scripted);
}
