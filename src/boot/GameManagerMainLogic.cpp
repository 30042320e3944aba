/*
 * Takes the game from a finished update to running scripts. UpdateFinish loads the script prefab,
 * ShowScriptObject puts it in the scene, and LoadScriptPrefabCallBack then sets up quality, the
 * log mode and audio and raises m_bRunMainLogic. RunMainLuaLogic is the second half: it builds a
 * fresh script state through UseBraskManager and calls the scripts' start function. Both halves
 * push their share of one progress figure, from 0.1 and 0.2 in the first to 0.4, 0.5 and 1 in the
 * second, so a new step needs a value between its neighbours.
 */
#include "assets/AssetBundleFileManager.h"
#include "assets/AssetDepot.h"
#include "assets/AssetNode.h"
#include "audio/AudioInitSettings.h"
#include "boot/GameManager.h"
#include "boot/log/UniOutLog.h"
#include "boot/startup/AwakeScene.h"
#include "boot/startup/PackageFile.h"
#include "boot/util/BKUtil.h"
#include "character/animator/AnimatorHash.h"
#include "core/Define.h"
#include "core/startup/GameEvent.h"
#include "core/startup/KVconfig.h"
#include "core/startup/StartUpProcess.h"
#include "devtools/remote/RemoteFileController.h"
#include "engine/base/Stopwatch.h"
#include "engine/base/Text.h"
#include "engine/scene/Instantiate.h"
#include "engine/script/LuaLooper.h"
#include "lua/LuaBehaviour.h"
#include "lua/LuaBehaviourCreator.h"
#include "lua/LuaLoader.h"
#include "lua/LuaScriptMgr.h"
#include "platform/NexoraManager.h"
#include "platform/media/ScreenShot.h"
#include "quality/Grade.h"
#include "ui/widgets/MatchRecord.h"
#include "update/UpdateManager.h"
#include "update/files/Md5Check.h"
#include "update/files/RequestState.h"
#include "update/lists/DWPEditor.h"
#include "update/playing/DWPRuntime.h"
#include "update/screens/UpdateDialogs.h"

using namespace engine;
using namespace BraskEngine;

