/*
 * Steps skill timelines one world frame at a time and checks which events the plug-ins raise, on
 * which frame and with what data. Updates go in through TimeLineUpdate and events come back
 * through the group's single OnEvents handler, which many tests replace to note the frame as well.
 * Several tests run the same tracks in play and in an editor's preview; they switch that mode for
 * the application and put the old one back. The later tests need no stepping and cover frame
 * arithmetic, server values, object pools and values stored per object.
 */
#include <functional>
#include <random>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/EventPlugins.h"
#include "skill/runtime/Common.h"
#include "skill/runtime/GameObjectValueManager.h"
#include "skill/runtime/SkillEditorClassManager.h"
#include "skill/runtime/TimeData.h"
#include "skill/runtime/TimeGroup.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/skill/support/SkillFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Framework;
using namespace SkillsEditor::Plugin;

namespace {

struct Raised {
    int id;
    Value data;
};

/// One group with one track holding the plug-in, stepped one world frame at a time; events are recorded.
class OneTrack : public test::FreshSceneTest {
protected:
    // Appends a new track on each call, so a test that calls it in a loop has to clear
    // m_timeLineList first, or the earlier tracks raise again. The entries of frames count from
    // the track's start: on a track from 10, an entry of 5 means world frame 15.
    template <class T>
    std::shared_ptr<T> Use(int start, int end, std::vector<int> frames) {
        test::RegisterSkillTestTypes();
        auto track = std::make_shared<TimeData>();
        track->m_startFrame = start;
        track->m_endFrame = end;
        track->m_eventFrame = std::move(frames);
        auto plugin = std::make_shared<T>();
        plugin->SetPlauingIndex("p");
        track->AddPlugin(plugin);
        group.AddTimeData(track);
        // Replaces whatever handler was there, so a test's own handler has to be set after Use.
        group.OnEvents = [this](int id, const Value& data, TimeGroup&) { raised.push_back({id, data}); };
        return plugin;
    }

    // Both ends are included, so Step(2, 2) is a single update. The time follows from the frame at
    // 30 a second: frame 15 comes with 0.5 s.
    void Step(int from, int to) {
        for (int frame = from; frame <= to; ++frame) {
            group.TimeLineUpdate(frame, static_cast<float>(frame) / 30);
        }
    }

    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Raised& event : raised) {
            ids.push_back(event.id);
        }
        return ids;
    }

    TimeGroup group;
    std::vector<Raised> raised;
};

// Three events over 30 frames lie 10 apart from the first frame on, so the last is on 20 and none
// falls on the end frame 30. The data is m_param and the event's index from 0, which makes the
// third {4, 2}.
TEST_F(OneTrack, FrequencySpreadsItsEventsOverTheTrack) {
    const auto plugin = Use<FrequencyEventPlugin>(0, 30, {});
    plugin->m_eventNameID = 777;
    plugin->m_count = 3;
    plugin->m_param = 4;
    std::vector<int> frames;
    group.OnEvents = [&](int id, const Value& data, TimeGroup& owner) {
        frames.push_back(owner.WorldFrame());
        raised.push_back({id, data});
    };
    Step(0, 40);
    EXPECT_EQ(frames, (std::vector<int>{0, 10, 20}));
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[2].data.As<std::vector<int>>(), (std::vector<int>{4, 2}));
}

// A track of length zero still raises its full count of 4, while a count of zero or below raises
// nothing.
TEST_F(OneTrack, FrequencyEdgeCounts) {
    struct Case {
        int start, end, count;
        size_t expected;
    };
    for (const Case& row : {Case{5, 5, 4, 4u}, Case{0, 30, 0, 0u}, Case{0, 30, -1, 0u}}) {
        raised.clear();
        group.m_timeLineList.clear();
        const auto plugin = Use<FrequencyEventPlugin>(row.start, row.end, {});
        plugin->m_count = row.count;
        Step(0, 40);
        EXPECT_EQ(raised.size(), row.expected) << row.count;
    }
}

