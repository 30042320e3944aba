#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/editor/SkillShowRuntimecs.h"
#include "skill/plugins/EventPlugins.h"
#include "skill/runtime/DataControl.h"
#include "skill/runtime/SkillData.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"
#include "tests/skill/support/SkillFixture.h"

using namespace engine;
using namespace SkillsEditor::Framework;

namespace {

constexpr double kFrame = 1.0 / 30;

class EditorPreview : public ::testing::Test {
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
        auto track = std::make_shared<TimeData>();
        track->m_startFrame = 0;
        track->m_endFrame = group.m_frameCount;
        track->m_eventFrame = {frame};
        auto plugin = std::make_shared<SkillsEditor::Plugin::AttackEventPointPlugin>();
        plugin->SetPlauingIndex("hit");
        track->AddPlugin(plugin);
        group.AddTimeData(track);
    }

    std::shared_ptr<SkillShowRuntimecs> Start(int id, int foeId) {
        const auto preview = std::make_shared<SkillShowRuntimecs>(id, foeId);
        DataControl::instance().m_skillShowRuntimecs = preview;
        return preview;
    }

    /// Steps the preview a frame at a time until it ends, and gives the group number of each step (-1 for none).
    static std::vector<int> RunToEnd(const std::shared_ptr<SkillShowRuntimecs>& preview, int limit = 300) {
        std::vector<int> groups;
        while (DataControl::instance().m_skillShowRuntimecs && limit-- > 0) {
            FrameLoop::RunFrame(kFrame * 1.001);
            preview->Update();
            groups.push_back(preview->_currentGroup ? preview->_currentGroup->number : -1);
        }
        return groups;
    }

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

TEST_F(EditorPreview, PlaysTheGroupsInNumberOrderAndEndsAfterTheLast) {
    AddSkill(1, {{3, 2}, {1, 2}, {2, 2}});
    EXPECT_EQ(Distinct(RunToEnd(Start(1, 0))), (std::vector<int>{1, 2, 3}));

    AddSkill(2, {{5, 2}});
    const std::vector<int> steps = RunToEnd(Start(2, 0));
    EXPECT_EQ(steps, (std::vector<int>{-1}));

    AddSkill(3, {{1, 2}, {3, 2}});
    EXPECT_EQ(Distinct(RunToEnd(Start(3, 0))), (std::vector<int>{1}));
}

TEST_F(EditorPreview, AReactionStillPlayingCarriesThePreviewPastAMissingGroup) {
    DataControl::instance().m_foeObject = foe;
    const auto skill = AddSkill(4, {{1, 3}, {3, 2}});
    AddHit(*skill->GetTimeGroup(1), 2);
    const auto preview = Start(4, 0);
    // Without an enemy skill the reaction has nothing to play, so it stays until it is closed.
    EXPECT_EQ(Distinct(RunToEnd(preview, 40)), (std::vector<int>{1, 3}));
    EXPECT_EQ(preview->GetList().size(), 1u);
    EXPECT_TRUE(DataControl::instance().m_skillShowRuntimecs);
}

TEST_F(EditorPreview, AHitPushesTheEnemyTheWholeDistanceWithinThePushTime) {
    DataControl::instance().m_foeObject = foe;
    const auto skill = AddSkill(5, {{1, 20}});
    AddHit(*skill->GetTimeGroup(1), 1);
    AddSkill(7, {{99, 20}});
    struct Case {
        bool awayFromCaster;
        Vector3 direction;
    };
    // Away from the caster, or along the caster's own position from the origin.
    for (const Case& c : {Case{true, {0, 0, 1}}, Case{false, {1, 0, 0}}}) {
        foe->GetTransform()->SetPosition({1, 0, 2});
        const auto preview = Start(5, 7);
        preview->m_isRepe = true;
        preview->m_repelDirection = c.awayFromCaster;
        std::vector<float> distances;
        for (int step = 0; step < 15; ++step) {
            FrameLoop::RunFrame(kFrame * 1.001);
            preview->Update();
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
        EXPECT_NEAR(distances[2], 0.2f, 0.01f);
        EXPECT_NEAR(distances[4], 0.6f, 1e-5);
        EXPECT_NEAR(distances.back(), 0.6f, 1e-5);
        const Vector3 moved = foe->GetTransform()->Position() - Vector3(1, 0, 2);
        EXPECT_NEAR(moved.x, c.direction.x * 0.6f, 1e-5);
        EXPECT_NEAR(moved.z, c.direction.z * 0.6f, 1e-5);
        preview->OnDestroy();
    }
}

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
    FrameLoop::RunFrame(kFrame);
    preview->Update();
    group->m_pauseFrame = 1;
    std::vector<int> frames;
    for (int step = 0; step < 4; ++step) {
        FrameLoop::RunFrame(kFrame * 1.001);
        preview->Update();
        frames.push_back(preview->_frame);
    }
    // Frame 0 runs twice: the paused step does not move on.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(probe->controlFrames, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(preview->GetList().empty());
    EXPECT_EQ(foe->GetTransform()->Position(), Vector3(1, 0, 2));
}

}  // namespace
