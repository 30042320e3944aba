/*
 * Lets tests look up the state of a resource's bundle by the resource's name, which must be known
 * to the depot, since the lookup's result is dereferenced unchecked.
 */
#pragma once

#include <string_view>

#include "assets/depot/DepotBundle.h"

namespace test {

inline BraskEngine::AssetDepot::Bundle& BundleOf(std::string_view resource) {
    return *BraskEngine::AssetDepot::GetBundleByResName(resource);
}

inline bool IsInMemory(std::string_view resource) {
    return BundleOf(resource).IsLoaded();
}

inline int HoldersOf(std::string_view resource) {
    return BundleOf(resource).ReferenceCount();
}

}  // namespace test