// The entries 5 and 12 raise their 200 three frames early, on 2 and 9. Event 600 comes on the
// track's first frame and 601 on its end frame, 30 - 10 = 20.
TEST_F(OneTrack, AttackTagLeadsEachEventFrame) {
    Use<AttackAttributePlugin>(10, 30, {5, 12});
    std::vector<std::pair<int, int>> seen;
    group.OnEvents = [&](int id, const Value& data, TimeGroup& owner) {
        seen.emplace_back(owner.WorldFrame() - 10, id);
        raised.push_back({id, data});
    };
    Step(0, 40);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 600}, {2, 200}, {9, 200}, {20, 601}}));
    EXPECT_EQ(raised[0].data.As<int>(), 2);
    seen.clear();
    // Runs the same track again without a reset. Stopping at world frame 12 leaves room for just
    // the start and the first lead-in, so the expected list ends there.
    Step(10, 12);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 600}, {2, 200}}))
        << "the frames after the track cleared the lead-in";
}

// The length is counted at 30 frames a second: 15 frames are 500 ms, and 10 frames are 333.3 ms,
// reported as 333.
TEST_F(OneTrack, ChargeTagReportsItsLengthInMilliseconds) {
    for (const auto [end, expected] : {std::pair{15, 500}, std::pair{10, 333}}) {
        raised.clear();
        group.m_timeLineList.clear();
        Use<AttackStorageAttributePlugin>(0, end, {});
        Step(0, 0);
        ASSERT_EQ(Ids(), std::vector<int>{602});
        EXPECT_EQ(raised[0].data.As<int>(), expected);
    }
}

// The entries 0 and 4 give one event for the first two kinds but two for AutoEventPointPlugin.
// Another test here has the attack event point raise on both 4 and 12, so for that kind the entry
// 0 makes the difference.
TEST_F(OneTrack, EventPointsFireOnTheirFrames) {
    struct Case {
        const char* kind;
        int id;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"AttackEventPointPlugin", 300, {300}},
        {"FreedomPlayerEventPointPlugin", 500, {500}},
        {"AutoEventPointPlugin", 9999, {9999, 9999}},
    };
    for (const Case& row : cases) {
        raised.clear();
        group.m_timeLineList.clear();
        auto track = std::make_shared<TimeData>();
        track->m_startFrame = 0;
        track->m_endFrame = 10;
        track->m_eventFrame = {0, 4};
        auto plugin = PluginTypeCacheManager::MakePlugin(row.kind, false);
        if (auto* custom = dynamic_cast<AutoEventPointPlugin*>(plugin.get())) {
            custom->event_name = "hit";
        }
        track->AddPlugin(plugin);
        group.AddTimeData(track);
        group.OnEvents = [this](int id, const Value& data, TimeGroup&) { raised.push_back({id, data}); };
        Step(0, 12);
        EXPECT_EQ(Ids(), row.ids) << row.kind;
    }
    // The list is cleared at the start of a row, not at its end, so it still holds the last row's
    // events.
    EXPECT_EQ(raised[0].data.As<std::string>(), "hit");
}

// The first run passes the event frame with the switch unset. The single update back at frame 2
// then raises 103, so the earlier pass did not use the event up.
TEST_F(OneTrack, FramePauseNeedsTheServerSwitch) {
    Use<FramePausePlugin>(0, 10, {2});
    Step(0, 5);
    EXPECT_TRUE(raised.empty());
    group.SetServerData(ServerDataKey::FRAME_PAUSE_WORK, 1);
    Step(2, 2);
    EXPECT_EQ(Ids(), std::vector<int>{103});
    EXPECT_EQ(group.m_pauseFrame, 1);
}

// The probe notes its updates even before its track starts. The early one is called for frames 0
// to 45, 46 in all; the late one only for 0 to 39, 40 in all. A track that starts on the very
// frame of the close counts as begun.
TEST_F(OneTrack, ClosedGroupsRunOnlyTracksThatBeganBefore) {
    const auto early = Use<ProbePlugin>(40, 50, {});
    const auto late = Use<ProbePlugin>(41, 50, {});
    Step(0, 39);
    // The last update was frame 39. Setting the frame by hand makes the close fall on 40 before
    // that frame is updated, exactly on the early track's start.
    group._worldFrame = 40;
    group.SetIsSkillClose(true);
    Step(40, 45);
    EXPECT_EQ(early->controlFrames.size(), 46u);
    EXPECT_EQ(late->controlFrames.size(), 40u) << "a track that starts after the close never runs after it";
}

