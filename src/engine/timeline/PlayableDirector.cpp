/*
 * Drives a timeline graph through time and tells it when to play, pause and stop. Each frame
 * `UpdateAll` ticks the listed directors; `Tick` chooses between standing still, showing the
 * current time and moving on, and an evaluation goes through `RunPass`. While graph callbacks run
 * inside `Shielded`, `m_isEvaluating` is set, and the play controls and `SetTime` are queued by
 * `Defer`, to run in order once the outermost `Shielded` is done. Bindings are held by track index
 * for the current asset and by track for others.
 */
#include "engine/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Error.h"
#include "engine/scene/FrameLoop.h"
#include "engine/timeline/internal/GraphParts.h"

namespace engine {
namespace {

struct Listed {
    int instanceId;
    Handle<PlayableDirector> director;
};

/// The directors that may be playing, in the order of creation. Entries drop out once they are not.
std::vector<Listed> s_listed;
/// Those that began to play since the last frame, or during it; they join at the next.
std::vector<Listed> s_joining;

}  // namespace

PlayableDirector::PlayableDirector() = default;

PlayableDirector::~PlayableDirector() = default;

void PlayableDirector::SetPlayableAsset(Handle<TimelineAsset> asset) {
    if (asset == m_playableAsset) {
        return;
    }
    // During an evaluation the stop is queued while the asset changes at once. A `Play` that
    // follows queues behind the stop, finds no graph and builds one for the new asset.
    if (m_graph) {
        Stop();
    }
    // Runs before the asset changes, as the binding indices count the old asset's tracks.
    KeepBindingsByTrack(m_playableAsset, asset);
    m_playableAsset = asset;
}

void PlayableDirector::SetTime(double seconds) {
    // Checked before deferring, so that the caller gets the exception and not the queue.
    if (!std::isfinite(seconds)) {
        throw Error("A director's time must be a finite number of seconds, not {}.", seconds);
    }
    if (Defer(Deferred::Kind::SetTime, seconds)) {
        return;
    }
    m_time = seconds;
    // Nothing is evaluated here: the next `Tick` in play, or `Evaluate`, shows the new time.
    m_hasSeek = true;
}

double PlayableDirector::GetDuration() const {
    const TimelineAsset* asset = m_playableAsset;
    return asset ? asset->GetDuration() : 0;
}

PlayState PlayableDirector::GetState() const {
    return m_state;
}

double PlayableDirector::GetSpeed() const {
    return m_graph ? m_graph->GetRootPlayable(0).GetSpeed() : 1;
}

void PlayableDirector::Play() {
    if (Defer(Deferred::Kind::Play)) {
        return;
    }
    if (!m_playableAsset || m_state != PlayState::Paused) {
        return;
    }
    if (!m_graph) {
        BuildGraph();
        // A new graph starts at `initialTime`, unless a set time is still waiting: `SetTime(3)`
        // and then `Play()` starts at 3. With a graph already there, after a pause or an
        // `Evaluate`, the time stays.
        if (!m_hasSeek) {
            m_time = initialTime;
        }
    }
    StartPlaying();
}

void PlayableDirector::Play(Handle<TimelineAsset> asset) {
    SetPlayableAsset(asset);
    Play();
}

void PlayableDirector::Play(Handle<TimelineAsset> asset, DirectorWrapMode mode) {
    extrapolationMode = mode;
    Play(asset);
}

void PlayableDirector::StartPlaying() {
    // A director that cannot run yet waits as `Delayed`, and `OnEnable` then makes it play.
    // `played` is raised either way.
    m_state = IsActiveAndEnabled() ? PlayState::Playing : PlayState::Delayed;
    List();
    Raise(played, "played");
}

void PlayableDirector::Pause() {
    // Deferred before the state is looked at, since calls queued earlier may still change it.
    if (Defer(Deferred::Kind::Pause) || m_state == PlayState::Paused) {
        return;
    }
    m_state = PlayState::Paused;
    if (PlayableGraph* graph = m_graph.get()) {
        Shielded([&] { graph->PauseClips(); });
    }
    Raise(paused, "paused");
}

void PlayableDirector::Resume() {
    if (Defer(Deferred::Kind::Resume) || m_state != PlayState::Paused || !m_graph) {
        return;
    }
    // The clips hear `OnBehaviourPlay` again at the next evaluation.
    StartPlaying();
}

void PlayableDirector::Stop() {
    if (Defer(Deferred::Kind::Stop)) {
        return;
    }
    const bool wasRunning = m_graph || m_state != PlayState::Paused;
    // Back at 0 first: a clip that hears its pause can tell a stop from a pause inside it.
    m_time = 0;
    m_hasSeek = false;
    DestroyGraph();
    m_state = PlayState::Paused;
    if (wasRunning) {
        Raise(stopped, "stopped");
    }
}

void PlayableDirector::Evaluate() {
    if (Defer(Deferred::Kind::Evaluate) || !m_playableAsset) {
        return;
    }
    // Works while paused too. A graph built here shows `m_time` as it is, not `initialTime`.
    if (!m_graph) {
        BuildGraph();
    }
    EvaluateInPlace(false);
}

// Keeps the time and the play state. The new graph counts as fresh, so its first evaluation in
// play shows the same time again before moving on.
void PlayableDirector::RebuildGraph() {
    if (Defer(Deferred::Kind::Rebuild) || !m_graph) {
        return;
    }
    DestroyGraph();
    if (m_playableAsset) {
        BuildGraph();
    }
}

void PlayableDirector::BuildGraph() {
    m_graph.reset(new PlayableGraph(*this));
    m_isFresh = true;
    m_graph->Build(*m_playableAsset, *GetGameObject());
}

void PlayableDirector::DestroyGraph() {
    // Taken first, so that what its callbacks ask for meets no graph.
    if (const std::unique_ptr<PlayableGraph> graph = std::move(m_graph)) {
        Shielded([&] {
            graph->StopPlaying();
            graph->DestroyPlayables();
        });
    }
}

// Runs graph callbacks with the flag set, so that calls on the director from inside them wait. A
// nested call restores the flag as it found it, and only the outermost runs the queue, when the
// graph is no longer in use.
template <class Work>
void PlayableDirector::Shielded(Work work) {
    const bool wasEvaluating = std::exchange(m_isEvaluating, true);
    Guarded("PlayableDirector", work);
    m_isEvaluating = wasEvaluating;
    if (!wasEvaluating) {
        RunDeferred();
    }
}

bool PlayableDirector::Defer(Deferred::Kind kind, double time) {
    if (!m_isEvaluating) {
        return false;
    }
    m_deferred.push_back({kind, time});
    return true;
}

void PlayableDirector::RunDeferred() {
    // Each runs as if asked now; one may evaluate again, which queues and runs its own.
    while (!m_deferred.empty() && !m_isEvaluating) {
        // Copied and removed before it runs: a nested evaluation runs this same queue and would
        // otherwise meet the request again.
        const Deferred next = m_deferred.front();
        m_deferred.erase(m_deferred.begin());
        using Kind = Deferred::Kind;
        switch (next.kind) {
            case Kind::SetTime:
                SetTime(next.time);
                break;
            case Kind::Evaluate:
                Evaluate();
                break;
            case Kind::Play:
                Play();
                break;
            case Kind::Pause:
                Pause();
                break;
            case Kind::Resume:
                Resume();
                break;
            case Kind::Stop:
                Stop();
                break;
            case Kind::Rebuild:
                RebuildGraph();
                break;
            case Kind::Disable:
                // The director may have been enabled again since the request was queued.
                if (!IsActiveAndEnabled()) {
                    OnDisable();
                }
                break;
            case Kind::Destroy:
                OnDestroy();
                break;
        }
    }
}

void PlayableDirector::RunPass(const PlayableGraph::Pass& pass) {
    // Both flags are cleared before the pass and not after: a `SetTime` from a callback runs
    // before `Shielded` returns, and its seek must survive.
    m_isFresh = false;
    m_hasSeek = false;
    PlayableGraph* graph = m_graph.get();
    Shielded([&] { graph->Run(pass); });
}

void PlayableDirector::EvaluateInPlace(bool isPlayback) {
    PlayableGraph::Pass pass;
    pass.time = m_time;
    pass.timelineDuration = m_graph->m_duration;
    pass.type = isPlayback ? FrameData::EvaluationType::Playback : FrameData::EvaluationType::Evaluate;
    pass.isPlaying = m_state == PlayState::Playing;
    pass.seekOccurred = m_hasSeek;
    RunPass(pass);
}

void PlayableDirector::Tick() {
    if (m_state != PlayState::Playing || !m_graph || m_isEvaluating) {
        return;
    }
    // A seek is shown even under manual update, and takes the frame in place of the step.
    if (m_hasSeek) {
        EvaluateInPlace(false);
    } else if (timeUpdateMode == DirectorUpdateMode::Manual) {
        return;
    } else if (m_isFresh) {
        // The first evaluation shows where the play begins.
        EvaluateInPlace(true);
    } else {
        Advance(timeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

// Moves the time by one step and gives the graph the spans it crossed, in order. At speed 0 the
// one span has no length, and the pass still runs.
void PlayableDirector::Advance(double seconds) {
    const double duration = m_graph->m_duration;
    const double step = seconds * GetSpeed();
    PlayableGraph::Pass pass;
    pass.timelineDuration = duration;
    pass.deltaTime = step;
    pass.isPlaying = true;
    double time = m_time + step;
    bool reachesEnd = false;
    if (step > 0 && time >= duration) {
        reachesEnd = true;
        // The duration has to be above 0, as `fmod` by 0 gives NaN.
        if (extrapolationMode == DirectorWrapMode::Loop && duration > 0) {
            // With a duration of 10, a step of 1 from 9.5 reaches 10.5: the spans are 9.5 to 10
            // and 0 to 0.5, and the time becomes 0.5. A step over several rounds still lists just
            // two spans.
            pass.spans.push_back({m_time, duration});
            time = std::fmod(time, duration);
            pass.spans.push_back({0, time});
            pass.timeLooped = true;
        } else {
            time = duration;
        }
    } else if (step < 0 && time <= 0) {
        reachesEnd = true;
        if (extrapolationMode == DirectorWrapMode::Loop && duration > 0) {
            pass.spans.push_back({m_time, 0});
            // `fmod` keeps the sign of its first argument, so with a duration of 10 a step of -1
            // from 0.5 gives -0.5 and the time 9.5. Landing exactly on 0 gives 10.
            time = duration + std::fmod(time, duration);
            pass.spans.push_back({duration, time});
            pass.timeLooped = true;
        } else {
            time = 0;
        }
    }
    if (pass.spans.empty()) {
        pass.spans.push_back({m_time, time});
    }
    // Stored before the pass, or a time set by a callback would be overwritten.
    m_time = time;
    pass.time = time;
    RunPass(pass);
    // A callback that jumped away from the end keeps the director going.
    const bool isAtEnd = reachesEnd && !m_hasSeek;
    // The last moment has been evaluated by now. A callback may have stopped or paused the
    // director meanwhile, so graph and state are looked at again. In modes other than `None` the
    // director plays on, looping or held at the end.
    if (isAtEnd && extrapolationMode == DirectorWrapMode::None && m_graph && m_state == PlayState::Playing) {
        Stop();
    }
}

void PlayableDirector::UpdateAll() {
    if (!s_joining.empty()) {
        s_listed.insert(s_listed.end(), s_joining.begin(), s_joining.end());
        s_joining.clear();
        std::ranges::stable_sort(s_listed, {}, &Listed::instanceId);
    }
    // By index, and not by reference: a callback may start another director.
    for (size_t index = 0; index < s_listed.size(); ++index) {
        PlayableDirector* director = s_listed[index].director;
        if (director && director->IsActiveAndEnabled()) {
            Guarded("PlayableDirector", [&] { director->Tick(); });
        }
    }
    // Clearing `m_isListed` together with the removal lets a later play list the director again.
    // One that was paused and resumed before this point keeps its place.
    std::erase_if(s_listed, [](const Listed& listed) {
        PlayableDirector* director = listed.director;
        if (director && director->m_state == PlayState::Playing) {
            return false;
        }
        if (director) {
            director->m_isListed = false;
        }
        return true;
    });
}

void PlayableDirector::List() {
    // The state is tested first, so that a delayed director is not marked as listed. The mark
    // keeps one that is already listed from being ticked twice a frame.
    if (m_state == PlayState::Playing && !std::exchange(m_isListed, true)) {
        s_joining.push_back({InstanceId(), this});
    }
}

void PlayableDirector::Awake() {
    if (playOnAwake && m_playableAsset) {
        Play();
    }
}

// Undoes `OnDisable`, and starts a play that was asked for while inactive. A paused director stays
// paused.
void PlayableDirector::OnEnable() {
    if (m_state == PlayState::Delayed) {
        m_state = PlayState::Playing;
        List();
    }
}

// Puts a playing director on hold without raising `paused`; its graph and time stay.
void PlayableDirector::OnDisable() {
    if (Defer(Deferred::Kind::Disable) || m_state != PlayState::Playing) {
        return;
    }
    m_state = PlayState::Delayed;
    if (PlayableGraph* graph = m_graph.get()) {
        Shielded([&] { graph->PauseClips(); });
    }
}

// Waits when it comes from inside a callback of the graph, which is still running then. `stopped`
// is not raised.
void PlayableDirector::OnDestroy() {
    if (Defer(Deferred::Kind::Destroy)) {
        return;
    }
    DestroyGraph();
    m_state = PlayState::Paused;
}

// Listeners run outside `Shielded`, so their calls on the director take effect at once.
template <class Signal>
void PlayableDirector::Raise(const Signal& signal, const char* name) {
    Guarded(name, [&] { signal(Handle<PlayableDirector>(this)); });
}

int PlayableDirector::OutputIndexOf(const TrackAsset* track) const {
    const TimelineAsset* asset = m_playableAsset;
    if (!asset || !track) {
        return -1;
    }
    const auto found = std::ranges::find(asset->tracks, track, &std::shared_ptr<TrackAsset>::get);
    return found == asset->tracks.end() ? -1 : static_cast<int>(found - asset->tracks.begin());
}

// An index means something only within one asset, so bindings are turned into track pointers on
// leaving it and back into indices on return. An object bound to track 1 is kept under that track,
// and sits at 1 again if the asset comes back unchanged.
void PlayableDirector::KeepBindingsByTrack(Handle<TimelineAsset> from, Handle<TimelineAsset> to) {
    if (const TimelineAsset* old = from) {
        for (const DirectorBinding& binding : m_bindings) {
            if (binding.output >= 0 && binding.output < std::ssize(old->tracks) && old->tracks[binding.output]) {
                m_otherBindings.emplace_back(old->tracks[binding.output], binding.value);
            }
        }
        m_bindings.clear();
    }
    const TimelineAsset* next = to;
    if (!next) {
        return;
    }
    std::erase_if(m_otherBindings, [&](const auto& kept) {
        const auto found = std::ranges::find(next->tracks, kept.first);
        if (found == next->tracks.end()) {
            return false;
        }
        m_bindings.push_back({static_cast<int>(found - next->tracks.begin()), kept.second});
        return true;
    });
}

void PlayableDirector::SetGenericBinding(const std::shared_ptr<TrackAsset>& track, Handle<Object> value) {
    if (!track) {
        throw Error("SetGenericBinding needs a track.");
    }
    const int output = OutputIndexOf(track.get());
    // A track outside the current asset can be bound all the same; the binding applies once an
    // asset with that track is set.
    if (output < 0) {
        const auto kept = std::ranges::find(m_otherBindings, track, &decltype(m_otherBindings)::value_type::first);
        if (kept != m_otherBindings.end()) {
            kept->second = value;
        } else {
            m_otherBindings.emplace_back(track, value);
        }
        return;
    }
    const auto found = std::ranges::find(m_bindings, output, &DirectorBinding::output);
    if (found != m_bindings.end()) {
        found->value = value;
    } else {
        m_bindings.push_back({output, value});
    }
}

Handle<Object> PlayableDirector::GetGenericBinding(const std::shared_ptr<TrackAsset>& track) const {
    const int output = OutputIndexOf(track.get());
    Handle<Object> value;
    if (output >= 0) {
        const auto found = std::ranges::find(m_bindings, output, &DirectorBinding::output);
        value = found != m_bindings.end() ? found->value : nullptr;
    } else if (track) {
        const auto kept = std::ranges::find(m_otherBindings, track, &decltype(m_otherBindings)::value_type::first);
        value = kept != m_otherBindings.end() ? kept->second : nullptr;
    }
    if (value) {
        return value;
    }
    return nullptr;
}

void PlayableDirector::ClearGenericBinding(const std::shared_ptr<TrackAsset>& track) {
    const int output = OutputIndexOf(track.get());
    std::erase_if(m_bindings, [&](const DirectorBinding& binding) { return binding.output == output; });
    std::erase_if(m_otherBindings, [&](const auto& kept) { return kept.first == track; });
}

void PlayableDirector::SetReferenceValue(std::string_view id, Handle<Object> value) {
    const auto found = std::ranges::find(m_references, id, &DirectorReference::name);
    if (found != m_references.end()) {
        found->value = value;
    } else {
        m_references.push_back({std::string(id), value});
    }
}

Handle<Object> PlayableDirector::GetReferenceValue(std::string_view id, bool& isValid) const {
    const auto found = std::ranges::find(m_references, id, &DirectorReference::name);
    // Tells whether the entry exists, not whether its object does: an entry with a null object
    // gives null with `isValid` true.
    isValid = found != m_references.end();
    if (isValid && found->value) {
        return found->value;
    }
    return nullptr;
}

void PlayableDirector::ClearReferenceValue(std::string_view id) {
    std::erase_if(m_references, [&](const DirectorReference& entry) { return entry.name == id; });
}

void DirectorBinding::Describe(ClassBuilder<DirectorBinding>& type) {
    type.Field("output", &DirectorBinding::output, Saved).Field("value", &DirectorBinding::value, Saved);
}

void DirectorReference::Describe(ClassBuilder<DirectorReference>& type) {
    type.Field("name", &DirectorReference::name, Saved).Field("value", &DirectorReference::value, Saved);
}

// The time and the state are scripted but not saved; what is saved for the start is `initialTime`.
void PlayableDirector::Describe(ClassBuilder<PlayableDirector>& type) {
    using D = PlayableDirector;
    type.Property("playableAsset", &D::GetPlayableAsset, &D::SetPlayableAsset, Saved | Scripted)
        .Field("bindings", &D::m_bindings, Saved)
        .Field("references", &D::m_references, Saved)
        .Field("playOnAwake", &D::playOnAwake, Saved | Scripted)
        .Field("extrapolationMode", &D::extrapolationMode, Saved | Scripted)
        .Field("timeUpdateMode", &D::timeUpdateMode, Saved | Scripted)
        .Field("initialTime", &D::initialTime, Saved | Scripted)
        .Property("time", &D::GetTime, &D::SetTime, Scripted)
        .Property("duration", &D::GetDuration, Scripted)
        .Property("state", &D::GetState, Scripted)
        .Field("played", &D::played, Scripted | ReadOnly)
        .Field("paused", &D::paused, Scripted | ReadOnly)
        .Field("stopped", &D::stopped, Scripted | ReadOnly)
        .Method("Play", Overload<>(&D::Play), Scripted)
        .Method("Play", Overload<Handle<TimelineAsset>>(&D::Play), Scripted)
        .Method("Play", Overload<Handle<TimelineAsset>, DirectorWrapMode>(&D::Play), Scripted)
        .Method("Pause", &D::Pause, Scripted)
        .Method("Resume", &D::Resume, Scripted)
        .Method("Stop", &D::Stop, Scripted)
        .Method("Evaluate", &D::Evaluate, Scripted)
        .Method("RebuildGraph", &D::RebuildGraph, Scripted)
        .Method("SetGenericBinding", &D::SetGenericBinding, Scripted)
        .Method("GetGenericBinding", &D::GetGenericBinding, Scripted)
        .Method("ClearGenericBinding", &D::ClearGenericBinding, Scripted)
        .Method("SetReferenceValue", &D::SetReferenceValue, Scripted)
        .Method("GetReferenceValue", &D::GetReferenceValue, Scripted)
        .Method("ClearReferenceValue", &D::ClearReferenceValue, Scripted);
}

}  // namespace engine
