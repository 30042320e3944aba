/*
 * Plays skills in the editor's preview frame by frame and checks which group runs, what happens to
 * the enemy and what stays untouched in the edited skill. Start puts a preview into DataControl's
 * slot; a step then runs FrameLoop::RunFrame to advance the time and Update to let the preview use
 * it, in that order. The preview empties the slot when it ends, which is what the loops wait for.
 * It plays copies of the groups, so the tests look at _currentGroup for what a play changes and at
 * the skill for what must not change.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "camera/controller/PlayerCameraController.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/editor/ConfigToJson.h"
#include "skill/editor/SkillShowRuntimecs.h"
#include "skill/format/ConfigToByte.h"
#include "skill/plugins/EventPlugins.h"
#include "skill/plugins/camera/CameraShakePlugin.h"
#include "skill/plugins/motion/MovePlugins.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/skill/support/SkillFixture.h"

using namespace engine;
using namespace SkillsEditor::Framework;

namespace {

// The length of one frame in seconds, at 30 frames a second.
constexpr double kFrame = 1.0 / 30;

// Holds a caster at (1, 0, 0) and a foe two units in front of it along z. The foe is not handed to
// DataControl here: a test that wants hits to land sets m_foeObject itself.
class EditorPreview : public test::FreshSceneTest {
protected:
    void SetUp() override {
        test::RegisterSkillTestTypes();
        DataControl& control = DataControl::instance();
        control.DelAllSkill();
        caster = GameObject::Create("Caster");
        foe = GameObject::Create("Foe");
        caster->GetTransform()->SetPosition({1, 0, 0});
        foe->GetTransform()->SetPosition({1, 0, 2});
        control.m_targetObject = caster;
    }

    // Lets go of the preview and the object references in DataControl before the objects are
    // destroyed, so the singleton carries nothing over to the next test.
    void TearDown() override {
        DataControl& control = DataControl::instance();
        control.m_skillShowRuntimecs = nullptr;
        control.m_targetObject = {};
        control.m_foeObject = {};
        control.DelAllSkill();
        DestroyImmediate(caster.Get());
        DestroyImmediate(foe.Get());
    }

    /// A skill whose groups last the given numbers of frames.
    std::shared_ptr<SkillData> AddSkill(int id, const std::vector<std::pair<int, int>>& groups) {
        const auto skill = DataControl::instance().NewSkill();
        skill->number = id;
        skill->name = "s" + std::to_string(id);
        for (const auto& [number, frames] : groups) {
            auto group = std::make_shared<TimeGroup>();
            group->name = "g";
            group->number = number;
            group->m_frameCount = frames;
            skill->AddTimeGroup(group);
        }
        return skill;
    }

    /// A hit at the group's frame `frame`.
    static void AddHit(TimeGroup& group, int frame) {
        // The track starts at 0 and spans the group, so its event frame is the group's frame as
        // well.
        auto track = std::make_shared<TimeData>();
        track->m_startFrame = 0;
        track->m_endFrame = group.m_frameCount;
        track->m_eventFrame = {frame};
        auto plugin = std::make_shared<SkillsEditor::Plugin::AttackEventPointPlugin>();
        plugin->SetPlauingIndex("hit");
        track->AddPlugin(plugin);
        group.AddTimeData(track);
    }

    // The caller's pointer keeps the preview alive after DataControl's slot is emptied, so its
    // state can still be read after the last step. A foeId of 0 stands for no enemy skill in these
    // tests.
    std::shared_ptr<SkillShowRuntimecs> Start(int id, int foeId) {
        const auto preview = std::make_shared<SkillShowRuntimecs>(id, foeId);
        DataControl::instance().m_skillShowRuntimecs = preview;
        return preview;
    }

    /// Steps the preview a frame at a time until it ends, and gives the group number of each step (-1 for none).
    static std::vector<int> RunToEnd(const std::shared_ptr<SkillShowRuntimecs>& preview, int limit = 300) {
        std::vector<int> groups;
        // The limit stops a preview that does not end by itself; 300 steps are ten seconds of
        // play.
        while (DataControl::instance().m_skillShowRuntimecs && limit-- > 0) {
            // Slightly longer than a frame, so rounding cannot leave the clock just short of the
            // next one. The surplus adds up to 0.3 of a frame over 300 steps, too little to skip
            // one.
            FrameLoop::RunFrame(kFrame * 1.001);
            preview->Update();
            groups.push_back(preview->_currentGroup ? preview->_currentGroup->number : -1);
        }
        return groups;
    }

    // Drops the -1 entries and folds neighbouring repeats: 1, 1, 2, 2, -1 becomes 1, 2. A group
    // that came back after another would be listed again.
    static std::vector<int> Distinct(const std::vector<int>& numbers) {
        std::vector<int> distinct;
        for (int number : numbers) {
            if (number != -1 && (distinct.empty() || distinct.back() != number)) {
                distinct.push_back(number);
            }
        }
        return distinct;
    }

    Handle<GameObject> caster;
    Handle<GameObject> foe;
};

// The groups are added as 3, 1, 2 to show that the number decides, not the place in the list.
TEST_F(EditorPreview, PlaysTheGroupsInNumberOrderAndEndsAfterTheLast) {
    AddSkill(1, {{3, 2}, {1, 2}, {2, 2}});
    EXPECT_EQ(Distinct(RunToEnd(Start(1, 0))), (std::vector<int>{1, 2, 3}));

    // Play begins at group 1. This skill has none, so the preview ends in its first step without a
    // current group.
    AddSkill(2, {{5, 2}});
    const std::vector<int> steps = RunToEnd(Start(2, 0));
    EXPECT_EQ(steps, (std::vector<int>{-1}));

    // Group 2 is missing, so the preview ends after group 1 and does not reach group 3.
    AddSkill(3, {{1, 2}, {3, 2}});
    EXPECT_EQ(Distinct(RunToEnd(Start(3, 0))), (std::vector<int>{1}));
}

// The counterpart of the gap above: group 2 is missing here too, but the hit in group 1 has
// started a reaction, and while that lasts the preview goes on to group 3.
TEST_F(EditorPreview, AReactionStillPlayingCarriesThePreviewPastAMissingGroup) {
    DataControl::instance().m_foeObject = foe;
    const auto skill = AddSkill(4, {{1, 3}, {3, 2}});
    AddHit(*skill->GetTimeGroup(1), 2);
    const auto preview = Start(4, 0);
    // Without an enemy skill the reaction has nothing to play, so it stays until it is closed.
    EXPECT_EQ(Distinct(RunToEnd(preview, 40)), (std::vector<int>{1, 3}));
    // The run stopped at its limit of 40 steps: the reaction is still listed and the preview still
    // sits in its slot.
    EXPECT_EQ(preview->GetList().size(), 1u);
    EXPECT_TRUE(DataControl::instance().m_skillShowRuntimecs);
}

// Follows the foe's distance from its starting point while a hit pushes it, once for each way of
// choosing the direction.
TEST_F(EditorPreview, AHitPushesTheEnemyTheWholeDistanceWithinThePushTime) {
    DataControl::instance().m_foeObject = foe;
    const auto skill = AddSkill(5, {{1, 20}});
    AddHit(*skill->GetTimeGroup(1), 1);
    // The enemy's skill needs a group 99, the one its reaction is expected to play.
    AddSkill(7, {{99, 20}});
    struct Case {
        bool awayFromCaster;
        Vector3 direction;
    };
    // Away from the caster, or along the caster's own position from the origin.
    for (const Case& c : {Case{true, {0, 0, 1}}, Case{false, {1, 0, 0}}}) {
        // Back to the start for each case, because the distances are measured from (1, 0, 2).
        foe->GetTransform()->SetPosition({1, 0, 2});
        const auto preview = Start(5, 7);
        preview->m_isRepe = true;
        preview->m_repelDirection = c.awayFromCaster;
        std::vector<float> distances;
        for (int step = 0; step < 15; ++step) {
            FrameLoop::RunFrame(kFrame * 1.001);
            preview->Update();
            // Distances are collected from the step in which the reaction appears, so index 0 is
            // the step of the hit.
            if (!preview->GetList().empty()) {
                ASSERT_TRUE(preview->GetList()[0]->_currentGroup);
                EXPECT_EQ(preview->GetList()[0]->_currentGroup->number, 99);
                distances.push_back((foe->GetTransform()->Position() - Vector3(1, 0, 2)).Magnitude());
            }
        }
        ASSERT_GE(distances.size(), 6u);
        // The hit makes the reaction; its first step starts the push clock, a frame later.
        EXPECT_NEAR(distances[0], 0, 1e-5);
        EXPECT_NEAR(distances[1], 0, 1e-5);
        // The push covers about 0.2 a step and reaches 0.6 in three. The wide tolerance is for the
        // step length: 1.001 frames give 0.2002.
        EXPECT_NEAR(distances[2], 0.2f, 0.01f);
        // Three such steps would give 0.6006, outside this tolerance, so the push has to stop at
        // exactly its full distance. It also has to stay there, as the last entry shows.
        EXPECT_NEAR(distances[4], 0.6f, 1e-5);
        EXPECT_NEAR(distances.back(), 0.6f, 1e-5);
        const Vector3 moved = foe->GetTransform()->Position() - Vector3(1, 0, 2);
        EXPECT_NEAR(moved.x, c.direction.x * 0.6f, 1e-5);
        EXPECT_NEAR(moved.z, c.direction.z * 0.6f, 1e-5);
        // Ends this case's preview before the next one starts with the same foe.
        preview->OnDestroy();
    }
}

// No foe is set here, so the hit at frame 1 has to pass without a reaction and without moving the
// foe object.
TEST_F(EditorPreview, APauseFrameRepeatsTheFrameAndHitsWithoutAnEnemyChangeNothing) {
    const auto skill = AddSkill(6, {{1, 4}});
    const auto group = skill->GetTimeGroup(1);
    AddHit(*group, 1);
    auto track = std::make_shared<TimeData>();
    track->m_endFrame = 4;
    auto probe = std::make_shared<SkillsEditor::Plugin::ProbePlugin>();
    probe->SetPlauingIndex("probe");
    track->AddPlugin(probe);
    group->AddTimeData(track);
    const auto preview = Start(6, 0);
    // The first step makes the preview start its group; before that there is no playing group to
    // put a pause on.
    FrameLoop::RunFrame(kFrame);
    preview->Update();
    // The pause lies on the group that plays, as a pause event puts it there.
    ASSERT_TRUE(preview->_currentGroup);
    preview->_currentGroup->m_pauseFrame = 1;
    // Looked up in the playing group, since the preview runs a copy and the probe made above
    // records nothing. The pointer keeps the copy readable once the group is over.
    const auto played = preview->_currentGroup->FindPlugin<SkillsEditor::Plugin::ProbePlugin>();
    std::vector<int> frames;
    for (int step = 0; step < 4; ++step) {
        FrameLoop::RunFrame(kFrame * 1.001);
        preview->Update();
        frames.push_back(preview->_frame);
    }
    // Frame 0 runs twice: the paused step does not move on.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3}));
    ASSERT_TRUE(played);
    // The paused step adds no second 0 to what the probe recorded.
    EXPECT_EQ(played->controlFrames, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(preview->GetList().empty());
    EXPECT_EQ(foe->GetTransform()->Position(), Vector3(1, 0, 2));
}

// Saves the skill as JSON and as bytes before and after a preview whose plug-ins write to their
// own fields while they play.
TEST_F(EditorPreview, APreviewLeavesTheEditedSkillAsASaveWithoutItWouldWriteIt) {
    // Gives the shake a main camera to find. The fixture does not know this object, so the test
    // destroys it at the end.
    const Handle<GameObject> rig = GameObject::Create("PreviewCamera");
    rig->SetTag("MainCamera");
    rig->AddComponent<Camera>();
    rig->AddComponent<BraskEngine::PlayerCameraController>();
    const auto skill = AddSkill(8, {{1, 12}});
    const auto group = skill->GetTimeGroup(1);
    // Two plug-ins that keep what a play works out in their fields: a distance drawn at the track's start, and the
    // camera that a shake has found.
    auto dash = std::make_shared<TimeData>();
    dash->m_endFrame = 10;
    auto move = std::make_shared<SkillsEditor::Plugin::MovePlugin>();
    move->SetPlauingIndex("dash");
    move->m_randomDistance = true;
    move->m_distanceRange = {2, 5};
    dash->AddPlugin(move);
    group->AddTimeData(dash);
    auto quake = std::make_shared<TimeData>();
    quake->m_endFrame = 6;
    auto shake = std::make_shared<SkillsEditor::Plugin::CameraShakePlugin>();
    shake->SetPlauingIndex("shake");
    quake->AddPlugin(shake);
    group->AddTimeData(quake);
    // Taken before the preview starts, as the state that has to come out again.
    const std::string json = ConfigToJson::instance().GetSkillJson(skill);
    const std::string bytes = ConfigToByte::instance().Skill(*skill);

    const auto preview = Start(8, 0);
    float drawn = 0;
    bool shook = false;
    bool onTree = false;
    while (DataControl::instance().m_skillShowRuntimecs) {
        FrameLoop::RunFrame(kFrame * 1.001);
        preview->Update();
        // The last step leaves no current group, hence the check before the plug-ins are looked
        // up.
        if (const std::shared_ptr<TimeGroup> playing = preview->_currentGroup) {
            onTree = onTree || playing == group;
            // The distance is 0 until the track starts and draws it, so the largest value seen is
            // the drawn one.
            drawn = std::max(drawn, playing->FindPlugin<SkillsEditor::Plugin::MovePlugin>()->m_distance);
            shook = shook || playing->FindPlugin<SkillsEditor::Plugin::CameraShakePlugin>()->isInitTarget;
        }
    }
    // A copy played and worked those out, and the editor's skill saves as it did before it.
    EXPECT_FALSE(onTree);
    EXPECT_GE(drawn, 2);
    EXPECT_LE(drawn, 5);
    EXPECT_TRUE(shook);
    // The plug-ins of the edited skill still have their initial values, although the copies show
    // that both really worked. Without the checks on the copies, a preview that played nothing
    // would pass as well.
    EXPECT_EQ(move->m_distance, 0);
    EXPECT_FALSE(shake->isInitTarget);
    EXPECT_EQ(ConfigToJson::instance().GetSkillJson(skill), json);
    EXPECT_EQ(ConfigToByte::instance().Skill(*skill), bytes);
    DestroyImmediate(rig.Get());
}

// A group is copied when it starts, not when the preview does. The test changes group 2 during
// group 1 and compares each copy with the edited group as soon as it plays.
TEST_F(EditorPreview, APreviewPlaysEachGroupAsTheEditorHoldsItWhenTheGroupStarts) {
    test::RegisterSkillTestTypes();
    const Handle<GameObject> effect = GameObject::Create("Effect");
    const auto skill = AddSkill(9, {{1, 3}, {2, 3}});
    for (int number : {1, 2}) {
        const auto group = skill->GetTimeGroup(number);
        // Speed, flags, colour, texts, curve and lists get values other than plain defaults, so a
        // copy that loses one differs from its source.
        group->m_playSpeed = 1.5f;
        auto track = std::make_shared<TimeData>();
        track->name = "all";
        track->m_startFrame = 1;
        track->m_endFrame = 2;
        track->m_eventFrame = {1};
        track->m_isClientControl = true;
        track->color = {0.1f, 0.2f, 0.3f, 1};
        auto plugin = std::make_shared<SkillsEditor::Plugin::AllKindsPlugin>();
        plugin->SetPlauingIndex("all-" + std::to_string(number));
        plugin->m_text = "技能";
        plugin->m_float = 2.5f;
        plugin->m_template = effect;
        plugin->m_curve = AnimationCurve({{0, 1}, {2, 3}});
        plugin->m_vectors = {{1, 1, 1}};
        plugin->m_kind = SkillsEditor::SkillSystemUserType::LocalPlayer;
        plugin->m_messagePlauginList = {"all-x"};
        track->AddPlugin(plugin);
        group->AddTimeData(track);
    }
    const auto preview = Start(9, 0);
    // One step is enough for group 1 to be copied and to start; the edit below therefore comes
    // after its copy and before that of group 2.
    FrameLoop::RunFrame(kFrame * 1.001);
    preview->Update();
    // An edit made while group 1 plays shows in group 2, and not in group 1.
    auto edited = std::dynamic_pointer_cast<SkillsEditor::Plugin::AllKindsPlugin>(
        skill->GetTimeGroup(2)->m_timeLineList[0]->m_pluginList[0]);
    edited->m_float = 7;
    std::vector<int> seen;
    while (DataControl::instance().m_skillShowRuntimecs) {
        const std::shared_ptr<TimeGroup> playing = preview->_currentGroup;
        // Compares a group once, when it is first seen playing, and notes its number for the check
        // of the order at the end.
        if (playing && (seen.empty() || seen.back() != playing->number)) {
            seen.push_back(playing->number);
            const auto group = skill->GetTimeGroup(playing->number);
            // The copy has an index of its own, so the two groups can be told apart even though
            // their contents match.
            EXPECT_NE(playing->m_TimeGroupIndex, group->m_TimeGroupIndex);
            EXPECT_EQ(playing->m_playSpeed, 1.5f);
            EXPECT_EQ(ConfigToByte::instance().TimeGroup(*playing), ConfigToByte::instance().TimeGroup(*group));
            // A missing track or plug-in makes at() throw, and a copy of another class makes the
            // cast throw, so either fails the test.
            const auto& copy = dynamic_cast<const SkillsEditor::Plugin::AllKindsPlugin&>(
                *playing->m_timeLineList.at(0)->m_pluginList.at(0));
            // The reference is copied, not the object: the copy points to the same effect.
            EXPECT_EQ(copy.m_template, effect);
            // The back pointer has to lead to the copied track; one to the edited track would tie
            // the play to the editor's data.
            EXPECT_EQ(copy.m_timeData, playing->m_timeLineList[0].get());
            // Group 2 shows the 7 set during play, group 1 the 2.5 it was built with.
            EXPECT_EQ(copy.m_float, playing->number == 1 ? 2.5f : 7.0f);
        }
        FrameLoop::RunFrame(kFrame * 1.001);
        preview->Update();
    }
    // Both groups have to have been compared; a preview that ended early would otherwise pass with
    // fewer checks.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    DestroyImmediate(effect.Get());
}

}  // namespace