/// Writes that scripts make through the descriptions, between updates or from inside an event, reach the next call.
TEST_F(OneTrack, DescribedWritesReachTheNextPlugInCall) {
    struct Case {
        const char* what;
        std::function<void(TimeData& track, ProbePlugin& probe)> write;
        size_t between;  ///< Calls of the probe over frames 0 to 9, the write made before frame 4,
        size_t inEvent;  ///< and made by the event that the track's first plug-in raises on frame 4.
    };
    const auto set = [](auto& object, const char* name, const Value& value) {
        engine::ClassOf<std::remove_cvref_t<decltype(object)>>().FindMember(name)->Set(&object, value);
    };
    // Undisturbed, the probe gets 10 calls; stopped before frame 4, it gets 4. A stop written by
    // the event on frame 4 still takes effect in that update, since the probe's turn comes after
    // the plug-in that raises it. The limit to the local player differs: a track already in its
    // update runs through, so the probe gets a fifth call.
    const Case cases[] = {
        {"nothing", [](TimeData&, ProbePlugin&) {}, 10, 10},
        {"the probe stops", [&](TimeData&, ProbePlugin& probe) { set(probe, "m_isControlEvent", false); }, 4, 4},
        {"the probe runs on every update",
         [&](TimeData&, ProbePlugin& probe) { set(probe, "m_openControlTime", true); }, 10, 10},
        {"the track is the local player's",
         [&](TimeData& track, ProbePlugin&) {
             set(track, "m_isClientControl", true);
             set(track, "UserLimit", 1);
         },
         4, 5},
        {"the track loses its probe",
         [&](TimeData& track, ProbePlugin&) { set(track, "m_pluginList", std::vector<std::shared_ptr<PluginBase>>()); },
         4, 4},
    };
    for (const bool inEvent : {false, true}) {
        for (const Case& row : cases) {
            group.m_timeLineList.clear();
            // Has to be on the track before the probe: the counts for writes from an event depend
            // on the event coming before the probe's turn in the same update.
            Use<AttackEventPointPlugin>(0, 30, {4});
            TimeData& track = *group.m_timeLineList[0];
            const auto probe = std::make_shared<ProbePlugin>();
            track.AddPlugin(probe);
            group.OnEvents = [&](int, const Value&, TimeGroup&) {
                if (inEvent) {
                    row.write(track, *probe);
                }
            };
            Step(0, 3);
            if (!inEvent) {
                row.write(track, *probe);
            }
            Step(4, 9);
            EXPECT_EQ(probe->controlFrames.size(), inEvent ? row.inEvent : row.between)
                << row.what << (inEvent ? ", from an event" : ", between updates");
        }
    }
}

/// A plug-in that gains receivers after the first update sends to them from then on, in play and in an editor's
/// preview.
TEST_F(OneTrack, MessagesGainedAfterTheFirstUpdateAreSent) {
    struct Case {
        const char* what;
        std::function<void(TimeData& track, ProbePlugin& sender)> write;
    };
    const Case cases[] = {
        {"a script names the receiver",
         [](TimeData&, ProbePlugin& sender) {
             ClassOf<ProbePlugin>().FindMember("m_messagePlauginList")->Set(&sender, std::vector<std::string>{"r"});
         }},
        {"the editor adds a sender",
         [](TimeData& track, ProbePlugin&) {
             // The added sender takes the same index as the first one, so both rows expect the
             // same names.
             auto added = std::make_shared<ProbePlugin>();
             added->SetPlauingIndex("s");
             added->m_messagePlauginList = {"r"};
             track.AddPlugin(added);
         }},
    };
    // Saved because the mode would outlast the test. The checks in the loop are EXPECT, which goes
    // on after a failure, so the line that restores the mode is still reached.
    const bool was = Application::IsPlaying();
    for (const bool playing : {true, false}) {
        Application::SetPlaying(playing);
        for (const Case& row : cases) {
            group.m_timeLineList.clear();
            const auto receiver = Use<ProbePlugin>(0, 30, {});
            receiver->SetPlauingIndex("r");
            auto sender = std::make_shared<ProbePlugin>();
            sender->SetPlauingIndex("s");
            group.m_timeLineList[0]->AddPlugin(sender);
            Step(0, 1);
            row.write(*group.m_timeLineList[0], *sender);
            Step(2, 2);
            // Both entries stem from the single update of frame 2: one sender reaches the receiver
            // twice in an update, and nothing is made up for frames 0 and 1.
            EXPECT_EQ(receiver->senders, (std::vector<std::string>{"s", "s"}))
                << row.what << (playing ? ", in play" : ", in a preview");
        }
    }
    Application::SetPlaying(was);
}

