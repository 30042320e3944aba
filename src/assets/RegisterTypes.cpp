/*
 * Registers the asset classes with the engine, along with the value names of the state enums used
 * by the depot and its loaders.
 */
#include "assets/RegisterTypes.h"

#include "assets/AssetNode.h"
#include "assets/AtlasCache.h"
#include "assets/BundleAssetInfo.h"
#include "assets/BundleManifest.h"
#include "assets/NameMap.h"
#include "assets/ResourcesManager.h"
#include "assets/depot/DepotBundle.h"
#include "assets/instances/DestroyCallBack.h"
#include "assets/instances/GameObjectInstanceLoader.h"
#include "assets/instances/LRUGoCache.h"
#include "assets/tasks/AsyncBundleLoader.h"

namespace brask::assets {

void RegisterTypes() {
    using namespace BraskEngine;
    using engine::Register;

    Register<BundleAssetInfo, BundleManifest, NameMap>();
    // `IReferenceObject` and `ReferencedObject` stand ahead of `Atlas`, which derives from them.
    Register<IReferenceObject, ReferencedObject, RefSet, AssetNode>();
    Register<AsyncTask, AsyncLoadSomethingFromBundle, AsyncAssetloader, AsyncSceneLoader, ResourcesManager>();
    Register<Atlas, AtlasCache, GameObjectInstanceLoader, DestroyCallBack, LRUGoCache>();

    // The values are listed by hand, so a new one must be added here as well. `LoadResourceType`
    // is registered in `NameMap::LoadNameInfo::Describe` instead.
    BRASK_ENUM(AssetDepot::State, Uninitialized, Initializing, Initialized);
    BRASK_ENUM(AssetDepot::Bundle::State, Unloaded, Loading, Loaded);
    BRASK_ENUM(AsyncBundleLoader::State, Pending, Loading, Canceled, Done);
    BRASK_ENUM(AsyncLoadSomethingFromBundle::State, Unloaded, Loading, Loaded, Canceled);
}

}  // namespace brask::assets
