/*
 * Indexes the saved bundle records by name once they are loaded; the list of bundle names is read
 * from that index.
 */
#include "assets/BundleAssetInfo.h"

using namespace engine;

void BundleAssetInfo::OnLoaded() {
    m_allBundlesDict.clear();
    for (size_t index = 0; index < AllBunldes.size(); ++index) {
        // `emplace` leaves an existing entry alone, so a repeated name keeps its first position.
        m_allBundlesDict.emplace(AllBunldes[index].BundleName, index);
    }
}

void BundleAssetInfo::ABAssetInfo::Describe(ClassBuilder<ABAssetInfo>& type) {
    type.Field("BundleName", &ABAssetInfo::BundleName, Saved)
        .Field("ExplicitPathList", &ABAssetInfo::ExplicitPathList, Saved)
        .Field("GUIDList", &ABAssetInfo::GUIDList, Saved);
}

void BundleAssetInfo::Describe(ClassBuilder<BundleAssetInfo>& type) {
    type.Field("AllBunldes", &BundleAssetInfo::AllBunldes, Saved);
}
