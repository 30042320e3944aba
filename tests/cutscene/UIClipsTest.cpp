/*
 * Plays the user interface clips of a cut-scene on a small copy of its screen: subtitle lines, Lua
 * panels, shown objects and rows of fading text. The fixture builds the node tree that the clips
 * look up by name, a test adds clips to tracks and calls Play, and RunFrames moves the director
 * through them. The checks then read the label text, parents, active flags and recorded Lua calls
 * at chosen moments. Frame counts fit steps of about a thirtieth of a second unless a test passes
 * its own step, so changing a clip's start or length means working them out again.
 */
#include "character/mouth/MouthAnimation.h"
#include "cutscene/clips/PlayableAssetMultipleText.h"
#include "cutscene/clips/PlayableAssetPanel.h"
#include "cutscene/clips/PlayableAssetText.h"
#include "cutscene/clips/PlayableAssetUIShow.h"
#include "cutscene/clips/TypewriterEffect.h"
#include "cutscene/lipsync/BonesOnlyBlendSystem.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/device/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenAnimation.h"
#include "lua/LuaBehaviour.h"
#include "platform/Global.h"
#include "render/effects/fx/EffectDepth.h"
#include "tests/cutscene/Stage.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;
using ::testing::ElementsAre;

/// The cut-scene's screen: "BraskManager/UIManager/ViewNode" with "Timeline" and the subtitle panel.
class UIClips : public Stage {
protected:
    UIClips() {
        root = Make("BraskManager");
        const Handle<GameObject> view = Make("ViewNode", Make("UIManager", root));
        timelineNode = Make("Timeline", view);
        const Handle<GameObject> panel = Make("UIPnlCutsceneBlackBoard", view);
        centre = Make("TextCenterNode", panel);
        label = Make("Label", centre)->AddComponent<TextGraphic>();
        writer = label->GetGameObject()->AddComponent<TypewriterEffect>();
        // The node is switched off last, so its typewriter was added while it was still active.
        // The bottom node further down is built the other way round.
        centre->SetActive(false);
    }
    // The other nodes of the screen hang below the root and go with it.
    ~UIClips() override { DestroyImmediate(root); }

    std::string Shown() const { return label->GetText(); }

    Handle<GameObject> root;
    Handle<GameObject> timelineNode;
    Handle<GameObject> centre;
    Handle<TextGraphic> label;
    Handle<TypewriterEffect> writer;
};

TEST_F(UIClips, TwoLinesOnOneInactiveNodeTypeOutInTurn) {
    BraskEngine::Global::PlayerName = "Ayla";
    auto track = AddTrack();
    auto first = AddClip<PlayableAssetText>(*track, 0.1, 1);
    // The player's name takes the place of {0}, so the finished line has seven characters.
    first->dialogueString = "Hi {0}";
    auto second = AddClip<PlayableAssetText>(*track, 1.2, 1);
    second->dialogueString = "Go {";
    // The value acts as the wait in seconds between characters: at 0.1 the seven characters of "Hi
    // Ayla" take about 0.7 s, well inside the clip's one second.
    writer->charsPerSecond = 0.1f;
    Play();
    RunFrames(6);
    EXPECT_TRUE(centre->ActiveSelf());
    EXPECT_EQ(Shown(), "H") << "one character a tenth of a second";
    RunFrames(24);
    EXPECT_EQ(Shown(), "Hi Ayla");
    // 35 frames are about 1.17 s, which lies in the gap between the first clip's end at 1.1 s and
    // the second's start at 1.2 s.
    RunFrames(5);
    EXPECT_FALSE(centre->ActiveSelf()) << "hidden between the lines";
    EXPECT_EQ(Shown(), "");
    RunFrames(20);
    EXPECT_TRUE(centre->ActiveSelf()) << "the second line finds the node that the first deactivated";
    EXPECT_EQ(Shown(), "Go {") << "a line that is no format is shown as written";
}

// The node's first activation wakes its typewriter, which clears its text: a line without the printer effect must
// still stand whole on a node that starts inactive.
TEST_F(UIClips, ALineWithoutThePrinterShowsWholeOnABottomNodeThatStartsInactive) {
    // The parent of the centre node is the subtitle panel, so the bottom node becomes its sibling.
    const Handle<GameObject> bottom = Make("TextBottomNode", centre->GetTransform()->Parent()->GetGameObject());
    bottom->SetActive(false);
    const Handle<TextGraphic> caption = Make("Line", bottom)->AddComponent<TextGraphic>();
    caption->GetGameObject()->AddComponent<TypewriterEffect>();
    auto line = AddClip<PlayableAssetText>(*AddTrack(), 0.1, 1);
    line->dialogueString = "The bell tolls once.";
    line->textType = CutsceneTextType::Bottom;
    line->printerEffect = false;
    Play();
    RunFrames(6);
    EXPECT_TRUE(bottom->ActiveSelf());
    EXPECT_EQ(caption->GetText(), "The bell tolls once.");
}

