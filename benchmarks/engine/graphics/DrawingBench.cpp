/*
 * Compares the engine with bare loops on two jobs: drawing 2,000 cubes in 20 materials, and
 * culling 50,000 cubes against the camera's view. Scatter's fixed seed gives both sides of a pair
 * the same places, and SharedCamera the same view. SubmitBare depends on GL state that
 * BindCubeDraw leaves behind, and the cubes that AddCubes makes remain in the scene after a run.
 */
#include "benchmarks/support/Comparison.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/drawing/Primitives.h"
#include "engine/graphics/internal/Gl.h"
#include "engine/graphics/pipeline/CullResults.h"
#include "engine/math/Frustum.h"
#include "engine/scene/FrameLoop.h"

#include <random>

namespace {

using namespace engine;

constexpr int kTargetSize = 64;
constexpr int kDrawn = 2'000;
constexpr int kMaterials = 20;
constexpr int kCulled = 50'000;

std::vector<Vector3> Scatter(int count, const Bounds& room) {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> share(-1, 1);
    std::vector<Vector3> places(count);
    for (Vector3& place : places) {
        place = room.center + Vector3::Scale(room.extents, Vector3{share(random), share(random), share(random)});
    }
    return places;
}

/// All in the view of the shared camera, which stands at the origin and looks along z with 60 degrees, so that
/// both sides draw the same cubes.
std::vector<Vector3> DrawnPlaces() {
    // x and y are shares from -1 to 1 until the loop scales them by depth; z runs from 5 to 165.
    std::vector<Vector3> places = Scatter(kDrawn, Bounds({0, 0, 85}, {1, 1, 80}));
    // 0.8 keeps the cubes off the edges: at depth 100 x reaches about 46, while the view goes to
    // 57.7.
    const float halfWidthPerDepth = 0.8f * std::tan(30 * Mathf::kDeg2Rad);
    for (Vector3& place : places) {
        place.x *= place.z * halfWidthPerDepth;
        place.y *= place.z * halfWidthPerDepth;
    }
    return places;
}

std::vector<Vector3> CulledPlaces() {
    return Scatter(kCulled, Bounds({}, {1000, 100, 1000}));
}

Color MaterialColor(int index) {
    return {static_cast<float>(index) / kMaterials, 0.5f, 0.5f};
}

Camera& SharedCamera() {
    static const Handle<Camera> camera = [] {
        const Handle<Camera> made = GameObject::Create()->AddComponent<Camera>();
        // The square target makes the view as wide as it is high, which DrawnPlaces relies on when
        // it scales x and y alike.
        made->SetTargetTexture(CreateObject<RenderTexture>(kTargetSize, kTargetSize, 24));
        return made;
    }();
    return *camera;
}

Matrix4x4 WorldToClip() {
    return SharedCamera().ProjectionMatrix() * SharedCamera().WorldToCameraMatrix();
}

void AddCubes(const std::vector<Vector3>& places) {
    std::vector<Handle<Material>> materials;
    for (int index = 0; index < kMaterials; ++index) {
        materials.push_back(CreateObject<Material>(Shader::Find("Engine/Unlit")));
        materials.back()->SetMainColor(MaterialColor(index));
    }
    for (size_t index = 0; index < places.size(); ++index) {
        const Handle<GameObject> cube = CreatePrimitive(PrimitiveType::Cube);
        cube->GetTransform()->SetPosition(places[index]);
        // Materials go round in turn, so 2,000 cubes give each material 100, as in SubmitBare's
        // groups.
        cube->GetComponent<Renderer>()->SetSharedMaterial(materials[index % kMaterials]);
    }
}

void SubmitOurs(benchmark::State& state) {
    [[maybe_unused]] static const bool isBuilt = (SharedCamera(), AddCubes(DrawnPlaces()), true);
    CullResults seen;
    seen.Cull(*CullingParameters::Of(SharedCamera()));
    // Cubes from CullOurs are not removed, and any of them in view would raise the count, so this
    // has to run before it.
    if (seen.Visible().renderers.size() != kDrawn) {
        state.SkipWithError("Some cubes are out of view, and the baseline would draw more than we do.");
        return;
    }
    FrameLoop::RunFrame(0);
    for (auto _ : state) {
        FrameLoop::RunFrame(0);
        // Waits for GL to finish, so that the drawing is timed and not just the queueing of it.
        glFinish();
    }
}

/// Leaves the target, the program and the cube bound, by having the engine draw one.
void BindCubeDraw() {
    Camera& camera = SharedCamera();
    const Handle<GameObject> cube = CreatePrimitive(PrimitiveType::Cube);
    // Straight ahead of the camera, so that it is not culled and its draw really binds the state.
    cube->GetTransform()->SetPosition({0, 0, 10});
    camera.Render();
    DestroyImmediate(cube);
}

void SubmitBare(benchmark::State& state) {
    std::vector<Matrix4x4> byMaterial[kMaterials];
    int next = 0;
    for (const Vector3& place : DrawnPlaces()) {
        // Grouped so that the colour is set 20 times a frame and not 2,000.
        byMaterial[next++ % kMaterials].push_back(Matrix4x4::Translate(place));
    }
    BindCubeDraw();
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    const GLint matrixLocation = glGetUniformLocation(program, "_ObjectToWorld");
    const GLint colorLocation = glGetUniformLocation(program, "_Color");
    const auto indexCount = static_cast<GLsizei>(Mesh::Primitive(PrimitiveType::Cube).Triangles().size());

    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        for (int material = 0; material < kMaterials; ++material) {
            const Color color = MaterialColor(material);
            glUniform4f(colorLocation, color.r, color.g, color.b, color.a);
            for (const Matrix4x4& matrix : byMaterial[material]) {
                glUniformMatrix4fv(matrixLocation, 1, GL_FALSE, matrix.m);
                // The null pointer is an offset of 0 into the index buffer that is still bound.
                glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
            }
        }
        glFinish();
    }
}

