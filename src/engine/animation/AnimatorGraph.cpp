/*
 * Resolves the names in a controller's records into hashes and indices, and declares the records'
 * fields for saving and scripts. Link settles the parameters first and then takes the layers in
 * order; within a layer, all states are hashed before their motions and transitions are resolved.
 * Lookups compare hashes, so a name can be found only once its owner has been hashed. A bad name
 * or value throws partway and leaves the graph partly filled in.
 */
#include "engine/animation/AnimatorGraph.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/base/Error.h"

namespace engine {
namespace {

// The first match wins, so among equal items the lowest index is returned.
template <class Items, class Predicate>
int IndexWhere(const Items& items, Predicate matches) {
    const auto found = std::ranges::find_if(items, matches);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

/// The length of the longest of `roots` that is `path` or lies above it; -1 when none does.
ptrdiff_t LongestRootOf(std::string_view path, const std::vector<std::string>& roots) {
    // Starts below 0 because an empty root matches with length 0, which must still differ from no
    // match at all.
    ptrdiff_t longest = -1;
    for (const std::string& root : roots) {
        // The slash keeps the root "Body/Arm" from matching "Body/Armour". Reading the character
        // after the root is within bounds, as a path that starts with the root but differs from it
        // must be longer.
        if (root.empty() || path == root || (path.starts_with(root) && path[root.size()] == '/')) {
            longest = std::max(longest, std::ssize(root));
        }
    }
    return longest;
}

int RequireParameter(const AnimatorGraph& graph, const std::string& name) {
    // The name becomes a hash key on the way in, so the parameters must have their hashes by now.
    const int index = graph.FindParameter(name);
    if (index < 0) {
        throw Error("The controller uses the parameter \"{}\", but does not list it.", name);
    }
    return index;
}

// Destinations are looked up in the given layer alone, by short name or full path, so a transition
// cannot lead into another layer. All states of the layer must be hashed before this runs.
void LinkTransitions(const AnimatorGraph& graph, const AnimatorLayer& layer,
                     std::vector<AnimatorStateTransition>& transitions) {
    for (AnimatorStateTransition& transition : transitions) {
        transition.stateIndex = layer.FindState(transition.to);
        if (transition.stateIndex < 0) {
            throw Error("A transition leads to \"{}\", which is no state of layer \"{}\".", transition.to, layer.name);
        }
        // With neither, nothing would tell when to leave. An exit time of 0 counts as given, as
        // only a negative one stands for none.
        if (transition.conditions.empty() && transition.exitTime < 0) {
            throw Error("The transition to \"{}\" needs a condition or an exit time.", transition.to);
        }
        for (AnimatorCondition& condition : transition.conditions) {
            condition.parameterIndex = RequireParameter(graph, condition.parameter);
        }
    }
}

void LinkMotions(AnimatorGraph& graph, AnimatorState& state) {
    // A blend tree goes before the state's own clip: when it has entries, the clip is not looked
    // at and the blend parameter must exist. A state with neither keeps an empty tree.
    if (!state.blendTree.empty()) {
        state.blendParameterIndex = RequireParameter(graph, state.blendParameter);
    } else if (state.clip) {
        // The entry gets threshold 0, and the blend parameter index stays at -1, as there is
        // nothing to blend.
        state.blendTree.push_back({.clip = state.clip});
    }
    // This has to come before the sort: a NaN compares false with everything, which breaks the
    // ordering that sorting relies on.
    if (std::ranges::any_of(state.blendTree, [](const auto& motion) { return !std::isfinite(motion.threshold); })) {
        throw Error("The thresholds of state \"{}\" must be finite.", state.name);
    }
    std::ranges::sort(state.blendTree, {}, &BlendTreeMotion::threshold);
    for (BlendTreeMotion& motion : state.blendTree) {
        // Motions with the same clip share an index: clips A, B, A get 0, 1, 0. The list only
        // grows at its end, so indices given out earlier stay right.
        motion.clipIndex = IndexWhere(graph.clips, [&](Handle<AnimationClip> clip) { return clip == motion.clip; });
        if (motion.clipIndex < 0) {
            motion.clipIndex = static_cast<int>(graph.clips.size());
            graph.clips.push_back(motion.clip);
        }
    }
}

void LinkLayer(AnimatorGraph& graph, AnimatorLayer& layer) {
    for (AnimatorState& state : layer.states) {
        // The state's own hash is not set yet, so a hit is an earlier state. Two different names
        // with the same CRC-32 are refused as well.
        if (state.name.empty() || layer.FindState(state.name) >= 0) {
            throw Error("Each state of layer \"{}\" needs a name of its own; \"{}\" is not.", layer.name, state.name);
        }
        state.nameHash = AnimatorKey(state.name).Hash();
        // The key only views the joined string, a temporary that ends with this statement, so
        // nothing but the hash may be kept.
        state.fullPathHash = AnimatorKey(layer.name + '.' + state.name).Hash();
    }
    // Needs a pass of its own, because a transition may lead to a state further down the list.
    for (AnimatorState& state : layer.states) {
        if (!state.speedParameter.empty()) {
            state.speedParameterIndex = RequireParameter(graph, state.speedParameter);
        }
        std::erase(state.behaviours, nullptr);
        LinkMotions(graph, state);
        LinkTransitions(graph, layer, state.transitions);
    }
    LinkTransitions(graph, layer, layer.anyStateTransitions);
}

}  // namespace

bool AnimatorMask::Covers(std::string_view path) const {
    // Exclusion wins a tie. With "Body/Arm" included and "Body" excluded, "Body/Arm/Hand" gives 8
    // > 4 and is covered, while "Body/Leg" gives -1 > 4 and is not. An empty include list scores
    // 0, which beats the -1 of a path that no exclusion matches.
    return (include.empty() ? 0 : LongestRootOf(path, include)) > LongestRootOf(path, exclude);
}

int AnimatorLayer::FindState(AnimatorKey state) const {
    return IndexWhere(states, [hash = state.Hash()](const AnimatorState& candidate) {
        return candidate.nameHash == hash || candidate.fullPathHash == hash;
    });
}

// Meant to run once per graph: a second call would find each name already hashed and refuse it as
// a duplicate.
void AnimatorGraph::Link() {
    for (AnimatorControllerParameter& parameter : parameters) {
        if (parameter.name.empty() || FindParameter(parameter.name) >= 0) {
            throw Error("Each parameter needs a name of its own; \"{}\" is not.", parameter.name);
        }
        parameter.nameHash = AnimatorKey(parameter.name).Hash();
    }
    for (AnimatorLayer& layer : layers) {
        LinkLayer(*this, layer);
    }
}

int AnimatorGraph::FindParameter(AnimatorKey parameter) const {
    return IndexWhere(parameters, [&](const auto& candidate) { return candidate.nameHash == parameter.Hash(); });
}

void AnimatorControllerParameter::Describe(ClassBuilder<AnimatorControllerParameter>& type) {
    BRASK_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger);
    // Scripts can read the hash, but it is not saved, since Link works it out from the name.
    type.Field("name", &AnimatorControllerParameter::name, Saved | Scripted | ReadOnly)
        .Field("type", &AnimatorControllerParameter::type, Saved | Scripted | ReadOnly)
        .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat, Saved | Scripted | ReadOnly)
        .Field("defaultInt", &AnimatorControllerParameter::defaultInt, Saved | Scripted | ReadOnly)
        .Field("defaultBool", &AnimatorControllerParameter::defaultBool, Saved | Scripted | ReadOnly)
        .Field("nameHash", &AnimatorControllerParameter::nameHash, Scripted | ReadOnly);
}