TEST_F(UIClips, ALinePlaysItsLipSyncAndGivesAVillagersHeadAMouth) {
    const Handle<GameObject> speaker = Make("Speaker", yard);
    BonesOnlyBlendSystem& bones = *speaker->AddComponent<BonesOnlyBlendSystem>();
    LipSync& lipSync = *speaker->AddComponent<LipSync>();
    lipSync.blendSystem = &bones;
    const Handle<LipSyncData> data = CreateObject<LipSyncData>();
    data->length = 1;
    // Ten frames are about 0.33 s, or 0.23 s into a line that starts at 0.1 s. That is past the
    // phoneme at 0.2 and short of the one at 0.6, so "AI" is current.
    data->phonemeData = {{0.2f, "AI", 1}, {0.6f, "O", 0.5f}};
    const Handle<GameObject> villager = Make("Villager", yard);
    const Handle<Animator> head = Make("VillagerHeadMesh", villager)->AddComponent<Animator>();
    // The clips hold names, not objects; the director's reference table turns "speaker" and
    // "villager" into the scene objects, so the names here and in the clip must match.
    director->SetReferenceValue("speaker", speaker);
    director->SetReferenceValue("villager", villager);
    auto line = AddClip<PlayableAssetText>(*AddTrack(), 0.1, 1);
    line->lipSync.exposedName = "speaker";
    line->lipSyncData = data;
    line->timelineNpcObj.exposedName = "villager";
    Play();
    RunFrames(10);
    EXPECT_TRUE(bones.isReady);
    EXPECT_TRUE(lipSync.IsPlaying());
    EXPECT_EQ(lipSync.CurrentPhoneme(), "AI");
    const Handle<MouthAnimation> mouth = head->GetComponent<MouthAnimation>();
    ASSERT_TRUE(mouth) << "the villager's head got a mouth";
    EXPECT_EQ(mouth->mHeadAnimator, head);
    DestroyImmediate(data);
}

TEST_F(UIClips, AnInterruptedLineLeavesNothingToTheNext) {
    centre->SetActive(true);
    writer->charsPerSecond = 0.1f;
    writer->StartEffect("abcdef");
    RunFrames(9);
    ASSERT_EQ(Shown(), "abc");
    // Starting again drops both the shown "abc" and the unshown "def", and the wait starts over:
    // three frames later a single new character stands.
    writer->StartEffect("xyz");
    RunFrames(3);
    EXPECT_EQ(Shown(), "x");
}

TEST_F(UIClips, TheTypewriterAddsOneCharacterAFrameAtMost) {
    centre->SetActive(true);
    writer->StartEffect("abcde");
    // Each frame lasts 0.5 s, yet the text grows by one character per frame: five frames for
    // "abcde", and two frames of the second run give "ab".
    RunFrames(5, 0.5);
    EXPECT_EQ(Shown(), "abcde");
    writer->StartEffect("abcde");
    RunFrames(2, 0.5);
    EXPECT_EQ(Shown(), "ab");
}

TEST_F(UIClips, APanelsTableHearsItsCallsInOrderAndThePanelGoesHome) {
    // The three event functions record their name and the component's name through Note, for
    // TakeCalls to return in order. The per-frame function counts in a global instead, so the
    // recorded list stays at three entries.
    lua.Run(R"(PnlQuiz = {}
        for _, name in ipairs({"onBehaviourPlay", "onBehaviourPause", "onGraphStop"}) do
            PnlQuiz[name] = function(self) Note("PnlQuiz." .. name, self.component.name) end
        end
        function PnlQuiz:prepareFrame() prepared = (prepared or 0) + 1 end)");
    const Handle<GameObject> home = Make("Home", yard);
    const Handle<GameObject> panel = Make("PnlQuiz", home);
    panel->AddComponent<BraskClient::LuaBehaviour>()->SetLuaClassName("PnlQuiz");
    panel->SetActive(false);
    cut->GetComponent<PlayableDirector>()->SetReferenceValue("quiz", panel);
    AddClip<PlayableAssetPanel>(*AddTrack(), 0.1, 0.3)->pui.exposedName = "quiz";
    // This later clip keeps the timeline running after the first one ends at 0.4 s, so the pause
    // and the graph's stop are seen as separate events.
    AddClip<PlayableAssetPanel>(*AddTrack("Later"), 2, 1);
    Play();
    RunFrames(5);
    EXPECT_EQ(panel->GetTransform()->Parent(), timelineNode->GetTransform());
    EXPECT_TRUE(panel->ActiveSelf());
    // 15 frames in all are about 0.5 s, past the clip's end, so the panel is back under its old
    // parent and inactive again.
    RunFrames(10);
    EXPECT_EQ(panel->GetTransform()->Parent(), home->GetTransform());
    EXPECT_FALSE(panel->ActiveSelf());
    // Stopping the director is what brings the third call, onGraphStop.
    director->Stop();
    EXPECT_THAT(lua.TakeCalls(), ElementsAre("PnlQuiz.onBehaviourPlay(PnlQuiz)", "PnlQuiz.onBehaviourPause(PnlQuiz)",
                                             "PnlQuiz.onGraphStop(PnlQuiz)"));
    EXPECT_GE(lua.Eval<int>("prepared"), 5);
    EXPECT_TRUE(panel) << "a panel at home is not destroyed";
}

