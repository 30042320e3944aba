/*
 * Carries the game from its first frame to the start of the update. StartUp reads the version, the
 * boot texts and the switches in a fixed order, each step waiting for the one before, and ends by
 * loading the asset manifest. The logo panel comes next: LoadCheckUI loads it, and ShowCheckUI
 * starts the update whether or not the panel could be shown. The video and logo panels share one
 * pattern, in which LoadTemplate fetches a prefab and passes it, together with its reference set,
 * to a handler that must keep or release that set.
 */
#include "assets/AssetBundleFileManager.h"
#include "assets/AssetNode.h"
#include "assets/ResourceTypePriority.h"
#include "assets/ResourcesManager.h"
#include "boot/GameManager.h"
#include "boot/log/ClientLog.h"
#include "boot/log/UniOutLog.h"
#include "boot/startup/FirstRunCleanUp.h"
#include "boot/startup/PackageFile.h"
#include "boot/util/BKUtil.h"
#include "camera/navigation/RNWAPI.h"
#include "core/Define.h"
#include "core/GameState.h"
#include "core/Storage.h"
#include "core/log/WriterLog.h"
#include "core/startup/KVconfig.h"
#include "core/startup/StartUpProcess.h"
#include "engine/base/Files.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/device/Host.h"
#include "engine/scene/Instantiate.h"
#include "platform/Global.h"
#include "platform/NexoraManager.h"
#include "update/UpdateManager.h"
#include "update/files/Md5ABData.h"
#include "update/lists/DWPEditor.h"

using namespace engine;
using namespace BraskEngine;