/// A script that takes the plug-in or its track out of the group from the plug-in's own event frees nothing that the
/// update still walks, in play and in an editor's preview; a track taken out finishes the update it is in.
TEST_F(OneTrack, APlugInOrTrackRemovedByItsOwnEventLivesOutTheUpdate) {
    struct Case {
        const char* what;
        std::function<void(TimeGroup&)> remove;
        size_t probeCalls;  ///< Of the plug-in after it, over frames 0 to 6, the removal made on frame 4.
    };
    // Clearing the list keeps the probe from being called on frame 4 already, which leaves the 4
    // calls of frames 0 to 3. A deleted track still finishes frame 4, which makes 5. DelTimeData
    // gets a shared_ptr of its own, since a reference into m_timeLineList would refer to the very
    // entry being removed.
    const Case cases[] = {
        {"the track's plug-ins are cleared",
         [](TimeGroup& owner) {
             ClassOf<TimeData>()
                 .FindMember("m_pluginList")
                 ->Set(owner.m_timeLineList[0].get(), std::vector<std::shared_ptr<PluginBase>>());
         },
         4},
        {"the track is deleted",
         [](TimeGroup& owner) { owner.DelTimeData(std::shared_ptr<TimeData>(owner.m_timeLineList[0])); }, 5},
    };
    const bool was = Application::IsPlaying();
    for (const bool playing : {true, false}) {
        Application::SetPlaying(playing);
        for (const Case& row : cases) {
            group.m_timeLineList.clear();
            // The returned pointer is not kept, so the test holds no reference that would keep
            // this plug-in alive while its own event removes it. The probe is held, so its calls
            // can be counted afterwards.
            Use<AttackEventPointPlugin>(0, 30, {4});
            auto probe = std::make_shared<ProbePlugin>();
            group.m_timeLineList[0]->AddPlugin(probe);
            group.OnEvents = [&](int, const Value&, TimeGroup& owner) { row.remove(owner); };
            Step(0, 6);
            EXPECT_EQ(probe->controlFrames.size(), row.probeCalls)
                << row.what << (playing ? ", in play" : ", in a preview");
        }
    }
    Application::SetPlaying(was);
}

TEST_F(OneTrack, AKeptViewShowsTheNameItWasMadeWith) {
    const auto probe = Use<ProbePlugin>(0, 10, {});
    group.m_timeLineList[0]->name = "first";
    Step(0, 0);
    // The update above made the view. A name of 64 characters outgrows the buffer inside the
    // string object in the common standard libraries, so a view that merely pointed at the old
    // characters could no longer count on them.
    group.m_timeLineList[0]->name = std::string(64, 'x');
    EXPECT_EQ(group.m_timeLineList[0]->GetTimeDataStr().name, "first");
}

