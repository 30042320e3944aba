/*
 * Hands the developer tools' types to the engine's type registry, in one function that keeps no
 * state and returns nothing. The types are template arguments, so the set is fixed at compile time
 * and a type joins it by being written into one of the lists. The profiler's types are the
 * exception: a function of their own namespace registers them, called from here between two of the
 * lists.
 */
#include "devtools/RegisterTypes.h"

#include "devtools/debug/DrawRaycastLine.h"
#include "devtools/debug/DrawSceneBloack.h"
#include "devtools/debug/RaycastTest.h"
#include "devtools/debug/ReferScale.h"
#include "devtools/debug/ShowMainCameraDirection.h"
#include "devtools/debug/TestLine.h"
#include "devtools/export/ExportMarkers.h"
#include "devtools/export/Exporter.h"
#include "devtools/export/ExporterNavMeshLayer.h"
#include "devtools/heatmap/HeatmapInGame.h"
#include "devtools/heatmap/HeatmapUI.h"
#include "devtools/heatmap/HeatmapViews.h"
#include "devtools/lod/CaptureData.h"
#include "devtools/lod/LODQuery.h"
#include "devtools/misc/EditorBoard.h"
#include "devtools/misc/FieldAttributes.h"
#include "devtools/misc/IosPostBuild.h"
#include "devtools/misc/PlistFile.h"
#include "devtools/misc/SampleScript.h"
#include "devtools/misc/SendProtoResult.h"
#include "devtools/misc/TestUIList.h"
#include "devtools/overdraw/OverdrawCamera.h"
#include "devtools/overdraw/OverdrawRendererSetup.h"
#include "devtools/overlays/FPSDisplay.h"
#include "devtools/overlays/GM.h"
#include "devtools/overlays/TestDebugger.h"
#include "devtools/overlays/TestFPS.h"
#include "devtools/overlays/TestPing.h"
#include "devtools/overlays/TrellTest.h"
#include "devtools/overlays/cameraTest.h"
#include "devtools/preview/Controller.h"
#include "devtools/preview/PreviewRuntime.h"
#include "devtools/preview/ReloadSystem.h"
#include "devtools/preview/RoleCtrl.h"
#include "devtools/profiler/ProfilerTypes.h"
#include "devtools/remote/RemoteController.h"
#include "devtools/remote/RemoteFileController.h"
#include "devtools/report/OskraReporter.h"
#include "devtools/sdk/MWCacheServer.h"
#include "devtools/sdk/VantorClass.h"
#include "devtools/stats/MWShaderInstructionCount.h"
#include "devtools/stats/TRFPS.h"
#include "devtools/ui/DiffRecord.h"
#include "devtools/ui/LogUIRebuild.h"
#include "engine/object/ClassBuilder.h"

// The qualified name makes this a definition of the function that the header declares; a changed
// signature here fails to compile instead of adding a second function. The body also looks names
// up as code inside brask::devtools does, which matters for the unqualified names below.
void brask::devtools::RegisterTypes() {
    using namespace BraskClient;
    // Unqualified names in these lists resolve through the using directive above or from the
    // enclosing namespaces. A name that existed both in BraskClient and in the global namespace
    // would be ambiguous and stop the build, so such a type needs its namespace written out.
    engine::Register<DiffRecord, LogUIRebuild, RemoteFile::FileRecvInfo, RemoteFile::RemoteFileController,
                     RemoteController, TRFPS, MWShaderInstructionCount, Oskra::Tools::OskraReporter, FPSDisplay,
                     TestFPS, TestPing, GM, GMTest, TrellTest, cameraTest, TestDebugger, MWCacheServer,
                     MWCacheServer::ProjectInfo>();
    engine::Register<Vantor::VantorClass, Vantor::VantorProcessor>();
    // A nested record is an argument of its own beside its owner, as DrawSceneBloack::UIPrefab is
    // here. Naming it needs the owner's full definition, so a forward declaration in place of the
    // header would not do.
    engine::Register<DrawRaycastLine, ReferScale, TestLine, RaycastTest, TestPosSphereCast, ShowMainCameraDirection,
                     ShowRaycastUI, DrawSceneBloack, DrawSceneBloack::UIPrefab>();
    engine::Register<ExportBox, ExportTestPosition, NavWalkSettings, ScanWorldBox, NavmeshToMesh,
                     ExcelToPrefabListTools, LevelExport::Exporter, LevelExport::Exporter::LayerData,
                     LevelExport::NodeData, LevelExport::ExporterNavMeshLayer>();
    engine::Register<MorwenKit::MorwenTools::LODQuery, MorwenKit::MorwenTools::CaptureData,
                     MorwenKit::MorwenTools::CaptureDataWrap, MorwenKit::MorwenTools::CaptureDataHelper>();
    engine::Register<Controller, ControllerData>();
    engine::Register<ReloadData, ReloadSystem, PreviewRuntime, RoleCtrl>();
    engine::Register<MorwenKit::MorwenTools::HeatmapViewModeHelper, MorwenKit::MorwenTools::HeatmapAttribute,
                     MorwenKit::MorwenTools::HeatmapUI, MorwenKit::MorwenTools::HeatmapBase,
                     MorwenKit::MorwenTools::HeatmapNone, MorwenKit::MorwenTools::HeatmapLODColoration,
                     MorwenKit::MorwenTools::HeatmapShaderReplacement, MorwenKit::MorwenTools::HeatmapOverDraw,
                     MorwenKit::MorwenTools::HeatmapMipmaps, MorwenKit::MorwenTools::HeatmapDrawVertex,
                     MorwenKit::MorwenTools::HeatmapContext, MorwenKit::MorwenTools::HeatmapInGame,
                     MorwenKit::MorwenTools::HeatmapManager>();
    engine::Register<Halvar::SRP::OverdrawRendererSetup, Halvar::SRP::OverdrawCamera,
                     Halvar::SRP::OverdrawVisulizeCamera>();
    // The namespace must stay on this call: a bare RegisterTypes would find the function being
    // defined here first, and it would call itself without end.
    MorwenKit::Profiler::RegisterTypes();
    using namespace BraskEngine;
    // The directive for BraskEngine takes effect only from its own line on, so this list can use
    // that namespace's names bare while the lists above cannot. Moving one of its types further up
    // means qualifying it.
    engine::Register<SendProtoResult, SendProtoUpStrokeResult, EditorBoard, IosPostBuild, PlistFile, TestUIList,
                     SampleScript, TestEffect, Texture3DPreviewAttribute, CommentAttribute, DraggablePoint>();
}
