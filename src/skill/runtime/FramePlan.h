#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "skill/runtime/PluginBase.h"
#include "skill/runtime/SkillObjectArena.h"

namespace SkillsEditor::Framework {

class TimeData;
class TimeGroup;

/// What a playing group's frame reads of its tracks and plug-ins, side by side in the order the frame walks them, so
/// that a frame touches the objects themselves only where a plug-in has something to do. The objects stay what
/// scripts and the editor see: the plan copies from them, and is made again after anything that it copied changes
/// (the groups' and tracks' own operations, and the described fields' write hooks, tell it). A track's view is
/// copied when the track first runs, as the track keeps it unchanged in play from then on.
///
/// After an update that walked it, the plan knows the first frame on which any plug-in of a running track can act.
/// Until then, while the group's close and user type stay as they were, an update only notes its frame, which the
/// running tracks take as their last frame when the plan is next walked or read.
///
/// Owned by its group. It holds its tracks and plug-ins, so a stale plan never reaches a freed one. Main thread only.
class FramePlan {
public:
    FramePlan() = default;
    /// A copy of a group plans its own frames.
    FramePlan(const FramePlan&);
    FramePlan& operator=(const FramePlan&);

    /// Whether the group's update can go by the plan, made anew first where it is out of date.
    bool Ready(TimeGroup& group);
    /// One update of the group by the plan. When a call out changes what the plan copied, the rest of the update
    /// goes the general way, from where it stands.
    void Run(TimeGroup& group, int frame, float time);
    /// The plan no longer holds; the tracks get back what it kept for them, and it lets them go unless it is running.
    void MarkStale();
    /// The tracks get what the plan keeps for them, for those who read it from the tracks.
    void SyncTracks();

private:
    struct Track {
        TimeData* track = nullptr;
        int liveStart = 0;   ///< `m_startFrame`, for whether the track runs after a close, and for its time.
        int startFrame = 0;  ///< Of the view.
        int endFrame = 0;
        int tempFrame = -1;
        uint16_t firstPlugin = 0;
        uint16_t pluginCount = 0;
        uint16_t firstEvent = 0;
        uint16_t eventCount = 0;
        bool forever = false;
        bool clientControl = false;
        bool isSkillClose = false;
        bool viewReady = false;
        bool ran = false;  ///< In the last walk.
        SkillSystemUserType userLimit = SkillSystemUserType::All;
    };

    struct Plugin {
        PluginBase* plugin = nullptr;
        bool (*acts)(const ControlFrames::Hot& hot, const TimeDataStr& view, int worldFrame) = nullptr;
        int64_t (*next)(const ControlFrames::Hot& hot, const TimeDataStr& view, int afterFrame) = nullptr;
        ControlFrames::Hot hot = {};
        ControlFrames::When when = ControlFrames::When::Always;
        uint8_t lowestEventFrame = 0;
        bool controlEvent = false;
        bool openControlTime = false;
        bool sends = false;
    };

    enum class State : uint8_t { Stale, Ready, General };

    /// The group's state that decides which tracks run.
    struct RunState {
        SkillSystemUserType userType = SkillSystemUserType::All;
        bool isSkillClose = false;
        int closeFrame = -1;
        bool operator==(const RunState&) const = default;
    };
    static RunState RunStateOf(const TimeGroup& group);
    /// A frame before `m_wakeFrame` must walk the plan.
    static constexpr int64_t kWalk = INT64_MIN;

    /// Whether an update at `frame` would call no plug-in.
    bool Rests(const TimeGroup& group, int frame) const;
    /// The running tracks take the frame of the updates that rested as their last.
    void Settle();
    /// After a whole walk at `frame`: the first frame on which a plug-in can act.
    int64_t WakeFrame(int frame) const;
    int64_t NextFrame(const Plugin& plugin, const Track& track, int afterFrame) const;
    TimeDataStr ViewOf(const Track& track, bool isSkillClose) const;

    void Build(TimeGroup& group);
    void Clear();
    void FillView(Track& track);
    bool Runs(const TimeGroup& group, const Track& track) const;
    /// Whether the plug-in's `Control` can do anything on this frame.
    bool Acts(const Plugin& plugin, const Track& track, int frame, bool isSkillClose) const;
    bool MessagePass(TimeGroup& group);

    /// Takes again what the plug-in's kind reads of it, after its `Control` has run.
    void Refresh(Plugin& plugin);

    // What an update that rests reads and writes comes first.
    int64_t m_wakeFrame = kWalk;
    RunState m_walkedRunning;
    int m_walkedFrame = 0;
    int m_restFrame = 0;
    bool m_resting = false;
    State m_state = State::Stale;
    bool m_anySends = false;
    bool m_running = false;
    const void* m_listData = nullptr;  ///< The group's track list as it was, to see C++ that changed it directly.
    std::size_t m_listSize = 0;
    /// The tracks, then the plug-ins, then room for the event frames, in one block.
    std::vector<std::byte, SkillArenaAllocator<std::byte>> m_block;
    std::span<Track> m_tracks;
    std::span<Plugin> m_plugins;
    std::span<int> m_events;
    std::size_t m_eventsUsed = 0;
    std::vector<std::shared_ptr<TimeData>> m_heldTracks;
    std::vector<std::shared_ptr<PluginBase>> m_heldPlugins;
};

}  // namespace SkillsEditor::Framework
