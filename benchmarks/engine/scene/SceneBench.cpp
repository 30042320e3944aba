/*
 * Times three kinds of scene work, each against a plain C++ counterpart: updating behaviours,
 * instantiating a template and resuming coroutines. The engine sides of the first and the third
 * fill the scene and then hand over to RunFrames, which steps the frame loop and shuts it down at
 * the end. The counterparts do the same counting or copying on bare objects, with the same counts
 * and the same tree shape.
 */
#include <coroutine>
#include <memory>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"

namespace {

using namespace engine;

constexpr int kBusy = 10'000;
constexpr int kIdlePerBusy = 9;
constexpr int kTemplateSize = 50;
constexpr int kChildrenEach = 4;
constexpr double kStep = 0.001;

// Has no Update of its own, so next to a Ticker it is a component without update work. Its fields
// give Instantiate something to copy, among them a handle to another node of the tree.
class Idler : public Behaviour {
    BRASK_CLASS(Idler, Behaviour)

public:
    // Never finishes: each resume adds one tick and then waits for the next frame.
    Routine Count() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }

    int ticks = 0;
    float speed = 1;
    Handle<Transform> target;
};

class Ticker : public Idler {
    BRASK_CLASS(Ticker, Idler)

protected:
    void Update() override { ++ticks; }
};

void Idler::Describe(ClassBuilder<Idler>& type) {
    type.Field("ticks", &Idler::ticks, Saved)
        .Field("speed", &Idler::speed, Saved)
        .Field("target", &Idler::target, Saved);
}

void Ticker::Describe(ClassBuilder<Ticker>&) {}

void RunFrames(benchmark::State& state) {
    // One frame goes untimed, so that what only the first frame after the setup has to do stays
    // out of the measurement.
    FrameLoop::RunFrame(kStep);
    for (auto _ : state) {
        FrameLoop::RunFrame(kStep);
    }
    FrameLoop::Shutdown();
}

void UpdateBehaviours(benchmark::State& state) {
    // Makes 10,000 objects with one Ticker and nine Idlers each: 100,000 components, of which
    // 10,000 override Update.
    for (int busy = 0; busy < kBusy; ++busy) {
        const Handle<GameObject> object = GameObject::Create();
        object->AddComponent<Ticker>();
        for (int idle = 0; idle < kIdlePerBusy; ++idle) {
            object->AddComponent<Idler>();
        }
    }
    RunFrames(state);
}

// The tickers are called through this base, so the baseline makes a virtual call for each update
// too.
struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};

struct PlainTicker : PlainBase {
    void Update() override { ++ticks; }
    int ticks = 0;
};

void UpdatePlain(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> tickers;
    for (int busy = 0; busy < kBusy; ++busy) {
        tickers.push_back(std::make_unique<PlainTicker>());
    }
    // Lets the pointer escape, so that the compiler can't reason the updates away.
    benchmark::DoNotOptimize(tickers.data());
    for (auto _ : state) {
        for (const auto& ticker : tickers) {
            ticker->Update();
        }
    }
}

void InstantiateTemplate(benchmark::State& state) {
    std::vector<Handle<Transform>> nodes;
    for (int index = 0; index < kTemplateSize; ++index) {
        const Handle<GameObject> object = GameObject::CreateDetached("node");
        nodes.emplace_back(object->GetTransform());
        // On the first pass front() is the node just added, so the root refers to itself and the
        // others refer to the root.
        object->AddComponent<Idler>()->target = nodes.front();
        if (index > 0) {
            // The parent of node i is (i - 1) / 4: nodes 1 to 4 hang under 0, 5 to 8 under 1, and
            // the last, 49, under 12.
            nodes.back()->SetParent(nodes[(index - 1) / kChildrenEach]);
        }
    }
    for (auto _ : state) {
        DestroyImmediate(Instantiate(nodes.front()->GetGameObject()));
        // Timed along with the copying, as the baseline also frees its copy within each pass.
        FreeDestroyedObjects();
    }
    DestroyImmediate(nodes.front()->GetGameObject());
}

struct PlainNode {
    struct Payload {
        int ticks = 0;
        float speed = 1;
        PlainNode* target = nullptr;
    };

    // Copies depth first. The caller passes null for the top node, whose copy then becomes the
    // root that goes down the recursion. Each target is set to that new root whatever the original
    // held, so this fits only trees in which all nodes refer to their root.
    std::unique_ptr<PlainNode> Copy(PlainNode* root) const {
        auto copy = std::make_unique<PlainNode>(name, position, rotation, scale, std::make_unique<Payload>(*payload));
        copy->payload->target = root = root ? root : copy.get();
        for (const auto& child : children) {
            copy->children.push_back(child->Copy(root));
        }
        return copy;
    }

    std::string name = "node";
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    std::unique_ptr<Payload> payload = std::make_unique<Payload>();
    std::vector<std::unique_ptr<PlainNode>> children;
};

void CopyPlainTree(benchmark::State& state) {
    PlainNode root;
    // These pointers only borrow. When a vector of children grows, it moves the unique_ptrs and
    // not the nodes, so the pointers stay valid.
    std::vector<PlainNode*> nodes = {&root};
    for (int index = 1; index < kTemplateSize; ++index) {
        nodes.push_back(nodes[(index - 1) / kChildrenEach]->children.emplace_back(std::make_unique<PlainNode>()).get());
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(root.Copy(nullptr));
    }
}

void ResumeRoutines(benchmark::State& state) {
    const Handle<Idler> host = GameObject::Create()->AddComponent<Idler>();
    // All the routines run on one host and so add to the same ticks, as the plain ones share one
    // int.
    for (int index = 0; index < kBusy; ++index) {
        host->StartRoutine(host->Count());
    }
    RunFrames(state);
}

struct PlainRoutine {
    struct promise_type {
        PlainRoutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        // The body runs inside the call up to its first co_await, so the handles that ResumePlain
        // collects are already suspended there and can be resumed.
        std::suspend_never initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };

    // Not owning: there is no destructor, so whoever takes the handle has to destroy it.
    std::coroutine_handle<> handle;
};

PlainRoutine CountPlain(int* ticks) {
    while (true) {
        ++*ticks;
        co_await std::suspend_always();
    }
}

void ResumePlain(benchmark::State& state) {
    int ticks = 0;
    std::vector<std::coroutine_handle<>> handles;
    for (int index = 0; index < kBusy; ++index) {
        handles.push_back(CountPlain(&ticks).handle);
    }
    for (auto _ : state) {
        for (const auto handle : handles) {
            handle.resume();
        }
    }
    // CountPlain loops forever, so its frames are freed only by destroying them here.
    for (const auto handle : handles) {
        handle.destroy();
    }
}

const bench::Comparison kUpdate("scene/update", 2, UpdateBehaviours, UpdatePlain);
const bench::Comparison kInstantiate("scene/instantiate", 5, InstantiateTemplate, CopyPlainTree);
const bench::Comparison kRoutines("scene/routines", 3, ResumeRoutines, ResumePlain);

}  // namespace