/// Between the frames on which its plug-ins act a playing group only notes its frames; what the tracks hold of them
/// is the same when anyone looks, and a track that the group's user type lets run joins in.
TEST_F(OneTrack, UpdatesBetweenActingFramesLeaveTheTracksWhereTheyWouldBe) {
    Use<AttackEventPointPlugin>(0, 30, {4, 12});
    Use<AttackStorageAttributePlugin>(0, 25, {});
    // This track is limited to the local player, which the group is not until SetUserType is
    // called before frame 21. Up to then its probe reports frame -1.
    TimeData& mine = *group.m_timeLineList[1];
    mine.m_isClientControl = true;
    mine.UserLimit = SkillSystemUserType::LocalPlayer;
    std::vector<std::shared_ptr<ProbePlugin>> probes;
    for (const std::shared_ptr<TimeData>& track : group.m_timeLineList) {
        probes.push_back(std::make_shared<ProbePlugin>());
        // With m_isControlEvent left on, the probe would be called on each update, and there would
        // be no stretch of frames without an acting plug-in to test.
        probes.back()->m_isControlEvent = false;
        track->AddPlugin(probes.back());
    }
    std::vector<std::pair<int, int>> seen;
    group.OnEvents = [&](int id, const Value&, TimeGroup& owner) { seen.emplace_back(owner.WorldFrame(), id); };
    // The message is the look from outside: on receiving it each probe notes a frame, and the last
    // entry is the one its track holds now.
    const auto lastFrames = [&] {
        group.OnTimeGroupMessage("look");
        return std::pair{probes[0]->messageFrames.back(), probes[1]->messageFrames.back()};
    };
    Step(0, 8);
    EXPECT_EQ(lastFrames(), std::pair(8, -1));
    Step(9, 9);
    Step(9, 9);
    EXPECT_EQ(lastFrames(), std::pair(9, -1));
    Step(10, 20);
    group.TimeLineUpdate(15, 0.5f);
    EXPECT_EQ(lastFrames(), std::pair(15, -1)) << "an earlier frame is a frame like any other";
    group.SetUserType(SkillSystemUserType::LocalPlayer);
    Step(21, 24);
    EXPECT_EQ(lastFrames(), std::pair(24, 24));
    Step(25, 40);
    // The second track joins at 21, past its start, so its opening 602 is missing, but its end on
    // 25 raises 603. The step back to 15 repeats nothing, as it lies after both 4 and 12.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{4, 300}, {12, 300}, {25, 603}}));
}

