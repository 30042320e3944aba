/*
 * Checks the start-up dialog and the check screen by what they show and what they answer. The
 * dialog tests ask the shared dialog object for a dialog, run frames until one is up, press a
 * button and read the answers, which the callbacks append to one string. The screen tests first
 * build a check screen from a prefab under the lock layer that the base scene made. They then set
 * the session's state by hand, run a frame and compare the texts and the bar.
 */
#include "assets/AssetDepot.h"
#include "assets/BundleManifest.h"
#include "core/startup/StartUpProcess.h"
#include "engine/base/Settings.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/content/Bundle.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/canvas/support/Gestures.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/update/support/UpdateScene.h"
#include "update/screens/DlgTipsBoot.h"

using namespace BraskClient;
using namespace BraskEngine;
using namespace engine;
using enum DlgTipsBoot::DlgTipsType;
using enum EUpdateState;

namespace {

class Screens : public test::UpdateScene {
protected:
    // The answer is appended as a number, so "a1d0" means that request a was answered with 1 and
    // then request d with 0. The callback holds the fixture's address and may run only while the
    // fixture lives.
    DlgTipsBoot::Callback Note(std::string name) {
        return [this, name](DlgTipsBoot::DlgCallBackType answer) { answers += Concat(name, answer); };
    }

    void ShowCheckScreen() {
        // Doubled braces are escapes for Format and come out single; only {0} and {1} are
        // replaced. The piece ends in a comma because the bar always follows the labels in the
        // array.
        const auto label = [](const char* name, int y) {
            return Format(R"({{"name": "{0}", "components": {{"Text": {{"fontSize": 16}},
                "RectTransform": {{"anchoredPosition": [0, {1}], "sizeDelta": [280, 24]}}}}}},)",
                          name, y);
        };
        assets.Package().Add("UI/Check.prefab", R"({"components": {"RectTransform": {}, "LogoExtract": {
            "imgProcess": "@Bar", "txtProc": "@Phase", "numProc": "@Step", "processText": "@Size",
            "speedText": "@Speed", "repairBtn": "@Repair"}}, "children": [)" +
                                                    label("Phase", 40) + label("Step", 10) + label("Size", -20) +
                                                    label("Speed", -50) + R"(
            {"name": "Bar", "components": {"RectTransform": {"anchoredPosition": [0, -90], "sizeDelta": [280, 12]},
                                           "Image": {"color": "#404040"}, "Slider": {"fillRect": "@Bar/Fill"}},
             "children": [{"name": "Fill", "components": {"RectTransform": {"sizeDelta": [0, 0]}, "Image": {"color": "#00ff00"}}}]},
            {"template": "UI/Button.prefab", "name": "Repair", "components": {"RectTransform": {"anchoredPosition": [90, 90]}}}]})");
        // The prefab must be added before packing, and the manifest loaded after it, or "Check"
        // could not be loaded by name.
        assets.Package().Pack();
        assets.LoadManifest();
        screen = Instantiate(assets.Load<GameObject>("Check"), GameObject::Find("ScreenLockView")->GetTransform());
    }

    /// After a frame in that state: the phase, the step, the sizes and the bar.
    std::string Shown(EUpdateState state) {
        // One frame is enough for the screen to take up the state, so the result belongs to this
        // state and to the session values set before the call.
        Session().mEUpdateState = state;
        test::Stage::RunFrame();
        std::string texts;
        for (const char* name : {"Phase", "Step", "Size"}) {
            texts += Part(name).GetComponent<TextGraphic>()->GetText() + "|";
        }
        return texts + ToText(screen->GetComponentInChildren<Slider>()->GetValue());
    }

    // The name must be that of an existing child, as the result of the search is dereferenced.
    Transform& Part(std::string_view name) const { return *screen->GetTransform()->Find(name); }

    DlgTipsBoot& dialog = DlgTipsBoot::Instance();
    std::string answers;
    Handle<GameObject> screen;
};

TEST_F(Screens, TheDialogDropsARequestWhileLoadingAndIsReusedAfterwards) {
    // The source holds a backslash and an n, not a line break; the dialog turns the pair into a
    // real one.
    dialog.ShowErrorTips(OK_Cancel, "First", "two\\nlines", "Retry", "Quit", Note("a"));
    // The template for the first request is still loading, so this one is dropped and b is never
    // answered.
    dialog.ShowErrorTips(OK, "Dropped", "", "", "", Note("b"));
    EXPECT_EQ(AwaitDialog(), "First two\nlines Retry Quit");
    test::Stage::RunFrame();
    test::Stage::Screenshot("update-dialog");
    // The display is 320 by 240, so this pixel lies in a corner, and the expected colour is the
    // prefab's #202830: 0x20 / 255 is 0.125.
    EXPECT_THAT(test::Stage::Pixel(2, 237), test::LooksLike({0.125f, 0.157f, 0.188f})) << "it fills its layer";
    Press("Cancel");
    EXPECT_FALSE(IsDialogShown());

    // The dialog object exists by now, so the later request replaces the earlier one and only d
    // gets the answer.
    dialog.ShowErrorTips(OK_Cancel, "Replaced", "", "", "", Note("c"));
    dialog.ShowErrorTips(OK, "Second", "one", "more", "Fine", "unused", Note("d"));
    EXPECT_EQ(AwaitDialog(), "Second one more Fine");
    Press("Single");
    EXPECT_EQ(answers, "a1d0");

    // Loading a manifest takes the dialog object away, so the next request has to load the
    // template again.
    assets.LoadManifest();
    EXPECT_FALSE(dialog.GetDlgTipsGO());
    dialog.ShowErrorTips(OK, "Third", "again", "Fine", "", {});
    EXPECT_EQ(AwaitDialog(), "Third again Fine");
}

