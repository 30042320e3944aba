#pragma once

#include <string>
#include <vector>

#include "assets/packaging/PackageDescription.h"
#include "engine/content/Packer.h"

namespace BraskEngine {

/// Gives each resource its bundle and its name, and writes the sources of the data assets that tell the client so.
class ResourceCatalogue {
public:
    ResourceCatalogue(const PackageDescription& description, const std::vector<std::string>& sources);

    const std::vector<engine::BundlePlan>& Plans() const { return m_plans; }

    /// These take the bundles that were packed from the plans.
    engine::Json NameMapSource(const std::vector<engine::PackedBundle>& bundles) const;
    /// Throws when bundles need each other, since the client could then unload neither.
    static engine::Json ManifestSource(const std::vector<engine::PackedBundle>& bundles);
    engine::Json AssetInfoSource() const;

private:
    struct Resource {
        std::string source;
        std::string bundle;
        ResourceRule rule;
    };

    std::vector<Resource> m_resources;  ///< In the order in which they choose their names.
    std::vector<engine::BundlePlan> m_plans;
};

}  // namespace BraskEngine