namespace BraskClient {
namespace {

constexpr std::string_view kProfilerModeFile = "ProfilerMode.txt";
constexpr int kScriptObjectCaption = 10031;
constexpr int kMainLogicCaption = 10010;

void SetLuaProgress(float fraction) {
    StartUpProcess::Instance().PushProcess(StartUpProcess::FUNC_PROC_ID::StartUpLua, fraction);
}

void SetCaption(int id) {
    StartUpProcess::Instance().SetCurTextProc(KVconfig::GetStrById(id));
}

}  // namespace

void GameManager::UpdateFinish() {
    // Runs as a routine of its own, so the steps below do not wait for the background download.
    StartRoutine(DWPRuntime::InitBackDownload());
    LoadMouthConfig();
    NexoraManager::Instance().Report(ReportEvent::UpdateSuccess);
    // No hot-fix patch is loaded: this platform has no patch loader for the code module, so there is none to apply.
    DestroyImmediate(std::exchange(mScripObj, nullptr));
    // The result comes back through ShowScriptObject. mScripObj is already null by then, whether
    // or not the load succeeds.
    LoadTemplate("StartScriptPrefab", "StartScriptPrefab CallBack:", &GameManager::ShowScriptObject);
}

// Owns the reference in refSet from here on. It is either released at once, when there is no
// asset, or handed to the AssetNode of the new object, so that the asset stays referenced along
// with the instance.
void GameManager::ShowScriptObject(Panel asset, const RefSetPtr& refSet) {
    if (!asset) {
        refSet->ReleaseRef();
        Debugger::LogError("StartScriptPrefab mScripObj is null");
        return;
    }
    mScripObj = Instantiate(asset, GetTransform());
    mScripObj->GetOrAddComponent<AssetNode>()->AddRef(refSet);
    m_screenShot = mScripObj->GetComponent<ScreenShot>();
    matchRecord = mScripObj->GetComponent<MatchRecord>();
    LoadScriptPrefabCallBack();
}

void GameManager::LoadScriptPrefabCallBack() {
    AnimatorHash::Init();
    SetLuaProgress(0.1f);
    // The quality grade is optional here: without an instance, start-up simply goes on.
    if (Grade::instance) {
        Grade::instance->Init();
    }
    ReadProfilerMode();
    if (IsAudioInit) {
        // Set before Initialize, so that the folder of downloaded banks is already known when
        // audio starts.
        GameAudio::OrvanePathSettings::UPDATE_BANK_SUB_FOLDER = Define::DownLoadAudioPath();
        GameAudio::AudioInitSettings::Instance()->Initialize(true);
    }
    SetLuaProgress(0.2f);
    SetCaption(kScriptObjectCaption);
    // Only a flag is raised: the scripts are not started from this call, and the clean-up below
    // still runs first.
    m_bRunMainLogic = true;
    UpdateManager::Instance()->ClearData(false);
    AssetBundleFileManager::InitAbHashSet();
}

// Prefers the copy that SaveDebugInfo wrote on an earlier start. A missing copy and an empty one
// both read as empty text, and both lead to the packaged file; only the log line tells them apart.
void GameManager::ReadProfilerMode() {
    if (const std::string text = BKUtil::ReadFile(kProfilerModeFile); !text.empty()) {
        SaveDebugInfo(text, true);
        return;
    }
    Debugger::Log(BKUtil::FileExists(kProfilerModeFile) ? "-------GetProfilerMode2------"
                                                        : "-------GetProfilerMode------");
    StartRoutine(GetProfilerMode());
}

Routine GameManager::GetProfilerMode() {
    const auto file = PackageFile::Read(kProfilerModeFile);
    co_await file;
    if (PackageFile::ComesByRequest()) {
        // The request has no time-out, so it always finishes; one that failed is done too, and its text (none for a
        // missing file) is what the persistent copy gets, which the next start takes for no copy.
        SaveDebugInfo(file->ReplyText(), false);
        co_await NextFrame();
    } else if (const std::optional<std::string> text = file->Text()) {
        SaveDebugInfo(*text, false);
    } else {
        Debugger::LogError("not find ProfilerMode " + file->Path());
    }
}

void GameManager::SaveDebugInfo(const std::string& text, bool usePath) {
    RemoteFile::RemoteFileController::CanInit = true;
    const std::vector<std::string> fields = Text::Split(text, '|');
    // The second field decides. "0|1" splits into "0" and "1", and 1 > 0 turns logging off; "0|0",
    // "0|abc" and a lone "1" without a separator leave the log settings as they are.
    if (fields.size() >= 2 && Text::TryParse<int>(Text::Trim(fields[1])).value_or(0) > 0) {
        DisableLog();
    }
    // With usePath set, the text has just been read from this very file, so writing it back would
    // be pointless.
    if (!usePath) {
        BKUtil::WriteFile(kProfilerModeFile, text);
    }
}

void GameManager::DisableLog() {
    DWPEditor::USE_LOG = false;
    UpdateManager::Instance()->NeedDebug = false;
    RequestState::Debug = false;
    UniOutLog::IsNeedShow = false;
    AwakeScene::CheckDestroyLogNode();
    AssetDepot::Instance()->CloseDebug();
}

// Everything up to the scripts' start function is inside the try block. If any of it throws a
// standard exception, the player is offered a repair, and event 140, full progress and CallLuaInit
// are all left out.
void GameManager::RunMainLuaLogic() {
    SetLuaProgress(0.4f);
    Debugger::Log(Concat("RunMainLuaLogic:", Time::RealtimeSinceStartup()));
    try {
        UseBraskManager();
        GameEvent::Instance().SendGameEvent("130");

        Debugger::Log(Concat("Start PreLoadLuaFile:", Time::RealtimeSinceStartup()));
        SetCaption(kMainLogicCaption);
        NexoraManager::Instance().Report(ReportEvent::LoadLua);
        LuaScriptMgr::FindFunction("BraskManager", "start").Call();
    } catch (const std::exception& error) {
        // A script emptied or cut short may well compile, so all downloaded scripts are checked now, once.
        Debugger::LogError(Concat("The game's scripts did not start: ", error.what()));
        Md5Check::CheckDownloadedScripts();
        UpdateDialogs::OfferRepairOfDamage();
        return;
    }
    GameEvent::Instance().SendGameEvent("140");
    SetLuaProgress(1);
    NexoraManager::Instance().CallLuaInit();
}

void GameManager::UseBraskManager() {
    const Stopwatch watch;
    NexoraManager::Instance().Report(ReportEvent::InitLua);
    // The old state goes first, so that two script states and two loopers never exist side by side
    // on this object.
    DestroyLuaScripts();

    m_ScriptMgr = std::make_shared<LuaScriptMgr>();
    m_luaUpdatedList.clear();
    m_ScriptMgr->Loader().GetLuasFile();
    m_ScriptMgr->Start();
    // Taken after Start, then shared by the looper and the behaviour creator below.
    const std::shared_ptr<LuaState> state = m_ScriptMgr->lua();
    GetGameObject()->AddComponent<LuaLooper>()->SetState(state);
    m_ScriptMgr->EnableGCLog(m_isEnableGCLog);
    SetLuaProgress(0.5f);

    state->DoFile("Logic/BraskManager");
    // The static member and this object's field share one creator, which is made only after the
    // script file has run without throwing.
    LuaBehaviour::LuaBehaviourCreator = m_luaBehaviourCreator = std::make_shared<LuaBehaviourCreator>(state);
    Debugger::Log(Concat("UseBraskManager use Time = ", static_cast<float>(watch.Seconds())));
}

// Can be called at any time, because without a manager it does nothing. The manager is shut down
// while the looper still exists, and the looper is removed immediately, since UseBraskManager adds
// a new one in the same call.
void GameManager::DestroyLuaScripts() {
    if (m_ScriptMgr) {
        m_ScriptMgr->Destroy();
        DestroyImmediate(GetComponent<LuaLooper>());
        m_ScriptMgr.reset();
    }
}

}  // namespace BraskClient
