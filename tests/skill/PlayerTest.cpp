/*
 * Plays whole skills on a host and checks which events come out, on which engine frame and with
 * which guid. A test packs a skill into bytes, adds them to the configuration cache, queues it
 * with Play and lets Run drive the engine; nothing starts before a frame runs. In a plain play,
 * event 101 marks the start, 300 an attack point, 100 the end of the skill and 102 the removal of
 * its player. The caches and pools are shared by the whole process, so the fixture empties the
 * configuration cache before each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Base64.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "skill/format/ConfigCacheManager.h"
#include "skill/format/ConfigDataToConfig.h"
#include "skill/plugins/EventPlugins.h"
#include "skill/runtime/AssetCacheManager.h"
#include "skill/runtime/Difference.h"
#include "skill/runtime/SkillEditorClassManager.h"
#include "skill/runtime/SkillPlayer.h"
#include "skill/runtime/SkillSystemGlobal.h"
#include "skill/runtime/TimeGroup.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/skill/support/SkillFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Framework;

namespace {

// `frame` is the engine's count, not the skill's world frame. The two advance at the same rate
// only with a step of kStep.
struct Event {
    int frame;
    int id;
    Value data;
    int guid;
};

// One world frame of a skill, so an engine frame of this length advances a skill by one.
constexpr double kStep = 1.0 / 30;

/// A hero with a skill host whose events are recorded with the engine frame on which they came.
class SkillHost : public test::FreshSceneTest {
protected:
    SkillHost() {
        // Registers the test plug-ins, such as ProbePlugin, before a skill that names them is
        // built.
        test::RegisterSkillTestTypes();
        hero = GameObject::Create("Hero");
        host = hero->AddComponent<SkillSystem>();
        host->OnEvents = [this](int id, const Value& data, int guid) {
            events.push_back({Time::FrameCount(), id, data, guid});
        };
        ConfigCacheManager::instance().RemoveAll();
    }

    ~SkillHost() override {
        engine::Destroy(hero.Get());
        // Runs one more frame so that the destruction is carried out while `events`, to which the
        // host's handler writes, still exists.
        FrameLoop::RunFrame(kStep);
    }

    static void Add(const std::string& bytes) { ConfigCacheManager::instance().AddByte(bytes); }

    static void Run(int frames, double step = kStep) {
        for (int i = 0; i < frames; ++i) {
            FrameLoop::RunFrame(step);
        }
    }

    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Event& event : events) {
            ids.push_back(event.id);
        }
        return ids;
    }

    // `nth` counts from 0 and goes down only on a matching id, as && skips the right side
    // otherwise. The pointer leads into `events`, so it is no longer valid after a clear or after
    // another event is recorded.
    const Event* Find(int id, int nth = 0) const {
        for (const Event& event : events) {
            if (event.id == id && nth-- == 0) {
                return &event;
            }
        }
        return nullptr;
    }

    int Count(int id) const {
        int count = 0;
        for (const Event& event : events) {
            count += event.id == id;
        }
        return count;
    }

    Handle<GameObject> hero;
    Handle<SkillSystem> host;
    std::vector<Event> events;
};

TEST_F(SkillHost, ReportsStartOverAndRemovalWithTheGroupId) {
    // The probe's track reaches to frame 20, past the group's length of 10, so the group and not
    // the track decides where the probe stops.
    Add(test::MakeSkillBytes(1, 7, 10, {{0, 3, {1, 2}, "AttackEventPointPlugin"}, {0, 20, {}, "ProbePlugin"}}));
    const int guid = host->Play(1, 7);
    EXPECT_GE(guid, 100000000);
    // The player needs to have started before its group and the probe can be reached.
    Run(2);
    const auto probe = host->GetSkill(guid)->GetTimeGroup()->m_timeLineList[1]->FindPlugin<Plugin::ProbePlugin>();
    std::vector<int> frames;
    std::vector<int> engineFrames;
    // Replaces the fixture's handler so that the probe's records are copied at event 100, before
    // the player is removed.
    host->OnEvents = [&](int id, const Value& data, int from) {
        events.push_back({Time::FrameCount(), id, data, from});
        if (id == 100) {
            frames = probe->controlFrames;
            engineFrames = probe->engineFrames;
        }
    };
    Run(28);
    EXPECT_EQ(Ids(), (std::vector<int>{101, 300, 300, 100, 102}));
    ASSERT_TRUE(Find(100) && Find(102));
    EXPECT_EQ(Find(100)->data.As<int>(), 7);
    EXPECT_EQ(Find(102)->data.As<int>(), 7);
    EXPECT_EQ(Find(101)->guid, guid);
    // The group runs frames 0 to 11; 100 comes on the next update, 102 at the next boundary after that.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    ASSERT_FALSE(engineFrames.empty());
    EXPECT_EQ(Find(100)->frame, engineFrames.back() + 1);
    EXPECT_EQ(Find(102)->frame - Find(100)->frame, 1);
    EXPECT_EQ(host->PlayerCount(), 0);
}

TEST_F(SkillHost, EventsComeAtTheSameWorldFramesWhateverTheStep) {
    Add(test::MakeSkillBytes(2, 1, 20,
                             {{0, 15, {3, 9}, "AttackEventPointPlugin"}, {0, 12, {}, "SkillOverEventPlugin"}}));
    for (const double step : {1.0 / 20, 1.0 / 30, 1.0 / 60, 1.0 / 144}) {
        events.clear();
        host->Play(2, 1);
        // Covers about 1.5 seconds whatever the step, for instance some 90 frames at 1/60; the
        // skill itself needs less than one.
        Run(static_cast<int>(std::ceil(1.5 / step)), step);
        ASSERT_EQ(Ids(), (std::vector<int>{101, 300, 300, 100, 102})) << step;
        // From the first event, at world frame 3: the second at frame 9, the end at frame 12.
        const double start = Find(300)->frame * step;
        // An event can be seen only on an engine frame, so up to one step of difference is
        // allowed. The frame count runs on from row to row, which is why distances from the first
        // attack event are compared and not absolute frames.
        EXPECT_NEAR(Find(300, 1)->frame * step - start, 6.0 / 30, step + 1e-6) << step;
        EXPECT_NEAR(Find(100)->frame * step - start, 9.0 / 30, step + 1e-6) << step;
    }
}

TEST_F(SkillHost, ReportsOverOnceAndOnlyOnce) {
    // Two plug-ins end the skill on the same frame 5, yet 100 may come just once, and the attack
    // point at frame 8 is never reached.
    Add(test::MakeSkillBytes(3, 1, 30,
                             {{0, 5, {}, "SkillOverEventPlugin"},
                              {0, 5, {}, "SkillOverEventPlugin"},
                              {0, 20, {8}, "AttackEventPointPlugin"}}));
    host->Play(3, 1);
    Run(40);
    EXPECT_EQ(Ids(), (std::vector<int>{101, 100, 102})) << "nothing after the skill is over";
}

TEST_F(SkillHost, AFramePauseHoldsTheWorldFrame) {
    Add(test::MakeSkillBytes(
        4, 1, 30, {{0, 10, {2}, "FramePausePlugin", {{"m_pauseFrame", 5}}}, {0, 10, {6}, "AttackEventPointPlugin"}}));
    const int guid = host->Play(4, 1);
    // Set before the first frame runs, so the flag is there when the pause at world frame 2 is
    // met.
    host->SetServerData(guid, static_cast<int>(ServerDataKey::FRAME_PAUSE_WORK), 1);
    Run(40);
    ASSERT_TRUE(Find(103) && Find(104) && Find(300));
    EXPECT_EQ(Find(103)->data.As<int>(), 5);
    EXPECT_EQ(Find(104)->frame - Find(103)->frame, 6);
    // From world frame 2 to 6 are 4 frames, and the pause holds the skill for 5 more.
    EXPECT_EQ(Find(300)->frame - Find(103)->frame, 4 + 5);
}

TEST_F(SkillHost, AHostPauseDelaysEveryLaterEvent) {
    Add(test::MakeSkillBytes(5, 1, 20, {{0, 10, {8}, "AttackEventPointPlugin"}}));
    host->Play(5, 1);
    Run(40);
    ASSERT_TRUE(Find(101) && Find(300));
    // The same skill without a pause gives the measure. Both plays are counted from their own 101,
    // so the wait before the start cancels out.
    const int unpaused = Find(300)->frame - Find(101)->frame;
    events.clear();
    const int guid = host->Play(5, 1);
    Run(3);
    host->PauseSkill(true, guid);
    Run(7);
    host->PauseSkill(false, guid);
    Run(40);
    ASSERT_TRUE(Find(101) && Find(300));
    EXPECT_EQ(Find(300)->frame - Find(101)->frame, unpaused + 7);
}

TEST_F(SkillHost, AClosedSkillReportsNothingUntilItsRemoval) {
    Add(test::MakeSkillBytes(6, 1, 20, {{0, 15, {5, 10}, "AttackEventPointPlugin"}}));
    const int guid = host->Play(6, 1);
    Run(3);
    // Closed before world frame 5, so neither attack point is reached.
    host->CloseSkill(guid);
    Run(40);
    EXPECT_EQ(Ids(), (std::vector<int>{101, 102})) << "a closed skill is over without an event";
}

TEST_F(SkillHost, CancelDropsQueuedPlaysAndKeepsThePlayingOne) {
    Add(test::MakeSkillBytes(7, 1, 100, {}));
    const int playing = host->Play(7, 1);
    // Gives the first play time to start; cancelling any earlier would find it in the queue like
    // the other two.
    Run(2);
    host->Play(7, 1);
    host->Play(7, 1);
    // -1 stands for every queued play, not for a single guid.
    host->CancelSkill(-1);
    Run(2);
    EXPECT_EQ(Ids(), (std::vector<int>{101}));
    EXPECT_EQ(host->PlayerCount(), 1);
    EXPECT_TRUE(host->GetSkill(playing));
}

TEST_F(SkillHost, StartsAtMostTenPlaysAFrame) {
    Add(test::MakeSkillBytes(8, 1, 100, {}));
    // All 25 are queued before a frame runs, so the limit has to spread them over three frames as
    // 10, 10 and 5; the 0 in the fourth shows that none starts twice.
    for (int i = 0; i < 25; ++i) {
        host->Play(8, 1);
    }
    std::vector<int> started;
    for (int frame = 0; frame < 4; ++frame) {
        const int before = Count(101);
        Run(1);
        started.push_back(Count(101) - before);
    }
    EXPECT_EQ(started, (std::vector<int>{10, 10, 5, 0}));
    host->SkillDestroy(-1);
    EXPECT_EQ(Count(102), 0) << "SkillDestroy raises nothing";
}

TEST_F(SkillHost, ADestroyedPlayerQueuedAgainStartsOnce) {
    Add(test::MakeSkillBytes(9, 1, 100, {}));
    const int guid = host->Play(9, 1);
    // No frame has run, so the play is destroyed while still queued. An entry left in the queue
    // would give a second start when the player is queued again.
    host->SkillDestroy(guid);
    host->Play(9, 1);
    Run(3);
    EXPECT_EQ(Count(101), 1);
}

TEST_F(SkillHost, ASecondPlayReusesTheBuiltGroup) {
    Add(test::MakeSkillBytes(10, 1, 3, {{0, 1, {}, "FrequencyEventPlugin", {{"m_eventNameID", 555}, {"m_count", 2}}}}));
    const int guid = host->Play(10, 1);
    Run(2);
    const std::shared_ptr<TimeGroup> group = host->GetSkill(guid)->GetTimeGroup();
    const uint32_t index = group->m_TimeGroupIndex;
    // Lets the short first play finish, so that its group is free to be used again.
    Run(10);
    events.clear();
    const int again = host->Play(10, 1);
    Run(3);
    EXPECT_EQ(host->GetSkill(again)->GetTimeGroup(), group);
    // The group is the same object in both plays; the growing index tells one play from the other.
    EXPECT_GT(group->m_TimeGroupIndex, index);
    EXPECT_EQ(Count(555), 2) << "the frequency plug-in was reset for the new play";
}

// A play that ends before its attack tag's track does leaves no lead-in mark for the next play of the same group.
TEST_F(SkillHost, AReusedGroupLeadsItsAttackEventsAgain) {
    // Each lead-in comes three frames ahead of its attack, at 2 for 5 and at 9 for 12. A group of
    // length 8 still runs frame 9 but not 12, so the second lead-in is given for an attack that
    // never happens, and its mark must not outlast the play.
    Add(test::MakeSkillBytes(15, 1, 8, {{0, 20, {5, 12}, "AttackAttributePlugin", {}}}));
    std::vector<std::shared_ptr<TimeGroup>> groups;
    std::vector<int> leads[2];
    for (int play = 0; play < 2; ++play) {
        events.clear();
        const int guid = host->Play(15, 1);
        Run(1);
        const std::shared_ptr<TimeGroup> group = host->GetSkill(guid)->GetTimeGroup();
        groups.push_back(group);
        // The group's own handler is kept and called from the new one, so the host still gets each
        // event.
        const auto sink = group->OnEvents;
        group->OnEvents = [&frames = leads[play], sink](int id, const Value& data, TimeGroup& owner) {
            if (id == SkillConstEvent::SYNC_ACTION_POSITION_EVENT) {
                frames.push_back(owner.WorldFrame());
            }
            sink(id, data, owner);
        };
        Run(20);
        // A group that has already lost its handler at the end of the play is left that way;
        // putting `sink` back would tie an idle group to the finished play.
        if (group->OnEvents) {
            group->OnEvents = sink;
        }
    }
    EXPECT_EQ(groups[1], groups[0]) << "the cached group is played again";
    EXPECT_EQ(leads[0], (std::vector<int>{2, 9}));
    EXPECT_EQ(leads[1], leads[0]);
}

TEST_F(SkillHost, UnknownSkillsAndGroups) {
    Add(test::MakeSkillBytes(11, 1, 10, {}));
    EXPECT_LE(host->Play(999, 1), 0);
    {
        test::LogCapture log;
        host->Play(11, 4);
        Run(5);
        // The text says that action group 4 of skill 11 does not exist.
        EXPECT_TRUE(log.Contains("11- 4动作组不存在"));
        EXPECT_TRUE(events.empty()) << "without a preload the request never completes";
    }
    // Counts the skill as preloaded. The same request now completes, and event 900 reports the
    // failure.
    AssetCacheManager::instance().add(11);
    host->Play(11, 4);
    Run(5);
    EXPECT_EQ(Ids(), (std::vector<int>{900}));
    // The three are the play of the unknown skill 999 and the two of the unknown group 4.
    EXPECT_EQ(host->PlayerCount(), 3) << "all stay until they are cancelled";
    host->CancelSkill(-1);
    EXPECT_EQ(host->PlayerCount(), 0);
}

TEST_F(SkillHost, SpeedAndGuids) {
    Add(test::MakeSkillBytes(12, 1, 10, {}));
    const int first = host->Play(12, 1);
    EXPECT_EQ(host->Play(12, 1), first + 1);
    // A guid passed by the caller is used as it is, in place of the next number in the series.
    EXPECT_EQ(host->Play(12, 1, {}, {}, 5), 5);
    host->SetSpeed(first, -2);
    // A negative speed becomes 0, which leaves -1 free to mean that no such player exists.
    EXPECT_EQ(host->GetSpeed(first), 0);
    EXPECT_EQ(host->GetSpeed(12345), -1);
}

TEST_F(SkillHost, HalfFramesAdvanceOnlyContinuousPlugins) {
    Add(test::MakeSkillBytes(13, 1, 10, {{0, 10, {}, "ProbePlugin"}, {0, 10, {}, "TimedProbePlugin"}}));
    const int guid = host->Play(13, 1);
    Run(2, kStep / 2);
    const auto& group = *host->GetSkill(guid)->GetTimeGroup();
    const auto framed = group.m_timeLineList[0]->FindPlugin<Plugin::ProbePlugin>();
    const auto timed = group.m_timeLineList[1]->FindPlugin<Plugin::TimedProbePlugin>();
    Run(6, kStep / 2);
    // Makes sure that the six entries taken below exist and that the first update is not among
    // them.
    ASSERT_GE(timed->controlFrames.size(), 7u);
    // After the first update, every second half frame advances a whole one.
    const std::vector<int> last(timed->controlFrames.end() - 6, timed->controlFrames.end());
    // The test does not fix the world frame at which the six entries begin, nor whether they begin
    // on a whole or a half frame, so both patterns are accepted from this base.
    const int base = last[0];
    EXPECT_TRUE(last == (std::vector<int>{base, base + 1, base + 1, base + 2, base + 2, base + 3}) ||
                last == (std::vector<int>{base, base, base + 1, base + 1, base + 2, base + 2}));
    EXPECT_EQ(framed->controlFrames.back(), timed->controlFrames.back());
    for (size_t i = 1; i < framed->controlFrames.size(); ++i) {
        EXPECT_EQ(framed->controlFrames[i], framed->controlFrames[i - 1] + 1) << "Control runs once a world frame";
    }
    const size_t n = timed->controlTimes.size();
    // Six updates have five gaps of half a frame, 5/60 of a second. Time moves on at each update,
    // even where the frame number repeats.
    EXPECT_NEAR(timed->controlTimes[n - 1] - timed->controlTimes[n - 6], 5 * kStep / 2, 1e-5);
}

}  // namespace

namespace {

TEST_F(SkillHost, WarmPoolsMakeNothingNewForAThousandPlays) {
    Add(test::MakeSkillBytes(14, 1, 3, {{0, 2, {1}, "AttackEventPointPlugin"}, {0, 2, {}, "FrequencyEventPlugin"}}));
    AssetCacheManager::instance().add(14);
    const auto playBatch = [&] {
        for (int i = 0; i < 10; ++i) {
            host->Play(14, 1);
        }
        // Ten frames are enough for plays of length 3 to start, end and hand back their players
        // and groups.
        Run(10);
    };
    // The first batch fills the pools. The counts taken after it are the level to which each later
    // batch has to return.
    playBatch();
    const int pools = SkillEditorClassManager::Count();
    const int idle = SkillEditorClassManager::FreeCount();
    const int groups = SkillDataCacheManager::FreeCount();
    const int objects = engine::LiveObjectCount();
    for (int batch = 0; batch < 100; ++batch) {
        playBatch();
    }
    // The warm-up's 10 plays and 100 batches of 10; this shows that the pools stayed level while
    // the plays really ran.
    EXPECT_EQ(Count(101), 1010);
    EXPECT_EQ(SkillEditorClassManager::Count(), pools);
    EXPECT_EQ(SkillEditorClassManager::FreeCount(), idle);
    EXPECT_EQ(SkillDataCacheManager::FreeCount(), groups);
    EXPECT_EQ(engine::LiveObjectCount(), objects);
}

}  // namespace
