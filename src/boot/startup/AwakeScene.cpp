/*
 * Shows the logos, learns the package's version type and asks for the scene "Start". ShowLogos
 * does this as a routine over several frames, while Update watches the clock and loads the scene
 * itself if the routine takes too long. Both end in LoadStartScene, where `m_bAutoTurn` lets only
 * the first of them through. Describe registers the fields and methods, together with the window
 * helpers, under fixed names.
 */
#include "boot/startup/AwakeScene.h"

#include "boot/log/UniOutLog.h"
#include "boot/startup/HostWindow.h"
#include "boot/startup/PackageFile.h"
#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "core/Define.h"
#include "core/GameState.h"
#include "core/startup/GameEvent.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/device/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "platform/Global.h"

using namespace engine;
using namespace BraskClient;

namespace {

constexpr float kFadeSeconds = 1;
constexpr float kHoldSeconds = 1;
constexpr float kLongestWait = 10;

}  // namespace

void AwakeScene::Start() {
    StartRoutine(ShowLogos());
}

void AwakeScene::Update() {
    // Keeps a slow read of the version type from holding up the start. The ten seconds count from
    // the beginning of ShowLogos, but the flag is still false during its first two frames.
    if (m_bAutoTurn && Time::RealtimeSinceStartup() - m_time > kLongestWait) {
        Debugger::Log("----AutoTurn-------", true);
        LoadStartScene();
    }
}

Routine AwakeScene::ShowLogos() {
    Debugger::Log("----AwakeScene Start-------", true);
    m_time = Time::RealtimeSinceStartup();
    FadeLogosIn();
    co_await NextFrame();
    co_await NextFrame();

    CheckShowBottomWord();
    PerfTuner::ScreenMaxWidth = Screen::Width();
    PerfTuner::ScreenMaxHeight = Screen::Height();
    // Arms both ways to the start scene. It has to come before the waits below, since Update does
    // nothing and LoadStartScene loads nothing while the flag is false.
    m_bAutoTurn = true;
    Debugger::Log("----AwakeScene Logo-------");
    // The object outlives the change of scene, so this routine can run to its end even when Update
    // has already asked for "Start".
    DontDestroyOnLoad(GetGameObject());
    Debugger::Log("----GetPackageVersionType-------");
    co_await GetPackageVersionType();
    co_await Seconds(kHoldSeconds);

    if (loading) {
        loading->SetActive(true);
    }
    // Does nothing if Update got there first.
    LoadStartScene();
}

void AwakeScene::FadeLogosIn() {
    // A logo without a canvas group still adds its empty handle, which keeps this list in step
    // with `logos`; the loop below passes over it.
    m_cgs.clear();
    for (const Handle<Transform> logo : logos) {
        m_cgs.push_back(logo->GetComponent<CanvasGroup>());
        logo->GetGameObject()->SetActive(true);
    }
    for (const Handle<CanvasGroup> group : m_cgs) {
        if (group) {
            // Only the target is given here, full opacity after one second; the fade starts from
            // the opacity that the group already has.
            Tweens::Fade(*group, 1, kFadeSeconds);
        }
    }
}

Routine AwakeScene::GetPackageVersionType() {
    const auto file = PackageFile::Read("VersionType.txt", PackageFile::kShortTimeout);
    Debugger::Log("GetPackageVersionType infileVer  " + file->Path());
    // On Android the text arrives by request, so it may be read only after this wait.
    co_await file;
    if (const std::optional<std::string> text = file->Text()) {
        CurVersionType = *text;
    } else {
        // A failed read doesn't stop the start: `CurVersionType` keeps the value it had and is
        // still passed on below.
        Debugger::LogError((PackageFile::ComesByRequest() ? "not find CurVersionType " : "not find file ") +
                           file->Path());
    }
    GameEvent::Instance().SetKey("reserved_29", CurVersionType);
    // FirstRunCleanUp takes the name of the version type's folder from here, so its clean-up for
    // the same version type must run after this.
    GameState::CurVersionType = CurVersionType;
    if (!UniOutLog::IsNeedShowLog(CurVersionType)) {
        CheckDestroyLogNode();
    }
}

void AwakeScene::LoadStartScene() {
    // Tests and clears the flag in one step, so that the scene is loaded once however many callers
    // arrive.
    if (std::exchange(m_bAutoTurn, false)) {
        SceneManager::LoadSceneAsync("Start");
    }
}

void AwakeScene::CheckDestroyLogNode() {
    // A desktop has no on-device log console, whose root would go too.
    if (!UniOutLog::IsNeedShow) {
        Destroy(GameObject::Find("LogNode"));
    }
}

void AwakeScene::CheckShowBottomWord() {
    // The object is looked up only for a renamed package. Otherwise, or when the scene has no such
    // object, the handle is empty and nothing happens.
    if (const Handle<GameObject> bottomWord =
            BraskEngine::Global::IsChangeNamePack ? GameObject::Find("Content_1") : nullptr) {
        bottomWord->SetActive(false);
    }
}

void AwakeScene::Describe(ClassBuilder<AwakeScene>& type) {
    type.Field("logos", &AwakeScene::logos, Saved)
        .Field("loading", &AwakeScene::loading, Saved)
        .Field("LoadingImages", &AwakeScene::LoadingImages, Saved)
        .Method("CheckDestroyLogNode", &AwakeScene::CheckDestroyLogNode, Scripted)
        .Method("CheckShowBottomWord", &AwakeScene::CheckShowBottomWord, Scripted);
    // The window helpers of the PC client, for the scripts to embed, maximise or watch the window.
    using namespace HostWindow;
    // CheckWndExisting is a routine, so its entry is a small function that starts it detached. The
    // "+" turns the lambda into a plain function pointer like the other entries.
    type.Field("myWindowHandle", &myWindowHandle, Scripted)
        .Method("SetWindowTextW", &SetWindowTextW, Scripted)
        .Method("EnumWindows", &EnumWindows, Scripted)
        .Method("EnumWindCallback", &EnumWindCallback, Scripted)
        .Method("GetWindowThreadProcessId", &GetWindowThreadProcessId, Scripted)
        .Method("ShowWindow", &ShowWindow, Scripted)
        .Method("GetForegroundWindow", &GetForegroundWindow, Scripted)
        .Method("GetParent", &GetParent, Scripted)
        .Method("GetWindowLong", &GetWindowLong, Scripted)
        .Method("GetWindowLongPtr", &GetWindowLongPtr, Scripted)
        .Method("IsWindow", &IsWindow, Scripted)
        .Method("IsWindowEmbedded", &IsWindowEmbedded, Scripted)
        .Method(
            "CheckWndExisting", +[](WindowHandle window) { return StartDetachedRoutine(CheckWndExisting(window)); },
            Scripted);
}
