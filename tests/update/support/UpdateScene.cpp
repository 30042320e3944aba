/*
 * Builds an installed game in the test's own folders, with a local update server and a recorder
 * for the messages that the update manager sends. The constructor sets up the scene, the server
 * list and the records in that order, since the later steps read what the earlier ones wrote.
 * Tests then change what the server offers, start a flow and run real frames until it reports its
 * end or a dialog appears. The destructor lets background work end before the records are written
 * out.
 */
#include "tests/update/support/UpdateScene.h"

#include "core/GameState.h"
#include "core/startup/KVconfig.h"
#include "engine/base/Files.h"
#include "engine/base/Md5.h"
#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "engine/base/WorkerPool.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/events/GraphicRaycaster.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/device/Screen.h"
#include "host/Install.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/web/support/RealTime.h"
#include "update/files/AutoSaveDict.h"
#include "update/screens/DlgTipsBoot.h"

using namespace BraskClient;
using namespace engine;

namespace test {
namespace {

// The caption is a text on a child, so AwaitDialog finds it among the dialog's labels.
constexpr std::string_view kButton = R"({
    "components": {"RectTransform": {"sizeDelta": [100, 36]}, "Image": {"color": "#3070c0"}, "Button": {}},
    "children": [{"name": "Label", "components": {"RectTransform": {"sizeDelta": [100, 36]},
                                                  "Text": {"fontSize": 18, "alignment": "MiddleCenter"}}}]})";

// The order of the children is the order in which AwaitDialog joins their texts: title, message,
// more, then the buttons. Inactive children are left out, so a dialog with two buttons reads
// "First two\nlines Retry Quit".
constexpr std::string_view kDialog = R"({
    "components": {
        "RectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "Image": {"color": "#202830"},
        "DlgTips": {"m_Title": "@Title", "mDesc": "@Message", "m_Desc_Content2": "@More",
                    "mOK": "@OK", "mCancel": "@Cancel", "mOK_Single": "@Single"}},
    "children": [
        {"name": "Title", "components": {"RectTransform": {"anchoredPosition": [0, 90], "sizeDelta": [280, 36]},
                                         "Text": {"fontSize": 22, "alignment": "MiddleCenter"}}},
        {"name": "Message", "components": {"RectTransform": {"anchoredPosition": [0, 30], "sizeDelta": [280, 70]},
                                           "Text": {"fontSize": 16}}},
        {"name": "More", "active": false, "components": {"RectTransform": {"sizeDelta": [280, 30]}, "Text": {}}},
        {"template": "UI/Button.prefab", "name": "OK", "components": {"RectTransform": {"anchoredPosition": [70, -80]}}},
        {"template": "UI/Button.prefab", "name": "Cancel", "components": {"RectTransform": {"anchoredPosition": [-70, -80]}}},
        {"template": "UI/Button.prefab", "name": "Single", "components": {"RectTransform": {"anchoredPosition": [0, -80]}}}]})";

/// Stands in for the game manager.
class Inbox : public Behaviour {
    BRASK_CLASS(Inbox, Behaviour)

public:
    std::vector<std::string> messages;
};

// A message is recorded only if it has a handler here; the handler's name is what the manager
// sends.
void Inbox::Describe(ClassBuilder<Inbox>& type) {
    type.Extension("UpdateFinish", +[](Inbox& inbox) { inbox.messages.emplace_back("UpdateFinish"); }, Scripted);
    type.Extension("HideLogo", +[](Inbox& inbox) { inbox.messages.emplace_back("HideLogo"); }, Scripted);
    type.Extension("DeleteCheckUI", +[](Inbox& inbox) { inbox.messages.emplace_back("DeleteCheckUI"); }, Scripted);
}

// Gives lines such as "10037=10037" and "10038=10038:{0}". A shown "10038:50" thus proves both
// which text was chosen and that its value was filled in.
std::string StringTable() {
    std::string table;
    for (int id = 10000; id <= 10060; ++id) {
        const bool takesValue = id == 10038 || id == 10051 || id == 10052;
        table += Concat(id, "=", id, takesValue ? ":{0}\n" : "\n");
    }
    return table;
}

// Handed to the constructor of the assets, which comes before the body of the scene's constructor.
// The type "st" is also the one that ListServers writes.
void AddSources(PackedPackage& package) {
    GameState::CurVersionType = "st";
    GameState::GetCurResVersionType = [] { return GameState::CurVersionType; };
    package.Add("UI/Button.prefab", kButton)
        .Add("UI/DlgTips.prefab", kDialog)
        .Add("Notes.txt", "packaged")
        .Add("Luas/Main.lua", "return 1")
        .Add("StreamingAssets/local.conf", StringTable());
}

void AddScreenLockLayer(GameObject& root) {
    // Each new node becomes the parent of the next, which gives UIManager/ViewNode/ScreenLockView
    // below the root. The canvas and the raycaster go on the innermost one, where taps have to
    // find the buttons.
    Handle<GameObject> node = &root;
    for (const char* name : {"UIManager", "ViewNode", "ScreenLockView"}) {
        const auto child = GameObject::Create(name);
        child->GetTransform()->SetParent(node->GetTransform());
        node = child;
    }
    node->AddComponent<Canvas>();
    node->AddComponent<GraphicRaycaster>();
    AddEventSystem();
}

// A missing file and an empty one stay distinct: "(none)" against "".
std::string TextOf(const std::string& path) {
    return Files::TryRead(path).value_or("(none)");
}

}  // namespace

