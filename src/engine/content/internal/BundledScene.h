#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/SceneManager.h"

namespace engine {

class AssetLoad;

/// A scene on its way out of a bundle.
class BundledScene final : public PendingScene {
public:
    /// Starts to decode the scene of that name. Null when no open bundle has one.
    static std::unique_ptr<PendingScene> Find(std::string_view name);

    BundledScene(std::string name, std::shared_ptr<AssetLoad> load)
        : m_name(std::move(name)), m_load(std::move(load)) {}

    std::string Name() const override { return m_name; }
    float Advance() override;
    std::vector<Handle<GameObject>> CreateRoots() override;

private:
    std::string m_name;
    std::shared_ptr<AssetLoad> m_load;
};

}  // namespace engine