/// A playing group and an editor's preview of the same tracks call the event and tag plug-ins on the same frames,
/// whatever frames they are given and however the group is closed and opened between them.
TEST(SkillTimeline, PlayingGroupsRaiseWhatThePreviewRaises) {
    const test::FreshScene fresh;
    test::RegisterSkillTestTypes();
    const char* kinds[] = {"AttackAttributePlugin",         "AttackStorageAttributePlugin",
                           "AttackFrontAttributePlugin",    "AttackSingAttributePlugin",
                           "AttackEndAttributePlugin",      "AttackEventPointPlugin",
                           "FreedomPlayerEventPointPlugin", "AutoEventPointPlugin"};
    // The standard fixes the output of mt19937, so this seed gives the same 300 trials on each
    // run. The plain remainder below keeps that, where the library's distributions may differ
    // between implementations.
    std::mt19937 random(49);
    const auto below = [&random](int top) { return static_cast<int>(random() % static_cast<unsigned>(top)); };
    for (int trial = 0; trial < 300; ++trial) {
        struct Spec {
            const char* kind;
            int start, end;
            bool forever;
            std::vector<int> events;
            bool lead;
            int front;
        };
        std::vector<Spec> specs(1 + below(4));
        for (Spec& spec : specs) {
            // A braced list is evaluated from left to right, so the draws have a fixed order. The
            // end stays 0 until the next line, because it depends on start.
            spec = {kinds[below(8)], below(30), 0, below(5) == 0, {}, below(4) != 0, below(6) - 1};
            // Between start - 2 and start + 27, so some tracks end before they begin.
            spec.end = spec.start + below(30) - 2;
            for (int count = below(5); count-- > 0;) {
                // From -2 to 32, unsorted and with possible repeats, so some entries lie outside
                // the track.
                spec.events.push_back(below(35) - 2);
            }
        }
        std::vector<int> frames;
        for (int frame = 0; frame < 70; frame += below(4) == 0 ? below(3) : 1) {
            // Once in 8 the group gets some frame from 0 to 59 instead. The walk itself does not
            // move, so the group jumps away and back.
            frames.push_back(below(8) == 0 ? below(60) : frame);
        }
        std::vector<int> closes;  // The indexes of the updates before which the group closes or opens.
        for (int count = below(3); count-- > 0;) {
            // The walk begins at 0, so frames is not empty and below gets a top of at least 1. An
            // index drawn twice switches the group twice before the same update.
            closes.push_back(below(static_cast<int>(frames.size())));
        }
        // Builds the group anew from the specs, so both runs start from equal tracks.
        const auto play = [&](bool playing) {
            const bool was = Application::IsPlaying();
            Application::SetPlaying(playing);
            TimeGroup group;
            for (const Spec& spec : specs) {
                auto track = std::make_shared<TimeData>();
                track->m_startFrame = spec.start;
                track->m_endFrame = spec.end;
                track->m_forever = spec.forever;
                track->m_eventFrame = spec.events;
                auto plugin = PluginTypeCacheManager::MakePlugin(spec.kind, false);
                if (auto* tag = dynamic_cast<AttackAttributePlugin*>(plugin.get())) {
                    tag->m_isActionPos = spec.lead;
                    tag->m_ActionPosFrameFont = spec.front;
                } else if (auto* custom = dynamic_cast<AutoEventPointPlugin*>(plugin.get())) {
                    custom->event_name = "e";
                }
                track->AddPlugin(plugin);
                group.AddTimeData(track);
            }
            std::vector<std::tuple<int, int, int>> raised;
            group.OnEvents = [&](int id, const Value& data, TimeGroup& owner) {
                // Null when the data is not an int; such events are then compared by frame and id
                // alone, with -1 as the number.
                const int* number = data.GetIf<int>();
                raised.emplace_back(owner.WorldFrame(), id, number ? *number : -1);
            };
            for (size_t i = 0; i < frames.size(); ++i) {
                for (const int close : closes) {
                    if (static_cast<size_t>(close) == i) {
                        group.SetIsSkillClose(!group.isSkillClose());
                    }
                }
                group.TimeLineUpdate(frames[i], static_cast<float>(frames[i]) / 30);
            }
            Application::SetPlaying(was);
            return raised;
        };
        ASSERT_EQ(play(true), play(false)) << "trial " << trial;
    }
}

TEST(SkillTimeline, ViewsHoldEveryEventFrame) {
    const test::FreshScene fresh;
    // Covers an empty list and the sizes on either side of 30. The entries fall from count to 1,
    // so a view that sorted or dropped some would differ.
    for (const int count : {0, 29, 30, 31}) {
        TimeData track;
        for (int i = 0; i < count; ++i) {
            track.m_eventFrame.push_back(count - i);
        }
        const TimeDataStr& view = track.GetTimeDataStr();
        EXPECT_EQ(std::vector<int>(view.eventFrame.begin(), view.eventFrame.end()), track.m_eventFrame);
    }
}

