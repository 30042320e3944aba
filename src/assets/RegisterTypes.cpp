#include "assets/RegisterTypes.h"

#include "assets/BundleAssetInfo.h"
#include "assets/BundleManifest.h"
#include "assets/NameMap.h"

namespace brask::assets {

void RegisterTypes() {
    engine::Register<BundleAssetInfo, BundleManifest, NameMap>();
}

}  // namespace brask::assets
