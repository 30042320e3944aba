#pragma once

#include <memory>
#include <vector>

#include "engine/timeline/Playable.h"

namespace engine {

class PlayableDirector;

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

    explicit PlayableGraph(PlayableDirector& director);
    Playable Wrap(int node) const;
    Node& At(const Playable& playable);
    const Node& At(const Playable& playable) const;

    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
    Handle<PlayableDirector> m_director;
    std::vector<Node> m_nodes;
    std::vector<int> m_roots;
    bool m_isPlaying = false;
};

}  // namespace engine
