/*
 * Times a brush stroke over a sphere's vertices and a support search over a ring of pieces, each
 * against plain loops over arrays. The stroke is repeated on one static relic, so the painted
 * state is cleared off the clock before each pass. The search runs again and again on a detector
 * whose pieces were broken once during setup. The two sides of a comparison take their input from
 * the same place: the brush's own vertex arrays, or NeighboursOf() and DestroyedIds().
 */
#include <cmath>
#include <limits>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/math/Random.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "world/features/collection/CollectionConnectionDetect.h"
#include "world/features/collection/CollectionData.h"
#include "world/features/collection/CollectionVertexColorPainter.h"

namespace {

using namespace engine;
using namespace BraskClient::Collection;

constexpr int kWidth = 640;
constexpr int kHeight = 360;

// A vertex stroke over a sphere of 50,000 vertices that faces the camera, none painted yet.

constexpr int kRings = 200;
constexpr int kSegments = 250;

struct Relic {
    Handle<Camera> camera;
    Handle<GameObject> object;
    Handle<CollectionVertexColorPainter> brush;
    Vector3 touch;
};

Relic& TheRelic() {
    static Relic* const relic = [] {
        auto* made = new Relic();
        Screen::SetDisplaySize(kWidth, kHeight);
        const Handle<GameObject> lens = GameObject::Create("Camera");
        lens->GetTransform()->SetPosition({0, 0, -4});
        made->camera = lens->AddComponent<Camera>();

        std::vector<Vector3> vertices;
        for (int ring = 0; ring < kRings; ++ring) {
            // The half step keeps the rings off the poles: the angles run from 0.45 to 179.55
            // degrees, so no ring shrinks to a single point.
            const float polar = Mathf::kPi * (ring + 0.5f) / kRings;
            for (int segment = 0; segment < kSegments; ++segment) {
                const float around = 2 * Mathf::kPi * segment / kSegments;
                vertices.emplace_back(std::sin(polar) * std::cos(around), std::cos(polar),
                                      std::sin(polar) * std::sin(around));
            }
        }
        const Handle<Mesh> mesh = CreateObject<Mesh>();
        mesh->SetVertices(vertices);
        // On a unit sphere around the origin each position is also its outward normal.
        mesh->SetNormals(vertices);
        made->object = GameObject::Create("Relic");
        made->object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        made->object->AddComponent<MeshRenderer>();
        CollectionData::DoInit(made->object, made->camera);
        made->brush = GameObject::Create("Brush")->AddComponent<CollectionVertexColorPainter>();
        made->brush->DoInit(made->object);
        made->brush->Toggle(true);
        // The stroke is aimed at a point just in front of the near side, slightly off centre, and
        // is kept in pixels, as the baseline's division by width and height expects.
        made->touch = made->camera->WorldToScreenPoint({0.2f, 0.1f, -1});
        return made;
    }();
    return *relic;
}

// Clears flags, colours and count but keeps the array sizes, which have to go on matching the
// vertices. Without it the next stroke would start on vertices that are painted already.
void Undo(CollectionVertexColorPainter::Info& info) {
    info.m_dirtyAry.assign(info.m_dirtyAry.size(), 0);
    info.m_colors.assign(info.m_colors.size(), Color(0, 0, 0, 0));
    info.dirtyCount = 0;
}

void PaintOurs(benchmark::State& state) {
    Relic& relic = TheRelic();
    for (auto _ : state) {
        state.PauseTiming();
        Undo(relic.brush->m_infos[0]);
        state.ResumeTiming();
        benchmark::DoNotOptimize(relic.brush->Draw(relic.touch, false));
    }
    state.counters["painted"] = relic.brush->m_infos[0].dirtyCount;
}

/// The same facing test, projection and radius test, over plain arrays.
void PaintBaseline(benchmark::State& state) {
    Relic& relic = TheRelic();
    const CollectionVertexColorPainter::Info& info = relic.brush->m_infos[0];
    const std::vector<Vector3>& vertices = info.m_vertexs;
    const std::vector<Vector3>& normals = info.m_normals;
    std::vector<char> painted(vertices.size());
    std::vector<Color> colors(vertices.size());
    const float radius = relic.brush->maskScale;
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(painted.begin(), painted.end(), 0);
        state.ResumeTiming();
        const Transform& place = *relic.object->GetTransform();
        const Matrix4x4 mvp =
            relic.camera->ProjectionMatrix() * relic.camera->WorldToCameraMatrix() * place.LocalToWorldMatrix();
        // Taking the eye into the object's own space once saves turning 50,000 vertices and
        // normals into world space for the facing test.
        const Vector3 eye = place.InverseTransformPoint(relic.camera->GetTransform()->Position());
        const float x = relic.touch.x / kWidth;
        const float y = relic.touch.y / kHeight;
        float best = std::numeric_limits<float>::max();
        size_t nearest = 0;
        for (size_t i = 0; i < vertices.size(); ++i) {
            if (painted[i] || Vector3::Dot(normals[i], eye - vertices[i]) < 0) {
                continue;
            }
            const Vector4 clip = mvp * Vector4(vertices[i].x, vertices[i].y, vertices[i].z, 1);
            // Dividing by w gives -1 to 1 on the screen, and the half scale and shift turn that
            // into 0 to 1, the range of the touch: 0.5 becomes 0.75.
            const float dx = clip.x / clip.w * 0.5f + 0.5f - x;
            const float dy = clip.y / clip.w * 0.5f + 0.5f - y;
            const float distance = dx * dx + dy * dy;
            // Squares are compared, which saves a root. As x and y are fractions of the width and
            // height, a radius of 0.1 would reach 64 pixels sideways but 36 up.
            if (distance < radius * radius) {
                if (distance < best) {
                    best = distance;
                    nearest = i;
                }
                painted[i] = 1;
                colors[i] = Color(1, 1, 1, 1);
            }
        }
        benchmark::DoNotOptimize(nearest);
        benchmark::DoNotOptimize(colors.data());
    }
}

