/*
 * Makes download while playing known to the engine: it registers three classes and one enum, then
 * fills the function pointers in `AssetHooks`, so that code which knows just those hooks can reach
 * `DWPRuntime` and `DWPEditor`.
 */
#include "update/playing/RegisterPlayingTypes.h"

#include "assets/AssetHooks.h"
#include "engine/object/Enum.h"
#include "update/lists/DWPEditor.h"
#include "update/packages/ResPkgConfig.h"
#include "update/playing/DWPManager.h"
#include "update/playing/DWPRuntime.h"
#include "update/playing/LebianDataManager.h"

using namespace BraskEngine;

namespace brask::update {

void RegisterPlayingTypes() {
    engine::Register<DWPManager, LebianDataManager, ResPkgConfig>();
    // The values are listed by hand, so one that is added to the enum has to be added here too.
    BRASK_ENUM(DWPManager::DownloadState, Downloading, Pause, Done);

    AssetHooks::Downloads::CheckBundleAndDependence = &DWPRuntime::CheckBundleAndDependence;
    AssetHooks::Downloads::RequestDownloadResource = &DWPRuntime::RequestDownloadResource;
    AssetHooks::Downloads::RequestDownloadScene = &DWPRuntime::RequestDownloadScene;
    AssetHooks::Downloads::Update = &DWPRuntime::Update;
    AssetHooks::Downloads::OnQuit = &DWPRuntime::OnQuit;

    AssetHooks::UsageLog::StartAssetUsageLog = &DWPEditor::StartAssetUsageLog;
    AssetHooks::UsageLog::WriteAssetUsageTimeLog = &DWPEditor::WriteAssetUsageTimeLog;
    AssetHooks::UsageLog::WriteAssetNeedDownTimeLog = &DWPEditor::WriteAssetNeedDownTimeLog;
}

}  // namespace brask::update
