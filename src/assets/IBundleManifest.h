#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// Which bundles there are, and what each needs. An unknown bundle needs nothing.
class IBundleManifest {
public:
    using Hash128 = std::array<uint8_t, 16>;

    virtual std::vector<std::string> GetAllAssetBundles() const = 0;
    /// Depth first, each once. Throws when one of them is not listed itself.
    virtual std::vector<std::string> GetAllDependencies(const std::string& assetBundleName) const = 0;
    virtual Hash128 GetAssetBundleHash(const std::string& assetBundleName) const = 0;
    virtual std::vector<std::string> GetDirectDependencies(const std::string& assetBundleName) const = 0;

protected:
    ~IBundleManifest() = default;
};