namespace BraskClient {
namespace {

// 300 << 20 is 314,572,800 bytes. The shift is done in int, which this value still fits.
constexpr int64_t needMemory = 300 << 20;
constexpr int kUpdateCaption = 10016;

void InitRecast() {
    RecastNavWrapper::RNWAPI::CloseErrorLog();
    RecastNavWrapper::RNWAPI::Init();
}

// Needs CurVersionType to be read already. "internal_4" turns the download log on and a type
// starting with "s0" turns it off; a type that matches no prefix leaves the setting alone.
void SetDownloadLogByVersionType() {
    const std::string& type = GameState::CurVersionType;
    if (type.starts_with("internal")) {
        DWPEditor::USE_LOG = true;
    } else if (type.starts_with("s0") || type.starts_with("st") || type.starts_with("sn")) {
        DWPEditor::USE_LOG = false;
    }
}

// Looked up anew on each call and possibly empty, so callers test the result.
Handle<GameObject> PanelParent() {
    return GameObject::Find("BraskManager/UIManager/ViewNode/PnlView");
}

void FillParent(GameObject& panel) {
    Transform& transform = *panel.GetTransform();
    // A panel without a RectTransform has no offsets to clear and only gets its scale and position
    // reset.
    if (RectTransform* rect = transform.As<RectTransform>()) {
        rect->SetOffsets(Vector2::Zero(), Vector2::Zero());
    }
    transform.SetLocalScale(Vector3::One());
    transform.SetLocalPosition(Vector3::Zero());
}

void SetActiveIfAny(Handle<GameObject> object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// Files that could not be deleted come back as a list and are logged one by one; the catch covers
// a failure of the whole operation. Neither stops the start.
void DeleteOldLogs() {
    try {
        for (const auto& [path, reason] : WriterLog::DeleteListedLogs()) {
            Debugger::Log("删除Log文件失败,可能是正在占有..." + path + " info:" + reason);
        }
    } catch (const std::exception& error) {
        Debugger::Log("删除Log文件失败,可能是正在占有..." + WriterLog::LogListPath() + " info:" + error.what());
    }
}

}  // namespace

Routine GameManager::StartUp() {
    InitRecast();
    Debugger::Log("Is64Bit:{0}", ToText(Storage::Is64Bit()));
    Debugger::Log(Concat("GameManager Start:", Time::RealtimeSinceStartup()));
    const Handle<UpdateManager> update = UpdateManager::Instance();
    update->Init();
    ClientLog::Init();
    // The version type must be known before the steps below, which choose the log setting and the
    // first-run handling by it.
    co_await update->GetPackageVer();
    co_await GetPackageVersionType();
    co_await UniOutLog::GetPackageAddVer();

    Debugger::Log("GetPackageVersionType is :" + GameState::CurVersionType);
    Debugger::Log(Concat("LoadBootStringConf Start:", Time::RealtimeSinceStartup()));
    co_await KVconfig::LoadBootStringConf();
    Debugger::Log(Concat("LoadBootStringConf End:", Time::RealtimeSinceStartup()));
    ResourceTypePriority::InitNeverDieConf();
    SetDownloadLogByVersionType();
    try {
        update->CheckFirstEnterGame(true);
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        // Logged here and passed on, which ends the routine: without this check neither the SDK
        // nor the manifest is started.
        throw;
    }
    if (update->IsFirstLoadGame() && update->IsSameVersionType()) {
        co_await Md5ABData::LoadABMd5Conf();
    }

    // Awaited before the first use of the instance below.
    co_await NexoraManager::CheckHasInit();
    NexoraManager::Instance().ADReport("ad_open");
    NexoraManager::Instance().Init();
    // Comes before the manifest, so that the switches are loaded by the time the panels and the
    // update begin.
    co_await GetPackageSDKTest();
    LoadManifest();
}

// Reads the type only once: a value that is already set is kept.
Routine GameManager::GetPackageVersionType() {
    if (!GameState::CurVersionType.empty()) {
        co_return;
    }
    const auto file = PackageFile::Read("VersionType.txt");
    Debugger::Log("GetPackageVersionType infileVer  " + file->Path());
    co_await file;
    if (PackageFile::ComesByRequest()) {
        // The request has no time-out, so it always finishes; one that failed is done too, and its text (none for a
        // missing file) is the version type.
        GameState::CurVersionType = file->ReplyText();
        co_await NextFrame();
        co_return;
    }
    if (!file->Text()) {
        Debugger::LogError("not find file " + file->Path());
    }
    // Without a file, the error above is logged and the default type is used, so start-up still
    // goes on.
    GameState::CurVersionType = file->Text().value_or(DeafaultVersionType);
}

Routine GameManager::GetPackageSDKTest() {
    const auto file = PackageFile::Read("SDKTest.txt", PackageFile::kShortTimeout);
    co_await file;
    // Loaded before the file's answer is applied, because the next line can only turn TestSDK on,
    // never off. A missing file has no text, which is not equal to "1", and so leaves the switch
    // as it was loaded.
    BKUtil::LoadSwitches();
    BKUtil::TestSDK = BKUtil::TestSDK || file->Text() == "1";
}

Routine GameManager::GetPackageYunGame() {
    Debugger::Log("GetPackageYunGame start");
    // Matters only where package files come by request. The answer is then also written out as a
    // file; a missing file or any other text changes nothing.
    if (PackageFile::ComesByRequest()) {
        const auto file = PackageFile::Read("yungame.txt", PackageFile::kShortTimeout);
        co_await file;
        if (file->Text() == "1") {
            BKUtil::IsYunGame = true;
            BKUtil::WriteFile("yungame.txt", "1");
        }
    }
    Debugger::Log("GetPackageYunGame end");
}

void GameManager::LoadManifest() {
    AssetBundleFileManager::FileAddress = Define::DataPath() + "AllResources/";
    AssetBundleFileManager::URLAddress = "file:///" + AssetBundleFileManager::FileAddress;
    Debugger::Log("FileAddress:{0} URLAddress:{1}", AssetBundleFileManager::FileAddress,
                  AssetBundleFileManager::URLAddress);
    StartRoutine(ResourcesManager::Instance()->LoadABMainfest(GetMainfestPath(), "SetLoadCheckUISign"));
}

std::string GameManager::GetMainfestPath() const {
    const std::string packaged = ResourcesManager::PackagedManifestUrl();
    const std::string downloaded = AssetBundleFileManager::FileAddress + AssetDepot::AllResourcesABName;
    Debugger::Log("path 1 " + packaged);
    Debugger::Log("path 2 " + downloaded);
    // A downloaded manifest wins over the packaged one. The file is tested by its plain path but
    // returned as a URL.
    return Files::IsFile(downloaded) ? AssetBundleFileManager::URLAddress + AssetDepot::AllResourcesABName : packaged;
}

// Exactly needMemory is enough. If the device cannot be asked, the answer is true, so a failed
// query does not count as too little memory.
bool GameManager::CheckMemory() const {
    try {
        const auto available = Host::CurrentActivity()->Call<int64_t>("getAvailMemory");
        Debugger::Log(Concat("CheckMemory size:", available));
        return available >= needMemory;
    } catch (const std::exception& error) {
        Debugger::Log(Concat("CheckMemory ", error.what()));
        return true;
    }
}

// Starts a load and returns at once; onLoaded runs later with the asset and the reference set. The
// lambda copies mark, refSet and onLoaded, since the arguments are gone by then. The handler takes
// over the set and has to test the asset before using it.
void GameManager::LoadTemplate(std::string_view name, std::string mark, PanelCallback onLoaded) {
    const RefSetPtr refSet = RefSet::New();
    const auto callback = [=, this](const AssetLoaderPtr& loader, const ResourcesManager::DataArray&) {
        Debugger::Log(Concat(mark, Time::RealtimeSinceStartup()));
        (this->*onLoaded)(loader->AssetAs<GameObject>(), refSet);
    };
    ResourcesManager::Instance()->StartLoadResource(name, refSet, Bind(this, callback));
}

void GameManager::LoadVideoUI() {
    Debugger::Log(Concat("LoadVideoUI Start:", Time::RealtimeSinceStartup()));
    if (!mVideoObj) {
        LoadTemplate("PanelVideo", "LoadVideoUI CallBack:", &GameManager::ShowVideoUI);
    }
}

void GameManager::ShowVideoUI(Panel asset, const RefSetPtr& refSet) {
    const Handle<GameObject> parent = PanelParent();
    Debugger::Log("ShowVideoUI {0} {1} {2}", !asset, !mVideoObj, !parent);
    // mVideoObj is tested again here, because LoadVideoUI can be called twice before the first
    // load ends. The second result then only gives its reference back.
    if (!asset || mVideoObj || !parent) {
        refSet->ReleaseRef();
        return;
    }
    mVideoObj = Instantiate(asset, parent->GetTransform());
    mVideoObj->GetOrAddComponent<AssetNode>()->AddRef(refSet);
    FillParent(*mVideoObj);
    mVideoObj->GetTransform()->SetAsFirstSibling();
    mVideoObj->SetActive(true);
}

void GameManager::LoadCheckUI() {
    Debugger::Log(Concat("LoadCheckUI Start:", Time::RealtimeSinceStartup()));
    // A panel that already exists is just shown again; this path does not start the update a
    // second time.
    if (mCheckObj) {
        ExecuteCheckUI();
        return;
    }
    NexoraManager::Instance().Report(ReportEvent::LoadLogo);
    LoadTemplate("PanelLogo", "LoadCheckUI CallBack:", &GameManager::ShowCheckUI);
}

void GameManager::ShowCheckUI(Panel asset, const RefSetPtr& refSet) {
    if (asset) {
        mCheckObj = Instantiate(asset);
        mCheckObj->GetOrAddComponent<AssetNode>()->AddRef(refSet);
        ExecuteCheckUI();
    } else {
        refSet->ReleaseRef();
    }
    StartUpdateGame();
}

// Expects mCheckObj to be set, which both callers make sure of. When the view node is not in the
// scene, the panel is left as it is.
void GameManager::ExecuteCheckUI() const {
    const Handle<GameObject> parent = PanelParent();
    if (!parent) {
        return;
    }
    mCheckObj->GetTransform()->SetParent(parent->GetTransform(), false);
    FillParent(*mCheckObj);
    mCheckObj->SetActive(true);
    if (const Handle<Transform> logo =
            Global::IsChangeNamePack ? mCheckObj->GetTransform()->Find("LoadBg/Logo") : nullptr) {
        logo->GetGameObject()->SetActive(false);
    }
}

void GameManager::StartUpdateGame() {
    NexoraManager::Instance().Report(ReportEvent::StartUpdateProcess);
    Debugger::Log(Concat("StartUpdateGame Start:", Time::RealtimeSinceStartup()));
    if (Application::Platform() == RuntimePlatform::WindowsPlayer) {
        Debugger::Log("WindowsPlayer RepairGame DestroyLuaScripts");
        // Here the scripts are shut down before the update begins; UseBraskManager builds them
        // anew afterwards.
        DestroyLuaScripts();
    }
    StartUpProcess::Instance().SetCurTextProc(KVconfig::GetStrById(kUpdateCaption));
    StartRoutine(CleanUpAndUpdate());
}

Routine GameManager::CleanUpAndUpdate() {
    const Handle<UpdateManager> update = UpdateManager::Instance();
    if (update->IsFirstLoadGame()) {
        DeleteOldLogs();
        // The update must wait, or what it extracts would be deleted again. A routine of its own, so that a failure of
        // the clean-up is only logged.
        co_await StartRoutine(FirstRunCleanUp::MobileDeleteFile(update->IsSameVersionType()));
    }
    // Raised only after the clean-up has ended, so that user data is not read while files are
    // still being deleted.
    GameState::CanReadUserData = true;
    StartRoutine(update->CheckNewPackage());
}

void GameManager::ShowLogo() const {
    SetActiveIfAny(mLogoObj, true);
}

// Destroys the logo for good: mLogoObj becomes null, and a later ShowLogo does nothing.
void GameManager::HideLogo() {
    Destroy(std::exchange(mLogoObj, nullptr));
}

// Clearing the field makes the next LoadCheckUI load the panel anew.
void GameManager::DeleteCheckUI() {
    Destroy(std::exchange(mCheckObj, nullptr));
}

void GameManager::ShowVideo() const {
    SetActiveIfAny(mVideoObj, true);
}

// Keeps the panel, so ShowVideo can bring it back, unlike DeleteVideoUI. The load image is
// switched off too, and ShowVideo does not switch it on again.
void GameManager::HideVideo() const {
    SetActiveIfAny(mVideoObj, false);
    HideLoadImage();
}

void GameManager::DeleteVideoUI() {
    Destroy(std::exchange(mVideoObj, nullptr));
    HideLoadImage();
}

void GameManager::HideLoadImage() const {
    if (loadImg) {
        loadImg->SetEnabled(false);
    }
}

}  // namespace BraskClient
