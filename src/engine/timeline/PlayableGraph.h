#pragma once

#include <memory>
#include <vector>

#include "engine/timeline/Playable.h"

namespace engine {

class PlayableDirector;
class TimelineAsset;

/// The playables that a director built from its timeline: a root (index 0) whose inputs are the tracks' mixers,
/// whose inputs are the clips' playables. The director owns it from its first play to its stop or rebuild; nobody
/// else keeps a pointer to it across frames (keep the director and ask it). Main thread only.
class PlayableGraph {
public:
    PlayableGraph(const PlayableGraph&) = delete;
    PlayableGraph& operator=(const PlayableGraph&) = delete;
    ~PlayableGraph();

    /// Null for an index out of range.
    Playable GetRootPlayable(int index) const;
    int GetRootPlayableCount() const;
    int GetPlayableCount() const;

    /// A node whose behaviour is a new `T`; `OnPlayableCreate` runs before this returns.
    template <class T>
    Playable CreateScriptPlayable(int inputCount = 0) {
        return Create(std::make_shared<T>(), inputCount);
    }
    /// A node that runs `behaviour`, or none when it is null (a plain mixer).
    Playable Create(std::shared_ptr<PlayableBehaviour> behaviour, int inputCount = 0);

    /// The director's reference table, through which assets resolve their exposed references.
    IExposedPropertyTable* GetResolver() const;
    /// The director that owns the graph; null when it is being destroyed.
    PlayableDirector* GetDirector() const;

    bool IsPlaying() const;
    /// Runs one evaluation at the director's present time, without moving it.
    void Evaluate();

private:
    friend class Playable;
    friend class PlayableDirector;
    struct Node;
    struct ClipRun;
    struct TrackRun;
    struct Pass;

    explicit PlayableGraph(PlayableDirector& director);
    Playable Wrap(int node) const;
    Node& At(const Playable& playable);
    const Node& At(const Playable& playable) const;

    /// Mixers for the tracks and playables for the clips, by the assets' factories.
    void Build(const TimelineAsset& asset, GameObject& owner);
    /// The callbacks of one evaluation. Callbacks may add nodes, so nodes are reached by index throughout.
    void Run(const Pass& pass);
    /// Raises `OnBehaviourPause` on the clips that are playing, as a pause or a stop of the director does.
    void PauseClips();
    /// Pauses the clips and raises `OnGraphStop`, once the graph has started.
    void StopPlaying();
    /// `OnPlayableDestroy` on every behaviour, for the end of the graph.
    void DestroyPlayables();

    void SetClipTimes(const TrackRun& track, ClipRun& clip, double time, double timelineDuration);
    void FindVisits(TrackRun& track, const Pass& pass);
    float ClipWeight(const TrackRun& track, const ClipRun& clip) const;
    /// `track` is -1 for the root.
    FrameData FrameFor(int node, int track, float weight, const Pass& pass) const;
    void Call(int node, const char* callback, void (*call)(PlayableBehaviour&, Playable, const FrameData&),
              const FrameData& info);
    void Process(int node, int track, float weight, const Pass& pass, Handle<Object> bound);

    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
    Handle<PlayableDirector> m_director;
    std::vector<Node> m_nodes;
    std::vector<int> m_roots;
    std::vector<TrackRun> m_tracks;
    double m_duration = 0;  ///< Of the timeline, when the graph was built from it.
    bool m_isPlaying = false;
    bool m_hasStarted = false;  ///< `OnGraphStart` has been raised.
    uint64_t m_frameId = 0;
};

}  // namespace engine