TEST_F(UIClips, AShownObjectIsHiddenFromTheBuildShownUnderTheTimelineNodeWhileItPlaysAndHiddenAtHomeAfter) {
    const Handle<GameObject> home = Make("Home", yard);
    const Handle<GameObject> banner = Make("Banner", home);
    RectTransform& rect = *banner->AddComponent<RectTransform>();
    // A scale other than one is set here to show that the clip resets it when it moves the object
    // under the timeline node.
    rect.SetLocalScale({2, 2, 2});
    const Handle<EffectDepth> sparkle = Make("Sparkle", banner)->AddComponent<EffectDepth>();
    sparkle->GetGameObject()->SetActive(false);
    // Two siblings are already there, so order 1 puts the banner between them, at index 1, rather
    // than at the end.
    Make("First", timelineNode);
    Make("Second", timelineNode);
    auto show = AddClip<PlayableAssetUIShow>(*AddTrack(), 0.1, 0.3);
    // The object is found by its name here, not through the director's reference table as the
    // panels are.
    show->m_UIName = "Banner";
    show->m_order = 1;
    show->m_posX = 0.25f;
    show->m_posY = 0.1f;
    AddClip<PlayableAssetUIShow>(*AddTrack("Later"), 2, 1);
    Play();
    EXPECT_FALSE(banner->ActiveSelf()) << "hidden once the graph is built";
    RunFrames(5);
    EXPECT_EQ(rect.Parent(), timelineNode->GetTransform());
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_EQ(rect.GetSiblingIndex(), 1);
    // The position is a share of a screen 1080 units high and as wide as the aspect ratio makes
    // it. At 16:9, 0.25 gives 0.25 * 1080 * 16 / 9 = 480 across, and 0.1 gives 108 up.
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    EXPECT_NEAR(rect.AnchoredPosition().x, 0.25f * 1080 * aspect, 1e-3f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 108, 1e-3f);
    EXPECT_EQ(rect.LocalScale(), Vector3::One());
    EXPECT_EQ(sparkle->m_baseOrder, 80) << "above the screens around it, inactive parts too";
    RunFrames(10);
    EXPECT_EQ(rect.Parent(), home->GetTransform());
    EXPECT_FALSE(banner->ActiveSelf());
}

TEST_F(UIClips, AnUnboundPanelPlaysWithoutEffect) {
    // No reference value is set under this name, so the clip resolves to no panel; it must play
    // through and stop without a Lua call.
    AddClip<PlayableAssetPanel>(*AddTrack(), 0, 0.3)->pui.exposedName = "nothing";
    Play();
    RunFrames(15);
    director->Stop();
    EXPECT_TRUE(lua.TakeCalls().empty());
}

TEST_F(UIClips, RowsFadeInOneIntervalApartAndSurplusRowsStayClear) {
    const Handle<GameObject> rows = Make("Rows", yard);
    Make("Row", rows)->AddComponent<TextGraphic>();
    auto& fadeIn = *rows->AddComponent<MultipleTextFadeIn>();
    // Five texts make the component grow its single row to five. This run exists to create the
    // rows, so that each can be given its own fade before the run that is checked.
    fadeIn.StartFadeIn({"1", "2", "3", "4", "5"}, {}, 0.2f, 0.1f);
    RunFrames(60);
    ASSERT_EQ(fadeIn._transList.size(), 5u);
    for (const Handle<Transform> row : fadeIn._transList) {
        auto fade = row->GetGameObject()->AddComponent<TweenAnimation>();
        fade->settings.kind = TweenSettings::Kind::Fade;
        fade->settings.endNumber = 1;
        // The fades must wait for StartFadeIn; started by themselves, they would all run at once
        // and hide the interval between rows.
        fade->autoPlay = false;
    }
    // The rows start 0.2 s apart. After 8 frames, about 0.27 s, row 1 has begun while row 2, due
    // at 0.4 s, is still clear. With three texts for five rows, rows 3 and 4 never fade in.
    fadeIn.StartFadeIn({"a", "b", "c"}, {{1, 2}, {3, 4}, {5, 6}}, 0.2f, 0.1f);
    const auto alpha = [&](int row) { return fadeIn._transList[row]->GetComponent<TextGraphic>()->GetColor().a; };
    RunFrames(2);
    EXPECT_GT(alpha(0), 0) << "the first row starts at once";
    EXPECT_EQ(alpha(1), 0);
    RunFrames(6);
    EXPECT_GT(alpha(1), 0);
    EXPECT_EQ(alpha(2), 0);
    RunFrames(30);
    EXPECT_FLOAT_EQ(alpha(2), 1);
    EXPECT_EQ(alpha(3), 0);
    EXPECT_EQ(alpha(4), 0);
    EXPECT_EQ(fadeIn._transList[4]->GetComponent<TextGraphic>()->GetText(), "c") << "a surplus row keeps the last text";
    fadeIn.StartFadeIn({}, {}, 0.2f, 0.1f);
    EXPECT_FALSE(fadeIn._bUpdate) << "no texts change nothing";
}

}  // namespace
}  // namespace test
