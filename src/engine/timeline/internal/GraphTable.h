#pragma once

#include <cstdint>

namespace engine {

class PlayableGraph;

/// The living graphs, by slot, so that a `Playable` can tell that its graph has gone. Main thread only.
namespace GraphTable {

/// A slot, and its generation, for a new graph.
void Add(PlayableGraph& graph, uint32_t& slot, uint32_t& generation);
void Remove(uint32_t slot);
/// Null when the slot is empty or holds a later graph.
PlayableGraph* Find(uint32_t slot, uint32_t generation);

}  // namespace GraphTable

}  // namespace engine
