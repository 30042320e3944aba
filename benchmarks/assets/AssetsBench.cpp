/*
 * Times two pairs of asset work. The first loads a thousand bundles through ResourcesManager,
 * running frames until the task manager is idle, against reading the same files and unpacking them
 * in a plain loop. The second takes a prefab tree from an LRUGoCache and gives it back, against
 * instantiating and destroying that tree. The sides of a pair share one package, built on first
 * use and kept for the process, so both work on the same content.
 */
#include <algorithm>
#include <random>

#include "assets/instances/LRUGoCache.h"
#include "assets/tasks/AsyncTaskManager.h"
#include "benchmarks/support/Comparison.h"
#include "engine/base/Files.h"
#include "engine/base/Stopwatch.h"
#include "engine/base/WorkerPool.h"
#include "engine/content/BundleFile.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "tests/assets/support/RunningAssets.h"

namespace {

using namespace BraskEngine;
using namespace engine;
using test::PackedPackage;
using test::RunningAssets;

constexpr int kBundles = 1000;
constexpr size_t kBundleBytes = 256 << 10;
constexpr int kTemplateSize = 50;
constexpr int kChildrenEach = 4;
constexpr double kStep = 1.0 / 60;

std::string NameOf(int bundle) {
    return Concat("Blob", bundle);
}

/// Words drawn from a small stock, which compress to about a half.
void AddBlobs(PackedPackage& package) {
    std::mt19937_64 random(1);
    std::vector<uint64_t> stock(512);
    // Passed by reference so that the generator moves on; a copy would leave `random` at its
    // start, and the draws below would repeat the stock's own sequence.
    std::ranges::generate(stock, std::ref(random));
    std::vector<uint64_t> words(kBundleBytes / sizeof(uint64_t));
    for (int bundle = 0; bundle < kBundles; ++bundle) {
        std::ranges::generate(words, [&] { return stock[random() % stock.size()]; });
        package.Add(NameOf(bundle) + ".bytes", {reinterpret_cast<const char*>(words.data()), kBundleBytes});
    }
}

RunningAssets& Blobs() {
    static RunningAssets assets(AddBlobs);
    return assets;
}

// Asks for all the bundles at once, then runs frames until no task is left. The callbacks hold
// `loaded` by reference, so they must have run before the iteration ends.
void LoadThroughFacade(benchmark::State& state) {
    ResourcesManager& manager = Blobs().Manager();
    const RefSetPtr set = RefSet::New();
    double worstFrame = 0;
    for (auto _ : state) {
        int loaded = 0;
        for (int bundle = 0; bundle < kBundles; ++bundle) {
            manager.StartLoadResource(NameOf(bundle), set, [&](const AssetLoaderPtr& loader, const auto&) {
                loaded += loader->Asset() ? 1 : 0;
            });
        }
        while (!AssetDepot::Instance()->GetTaskManager().IsIdle()) {
            // The wait for the workers is outside the stopwatch, so the worst frame holds what
            // RunFrame itself takes.
            WorkerPool::Shared().WaitUntilIdle();
            const Stopwatch frame;
            FrameLoop::RunFrame(kStep);
            worstFrame = std::max(worstFrame, frame.Milliseconds());
        }
        state.PauseTiming();
        if (loaded != kBundles) {
            state.SkipWithError("Not all assets were loaded.");
        }
        // Lets the assets go, untimed, so that the next iteration loads them again instead of
        // finding them.
        set->ReleaseRef();
        ResourcesManager::SetReleaseWaitUnload(true);
        FrameLoop::RunFrame(kStep);
        state.ResumeTiming();
    }
    state.counters["worst_frame_ms"] = worstFrame;
}

void ReadAndDecompress(benchmark::State& state) {
    std::vector<std::string> paths;
    for (int bundle = 0; bundle < kBundles; ++bundle) {
        // Blobs() is called before the static name lookup, so the package exists when the name is
        // asked for.
        PackedPackage& package = Blobs().Package();
        paths.push_back(package.BundleFile(*ResourcesManager::GetAbNameByResourceName(NameOf(bundle))));
    }
    std::vector<std::string> contents;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            contents.push_back(BundleFile(Files::Read(path), path).ReadPayload(0));
        }
        state.PauseTiming();
        contents.clear();
        state.ResumeTiming();
    }
}

const bench::Comparison kLoad("assets/load", 2, LoadThroughFacade, ReadAndDecompress, bench::Clock::Process);

class Part : public Behaviour {
    BRASK_CLASS(Part, Behaviour)

    float m_speed = 1;

protected:
    void Update() override { m_speed += 1; }
};

void Part::Describe(ClassBuilder<Part>& type) {
    type.Field("speed", &Part::m_speed, Saved);
}

/// The object at `index` of a tree in which each has a behaviour.
std::string Subtree(int index) {
    std::string children;
    // Objects are numbered level by level: object 0 has 1 to 4, object 12 has 49 alone as the
    // limit of 50 cuts it short, and those from 13 on are leaves.
    const int first = index * kChildrenEach + 1;
    for (int child = first; child < std::min(first + kChildrenEach, kTemplateSize); ++child) {
        children += (child == first ? "" : ",") + Subtree(child);
    }
    return Concat(R"({"components": {"Part": {}}, "children": [)", children, "]}");
}

Handle<GameObject> Template() {
    // The type has to be known before a prefab that names it is loaded.
    Register<Part>();
    static RunningAssets assets({{"Tree.prefab", Subtree(0)}});
    return assets.Load<GameObject>("Tree");
}

void GetAndRecycle(benchmark::State& state) {
    Template();
    const Handle<Transform> parent = GameObject::Create()->GetTransform();
    const auto cache = std::make_shared<LRUGoCache>("Cache", 1, false, true);
    cache->Preload({"Tree"}, false);
    RunningAssets::Settle();
    Handle<GameObject> tree;
    const LRUGoCache::Callback keep = [&](Handle<GameObject> go) { tree = go; };
    for (auto _ : state) {
        cache->GetGameObject("Tree", keep, parent, false, false);
        // Uses `tree` at once, so the callback must have run before GetGameObject returns; the
        // preloading and settling above prepare for that.
        cache->RecycleGameObject(tree);
        FrameLoop::RunFrame(kStep);
    }
    cache->Destroy();
    // Each run of the benchmark makes its own parent; those of the runs before would still be in the scene.
    DestroyImmediate(parent->GetGameObject());
}

void InstantiateAndDestroy(benchmark::State& state) {
    const Handle<GameObject> original = Template();
    const Handle<Transform> parent = GameObject::Create()->GetTransform();
    for (auto _ : state) {
        DestroyImmediate(Instantiate(original, parent));
        // The reuse side runs a frame per iteration too, so its cost is in both figures.
        FrameLoop::RunFrame(kStep);
    }
    DestroyImmediate(parent->GetGameObject());
}

const bench::Comparison kReuse("assets/reuse", 0.5, GetAndRecycle, InstantiateAndDestroy);

}  // namespace
