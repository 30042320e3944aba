#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "assets/ResourcesManager.h"
#include "tests/assets/support/PackedPackage.h"

namespace test {

/// A running `ResourcesManager` over inline sources (docs/content.md). A resource is named after its file's stem.
///
///     RunningAssets assets({{"UI/Panel.prefab", "{}"}});
///     const auto panel = assets.Load<GameObject>("Panel");
///
/// The scheduler's trace lines are off, and unloaded scenes are reported as the game manager would.
class RunningAssets {
public:
    RunningAssets(std::initializer_list<std::pair<std::string_view, std::string_view>> sources = {});
    /// Lets `addSources` fill the package first.
    explicit RunningAssets(const engine::Action<PackedPackage&>& addSources);

    PackedPackage& Package() { return m_package; }
    BraskEngine::ResourcesManager& Manager() const { return *BraskEngine::ResourcesManager::Instance(); }

    /// Loads asynchronously, and runs frames until the answer has come. Without a set the asset is held for good.
    template <class T = engine::Object>
    static engine::Handle<T> Load(std::string_view name, const BraskEngine::RefSetPtr& refSet = nullptr) {
        return LoadObject(name, refSet).template As<T>();
    }
    /// Runs frames until the scheduler has nothing left to do.
    static void Settle();
    /// Runs frames until so much has passed on the game's clock.
    static void RunFor(double seconds);
    /// Loads the packaged manifest again, to its end.
    void LoadManifest() const;

private:
    static engine::Handle<engine::Object> LoadObject(std::string_view name, const BraskEngine::RefSetPtr& refSet);
    void Start();

    PackedPackage m_package;
    engine::Lifetime m_lifetime;
};

}  // namespace test