void CullOurs(benchmark::State& state) {
    [[maybe_unused]] static const bool isBuilt = (AddCubes(CulledPlaces()), true);
    const CullingParameters parameters = *CullingParameters::Of(SharedCamera());
    CullResults results;
    // An untimed pass, so that any growth of the result lists is not measured.
    results.Cull(parameters);
    for (auto _ : state) {
        results.Cull(parameters);
        benchmark::DoNotOptimize(results.Visible().renderers.data());
    }
}

void CullPlain(benchmark::State& state) {
    std::vector<Vector4> spheres;
    for (const Vector3& place : CulledPlaces()) {
        // A unit cube's corner is sqrt(3 * 0.25) = 0.866 from its centre, so the sphere encloses
        // the cube however it is turned.
        spheres.emplace_back(place, std::sqrt(0.75f));
    }
    const Frustum frustum = Frustum::FromMatrix(WorldToClip());
    std::vector<int> visible;
    for (auto _ : state) {
        // Keeps the vector's memory, so later passes need not allocate it again.
        visible.clear();
        for (int index = 0; index < kCulled; ++index) {
            const auto isBeyond = [&sphere = spheres[index]](const Plane& plane) {
                // Out only when the whole sphere is behind a plane: a distance of -0.5 stays, -1
                // goes.
                return plane.GetDistanceToPoint(sphere.XYZ()) < -sphere.w;
            };
            if (std::none_of(frustum.planes.begin(), frustum.planes.end(), isBeyond)) {
                visible.push_back(index);
            }
        }
        benchmark::DoNotOptimize(visible.data());
    }
}

const bench::Comparison kSubmit("graphics/submit", 1.3, &SubmitOurs, &SubmitBare);
const bench::Comparison kCull("graphics/cull", 2, &CullOurs, &CullPlain);

}  // namespace