const bench::Comparison kPaint("world/paint", 1.5, PaintOurs, PaintBaseline);

// The support search over 5,000 pieces, each touching 6 others, 500 of them knocked off.

constexpr int kPieces = 5000;
constexpr int kFloorPieces = 100;
// The number of random draws, in which an id can come up twice. DestroyedIds() adds six fixed ids
// to them.
constexpr int kDestroyed = 500;

/// Each piece touches the three before and the three after it, around a ring.
std::vector<int> NeighboursOf(int id) {
    std::vector<int> neighbours;
    for (const int step : {-3, -2, -1, 1, 2, 3}) {
        // Adding kPieces first keeps the remainder from going negative: piece 0 with step -3 gives
        // 4997.
        neighbours.push_back((id + step + kPieces) % kPieces);
    }
    std::sort(neighbours.begin(), neighbours.end());
    return neighbours;
}

std::vector<int> DestroyedIds() {
    // A fixed seed gives the detector and the baseline the same ids.
    RandomGenerator random(7);
    std::vector<int> ids;
    for (int i = 0; i < kDestroyed; ++i) {
        ids.push_back(random.Range(0, kPieces));
    }
    // Cut the ring twice, so that a run of pieces loses the floor.
    for (int id = 2000; id < 2003; ++id) {
        ids.push_back(id);
    }
    // Three in a row are needed, as a piece reaches three places on: 1999 touches 2002 at most.
    // With 2000 to 2002 and 3000 to 3002 gone, pieces 2003 to 2999 have no path to the floor at 0
    // to 99.
    for (int id = 3000; id < 3003; ++id) {
        ids.push_back(id);
    }
    return ids;
}

Handle<CollectionConnectionDetect> TheDetector() {
    static const Handle<CollectionConnectionDetect> detector = [] {
        const Handle<GameObject> box = GameObject::Create("Box");
        box->SetActive(false);
        const Handle<CollectionConnectionDetect> made = box->AddComponent<CollectionConnectionDetect>();
        for (int id = 0; id < kPieces; ++id) {
            // The id equals the index, and floor pieces are marked twice, by the flag here and in
            // floorDebris.
            made->debrisInfo.infos.push_back({id, NeighboursOf(id), id < kFloorPieces});
            if (id < kFloorPieces) {
                made->debrisInfo.floorDebris.push_back(id);
            }
        }
        made->isCheckConnection = true;
        box->SetActive(true);
        FrameLoop::RunFrame(0.02);
        for (const int id : DestroyedIds()) {
            made->OnBreakDestroy(id);
        }
        return made;
    }();
    return detector;
}

void SupportOurs(benchmark::State& state) {
    const Handle<CollectionConnectionDetect> detector = TheDetector();
    for (auto _ : state) {
        detector->CheckConnection();
    }
    detector->debris.resize(kPieces);
    state.counters["floating"] = static_cast<double>(detector->CurFloatingDebris().size());
}

/// A breadth-first search over vectors of ints.
void SupportBaseline(benchmark::State& state) {
    std::vector<std::vector<int>> graph;
    for (int id = 0; id < kPieces; ++id) {
        graph.push_back(NeighboursOf(id));
    }
    std::vector<char> destroyed(kPieces, 0);
    for (const int id : DestroyedIds()) {
        destroyed[id] = 1;
    }
    std::vector<char> visited(kPieces);
    std::vector<int> queue;
    std::vector<int> floating;
    // A piece is expanded once at most, so a pass queues up to 100 + 5000 * 6 = 30,100 ids. With
    // room for 35,000 the queue does not reallocate in the timed loop.
    queue.reserve(kPieces * 7);
    floating.reserve(kPieces);
    for (auto _ : state) {
        std::fill(visited.begin(), visited.end(), 0);
        queue.clear();
        for (int id = 0; id < kFloorPieces; ++id) {
            queue.push_back(id);
        }
        for (size_t head = 0; head < queue.size(); ++head) {
            const int id = queue[head];
            // An id may be queued by several neighbours, so repeats are dropped here when they
            // come up.
            if (visited[id]) {
                continue;
            }
            visited[id] = 1;
            // A destroyed piece is marked but not followed, so support does not pass through it.
            if (!destroyed[id]) {
                queue.insert(queue.end(), graph[id].begin(), graph[id].end());
            }
        }
        floating.clear();
        for (int id = 0; id < kPieces; ++id) {
            if (!destroyed[id] && !visited[id]) {
                floating.push_back(id);
            }
        }
        benchmark::DoNotOptimize(floating.data());
    }
}

const bench::Comparison kSupport("world/support", 1.5, SupportOurs, SupportBaseline);

}  // namespace
