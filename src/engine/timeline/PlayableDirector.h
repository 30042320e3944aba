#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {

/// Which clock moves a director.
enum class DirectorUpdateMode {
    GameTime = 1,          ///< Scaled frame time.
    UnscaledGameTime = 2,  ///< Real frame time.
    Manual = 3,            ///< Only a set `time` and `Evaluate` move it.
};

/// What a director does at the end of its timeline.
enum class DirectorWrapMode {
    Hold = 0,  ///< Stays on the last frame, playing.
    Loop = 1,  ///< Goes round.
    None = 2,  ///< Stops.
};

/// A saved binding of a track to a scene object, by the track's place among the timeline's outputs.
struct DirectorBinding {
    BRASK_RECORD(DirectorBinding)

    int output = -1;
    Handle<Object> value;
};

/// A saved entry of a director's reference table.
struct DirectorReference {
    BRASK_RECORD(DirectorReference)

    std::string name;
    Handle<Object> value;
};

/// Plays a timeline asset on a scene object. Its first play builds a graph: a mixer for each track and a playable for
/// each clip, whose behaviours then hear the director's play, pause, resume and stop. Directors advance in the frame's
/// `Directors` phase, after tweens and before animators; a director updated by hand moves only when its time is set
/// or it is evaluated. A stop, destroy or time change asked from inside a callback acts after that evaluation.
/// Main thread only.
class PlayableDirector : public Behaviour, public IExposedPropertyTable {
    BRASK_CLASS(PlayableDirector, Behaviour)

public:
    PlayableDirector();
    ~PlayableDirector() override;

    Handle<TimelineAsset> GetPlayableAsset() const { return m_playableAsset; }
    /// Stops first when playing another asset. Bindings are kept by track.
    void SetPlayableAsset(Handle<TimelineAsset> asset);

    bool playOnAwake = true;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    double initialTime = 0;  ///< Where a play from a stop begins.

    /// Seconds. Setting it jumps: the clips passed over hear nothing, the clip landed in plays at the next evaluation.
    double GetTime() const { return m_time; }
    void SetTime(double seconds);
    /// The timeline's duration; 0 without one.
    double GetDuration() const;
    PlayState GetState() const;

    /// From a stop, builds the graph and plays from `initialTime`; while paused, resumes. `Delayed` while the
    /// director is disabled or its object inactive, until it is not.
    void Play();
    void Play(Handle<TimelineAsset> asset);
    void Play(Handle<TimelineAsset> asset, DirectorWrapMode mode);
    void Pause();
    void Resume();
    /// Goes back to time 0, pauses the playing clips, stops the graph and discards it with its behaviours.
    void Stop();
    /// Evaluates the graph at the present time without moving it, building it first when needed.
    void Evaluate();
    /// Discards the graph and builds a new one, keeping time and state.
    void RebuildGraph();

    /// Null until the first play, and after a stop.
    PlayableGraph* GetGraph() const { return m_graph.get(); }
    /// The speed of the graph's root; 1 without a graph.
    double GetSpeed() const;

    void SetGenericBinding(const std::shared_ptr<TrackAsset>& track, Handle<Object> value);
    /// Null when the track is not bound, or its object has died.
    Handle<Object> GetGenericBinding(const std::shared_ptr<TrackAsset>& track) const;
    void ClearGenericBinding(const std::shared_ptr<TrackAsset>& track);

    void SetReferenceValue(std::string_view id, Handle<Object> value) override;
    Handle<Object> GetReferenceValue(std::string_view id, bool& isValid) const override;
    void ClearReferenceValue(std::string_view id) override;

    Event<Handle<PlayableDirector>> played;
    Event<Handle<PlayableDirector>> paused;
    Event<Handle<PlayableDirector>> stopped;

    /// For the frame loop: advances every playing director by its clock.
    static void UpdateAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PlayableGraph;

    /// What a callback asked for during an evaluation, done after it in the order asked.
    struct Deferred {
        enum class Kind { SetTime, Evaluate, Play, Pause, Resume, Stop, Rebuild, Disable, Destroy };
        Kind kind;
        double time = 0;
    };

    void Advance(double seconds);
    void Tick();
    void BuildGraph();
    void DestroyGraph();
    /// One evaluation of the graph, followed by what its callbacks asked for.
    void RunPass(const PlayableGraph::Pass& pass);
    /// At the present time, with no time passing.
    void EvaluateInPlace(bool isPlayback);
    bool Defer(Deferred::Kind kind, double time = 0);
    /// Runs graph callbacks: what they ask of this director waits until they are done.
    template <class Work>
    void Shielded(Work work);
    void RunDeferred();
    void StartPlaying();
    void List();
    int OutputIndexOf(const TrackAsset* track) const;
    void KeepBindingsByTrack(Handle<TimelineAsset> from, Handle<TimelineAsset> to);
    template <class Signal>
    void Raise(const Signal& signal, const char* name);

    Handle<TimelineAsset> m_playableAsset;
    std::vector<DirectorBinding> m_bindings;      ///< Saved; by output.
    std::vector<DirectorReference> m_references;  ///< Saved; the reference table.
    /// Bindings of tracks that the present asset lacks, kept for an asset that has them.
    std::vector<std::pair<std::shared_ptr<TrackAsset>, Handle<Object>>> m_otherBindings;
    std::unique_ptr<PlayableGraph> m_graph;
    double m_time = 0;
    PlayState m_state = PlayState::Paused;
    bool m_isEvaluating = false;
    bool m_hasSeek = false;   ///< The time was set since the last evaluation.
    bool m_isFresh = false;   ///< The graph has not been evaluated since it was built.
    bool m_isListed = false;  ///< Among the directors that the frame advances.
    std::vector<Deferred> m_deferred;
};

}  // namespace engine