TEST_F(Screens, ADialogWhoseTemplateLoadANewManifestEndsIsShownOnceTheDepotIsBack) {
    const auto manifest = Bundle::LoadFromFile(assets.Package().BundleFile(AssetDepot::AllResourcesABName))
                              ->LoadAsset<BundleManifest>(BundleManifest::kAssetName);
    ResourcesManager& resources = assets.Manager();
    const auto takeManifest = [&] { return resources.StartRoutine(resources.InitManager(manifest)); };

    dialog.ShowErrorTips(OK_Cancel, "Interrupted", "now", "Retry", "Quit", Note("a"));
    // The template load has just begun when the new manifest is taken; the request must survive
    // that.
    RoutineHandle taking = takeManifest();
    EXPECT_EQ(AwaitDialog(), "Interrupted now Retry Quit");
    EXPECT_FALSE(taking);
    Press("OK");

    // Asked for while the depot takes the manifest, which refuses loads until it is done.
    taking = takeManifest();
    ASSERT_EQ(AssetDepot::AssetDepotState(), AssetDepot::State::Initializing);
    dialog.ShowErrorTips(OK, "Meanwhile", "asked", "Fine", "", Note("b"));
    EXPECT_EQ(AwaitDialog(), "Meanwhile asked Fine");
    EXPECT_FALSE(taking);
    Press("Single");
    // "OK" and "Single" both answer 0, while "Cancel" answers 1.
    EXPECT_EQ(answers, "a0b0");
}

TEST_F(Screens, TheCheckScreenFollowsThePhases) {
    ShowCheckScreen();
    StartUpProcess::Instance().SetCurTextProc("caption");
    // The two fractions differ so that the bar tells which one a state shows: 0.5 for
    // ExtractFirstOver, 0.125 for FinishAll.
    StartUpProcess::Instance().PushProcess(StartUpProcess::FUNC_PROC_ID::LoadMainfest, 0.5f);
    StartUpProcess::Instance().PushProcess(StartUpProcess::FUNC_PROC_ID::StartUpLua, 0.125f);

    // The first frame has no texts yet and sends "HideLogo". The same state shows its texts once
    // ExtractFirstOver has been seen.
    EXPECT_EQ(Shown(EUpdateState_GetVersionUpdateFile), "|||0");
    EXPECT_THAT(Messages(), testing::ElementsAre("HideLogo"));
    EXPECT_EQ(Shown(EUpdateState_ExtractFirstOver), "caption|||0.5");
    EXPECT_EQ(Shown(EUpdateState_GetVersionUpdateFile), "caption 0% 10037|(1/3)||0");
    Session().mErrorCodeID = StartUpError::NoVersionFile;
    EXPECT_EQ(Shown(EUpdateState_GetVersionUpdateFile), "10053|(1/3)||0");

    EXPECT_EQ(Shown(EUpdateState_DownLoadUpdateFile), "10047|(2/3)|10051:0.00K/0.00K|0");
    EXPECT_FALSE(Part("Repair").GetGameObject()->ActiveSelf());
    // 1 << 20 bytes are 1024.00K and half of them 512.00K, so the bar stands at 0.5. With the
    // total doubled below, the sizes switch to M and the bar falls to 0.25.
    Session().mTotleBytes = 1 << 20;
    Session().mDownloadBytes = 1 << 19;
    EXPECT_EQ(Shown(EUpdateState_DownLoadUpdateFile), "10047|(2/3)|10051:512.00K/1024.00K|0.5");
    Session().mTotleBytes = 2 << 20;
    Settings::Set("device.reachability", "carrier");
    EXPECT_EQ(Shown(EUpdateState_DownLoadUpdateFile), "10048|(2/3)|10051:0.50M/2.00M|0.25");
    test::Stage::Screenshot("update-check");
    // A quarter of the bar's 280 pixels is 70, and the bar is 12 high.
    EXPECT_EQ(test::Stage::CountPixels({0, 1, 0}), 70 * 12);

    // 0.125 is 12.5 percent, which the text rounds to 13 while the bar keeps the exact value.
    EXPECT_EQ(Shown(EUpdateState_FinishAll), "10038:13|(3/3)||0.125");
    Manager().curHasUpdate = true;
    EXPECT_EQ(Shown(EUpdateState_InitShared), "10038:50|(3/3)||0.5");
}

TEST_F(Screens, TheRepairButtonAsksFirst) {
    ShowCheckScreen();
    test::Stage::RunFrame();
    // "Cancel" goes first because "OK" sets the flag that the check reads.
    for (const std::string_view answer : {"Cancel", "OK"}) {
        test::Tap(Part("Repair"));
        EXPECT_EQ(AwaitDialog(), "10057 10058 10003 10004");
        Press(answer);
        EXPECT_EQ(Manager().GetRepairing(), answer == "OK");
    }
}

}  // namespace
