#pragma once

#include <string>
#include <string_view>

#include "tools/pack/PackageFiles.h"

namespace brask::pack {

struct PlayerPackageOptions {
    std::string folder;
    /// Which bundles it carries: "all", "minimal", "recorded", or those used in a number of seconds of play.
    std::string firstList = "all";
    /// Holds the usage logs and the list of resources that it must carry.
    std::string usageFolder;
    /// The other bundles come as one zip at the first start, instead of while playing.
    bool needsPackageZip = false;
};

/// Makes the package that players install: a copy that knows the update server's URL and carries the content lists and
/// the first list's bundles. The other bundles go into the update folder.
void MakePlayerPackage(const PackageFiles& package, std::string_view updateFolder, std::string_view url,
                       const PlayerPackageOptions& options);

}  // namespace brask::pack
