#include "engine/content/Resources.h"

#include <utility>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/MainThread.h"
#include "engine/content/Package.h"
#include "engine/content/internal/AssetLoad.h"
#include "engine/content/internal/UnusedAssets.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

std::shared_ptr<BundleContents> BuiltIn() {
    return BundleContents::Named(Package::kBuiltInBundle);
}

std::string PathOf(std::string_view name) {
    return fmt::format("{}{}", Resources::kFolder, name);
}

std::vector<size_t> FindOne(std::string_view name, const Class* type) {
    const std::shared_ptr<BundleContents> bundle = BuiltIn();
    return bundle ? bundle->FindAsset(PathOf(name), type) : std::vector<size_t>();
}

std::vector<size_t> FindAll(std::string_view name, const Class* type) {
    const std::shared_ptr<BundleContents> bundle = BuiltIn();
    if (!bundle) {
        return {};
    }
    if (name.empty() || name.ends_with('/')) {
        return bundle->FindAssets(PathOf(name), type);
    }
    const std::vector<size_t> inFolder = bundle->FindAssets(PathOf(name) + "/", type);
    return inFolder.empty() ? bundle->FindAssets(PathOf(name) + ".", type) : inFolder;
}

class UnusedAssetSweep : public AsyncOperation {
public:
    void Finish() { Complete(); }
};

/// The requests whose sweep has not begun yet, and how many of their posted jobs are still to come.
std::vector<std::shared_ptr<UnusedAssetSweep>> s_waitingSweeps;
size_t s_sweepsToCome = 0;
/// The requests that the sweep under way is for. It goes on a share a frame, so that no frame reads every object.
std::vector<std::shared_ptr<UnusedAssetSweep>> s_sweepsUnderWay;
bool s_isSweeping = false;

void BeginSweep();

void EndSweep() {
    s_isSweeping = false;
    for (const std::shared_ptr<UnusedAssetSweep>& sweep : std::exchange(s_sweepsUnderWay, {})) {
        sweep->Finish();
    }
    // Those that came while it went on need a sweep that begins after them; a job still to come begins it.
    if (!s_waitingSweeps.empty() && s_sweepsToCome == 0) {
        MainThread::Post([] { BeginSweep(); });
    }
}

void ContinueSweep() {
    bool isOver = true;
    try {
        isOver = UnusedAssets::SweepStep();
    } catch (...) {
        // A getter that the sweep read has thrown: the sweep is over, and the error is logged where the job runs.
        EndSweep();
        throw;
    }
    if (isOver) {
        EndSweep();
    } else {
        MainThread::Post([] { ContinueSweep(); });
    }
}

void BeginSweep() {
    if (s_isSweeping || s_waitingSweeps.empty()) {
        return;
    }
    s_isSweeping = true;
    s_sweepsUnderWay = std::exchange(s_waitingSweeps, {});
    ContinueSweep();
}

/// Only the last of the requests that wait begins a sweep: it begins after all of them, and so does what each would
/// have done, while a sweep visits every object there is. Several chunks that go in one frame ask for one each.
void SweepOnceForAll() {
    if (--s_sweepsToCome > 0) {
        return;
    }
    BeginSweep();
}

}  // namespace

Handle<Object> Resources::Load(std::string_view name, const Class* type) {
    const std::vector<Handle<Object>> assets = AssetLoad::Now(BuiltIn(), FindOne(name, type), type);
    return assets.empty() ? nullptr : assets.front();
}

std::shared_ptr<AssetRequest> Resources::LoadAsync(std::string_view name, const Class* type) {
    return AssetLoad::Later(BuiltIn(), FindOne(name, type), type);
}

std::vector<Handle<Object>> Resources::LoadAll(std::string_view name, const Class* type) {
    return AssetLoad::Now(BuiltIn(), FindAll(name, type), type);
}

void Resources::UnloadAsset(Handle<Object> asset) {
    if (asset && (asset->Is<GameObject>() || asset->Is<Component>())) {
        throw Error("'{}' is a scene object or a component, which only its bundle can unload.", asset->Name());
    }
    DestroyImmediate(asset);
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    const auto sweep = std::make_shared<UnusedAssetSweep>();
    s_waitingSweeps.push_back(sweep);
    ++s_sweepsToCome;
    MainThread::Post([] { SweepOnceForAll(); });
    return sweep;
}

void Resources::UnloadWhenUnused(Handle<Object> object) {
    if (object) {
        UnusedAssets::Track(object, {});
    }
}

void Resources::Describe(ClassBuilder<Resources>& type) {
    Handle<Object> (*load)(std::string_view, const Class*) = &Resources::Load;
    type.Method("Load", load, Scripted)
        .Defaults({nullptr})
        .Method("LoadAsync", &Resources::LoadAsync, Scripted)
        .Defaults({nullptr})
        .Method("LoadAll", &Resources::LoadAll, Scripted)
        .Defaults({nullptr})
        .Method("UnloadAsset", &Resources::UnloadAsset, Scripted)
        .Method("UnloadUnusedAssets", &Resources::UnloadUnusedAssets, Scripted);
}

}  // namespace engine
