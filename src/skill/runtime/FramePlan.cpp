/*
 * Runs a TimeGroup's frame update from a flat copy of its tracks and plug-ins, and skips the walk
 * on frames where no plug-in would act. Ready comes first: it builds the plan when it is stale and
 * says whether Run may take the frame. Run walks the tracks, works out the next frame that needs a
 * walk, and until then merely notes the frames that pass. While the plan is ready it holds the
 * tracks' current frame state, which SyncTracks writes back. A call into a plug-in can make the
 * plan stale, and Run then hands the rest of the frame to the group and track, from the exact
 * place it reached.
 */
#include "skill/runtime/FramePlan.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/device/Application.h"
#include "skill/runtime/TimeGroup.h"

namespace SkillsEditor::Framework {

namespace {

// Track entries keep their plug-in and event positions as uint16_t, so no array may outgrow 65535
// entries.
constexpr std::size_t kMostEntries = std::numeric_limits<uint16_t>::max();

}  // namespace

// A copy starts without a plan, because the spans and raw pointers of a plan refer to its own
// block and to one group's tracks.
FramePlan::FramePlan(const FramePlan&) {}

FramePlan& FramePlan::operator=(const FramePlan&) {
    MarkStale();
    return *this;
}

// An unplannable group stays in State::General, so Build is not tried again on each frame until
// something marks the plan stale.
bool FramePlan::Ready(TimeGroup& group) {
    if (m_running) {
        // A group updated again from inside its own update goes the general way, and leaves the plan alone.
        return false;
    }
    if (!engine::Application::IsPlaying()) {
        MarkStale();
        return false;
    }
    const auto& list = group.m_timeLineList;
    // Comparing address and size notices tracks added, removed or moved to new storage at little
    // cost. A track replaced in place changes neither, so that needs a call to MarkStale.
    if (m_state != State::Stale && (list.data() != m_listData || list.size() != m_listSize)) {
        MarkStale();
    }
    if (m_state == State::Stale) {
        Build(group);
    }
    return m_state == State::Ready;
}

// The sync has to come before the state changes, because SyncTracks does nothing unless the plan
// is ready. During Run the memory is kept, since Run still holds references into it and the held
// pointers keep the plug-ins alive; the next Build clears it.
void FramePlan::MarkStale() {
    if (m_state == State::Ready) {
        SyncTracks();
    }
    m_state = State::Stale;
    if (!m_running) {
        Clear();
    }
}

// Settle goes first so that rested frames count: after a walk at frame 10 and rests up to 14, a
// track that ran gets _tempFrame 14, not 10.
void FramePlan::SyncTracks() {
    if (m_state != State::Ready) {
        return;
    }
    Settle();
    for (const Track& track : m_tracks) {
        track.track->_tempFrame = track.tempFrame;
        track.track->_isSkillClose = track.isSkillClose;
    }
}

// Drops the spans along with the block they point into. Entries are not destroyed one by one, so
// Track and Plugin must not need their destructors. The state is left to the caller.
void FramePlan::Clear() {
    m_tracks = {};
    m_plugins = {};
    m_events = {};
    m_eventsUsed = 0;
    m_wakeFrame = kWalk;
    m_resting = false;
    m_block.clear();
    m_heldTracks.clear();
    m_heldPlugins.clear();
    m_anySends = false;
}

void FramePlan::Build(TimeGroup& group) {
    Clear();
    const auto& list = group.m_timeLineList;
    m_listData = list.data();
    m_listSize = list.size();
    // Set before the checks, so that each early return below leaves the group on the general way.
    m_state = State::General;
    // Only a group whose tracks and plug-ins name it and each other as owners, with each track once, is planned:
    // their own operations then tell it of every change.
    std::size_t plugins = 0;
    std::size_t events = 0;
    for (const std::shared_ptr<TimeData>& track : list) {
        if (!track || track->m_timeGroup != &group ||
            std::count(m_heldTracks.begin(), m_heldTracks.end(), track) != 0 || m_heldTracks.size() >= kMostEntries) {
            Clear();
            return;
        }
        m_heldTracks.push_back(track);
        for (const std::shared_ptr<PluginBase>& plugin : track->m_pluginList) {
            if (!plugin || plugin->m_timeData != track.get() || ++plugins >= kMostEntries) {
                Clear();
                return;
            }
        }
        // Counts room for the events from the cached view where there is one, else from the
        // track's own list. A view filled later may turn out longer, which FillView handles.
        events += track->_IsCacheTimeDataStr ? track->_CacheTimeDataStr.eventFrame.size() : track->m_eventFrame.size();
    }
    events = std::min(events, kMostEntries);
    // One allocation holds tracks, plug-ins and event frames in that order. It has to reach its
    // full size before the spans are taken, since growing it would move them. No padding goes
    // between the arrays, so each one's size must leave the next aligned.
    m_block.resize(m_heldTracks.size() * sizeof(Track) + plugins * sizeof(Plugin) + events * sizeof(int));
    std::byte* at = m_block.data();
    m_tracks = {reinterpret_cast<Track*>(at), m_heldTracks.size()};
    at += m_tracks.size_bytes();
    m_plugins = {reinterpret_cast<Plugin*>(at), plugins};
    at += m_plugins.size_bytes();
    m_events = {reinterpret_cast<int*>(at), events};

    std::size_t nextPlugin = 0;
    for (std::size_t i = 0; i < m_heldTracks.size(); ++i) {
        TimeData& track = *m_heldTracks[i];
        Track& planned = *std::construct_at(&m_tracks[i]);
        planned.track = &track;
        planned.liveStart = track.m_startFrame;
        planned.tempFrame = track._tempFrame;
        planned.isSkillClose = track._isSkillClose;
        planned.clientControl = track.m_isClientControl;
        planned.userLimit = track.UserLimit;
        planned.firstPlugin = static_cast<uint16_t>(nextPlugin);
        planned.pluginCount = static_cast<uint16_t>(track.m_pluginList.size());
        for (const std::shared_ptr<PluginBase>& plugin : track.m_pluginList) {
            // The entry below keeps a raw pointer; this shared one keeps the plug-in alive even if
            // the track drops it.
            m_heldPlugins.push_back(plugin);
            Plugin& entry = *std::construct_at(&m_plugins[nextPlugin++]);
            entry.plugin = plugin.get();
            entry.controlEvent = plugin->m_isControlEvent;
            entry.openControlTime = plugin->m_openControlTime;
            entry.sends = plugin->m_isAutoSendMessage && !plugin->m_messagePlauginList.empty();
            m_anySends = m_anySends || entry.sends;
            Refresh(entry);
        }
        // This has to follow the plug-in loop, as FillView may replace the `when` that Refresh has
        // just set. A track without a cached view gets its own on the first walk that runs it.
        if (track._IsCacheTimeDataStr) {
            FillView(planned);
        }
    }
    m_state = State::Ready;
}

// A plug-in's statement counts only if it names the object's exact type. A subclass that merely
// inherits GetControlFrames fails the typeid test and is called on every new frame, as is a
// plug-in that asks to be asked but gives no function.
void FramePlan::Refresh(Plugin& entry) {
    const ControlFrames frames = entry.plugin->GetControlFrames();
    const PluginBase& held = *entry.plugin;
    const bool stated =
        frames.kind && *frames.kind == typeid(held) && (frames.when != ControlFrames::When::Asked || frames.acts);
    entry.when = stated ? frames.when : ControlFrames::When::Always;
    entry.acts = stated ? frames.acts : nullptr;
    entry.next = stated ? frames.next : nullptr;
    entry.hot = frames.hot;
    entry.lowestEventFrame = frames.lowestEventFrame;
}

void FramePlan::FillView(Track& track) {
    const TimeDataStr& view = track.track->GetTimeDataStr();
    track.startFrame = view.startFrame;
    track.endFrame = view.endFrame;
    track.forever = view.forever;
    // With room for 10 events and 8 used, a view with 3 more does not fit, and its plug-ins fall
    // back to When::Always.
    if (m_eventsUsed + view.eventFrame.size() <= m_events.size()) {
        track.firstEvent = static_cast<uint16_t>(m_eventsUsed);
        track.eventCount = static_cast<uint16_t>(view.eventFrame.size());
        std::copy(view.eventFrame.begin(), view.eventFrame.end(), m_events.begin() + m_eventsUsed);
        m_eventsUsed += view.eventFrame.size();
    } else {
        // More than there was room for when the plan was made: this track's plug-ins are asked on every frame.
        track.eventCount = 0;
        for (Plugin& plugin : m_plugins.subspan(track.firstPlugin, track.pluginCount)) {
            plugin.when = ControlFrames::When::Always;
        }
    }
    track.viewReady = true;
}

// With the skill closing at frame 40, a track that starts at 40 still runs and one that starts at
// 41 does not.
bool FramePlan::Runs(const TimeGroup& group, const Track& track) const {
    const bool clientAllows = !track.clientControl || group._userType == track.userLimit;
    return clientAllows && (!group._isSkillClose || track.liveStart <= group._closeFrame);
}

// The events are a span into the block, not a copy, so the view must not outlive the plan's
// memory.
TimeDataStr FramePlan::ViewOf(const Track& track, bool isSkillClose) const {
    return {isSkillClose, track.startFrame, track.endFrame,
            {},           track.forever,    m_events.subspan(track.firstEvent, track.eventCount)};
}

bool FramePlan::Acts(const Plugin& plugin, const Track& track, int frame, bool isSkillClose) const {
    const TimeDataStr view = ViewOf(track, isSkillClose);
    switch (plugin.when) {
        case ControlFrames::When::EventFrames: {
            const int relative = Common::GetPluginFrame(view, frame);
            return relative >= plugin.lowestEventFrame && Common::GetPluginEventFrame(relative, view) >= 0;
        }
        case ControlFrames::When::StartOrEnd:
            return frame == view.startFrame || frame == view.endFrame;
        case ControlFrames::When::Asked:
            return plugin.acts(plugin.hot, view, frame);
        case ControlFrames::When::Always:
            break;
    }
    return true;
}

FramePlan::RunState FramePlan::RunStateOf(const TimeGroup& group) {
    return {group._userType, group._isSkillClose, group._closeFrame};
}

// After a walk at frame 10 with wake frame 20, frames 11 to 19 rest and 20 walks. Frame 9 walks
// too, since going back may meet events again. A change of user type, close flag or close frame
// ends the rest at once.
bool FramePlan::Rests(const TimeGroup& group, int frame) const {
    if (m_wakeFrame == kWalk || !(RunStateOf(group) == m_walkedRunning)) {
        return false;
    }
    if (frame == m_walkedFrame) {
        // Again at the walked frame: each plug-in has had its frame, unless rests since moved the tracks on.
        return !m_resting || m_restFrame == frame;
    }
    return frame > m_walkedFrame && frame < m_wakeFrame;
}

// Gives the tracks that ran in the last walk the frame they would have reached without the rests.
// Run compares this frame to decide whether Control is due.
void FramePlan::Settle() {
    if (!m_resting) {
        return;
    }
    for (Track& track : m_tracks) {
        if (track.ran) {
            track.tempFrame = m_restFrame;
        }
    }
    m_resting = false;
}

// For a track starting at 10 with events 0, 5 and 8, asked after frame 12, the candidates are 15
// and 18, so 15 is returned. If the track ends at 14 and is not forever, the result is kNever. The
// 64-bit sums keep the largest int frame from overflowing.
int64_t FramePlan::NextFrame(const Plugin& plugin, const Track& track, int afterFrame) const {
    const int64_t soonest = int64_t{afterFrame} + 1;
    int64_t next = ControlFrames::kNever;
    switch (plugin.when) {
        case ControlFrames::When::EventFrames:
            for (const int eventFrame : m_events.subspan(track.firstEvent, track.eventCount)) {
                const int64_t at = int64_t{track.startFrame} + eventFrame;
                if (eventFrame >= plugin.lowestEventFrame && at >= soonest && (track.forever || at <= track.endFrame)) {
                    next = std::min(next, at);
                }
            }
            return next;
        case ControlFrames::When::StartOrEnd:
            for (const int64_t at : {int64_t{track.startFrame}, int64_t{track.endFrame}}) {
                if (at >= soonest) {
                    next = std::min(next, at);
                }
            }
            return next;
        case ControlFrames::When::Asked:
            // An answer at or before afterFrame is raised to the next frame; without a `next`
            // function the next frame is assumed.
            return plugin.next ? std::max(soonest, plugin.next(plugin.hot, ViewOf(track, false), afterFrame)) : soonest;
        case ControlFrames::When::Always:
            break;
    }
    return soonest;
}

// The earliest frame that any plug-in on a running track needs. Plug-ins that send messages or
// take ControlTime are called on each update, so a single one rules out resting. Tracks that did
// not run can be left out, because Rests notices the changes that would start them.
int64_t FramePlan::WakeFrame(int frame) const {
    if (m_anySends) {
        return kWalk;
    }
    int64_t wake = ControlFrames::kNever;
    for (const Track& track : m_tracks) {
        if (!track.ran) {
            continue;
        }
        for (const Plugin& plugin : m_plugins.subspan(track.firstPlugin, track.pluginCount)) {
            if (!plugin.controlEvent) {
                continue;
            }
            if (plugin.openControlTime) {
                return kWalk;
            }
            wake = std::min(wake, NextFrame(plugin, track, frame));
        }
    }
    return wake;
}

// Sends the messages of all running tracks before any control. False means that a message made the
// plan stale and the group has finished the pass itself.
bool FramePlan::MessagePass(TimeGroup& group) {
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        const Track& track = m_tracks[i];
        if (!Runs(group, track)) {
            continue;
        }
        for (std::size_t j = track.firstPlugin; j < track.firstPlugin + track.pluginCount; ++j) {
            if (!m_plugins[j].sends) {
                continue;
            }
            m_plugins[j].plugin->SendPluginMessageMsg();
            if (m_state != State::Ready) {
                // Resumes behind the plug-in that has just sent: after the third plug-in of track
                // 1, the call is MessagePassFrom(1, 3).
                group.MessagePassFrom(i, j - track.firstPlugin + 1);
                return false;
            }
        }
    }
    return true;
}