UpdateScene::UpdateScene() : assets(AddSources) {
    brask::host::Install();
    Screen::SetDisplaySize(320, 240);
    Settings::Set("device.reachability", "local");

    GameObject& root = *assets.Manager().GetGameObject();
    root.SetName("BraskManager");
    // The type has to be registered before it can be added. The inbox sits on the manager's own
    // object because Messages looks for it there.
    Register<Inbox>();
    root.AddComponent<Inbox>();
    root.AddComponent<UpdateManager>();
    AddScreenLockLayer(root);

    // The address list and the version file must be in place before a routine asks for them.
    ListServers(UpdateConfig::ServerUpdateURLConf, server.Url());
    server.Serve("/android/ServerUpdate.txt", {R"({"CurVersion":"1.0.0.0"})"});
    Run(KVconfig::LoadBootStringConf());
    Run(Manager().GetPackageVer());
    // The game counts as started before and its patch as done, so a test that wants either stage
    // must undo this first.
    Manager().Records().SetFirstLoadGame();
    Manager().SetPatchUpdateFinish();
    for (const std::string_view name : {"AllResources.ab", "namemap.ab"}) {
        WriteDownloadedFile(name, Files::Read(assets.Package().BundleFile(name)));
    }
}

// The members are destroyed after this body, so the server and the package are still there while
// requests are dropped and workers finish. The flush comes last, to include what those workers
// recorded.
UpdateScene::~UpdateScene() {
    Manager().DispposeRequestState();
    WorkerPool::Shared().WaitUntilIdle();
    AutoSaveDict::Flush();
}

void UpdateScene::ListServers(std::string_view fileName, std::string_view lines) {
    // Passing the lines through Json escapes line breaks and quotes in them. The file is replaced,
    // not extended.
    const Json servers = Json::Object{{"type", "st"}, {"url", lines}};
    Files::Write(assets.Package().StreamingFile(fileName), Concat(R"({"urlList":[)", servers.Dump(), "]}"));
}

void UpdateScene::Publish(std::string_view version, std::string_view list) {
    // The checksum is taken from the very list that is served below, so the two agree until a test
    // serves another list.
    const Json offer = Json::Object{{"CurVersion", version},
                                    {"CurPatchVer", version},
                                    {"Md5List", ShortMd5(list)},
                                    {"CDNAddress", server.Url("/main")},
                                    {"CDNAddressBack", server.Url("/backup")}};
    server.Serve("/android/ServerUpdate.txt", {offer.Dump()});
    server.Serve("/android/md5list_compressed.txt", {std::string(list)});
}

std::string UpdateScene::OfferBundle(std::string_view name, std::string_view content, std::string_view version) {
    for (const char* host : {"/main", "/backup"}) {
        server.Serve(Concat(host, "/android/", version, "/AllResources/", name), {std::string(content)});
    }
    return Concat(name, "=1:", ShortMd5(content), ":", content.size(), ":0:", version, "\n");
}

void UpdateScene::Run(Routine routine) {
    const RoutineHandle running = StartDetachedRoutine(std::move(routine));
    // The handle turns false when the routine has ended.
    RunRealFramesUntil([&] { return !running; });
}

void UpdateScene::RunUntilFinished() const {
    const auto count = [this] { return std::ranges::count(Messages(), "UpdateFinish"); };
    // Messages of earlier flows stay in the inbox, so only a finish beyond the count taken here
    // ends the wait. A dialog ends it too, since the flow would otherwise wait for an answer that
    // nobody gives.
    RunRealFramesUntil([&, before = count()] { return count() > before || IsDialogShown(); });
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_FALSE(IsDialogShown()) << AwaitDialog() << '\n' << log.Text();
}

bool UpdateScene::IsDialogShown() {
    const auto dialog = DlgTipsBoot::Instance().GetDlgTipsGO();
    // There is no object until the template has loaded, nor after a new manifest.
    return dialog && dialog->ActiveSelf();
}

std::string UpdateScene::AwaitDialog() {
    // Returns at once if a dialog is still up, so the previous one must have been answered before
    // the next is awaited.
    RunRealFramesUntil(IsDialogShown);
    std::vector<std::string> texts;
    for (const auto label : DlgTipsBoot::Instance().GetDlgTipsGO()->GetComponentsInChildren<TextGraphic>()) {
        texts.push_back(label->GetText());
    }
    return Text::Join(texts, " ");
}

void UpdateScene::Press(std::string_view button) {
    RunFramesFor(kGestureFrameSeconds);
    // The dialog must have been loaded, so callers await it first.
    Tap(*DlgTipsBoot::Instance().GetDlgTipsGO()->GetTransform()->Find(button));
}

const std::vector<std::string>& UpdateScene::Messages() const {
    return Manager().GetComponent<Inbox>()->messages;
}

std::string UpdateScene::ShortMd5(std::string_view content) {
    return Md5::Shorten(Md5::Hex(content));
}

std::string UpdateScene::UserFile(std::string_view name) {
    return TextOf(Define::InUserData(name));
}

std::string UpdateScene::DownloadedFile(std::string_view name) {
    return TextOf(Concat(Define::DownLoadPath(), name));
}

void UpdateScene::WriteDownloadedFile(std::string_view name, std::string_view content) {
    Files::Write(Concat(Define::DownLoadPath(), name), content);
}

}  // namespace test