void AnimatorCondition::Describe(ClassBuilder<AnimatorCondition>& type) {
    BRASK_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual);
    type.Field("parameter", &AnimatorCondition::parameter, Saved)
        .Field("mode", &AnimatorCondition::mode, Saved)
        .Field("threshold", &AnimatorCondition::threshold, Saved);
}

void AnimatorStateTransition::Describe(ClassBuilder<AnimatorStateTransition>& type) {
    type.Field("to", &AnimatorStateTransition::to, Saved)
        .Field("conditions", &AnimatorStateTransition::conditions, Saved)
        .Field("exitTime", &AnimatorStateTransition::exitTime, Saved)
        .Field("duration", &AnimatorStateTransition::duration, Saved)
        .Field("fixedDuration", &AnimatorStateTransition::fixedDuration, Saved)
        .Field("offset", &AnimatorStateTransition::offset, Saved)
        .Field("toSelf", &AnimatorStateTransition::toSelf, Saved);
}

void BlendTreeMotion::Describe(ClassBuilder<BlendTreeMotion>& type) {
    type.Field("threshold", &BlendTreeMotion::threshold, Saved).Field("clip", &BlendTreeMotion::clip, Saved);
}

void AnimatorState::Describe(ClassBuilder<AnimatorState>& type) {
    // The hashes and indices are not declared here, so a loaded state has none until Link has run.
    type.Field("name", &AnimatorState::name, Saved)
        .Field("clip", &AnimatorState::clip, Saved)
        .Field("blendParameter", &AnimatorState::blendParameter, Saved)
        .Field("blendTree", &AnimatorState::blendTree, Saved)
        .Field("speed", &AnimatorState::speed, Saved)
        .Field("speedParameter", &AnimatorState::speedParameter, Saved)
        .Field("transitions", &AnimatorState::transitions, Saved)
        .Field("behaviours", &AnimatorState::behaviours, Saved);
}

void AnimatorMask::Describe(ClassBuilder<AnimatorMask>& type) {
    type.Field("include", &AnimatorMask::include, Saved).Field("exclude", &AnimatorMask::exclude, Saved);
}

void AnimatorLayer::Describe(ClassBuilder<AnimatorLayer>& type) {
    type.Field("name", &AnimatorLayer::name, Saved)
        .Field("weight", &AnimatorLayer::weight, Saved)
        .Field("mask", &AnimatorLayer::mask, Saved)
        .Field("ikPass", &AnimatorLayer::ikPass, Saved)
        .Field("states", &AnimatorLayer::states, Saved)
        .Field("anyStateTransitions", &AnimatorLayer::anyStateTransitions, Saved);
}

}  // namespace engine
