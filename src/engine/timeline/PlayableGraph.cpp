/*
 * Turns a timeline into a tree of playables and runs it one pass at a time for its director. Build
 * makes a root, a mixer for each usable track and a playable for each usable clip; the track
 * records refer to them by index in m_nodes and keep their clips sorted by start. Run needs a
 * built graph and takes all tracks through one stage before the next: pauses, plays, PrepareFrame,
 * then ProcessFrame. StopPlaying ends what Run started, and DestroyPlayables comes after it, as
 * the destructor sends no callbacks.
 */
#include "engine/timeline/PlayableGraph.h"

#include <fmt/core.h>
#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"
#include "engine/scene/FrameLoop.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/internal/GraphParts.h"
#include "engine/timeline/internal/GraphTable.h"

namespace engine {
namespace {

/// Whether a clip shows at a time. Its end belongs to the next clip, except at the end of the timeline, where a
/// director that holds keeps showing it.
bool IsInside(double start, double end, double time, double timelineDuration) {
    // With clips 0 to 2 and 2 to 4 in a timeline of 4 seconds, time 2 shows only the second, and
    // time 4 still shows it. A clip of no length is inside only at the very end of the timeline;
    // elsewhere it can play only by being passed over.
    return time >= start && (time < end || (time == end && end >= timelineDuration));
}

bool WasPassedOver(double start, double end, double from, double to) {
    return from != to && std::min(from, to) <= start && end <= std::max(from, to);
}

// Ramps up from the start and down to the end. For a clip from 2 to 6 with an ease in of 1 and an
// ease out of 2, time 2.5 gives 0.5 / 1 = 0.5 and time 5 gives 1 / 2 = 0.5. An ease of 0 is
// skipped, which also avoids dividing by it.
float EaseWeight(double start, double end, double easeIn, double easeOut, double time) {
    double weight = 1;
    if (easeIn > 0 && time < start + easeIn) {
        weight = (time - start) / easeIn;
    }
    if (easeOut > 0 && time > end - easeOut) {
        // Where both eases overlap, the lower ramp wins, so the weight never jumps from one to the
        // other.
        weight = std::min(weight, (end - time) / easeOut);
    }
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

}  // namespace

// Registers the graph under the slot and generation that Wrap puts into its playables, by which
// GraphTable::Find leads from a playable back to this graph.
PlayableGraph::PlayableGraph(PlayableDirector& director) : m_director(&director) {
    GraphTable::Add(*this, m_slot, m_generation);
}

PlayableGraph::~PlayableGraph() {
    GraphTable::Remove(m_slot);
}

Playable PlayableGraph::Wrap(int node) const {
    return {m_slot, m_generation, node};
}

// Uses only the node index and does not compare slot or generation, so the playable must belong to
// this graph. An index out of range throws.
PlayableGraph::Node& PlayableGraph::At(const Playable& playable) {
    return m_nodes.at(playable.m_node);
}

const PlayableGraph::Node& PlayableGraph::At(const Playable& playable) const {
    return m_nodes.at(playable.m_node);
}

Playable PlayableGraph::GetRootPlayable(int index) const {
    return index >= 0 && index < std::ssize(m_roots) ? Wrap(m_roots[index]) : Playable::Null();
}

int PlayableGraph::GetRootPlayableCount() const {
    return static_cast<int>(m_roots.size());
}

int PlayableGraph::GetPlayableCount() const {
    return static_cast<int>(m_nodes.size());
}

// A null behaviour makes a node that takes part in the tree but hears no callbacks, as the root
// does. A negative input count throws before a node is added.
Playable PlayableGraph::Create(std::shared_ptr<PlayableBehaviour> behaviour, int inputCount) {
    if (inputCount < 0) {
        throw Error("A playable cannot have {} inputs.", inputCount);
    }
    Node& node = m_nodes.emplace_back();
    node.behaviour = std::move(behaviour);
    node.inputs.resize(inputCount);
    // The index is taken before OnPlayableCreate runs, as that callback may create further
    // playables and so change the size.
    const Playable playable = Wrap(static_cast<int>(m_nodes.size()) - 1);
    if (const std::shared_ptr<PlayableBehaviour> created = m_nodes.back().behaviour) {
        Guarded("OnPlayableCreate", [&] { created->OnPlayableCreate(playable); });
    }
    return playable;
}

IExposedPropertyTable* PlayableGraph::GetResolver() const {
    return GetDirector();
}

// Null once the director is being destroyed, so callers must check. Run then carries on with null
// bindings.
PlayableDirector* PlayableGraph::GetDirector() const {
    PlayableDirector* director = m_director;
    return director && !director->IsBeingDestroyed() ? director : nullptr;
}

bool PlayableGraph::IsPlaying() const {
    return m_isPlaying;
}

// Goes through the director, which makes up the pass that Run needs. Without a director nothing
// happens.
void PlayableGraph::Evaluate() {
    if (PlayableDirector* director = GetDirector()) {
        director->Evaluate();
    }
}

// Expects a graph that has not been built yet: the root is replaced, but nodes and tracks are
// added to those already there.
void PlayableGraph::Build(const TimelineAsset& asset, GameObject& owner) {
    m_duration = asset.GetDuration();
    Playable root = Create(nullptr);
    m_roots = {root.m_node};
    // Copies, as a factory may change the timeline that it belongs to.
    const std::vector<std::shared_ptr<TrackAsset>> tracks = asset.tracks;
    // `output` counts skipped tracks too, while places in m_tracks do not. With the second of
    // three tracks muted, the kept ones have outputs 0 and 2 but are tracks 0 and 1, which are
    // also their inputs on the root.
    for (int output = 0; output < std::ssize(tracks); ++output) {
        const std::shared_ptr<TrackAsset>& track = tracks[output];
        if (!track || track->muted) {
            continue;
        }
        Playable mixer;
        const bool isMade = Guarded(fmt::format("the mixer of track \"{}\"", track->name), [&] {
            mixer = track->CreateTrackMixer(*this, owner, static_cast<int>(track->clips.size()));
        });
        // A node index has meaning only in its own graph; one from another graph would lead to an
        // unrelated node here. A track refused at this point gets no clips either.
        if (!isMade || !mixer.IsValid() || GraphTable::Find(mixer.m_graph, mixer.m_generation) != this) {
            continue;
        }
        TrackRun run = {.mixer = mixer.m_node, .output = output, .track = track};
        for (int index = 0; index < std::ssize(track->clips); ++index) {
            // Copied because CreatePlayable may change the track's clips; the loop reads their
            // count afresh each time for the same reason.
            const TimelineClip clip = track->clips[index];
            if (!clip.asset) {
                continue;
            }
            Playable playable;
            const std::string where = fmt::format("clip \"{}\" of track \"{}\"", clip.displayName, track->name);
            const bool isClipMade = Guarded(where, [&] { playable = clip.asset->CreatePlayable(*this, owner); });
            if (!isClipMade || !playable.IsValid() ||
                GraphTable::Find(playable.m_graph, playable.m_generation) != this) {
                continue;
            }
            // The input is the clip's place in the asset, so a skipped clip leaves a gap and the
            // later ones keep their numbers. The weight stays 0 until SetClipTimes sets it.
            mixer.ConnectInput(index, playable, 0);
            Node& node = m_nodes[playable.m_node];
            // In the clip's own time: a clipIn of 1, a duration of 4 and a timeScale of 2 give 1 +
            // 4 * 2 = 9, the time that SetClipTimes reaches at the clip's end.
            node.duration = clip.clipIn + clip.duration * clip.timeScale;
            node.time = clip.clipIn;
            node.state = PlayState::Paused;
            // A negative duration counts as 0, which keeps start <= end, as std::clamp in
            // SetClipTimes requires. The mixer input is stored because sorting moves clips away
            // from their places in the asset.
            run.clips.push_back({.node = playable.m_node,
                                 .input = index,
                                 .start = clip.start,
                                 .end = clip.start + std::max(clip.duration, 0.0),
                                 .clipIn = clip.clipIn,
                                 .timeScale = clip.timeScale,
                                 .easeIn = clip.easeInDuration,
                                 .easeOut = clip.easeOutDuration});
        }
        // Clips with the same start keep the asset's order. FindVisits relies on this sorting.
        std::ranges::stable_sort(run.clips, {}, &ClipRun::start);
        double latestEnd = -std::numeric_limits<double>::infinity();
        // The running maximum of the ends never falls, so it can be searched even though the ends
        // themselves may. Clips 0 to 5, 1 to 3 and 6 to 7 give 5, 5, 7.
        for (const ClipRun& clip : run.clips) {
            latestEnd = std::max(latestEnd, clip.end);
            run.latestEnd.push_back(latestEnd);
        }
        root.ConnectInput(static_cast<int>(m_tracks.size()), mixer, 1);
        m_tracks.push_back(std::move(run));
    }
}

// Sets the clip's own time and its weight on the mixer. With start 2, clipIn 1 and timeScale 2,
// time 3.5 gives 1 + 1.5 * 2 = 4. Outside the clip the time stays at the nearer edge and the
// weight is 0, which is what a clip just left sees in its pause callback.
void PlayableGraph::SetClipTimes(const TrackRun& track, ClipRun& clip, double time, double timelineDuration) {
    const double clamped = std::clamp(time, clip.start, clip.end);
    m_nodes[clip.node].time = clip.clipIn + (clamped - clip.start) * clip.timeScale;
    const bool isInside = IsInside(clip.start, clip.end, time, timelineDuration);
    const float weight = isInside ? EaseWeight(clip.start, clip.end, clip.easeIn, clip.easeOut, time) : 0;
    std::vector<Node::Input>& inputs = m_nodes[track.mixer].inputs;
    // The mixer comes from the track's own factory and may have fewer inputs than the track has
    // clips.
    if (clip.input < std::ssize(inputs)) {
        inputs[clip.input].weight = weight;
    }
}

// Speeds multiply down the tree: root 2, mixer 0.5 and clip 3 give 3. `weight` stays the node's
// own, while `effectiveWeight` also counts the track's weight on the root. A negative track leaves
// both at the root's level.
FrameData PlayableGraph::FrameFor(int node, int track, float weight, const Pass& pass) const {
    FrameData info;
    info.frameId = m_frameId;
    info.deltaTime = pass.deltaTime;
    info.weight = weight;
    info.effectiveWeight = weight;
    info.evaluationType = pass.type;
    info.seekOccurred = pass.seekOccurred;
    info.timeLooped = pass.timeLooped;
    info.effectivePlayState = pass.isPlaying ? PlayState::Playing : PlayState::Paused;
    const Node& root = m_nodes[m_roots.front()];
    info.effectiveSpeed = root.speed;
    if (track >= 0) {
        const int mixer = m_tracks[track].mixer;
        info.effectiveSpeed *= m_nodes[mixer].speed;
        info.effectiveWeight *= track < std::ssize(root.inputs) ? root.inputs[track].weight : 1;
        // For the mixer itself its speed is already counted.
        if (node != mixer) {
            info.effectiveSpeed *= m_nodes[node].speed;
        }
    }
    return info;
}

void PlayableGraph::Call(int node, const char* callback, void (*call)(PlayableBehaviour&, Playable, const FrameData&),
                         const FrameData& info) {
    // Held, so that a callback that rebuilds what holds it does not pull it away from under itself.
    if (const std::shared_ptr<PlayableBehaviour> behaviour = m_nodes[node].behaviour) {
        Guarded(callback, [&] { call(*behaviour, Wrap(node), info); });
    }
}

// Apart from Call because ProcessFrame also takes the bound object.
void PlayableGraph::Process(int node, int track, float weight, const Pass& pass, Handle<Object> bound) {
    if (const std::shared_ptr<PlayableBehaviour> behaviour = m_nodes[node].behaviour) {
        const FrameData info = FrameFor(node, track, weight, pass);
        Guarded("ProcessFrame", [&] { behaviour->ProcessFrame(Wrap(node), info, bound); });
    }
}

// Reads the weight back from the mixer instead of working it out again, so a change made there
// after SetClipTimes counts.
float PlayableGraph::ClipWeight(const TrackRun& track, const ClipRun& clip) const {
    const std::vector<Node::Input>& inputs = m_nodes[track.mixer].inputs;
    return clip.input < std::ssize(inputs) ? inputs[clip.input].weight : 0;
}

namespace {

/// A walk of a few steps from the last answer finds the next one while time runs on; a jump searches.
constexpr int kMostSteps = 4;

/// The first index for which `isBefore` is false, where it is true up to some index and false after it.
template <class IsBefore>
int PartitionPoint(int size, int guess, IsBefore isBefore) {
    // The guess may be stale or the list empty; clamping keeps the walk within 0 to size.
    int index = std::clamp(guess, 0, size);
    for (int step = 0; step < kMostSteps; ++step) {
        if (index < size && isBefore(index)) {
            ++index;
        } else if (index > 0 && !isBefore(index - 1)) {
            --index;
        } else {
            return index;
        }
    }
    // Reached when four moves have not settled the answer. From a guess of 8 the walk confirms 10,
    // but from 6 it uses up its steps on arriving there and the whole range is searched.
    int low = 0;
    int high = size;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (isBefore(middle)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

}  // namespace

void PlayableGraph::FindVisits(TrackRun& track, const Pass& pass) {
    // The clips that may begin or end: those that are playing, and those that overlap what the pass covers.
    double low = pass.time;
    double high = pass.time;
    for (const Pass::Span& span : pass.spans) {
        low = std::min({low, span.from, span.to});
        high = std::max({high, span.from, span.to});
    }
    const int count = static_cast<int>(track.clips.size());
    // Skips the leading clips that all ended before `low`. A clip that ends exactly at `low` is
    // kept, as it may still show at the end of the timeline. The last answer serves as the next
    // guess.
    track.first = PartitionPoint(count, track.first, [&](int index) { return track.latestEnd[index] < low; });
    track.last = PartitionPoint(count, track.last, [&](int index) { return track.clips[index].start <= high; });
    track.visits.clear();
    // The range may hold clips that are long over: with clips 0 to 10, 1 to 2 and 5 to 6, time 5.5
    // visits all three. Run therefore tests each one again.
    for (int index = track.first; index < track.last; ++index) {
        track.visits.push_back(index);
    }
    const bool isCovered =
        std::ranges::all_of(track.playing, [&](int index) { return index >= track.first && index < track.last; });
    // After a jump, a playing clip can lie outside the range, yet it must be visited to hear its
    // pause. Sorting keeps the clips in start order and lets unique drop doubles, which would
    // otherwise be handled twice.
    if (!isCovered) {
        track.visits.insert(track.visits.end(), track.playing.begin(), track.playing.end());
        std::ranges::sort(track.visits);
        track.visits.erase(std::ranges::unique(track.visits).begin(), track.visits.end());
    }
}

void PlayableGraph::Run(const Pass& pass) {
    const auto play = [](PlayableBehaviour& behaviour, Playable playable, const FrameData& info) {
        behaviour.OnBehaviourPlay(playable, info);
    };
    const auto pause = [](PlayableBehaviour& behaviour, Playable playable, const FrameData& info) {
        behaviour.OnBehaviourPause(playable, info);
    };
    const auto prepare = [](PlayableBehaviour& behaviour, Playable playable, const FrameData& info) {
        behaviour.PrepareFrame(playable, info);
    };

    // A new number for each pass, against which `pausedInFrame` is compared below.
    ++m_frameId;
    m_isPlaying = pass.isPlaying;
    const PlayState state = pass.isPlaying ? PlayState::Playing : PlayState::Paused;
    m_nodes[m_roots.front()].state = state;
    for (const TrackRun& track : m_tracks) {
        m_nodes[track.mixer].state = state;
    }
    // Sent once until StopPlaying resets the flag, and not by passes that only evaluate while
    // paused. The node count is read at each step, so playables created by these callbacks hear it
    // too.
    if (pass.isPlaying && !m_hasStarted) {
        m_hasStarted = true;
        for (int node = 0; node < std::ssize(m_nodes); ++node) {
            if (const std::shared_ptr<PlayableBehaviour> behaviour = m_nodes[node].behaviour) {
                Guarded("OnGraphStart", [&] { behaviour->OnGraphStart(Wrap(node)); });
            }
        }
    }

    // Which clips end and begin to play: first all that end, so that a clip that follows another on its track
    // begins after it in either direction. Callbacks may add nodes, so nodes are reached by index.
    for (int trackIndex = 0; trackIndex < std::ssize(m_tracks); ++trackIndex) {
        TrackRun& track = m_tracks[trackIndex];
        FindVisits(track, pass);
        for (const int index : track.visits) {
            ClipRun& clip = track.clips[index];
            SetClipTimes(track, clip, pass.time, pass.timelineDuration);
            // In a pass that is not playing this is false everywhere, so a playing clip pauses
            // even when the time is still inside it.
            const bool shouldPlay = pass.isPlaying && IsInside(clip.start, clip.end, pass.time, pass.timelineDuration);
            if (clip.isPlaying && !shouldPlay) {
                clip.isPlaying = false;
                // Keeps the stage below from playing the clip again in this pass. A clip from 1 to
                // 2 that was playing at time 1 is paused by a step to 2.5, yet that step also
                // passes over it whole.
                clip.pausedInFrame = m_frameId;
                m_nodes[clip.node].state = PlayState::Paused;
                Call(clip.node, "OnBehaviourPause", pause,
                     FrameFor(clip.node, trackIndex, ClipWeight(track, clip), pass));
            }
        }
    }
    const bool mayPassOver = pass.isPlaying && pass.type == FrameData::EvaluationType::Playback;
    for (int trackIndex = 0; trackIndex < std::ssize(m_tracks); ++trackIndex) {
        TrackRun& track = m_tracks[trackIndex];
        // Nothing still playing is lost by this, because the visits include all that was playing
        // before.
        track.playing.clear();
        track.shown.clear();
        for (const int index : track.visits) {
            ClipRun& clip = track.clips[index];
            const bool isInside = IsInside(clip.start, clip.end, pass.time, pass.timelineDuration);
            const FrameData info = FrameFor(clip.node, trackIndex, ClipWeight(track, clip), pass);
            if (!clip.isPlaying && isInside && pass.isPlaying) {
                clip.isPlaying = true;
                m_nodes[clip.node].state = PlayState::Playing;
                Call(clip.node, "OnBehaviourPlay", play, info);
            } else if (!clip.isPlaying && !isInside && mayPassOver && clip.pausedInFrame != m_frameId &&
                       std::ranges::any_of(pass.spans, [&](const Pass::Span& span) {
                           return WasPassedOver(clip.start, clip.end, span.from, span.to);
                       })) {
                // A clip shorter than the step still plays, so that what it does at its start is not lost.
                m_nodes[clip.node].state = PlayState::Playing;
                // Such a clip hears just this play and pause, both with weight 0. It is not
                // inside, so it is not shown and gets neither PrepareFrame nor ProcessFrame.
                Call(clip.node, "OnBehaviourPlay", play, info);
                m_nodes[clip.node].state = PlayState::Paused;
                Call(clip.node, "OnBehaviourPause", pause, info);
            }
            if (clip.isPlaying) {
                track.playing.push_back(index);
            }
            // Does not depend on playing: evaluating a paused director still prepares and
            // processes the clips at its time, though they hear no play.
            if (isInside) {
                track.shown.push_back(index);
            }
        }
    }

    for (int trackIndex = 0; trackIndex < std::ssize(m_tracks); ++trackIndex) {
        const TrackRun& track = m_tracks[trackIndex];
        for (const int index : track.shown) {
            const ClipRun& clip = track.clips[index];
            Call(clip.node, "PrepareFrame", prepare, FrameFor(clip.node, trackIndex, ClipWeight(track, clip), pass));
        }
    }
    // Mixers prepare after the clips of all tracks, and before anything is processed.
    for (int trackIndex = 0; trackIndex < std::ssize(m_tracks); ++trackIndex) {
        const int mixer = m_tracks[trackIndex].mixer;
        Call(mixer, "PrepareFrame", prepare, FrameFor(mixer, trackIndex, 1, pass));
    }

    // Asked for only now, as the callbacks above may have begun to destroy the director.
    PlayableDirector* director = GetDirector();
    for (int trackIndex = 0; trackIndex < std::ssize(m_tracks); ++trackIndex) {
        const TrackRun& track = m_tracks[trackIndex];
        const Handle<Object> bound = director ? director->GetGenericBinding(track.track) : nullptr;
        for (const int index : track.shown) {
            const ClipRun& clip = track.clips[index];
            Process(clip.node, trackIndex, ClipWeight(track, clip), pass, bound);
        }
        // The mixer comes after its clips, so it can work with what they did in this same pass.
        Process(track.mixer, trackIndex, 1, pass, bound);
    }
}

// Leaves times and weights as the last pass set them, so the clips hear their pause with the
// weight they had.
void PlayableGraph::PauseClips() {
    const auto pause = [](PlayableBehaviour& behaviour, Playable playable, const FrameData& info) {
        behaviour.OnBehaviourPause(playable, info);
    };
    Pass pass;
    pass.isPlaying = false;
    pass.type = FrameData::EvaluationType::Evaluate;
    m_isPlaying = false;
    for (int trackIndex = 0; trackIndex < std::ssize(m_tracks); ++trackIndex) {
        // Taken, as a callback may end the director's play again.
        const std::vector<int> playing = std::exchange(m_tracks[trackIndex].playing, {});
        for (const int index : playing) {
            ClipRun& clip = m_tracks[trackIndex].clips[index];
            // The flag is cleared before the callback, so a clip hears one pause even if the
            // callback leads back here.
            if (clip.isPlaying) {
                clip.isPlaying = false;
                m_nodes[clip.node].state = PlayState::Paused;
                const float weight = ClipWeight(m_tracks[trackIndex], clip);
                Call(clip.node, "OnBehaviourPause", pause, FrameFor(clip.node, trackIndex, weight, pass));
            }
        }
    }
    // Catches the root and the mixers, which Run marks as playing but which are not in the lists
    // of playing clips.
    for (Node& node : m_nodes) {
        if (node.state == PlayState::Playing) {
            node.state = PlayState::Paused;
        }
    }
}

// Pauses the clips first, so each hears its pause before OnGraphStop. The flag is cleared before
// those callbacks: a second call sends no further stop, a graph that never started sends none, and
// a later playing pass sends OnGraphStart again.
void PlayableGraph::StopPlaying() {
    PauseClips();
    if (!std::exchange(m_hasStarted, false)) {
        return;
    }
    for (int node = 0; node < std::ssize(m_nodes); ++node) {
        if (const std::shared_ptr<PlayableBehaviour> behaviour = m_nodes[node].behaviour) {
            Guarded("OnGraphStop", [&] { behaviour->OnGraphStop(Wrap(node)); });
        }
    }
}

// Runs in order of creation and removes no nodes, so a behaviour can still reach the others while
// it cleans up. A second call would tell them all again.
void PlayableGraph::DestroyPlayables() {
    for (int node = 0; node < std::ssize(m_nodes); ++node) {
        if (const std::shared_ptr<PlayableBehaviour> behaviour = m_nodes[node].behaviour) {
            Guarded("OnPlayableDestroy", [&] { behaviour->OnPlayableDestroy(Wrap(node)); });
        }
    }
}

}  // namespace engine
