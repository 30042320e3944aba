/*
 * Times the culling and drawing of a large painted field of grass from a turning camera. Paint
 * fills the renderer's own cell data once, and TheField keeps that one field for both sides. Ours
 * calls the renderer, while PlainLoop walks the same sub-cells and batches itself, testing
 * distance and frustum for each box. Both start each iteration with NextView, which keeps the
 * camera's turn and the clearing of collected draws off the clock. The camera is shared too, so
 * its heading carries on from one run into the next.
 */
#include <unordered_map>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/internal/scene/MeshDraws.h"
#include "engine/math/Frustum.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "render/lighting/foliage/FoliageGlobals.h"
#include "render/lighting/foliage/FoliageRenderer.h"

namespace {

using namespace engine;
using namespace MWFoliage;

constexpr int kBlades = 200000;
// Ties the painted batches to the one FoliageType registered in TheField; PlainLoop looks the type
// up by this hash.
constexpr int32_t kType = 1;
// Does not divide 360, so after a full turn the camera faces new headings: it takes 360 views to
// come back to the first.
constexpr float kTurnDegrees = 7;

/// 200,000 blades over a field of 200 m by 100 m, by cell and sub-cell, in batches of at most a thousand.
void Paint(FoliageData& data) {
    // The fixed seed paints the same field in every run.
    RandomGenerator random(29);
    for (int blade = 0; blade < kBlades; ++blade) {
        const Vector3 root(random.Range(-100.0f, 100.0f), 0, random.Range(-20.0f, 80.0f));
        const FoliageCell key(root, false);
        FoliageCellData& cell = data.m_FoliageData[key.GetHashCode()];
        const Bounds bounds = Bounds::FromMinMax(root, root + Vector3::Up());
        // A cell gets its first sub-cell in the same pass that creates it, so an empty list means
        // a new cell. Its bounds must start from this blade; growing a default box could take in
        // space that holds no grass.
        if (cell.m_FoliageDataSubdivided.empty()) {
            cell.m_Position = key;
            cell.m_Bounds = bounds;
        }
        cell.m_Bounds.Encapsulate(bounds);
        const FoliageCell subKey(root, true);
        FoliageCellSubdivided* sub = nullptr;
        // A linear search by position; sub stays null when this sub-cell has not been met before.
        for (FoliageCellSubdivided& each : cell.m_FoliageDataSubdivided) {
            sub = each.m_Data.m_Position == subKey ? &each : sub;
        }
        if (!sub) {
            // The pointer is used only until the end of this pass, since a later emplace_back on
            // the list may move its elements.
            sub = &cell.m_FoliageDataSubdivided.emplace_back();
            sub->m_Data.m_Position = subKey;
            sub->m_Data.m_Bounds = bounds;
            // Each sub-cell gets exactly one type, which is why m_Types[0] below is enough.
            sub->m_Data.m_Types.push_back({.m_FoliageTypeHash = kType});
        }
        sub->m_Data.m_Bounds.Encapsulate(bounds);
        auto& batches = sub->m_Data.m_Types[0].m_Batches;
        // A full batch is closed and a new one begun, so none goes over RENDER_BATCH_SIZE and each
        // can be drawn by one instanced call.
        if (batches.empty() || std::ssize(batches.back().m_Matrix) == FoliageGlobals::RENDER_BATCH_SIZE) {
            batches.emplace_back();
        }
        // The matrix, normal and colour lists run in parallel: one entry in each for every blade.
        batches.back().m_Matrix.push_back(
            Matrix4x4::TRS(root, Quaternion::Euler(0, random.Range(0.0f, 360.0f), 0), Vector3::One()));
        batches.back().m_TerrainNormal.emplace_back(0, 1, 0, 0);
        batches.back().m_RandomColor.emplace_back(1, 1, 1, 1);
    }
}

struct Field {
    Handle<GameObject> object;
    Handle<FoliageRenderer> renderer;
    Handle<Camera> camera;
};

// Built on the first call and then kept, so painting happens once, outside both timed loops.
Field& TheField() {
    static Field field = [] {
        Field made;
        made.object = GameObject::Create("Grass");
        // The object stays inactive; the benchmark calls RenderFoliage itself.
        made.object->SetActive(false);
        made.renderer = made.object->AddComponent<FoliageRenderer>();
        FoliageType type;
        type.m_Hash = kType;
        type.m_RenderInfo.m_MaxDistance = 80;
        type.m_RuntimeData.m_LODDataGrass = {CreateObject<Material>(Shader::Find("Engine/Unlit")),
                                             &Mesh::Primitive(PrimitiveType::Quad)};
        made.renderer->Settings().m_FoliageTypes.push_back(type);
        Paint(made.renderer->Settings().m_FoliageData);
        // Called once the types and the painted data are both in place.
        made.renderer->UpdateFoliageTypes();
        made.camera = GameObject::Create("Camera")->AddComponent<Camera>();
        // The middle of the field, which spans -100 to 100 in x and -20 to 80 in z, so there is
        // grass in each direction.
        made.camera->GetTransform()->SetPosition({0, 2, 30});
        return made;
    }();
    return field;
}

/// A turn of the camera, and the frame's draws forgotten, outside the timing.
void NextView(benchmark::State& state, Camera& camera) {
    state.PauseTiming();
    // Draws would otherwise pile up from one iteration to the next.
    MeshDraws::Instance().Clear();
    camera.GetTransform()->Rotate({0, kTurnDegrees, 0});
    state.ResumeTiming();
}

void Ours(benchmark::State& state) {
    Field& field = TheField();
    for (auto _ : state) {
        NextView(state, *field.camera);
        field.renderer->RenderFoliage(field.camera);
    }
}

/// Every sub-cell's box tested, with no cells and no hashes, and each visible batch drawn as the renderer draws it.
void PlainLoop(benchmark::State& state) {
    Field& field = TheField();
    FoliageRenderSettings& settings = field.renderer->Settings();
    std::unordered_map<int32_t, const FoliageType*> types;
    // Built before the timing starts. It holds pointers into m_FoliageTypes, so that list must not
    // change while the loop runs.
    for (const FoliageType& type : settings.m_FoliageTypes) {
        types[type.m_Hash] = &type;
    }
    // Taken from the renderer, so that both sides cull at the same distance.
    const float reach = field.renderer->GrassDistance();
    // The names are made once here, not for each batch.
    const ShaderName waveAndDistance = "_WaveAndDistance";
    const ShaderName cameraPosition = "_CameraPosition";
    for (auto _ : state) {
        NextView(state, *field.camera);
        const Camera& camera = *field.camera;
        // Projection times view gives planes in world space, where the sub-cell boxes are.
        const Frustum frustum = Frustum::FromMatrix(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
        const Vector3 eye = camera.GetTransform()->Position();
        for (auto& [hash, cell] : settings.m_FoliageData.m_FoliageData) {
            for (FoliageCellSubdivided& sub : cell.m_FoliageDataSubdivided) {
                const Bounds& box = sub.m_Data.m_Bounds;
                const float distance = box.SqrDistance(eye);
                // The distance is squared, so the reach is squared as well: a reach of 80 is
                // compared as 6400.
                if (distance > reach * reach || !frustum.Intersects(box)) {
                    continue;
                }
                for (FoliageCellSubdividedType& entry : sub.m_Data.m_Types) {
                    // A hash with no registered type makes at() throw.
                    const FoliageType& type = *types.at(entry.m_FoliageTypeHash);
                    const FoliageTypeLODGrass& lod = type.m_RuntimeData.m_LODDataGrass;
                    for (FoliageCellSubdividedBatchData& batch : entry.m_Batches) {
                        // Each batch has a block of its own, and the draw is handed its address,
                        // so one batch's values do not overwrite another's.
                        MaterialPropertyBlock& block = batch.m_MaterialPropertyBlock();
                        block.SetVector(waveAndDistance, Vector4(0, 0.2f, 3, 10000));
                        block.SetVector(cameraPosition, Vector4(eye.x, eye.y, eye.z, 1e-4f));
                        Graphics::DrawMeshInstanced(*lod.m_Mesh, 0, *lod.m_Material, batch.m_Matrix,
                                                    {.camera = field.camera,
                                                     .properties = &block,
                                                     .castShadows = ShadowCastingMode::Off,
                                                     .receiveShadows = true});
                    }
                }
            }
        }
    }
}

const bench::Comparison kFoliage("render/foliage", 1.2, Ours, PlainLoop);

}  // namespace
