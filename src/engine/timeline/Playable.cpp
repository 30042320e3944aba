/*
 * Resolves playables, which are mere names, to the nodes of living graphs. A table maps a slot and
 * a generation to a graph. A playable's accessors, apart from the validity checks, go through
 * `GetGraph`, which looks there first and throws when the graph is gone, and then reach the node
 * by its index. Exposed references are resolved here too, through a director's table or their own
 * default.
 */
#include "engine/timeline/Playable.h"

#include <cmath>
#include <vector>

#include "engine/base/Error.h"
#include "engine/timeline/internal/GraphParts.h"
#include "engine/timeline/internal/GraphTable.h"

namespace engine {
namespace {

// The generation rises each time the slot is given out. When the graph in slot 1 with generation 1
// is removed, the next one gets slot 1 with generation 2, and a playable that still holds 1 and 1
// finds nothing.
struct GraphSlot {
    PlayableGraph* graph = nullptr;
    uint32_t generation = 0;
};

/// Slot 0 names no graph.
std::vector<GraphSlot> s_graphs(1);
std::vector<uint32_t> s_freeSlots;

// Only NaN is refused. Infinity passes, since a duration may be endless.
void RequireFinite(double value, const char* what) {
    if (std::isnan(value)) {
        throw Error("A playable's {} must be a number, not NaN.", what);
    }
}

}  // namespace

void GraphTable::Add(PlayableGraph& graph, uint32_t& slot, uint32_t& generation) {
    if (s_freeSlots.empty()) {
        slot = static_cast<uint32_t>(s_graphs.size());
        s_graphs.emplace_back();
    } else {
        slot = s_freeSlots.back();
        s_freeSlots.pop_back();
    }
    GraphSlot& entry = s_graphs[slot];
    entry.graph = &graph;
    generation = ++entry.generation;
}

void GraphTable::Remove(uint32_t slot) {
    // Removing twice must do nothing, or the slot would be listed as free twice and go to two
    // graphs.
    if (slot > 0 && slot < s_graphs.size() && s_graphs[slot].graph) {
        s_graphs[slot].graph = nullptr;
        s_freeSlots.push_back(slot);
    }
}

PlayableGraph* GraphTable::Find(uint32_t slot, uint32_t generation) {
    if (slot == 0 || slot >= s_graphs.size() || s_graphs[slot].generation != generation) {
        return nullptr;
    }
    return s_graphs[slot].graph;
}

bool Playable::IsValid() const {
    const PlayableGraph* graph = GraphTable::Find(m_graph, m_generation);
    return graph && m_node >= 0 && m_node < graph->GetPlayableCount();
}

PlayableGraph& Playable::GetGraph() const {
    PlayableGraph* graph = GraphTable::Find(m_graph, m_generation);
    if (!graph || m_node < 0 || m_node >= graph->GetPlayableCount()) {
        throw Error("The playable is null, or its graph has been destroyed.");
    }
    return *graph;
}

double Playable::GetTime() const {
    return GetGraph().At(*this).time;
}

void Playable::SetTime(double seconds) {
    RequireFinite(seconds, "time");
    GetGraph().At(*this).time = seconds;
}

double Playable::GetDuration() const {
    return GetGraph().At(*this).duration;
}

void Playable::SetDuration(double seconds) {
    RequireFinite(seconds, "duration");
    GetGraph().At(*this).duration = seconds;
}

double Playable::GetSpeed() const {
    return GetGraph().At(*this).speed;
}

void Playable::SetSpeed(double speed) {
    // Stricter than time and duration: the speed is multiplied by the clock's step, and infinity
    // times 0 is NaN.
    if (!std::isfinite(speed)) {
        throw Error("A playable's speed must be a finite number, not {}.", speed);
    }
    GetGraph().At(*this).speed = speed;
}

PlayState Playable::GetPlayState() const {
    return GetGraph().At(*this).state;
}

int Playable::GetInputCount() const {
    return static_cast<int>(GetGraph().At(*this).inputs.size());
}

Playable Playable::GetInput(int index) const {
    PlayableGraph& graph = GetGraph();
    const auto& inputs = graph.At(*this).inputs;
    if (index < 0 || index >= std::ssize(inputs) || inputs[index].node < 0) {
        return Null();
    }
    return graph.Wrap(inputs[index].node);
}

float Playable::GetInputWeight(int index) const {
    const auto& inputs = GetGraph().At(*this).inputs;
    return index >= 0 && index < std::ssize(inputs) ? inputs[index].weight : 0;
}

void Playable::SetInputWeight(int index, float weight) {
    auto& inputs = GetGraph().At(*this).inputs;
    // The getter gives 0 for a slot out of range, but this throws; it does not grow the inputs as
    // `ConnectInput` does.
    if (index < 0 || index >= std::ssize(inputs)) {
        throw Error("Input {} is out of range: the playable has {} inputs.", index, inputs.size());
    }
    inputs[index].weight = weight;
}

void Playable::ConnectInput(int index, Playable input, float weight) {
    PlayableGraph& graph = GetGraph();
    // Only the node's index is stored below, and that means nothing in another graph.
    if (!input.IsValid() || &input.GetGraph() != &graph) {
        throw Error("An input must be a valid playable of the same graph.");
    }
    constexpr int kMostInputs = 1 << 20;
    // Bounds the growth below, so that a stray index cannot ask for a huge array; the largest
    // index is 1048575.
    if (index < 0 || index >= kMostInputs) {
        throw Error("Input {} is out of range: a playable takes up to {} inputs.", index, kMostInputs);
    }
    auto& inputs = graph.At(*this).inputs;
    if (index >= std::ssize(inputs)) {
        inputs.resize(index + 1);
    }
    inputs[index] = {input.m_node, weight};
}

PlayableBehaviour* Playable::GetBehaviour() const {
    return GetGraph().At(*this).behaviour.get();
}

// The table goes first, then the default. An entry whose object is null or gone counts as none, so
// the default still applies.
Handle<Object> ExposedReference::Resolve(const IExposedPropertyTable* resolver) const {
    if (resolver && !exposedName.empty()) {
        bool isValid = false;
        if (Handle<Object> value = resolver->GetReferenceValue(exposedName, isValid); isValid && value) {
            return value;
        }
    }
    if (defaultValue) {
        return defaultValue;
    }
    return nullptr;
}

void PlayableBehaviour::Describe(ClassBuilder<PlayableBehaviour>& /*type*/) {}

void ExposedReference::Describe(ClassBuilder<ExposedReference>& type) {
    type.Field("exposedName", &ExposedReference::exposedName, Saved | Scripted)
        .Field("defaultValue", &ExposedReference::defaultValue, Saved | Scripted);
}

}  // namespace engine