TEST(SkillTimeline, CommonFrameTests) {
    const test::FreshScene fresh;
    // Both ends are included: 20 is the track's frame 10, while 9 and 21 give -1. With forever set
    // the end no longer counts, and 21 gives 11.
    TimeDataStr track{false, 10, 20, "t", false, {}};
    EXPECT_EQ(Common::GetPluginFrame(track, 9), -1);
    EXPECT_EQ(Common::GetPluginFrame(track, 10), 0);
    EXPECT_EQ(Common::GetPluginFrame(track, 20), 10);
    EXPECT_EQ(Common::GetPluginFrame(track, 21), -1);
    track.forever = true;
    EXPECT_EQ(Common::GetPluginFrame(track, 21), 11);
    const std::vector<int> events = {0, 5};
    track.eventFrame = events;
    EXPECT_EQ(Common::GetPluginEventFrameWorld(15, track), 5);
    EXPECT_EQ(Common::GetPluginEventFrameWorld(16, track), -1);
    EXPECT_EQ(Common::Hermite(0, 10, 0.5f), 5);
    EXPECT_EQ(Common::Hermite(0, 10, 2), 0) << "the formula gives 0 at 2";
    EXPECT_EQ(Common::GetUrlResources("Art/Fx/Resources/Effect/Plays/ef_hit.obj", false, "Resources"),
              "Effect/Plays/ef_hit");
    EXPECT_EQ(Common::GetUrlResources("Art/Fx/Resources/Effect/Plays/ef_hit.obj", true, "Resources"),
              "Effect/Plays/ef_hit.obj");
    // The name is cut at its first dot, not its last.
    EXPECT_EQ(Common::GetUrlResouresName("a/b/c.d.e", false), "c");
    EXPECT_EQ(Common::Base64ToByte(Common::ByteToBase64("技能 skill")), "技能 skill");
    EXPECT_EQ(Common::DecodeBase64("gbk", Common::EncodeBase64("gbk", "技能")), "技能");
    EXPECT_EQ(Common::DecodeBase64("no-such-encoding", "not base64"), "not base64");
    EXPECT_TRUE(Common::IsInPolygon({1, 1}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_FALSE(Common::IsInPolygon({3, 1}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
}

TEST(SkillTimeline, ServerValuesConvertBetweenNumbers) {
    const test::FreshScene fresh;
    test::RegisterSkillTestTypes();
    TimeGroup group;
    auto track = std::make_shared<TimeData>();
    auto plugin = std::make_shared<ProbePlugin>();
    track->AddPlugin(plugin);
    group.AddTimeData(track);
    EXPECT_EQ(plugin->GetTargetLOD(), 6);
    // Halves go to the even neighbour: 0.5 becomes 0 and 1.5 becomes 2.
    for (const auto [level, expected] : {std::pair{2.4, 2}, std::pair{0.5, 0}, std::pair{1.5, 2}}) {
        group.SetServerData(ServerDataKey::LOD, level);
        EXPECT_EQ(plugin->GetTargetLOD(), expected) << level;
    }
    group.SetServerData(ServerDataKey::LOD, std::string("far"));
    {
        test::LogCapture log;
        EXPECT_EQ(plugin->GetTargetLOD(), 6);
    }
    group.SetServerData(ServerDataKey::FRAME_PAUSE_WORK, 1.0);
    EXPECT_TRUE(plugin->GetServerDataBool(ServerDataKey::FRAME_PAUSE_WORK));
    group.SetServerData(ServerDataKey::FRAME_PAUSE_WORK, 0);
    EXPECT_FALSE(plugin->GetServerDataBool(ServerDataKey::FRAME_PAUSE_WORK));
    EXPECT_EQ(plugin->GetTarget("foo"), nullptr);
    {
        test::LogCapture log;
        std::vector<int> ids;
        // The handler refers to ids, which ends with this block, so the group must raise no event
        // after it. The two look-ups of scene_foe together raise 102 once.
        group.OnEvents = [&](int id, const Value&, TimeGroup&) { ids.push_back(id); };
        EXPECT_EQ(plugin->GetTarget("scene_foe"), nullptr);
        EXPECT_EQ(plugin->GetTarget("scene_foe", true), nullptr);
        EXPECT_EQ(ids, std::vector<int>{102});
    }
}

TEST(SkillPools, FreedObjectsComeBackOldestFirstAndReset) {
    const test::FreshScene fresh;
    auto first = SkillEditorClassManager::Get<FrequencyEventPlugin>();
    auto second = SkillEditorClassManager::Get<FrequencyEventPlugin>();
    EXPECT_NE(first, second);
    SkillEditorClassManager::Free(first);
    SkillEditorClassManager::Free(second);
    // The pool works as a queue. The test relies on no other freed FrequencyEventPlugin waiting
    // there, as it would come out ahead of these two.
    EXPECT_EQ(SkillEditorClassManager::Get<FrequencyEventPlugin>(), first);
    EXPECT_EQ(SkillEditorClassManager::Get<FrequencyEventPlugin>(), second);
    TimeGroup group;
    const uint32_t index = group.m_TimeGroupIndex;
    group.OnReset();
    const uint32_t next = group.m_TimeGroupIndex;
    group.OnReset();
    EXPECT_LT(index, next);
    EXPECT_LT(next, group.m_TimeGroupIndex);
}

TEST(SkillPools, ValuesPerObjectAndIndex) {
    const test::FreshScene fresh;
    const Handle<GameObject> parent = GameObject::Create("parent");
    const Handle<GameObject> child = GameObject::Create("child");
    const Handle<GameObject> grandchild = GameObject::Create("grandchild");
    child->GetTransform()->SetParent(parent->GetTransform());
    grandchild->GetTransform()->SetParent(child->GetTransform());
    EXPECT_TRUE(GameObjectValueManager::GetValue(5000, *parent, "k").IsEmpty());
    EXPECT_FALSE(GameObjectValueManager::GetValueBool(5000, *parent, "k"));
    GameObjectValueManager::Add(5000, *grandchild, "k", 3);
    GameObjectValueManager::Add(5001, *grandchild, "k", 4);
    const GameObjectValueManager::Key key("k");
    ASSERT_NE(GameObjectValueManager::FindValue(5001, *grandchild, key), nullptr);
    EXPECT_EQ(GameObjectValueManager::FindValue(5001, *grandchild, key)->As<int>(), 4);
    EXPECT_EQ(GameObjectValueManager::FindValue(5001, *child, key), nullptr);
    EXPECT_EQ(GameObjectValueManager::FindValue(5001, *grandchild, GameObjectValueManager::Key("K")), nullptr);
    // Reaches the grandchild two levels down, but only for index 5000; the value under 5001 is
    // still there to be removed below.
    GameObjectValueManager::RemoveAllChilds(5000, *parent);
    EXPECT_TRUE(GameObjectValueManager::GetValue(5000, *grandchild, "k").IsEmpty());
    const int keys = GameObjectValueManager::KeyCount();
    GameObjectValueManager::Remove(5001);
    EXPECT_EQ(GameObjectValueManager::KeyCount(), keys - 1);
    DestroyImmediate(parent.Get());
}

TEST(SkillPools, DroppedValueMapsAreReusedEmpty) {
    const test::FreshScene fresh;
    const Handle<GameObject> first = GameObject::Create("first");
    const Handle<GameObject> second = GameObject::Create("second");
    GameObjectValueManager::Add(6000, *first, "speed", 2.0f);
    GameObjectValueManager::Add(6000, *second, "speed", 3.0f);
    // The manager's maps are static, so spares may be left from earlier use and only differences
    // are checked. Index 6000 has one object map with two key maps, one for each object, hence + 1
    // and + 2.
    const size_t spareKeys = GameObjectValueManager::SpareKeyMapCount();
    const size_t spareObjects = GameObjectValueManager::SpareObjectMapCount();
    GameObjectValueManager::Remove(6000);
    EXPECT_EQ(GameObjectValueManager::SpareKeyMapCount(), spareKeys + 2);
    EXPECT_EQ(GameObjectValueManager::SpareObjectMapCount(), spareObjects + 1);

    // A new index takes a spare object map and a spare key map, both without the old values.
    EXPECT_TRUE(GameObjectValueManager::GetValue(6001, *first, "speed").IsEmpty());
    EXPECT_EQ(GameObjectValueManager::SpareKeyMapCount(), spareKeys + 1);
    EXPECT_EQ(GameObjectValueManager::SpareObjectMapCount(), spareObjects);
    EXPECT_TRUE(
        GameObjectValueManager::_GetData(GameObjectValueManager::_GetDicData(6001, *second), "speed").IsEmpty());

    // The read for second took the other spare key map, bringing the count down to spareKeys. The
    // map given back by first makes it spareKeys + 1.
    GameObjectValueManager::Remove(6001, *first);
    EXPECT_EQ(GameObjectValueManager::SpareKeyMapCount(), spareKeys + 1);
    GameObjectValueManager::Remove(6001);
    DestroyImmediate(first.Get());
    DestroyImmediate(second.Get());
}

}  // namespace