void FramePlan::Run(TimeGroup& group, int frame, float time) {
    struct Running {
        bool& running;
        explicit Running(bool& flag) : running(flag) { running = true; }
        ~Running() { running = false; }
    };
    if (Rests(group, frame)) {
        m_restFrame = frame;
        m_resting = true;
        return;
    }
    // Set after the rest check, as a rest calls no plug-in. The destructor clears the flag on each
    // way out, including an exception.
    const Running running(m_running);
    Settle();
    // Until this walk completes there is no frame to rest towards, so an early return makes the
    // next update walk.
    m_wakeFrame = kWalk;
    const RunState walked = RunStateOf(group);
    if (m_anySends && !MessagePass(group)) {
        group.ControlPassFrom(0, frame, time);
        return;
    }
    const float frameTime = Common::FrameToTimelineValue(1, 1);
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        Track& track = m_tracks[i];
        track.ran = Runs(group, track);
        if (!track.ran) {
            continue;
        }
        if (!track.viewReady) {
            FillView(track);
        }
        const bool isSkillClose = group._isSkillClose;
        track.isSkillClose = isSkillClose;
        const float trackTime = time - static_cast<float>(track.liveStart) * frameTime;
        const bool newFrame = frame != track.tempFrame;
        TimeDataStr view;
        bool hasView = false;
        // Fetches the track's view at most once, and only when a plug-in is really called. The
        // copy is local, so it stays usable after the plan goes stale.
        const auto viewFor = [&]() -> TimeDataStr& {
            if (!hasView) {
                view = track.track->GetTimeDataStr();
                hasView = true;
            }
            view.isSkillOver = isSkillClose;
            return view;
        };
        for (std::size_t j = 0; j < track.pluginCount; ++j) {
            Plugin& plugin = m_plugins[track.firstPlugin + j];
            bool called = false;
            if (plugin.controlEvent) {
                if (plugin.openControlTime) {
                    plugin.plugin->ControlTime(viewFor(), frame, trackTime);
                    called = true;
                } else if (newFrame && Acts(plugin, track, frame, isSkillClose)) {
                    plugin.plugin->Control(viewFor(), frame);
                    called = true;
                    if (plugin.when == ControlFrames::When::Asked && m_state == State::Ready) {
                        // Acting may change what the plug-in answers next, so its functions and
                        // data are read again.
                        Refresh(plugin);
                    }
                }
            }
            if (called && m_state != State::Ready) {
                // The plug-in at j has had its control but has not sent its message, hence the
                // same index with true. After a send, the call further down starts at j + 1 with
                // false.
                track.track->RunPlugins(j, true, frame, trackTime, isSkillClose, view);
                group.ControlPassFrom(i + 1, frame, time);
                return;
            }
            if (plugin.sends) {
                plugin.plugin->SendPluginMessageMsg();
                if (m_state != State::Ready) {
                    track.track->RunPlugins(j + 1, false, frame, trackTime, isSkillClose, viewFor());
                    group.ControlPassFrom(i + 1, frame, time);
                    return;
                }
            }
        }
        track.tempFrame = frame;
    }
    // A walk in which a call out changed which tracks run leaves the next update to walk again.
    if (m_state == State::Ready && RunStateOf(group) == walked) {
        m_walkedRunning = walked;
        m_walkedFrame = frame;
        m_wakeFrame = WakeFrame(frame);
    }
}

}  // namespace SkillsEditor::Framework
