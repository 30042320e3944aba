/*
 * Measures the cost of a frame in which a turning camera makes a scene streamer create and drop
 * objects, against the same work done by a plain loop. Both benchmarks share one town, a ring of
 * 20000 spheres with a camera, and each timed pass turns that camera and runs one frame. Ours
 * leaves the work to SceneLoadManager and checks the outcome outside the timing, while Baseline
 * uses a component of its own. The config, the check and the plain loop all take positions from
 * PlaceOf, so a node number means the same place everywhere.
 */
#include <fmt/core.h>

#include <cmath>
#include <string>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/math/Frustum.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "tests/assets/support/RunningAssets.h"
#include "world/streaming/SceneLoadManager.h"

namespace {

using namespace engine;

constexpr int kNodes = 20000;
constexpr float kRing = 30;
/// Each frame the camera turns this far, which takes about 300 spheres into view and as many out of it.
constexpr float kTurnDegrees = 2.7f;
constexpr double kFrame = 1.0 / 60;

// Spreads the nodes evenly over a circle in the XZ plane: node 0 lies at (0, 0, 30), and node
// 5000, a quarter of the way round, at about (30, 0, 0). The cast comes first so that the division
// by kNodes is not an integer one.
Vector3 PlaceOf(int node) {
    const float angle = static_cast<float>(node) * 2 * Mathf::kPi / kNodes;
    return {std::sin(angle) * kRing, 0, std::cos(angle) * kRing};
}

std::string Config() {
    std::string nodes;
    for (int node = 0; node < kNodes; ++node) {
        const Vector3 place = PlaceOf(node);
        // Doubled braces are literal ones to fmt. The radius has to match the 0.5f in Wanted, or
        // the check would count differences that are not misses.
        nodes += fmt::format(R"({}{{"path": "Arts", "name": "Prop", "Center": [{}, 0, {}], "Radius": 0.5,
                                 "trans": [], "lights": []}})",
                             node == 0 ? "" : ",", place.x, place.z);
    }
    return R"({"class": "SceneObject", "AllObjectArray": [)" + nodes + "]}";
}

/// The town and its camera, made once for the process.
struct Town {
    test::RunningAssets assets{[](test::PackedPackage& package) {
        package.Add("Town_conf.asset", Config());
        package.Add("Prop.prefab", "{}");
    }};
    Handle<Camera> camera;

    Town() {
        Screen::SetDisplaySize(64, 64);
        const Handle<GameObject> lens = GameObject::Create("Camera");
        lens->SetTag("MainCamera");
        camera = lens->AddComponent<Camera>();
        // The config names this object as the path of its nodes, and Baseline finds it by the same
        // name to use as parent.
        GameObject::Create("Arts");
    }

    void Turn() {
        // Adds to the present angle, so a benchmark goes on from wherever the one before it left
        // the camera. A full circle takes about 133 turns.
        Transform& transform = *camera->GetTransform();
        transform.SetEulerAngles({0, transform.EulerAngles().y + kTurnDegrees, 0});
    }
};

Town& TheTown() {
    // Never deleted, so the town's destructor does not run among those of other statics at exit.
    static Town* const town = new Town();
    return *town;
}

/// Whether a node's object should exist for the camera: in view, and within the streamer's reach.
bool Wanted(const Frustum& frustum, const Vector3& eye, int node) {
    const Vector3 place = PlaceOf(node);
    // Seen from the centre of the ring each node is 30 away, well below 50.5, so there the frustum
    // alone decides.
    return frustum.IntersectsSphere(place, 0.5f) && Vector3::Distance(eye, place) <= 50.5f;
}

Frustum ViewOf(const Camera& camera) {
    // The world-to-camera matrix applies first, so the planes come out in world space and can be
    // tested against PlaceOf directly.
    return Frustum::FromMatrix(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
}

void Ours(benchmark::State& state) {
    Town& town = TheTown();
    const Handle<SceneLoadManager> streamer = GameObject::Create("Streamer")->AddComponent<SceneLoadManager>();
    // The check below expects an object to be gone one frame after its node leaves the view, which
    // leaves no room for a delay.
    streamer->DESTORY_BUFF_DELAY_TIME = 0;
    FrameLoop::RunFrame(kFrame);
    streamer->LoadSceneConfig("Town");
    town.assets.Settle();
    // Culling reports what a frame drew, so each frame makes and drops what the frame before it saw. Every frame must
    // have done all of that work.
    int missed = 0;
    Frustum seen = ViewOf(*town.camera);
    Vector3 seenFrom = town.camera->GetTransform()->Position();
    for (auto _ : state) {
        town.Turn();
        FrameLoop::RunFrame(kFrame);
        state.PauseTiming();
        for (int node = 0; node < kNodes; ++node) {
            // Counts both kinds of error: a wanted object that is absent, and an unwanted one that
            // is still there.
            missed += Wanted(seen, seenFrom, node) != static_cast<bool>(streamer->InstanceOf(node)) ? 1 : 0;
        }
        // Stored only after the check, so the next pass compares its objects with the view of this
        // frame and not with its own.
        seen = ViewOf(*town.camera);
        seenFrom = town.camera->GetTransform()->Position();
        state.ResumeTiming();
    }
    state.counters["instances"] = streamer->InstanceCount();
    // Divided by the number of passes: 30 misses in 10 passes show as 3.
    state.counters["missed"] = benchmark::Counter(missed, benchmark::Counter::kAvgIterations);
}

/// The same spheres against the same view in a plain loop, and the same objects made and destroyed by hand.
class HandStreamer : public Behaviour {
    BRASK_CLASS(HandStreamer, Behaviour)

public:
    Handle<GameObject> prop;
    Handle<Transform> parent;

protected:
    void Update() override {
        const Camera& camera = *TheTown().camera;
        const Frustum frustum = ViewOf(camera);
        const Vector3 eye = camera.GetTransform()->Position();
        for (int node = 0; node < kNodes; ++node) {
            const bool wanted = Wanted(frustum, eye, node);
            Handle<GameObject>& instance = m_instances[node];
            // Acts only on a change, so a node that stays in view, or out of it, costs no more
            // than its test.
            if (wanted && !instance) {
                instance = Instantiate(prop, parent);
                instance->GetTransform()->SetPosition(PlaceOf(node));
            } else if (!wanted && instance) {
                Destroy(instance);
                // An empty handle marks the node as absent, so it is made again when it comes back
                // into view.
                instance = nullptr;
            }
        }
    }

private:
    // Indexed by node number and sized once, with empty handles.
    std::vector<Handle<GameObject>> m_instances = std::vector<Handle<GameObject>>(kNodes);
};

void HandStreamer::Describe(ClassBuilder<HandStreamer>&) {}

void Baseline(benchmark::State& state) {
    Town& town = TheTown();
    Register<HandStreamer>();
    const Handle<HandStreamer> streamer = GameObject::Create("Hand")->AddComponent<HandStreamer>();
    // Update instantiates the prop, so the component stays off until the template has loaded.
    streamer->SetEnabled(false);
    town.assets.Settle();
    streamer->prop = test::RunningAssets::Load<GameObject>("Prop");
    if (!streamer->prop) {
        state.SkipWithError("The template 'Prop' did not load.");
        return;
    }
    streamer->SetEnabled(true);
    // Still in time after the enabling, as no frame runs before the loop.
    streamer->parent = GameObject::Find("Arts")->GetTransform();
    for (auto _ : state) {
        town.Turn();
        FrameLoop::RunFrame(kFrame);
    }
}

const bench::Comparison kStream("world/stream", 1.5, Ours, Baseline);

}  // namespace
