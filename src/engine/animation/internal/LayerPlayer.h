#pragma once

#include <optional>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorGraph.h"

namespace engine {

/// What the layers of one animator read, and what they leave to be done after a step. They run no outside code.
struct MachineContext {
    struct Signal {
        enum class Kind { Enter, Update, Exit };

        Kind kind;
        int layer;
        int state;
        AnimatorStateInfo info;
    };

    struct PlayedClip {
        int layer;
        AnimatorClipInfo clip;
        ClipSpan span;
        AnimatorStateInfo state;
    };

    std::vector<double> parameters;            ///< By the graph's index.
    std::vector<Handle<AnimationClip>> clips;  ///< By the graph's index, with overrides applied.

    std::vector<Signal> signals;      ///< Of states with behaviours.
    std::vector<PlayedClip> played;   ///< Of clips with events or root motion.
    std::vector<int> usedConditions;  ///< The parameters that the transitions taken have tested.
};

/// A wish to go to a state.
struct StateChange {
    int state = 0;
    float duration = 0;
    float offset = 0;  ///< Not finite: see `Animator::Play`.
    bool isDurationFixed = false;
    bool isOffsetFixed = false;
};

/// One clip's part in a layer's pose.
struct WeightedClip {
    int clip;  ///< -1 for a state without clips, which lets the layers below show.
    double normalizedTime;
    float weight;
};

/// The state machine of one layer of one animator. It must not outlive the graph or the context.
class LayerPlayer {
public:
    LayerPlayer(const AnimatorLayer& layer, int index, MachineContext& context);

    const AnimatorLayer& Definition() const { return m_layer; }
    float Weight() const { return m_weight; }
    void SetWeight(float weight);

    /// Back to the first state, without a word to the behaviours.
    void Reset();
    void Request(const StateChange& change) { m_request = change; }
    /// At most one transition begins in a step.
    void Step(float deltaTime);

    /// -1 when there is none.
    int CurrentState() const { return m_current.state; }
    int NextState() const { return m_next.state; }
    bool IsInTransition() const { return m_next.state >= 0; }
    AnimatorStateInfo CurrentInfo() const { return InfoOf(m_current); }
    AnimatorStateInfo NextInfo() const { return InfoOf(m_next); }
    AnimatorTransitionInfo TransitionInfo() const;

    void CollectCurrentClips(std::vector<AnimatorClipInfo>& clips) const;
    /// Appends all that shows. The weights are above 0, and sum to 1.
    void CollectPose(std::vector<WeightedClip>& clips) const;

private:
    struct Playback {
        int state = -1;
        double time = 0;  ///< In lengths of the state.
        float share = 1;  ///< Of what a transition fades from.
        bool isFresh = true;
    };

    /// The one or two motions of a state that play.
    struct Mix {
        struct Part {
            int clip = -1;
            float weight = 0;
        };

        Part parts[2] = {{-1, 1}, {}};
        float length = 1;
        bool loops = false;
    };

    /// A transition, and the share of the step that passes before it.
    struct Departure {
        const AnimatorStateTransition* transition;
        float share;
    };

    Mix MixOf(int state) const;
    float SpeedOf(int state) const;
    double LengthsIn(int state, float seconds) const;
    AnimatorStateInfo InfoOf(const Playback& playback) const;
    float Progress() const { return IsInTransition() ? m_elapsed / m_duration : 0; }
    const Playback& Newest() const { return IsInTransition() ? m_next : m_current; }

    std::optional<Departure> FindDeparture(float deltaTime) const;
    std::optional<float> WhenDue(const AnimatorStateTransition& transition, float deltaTime) const;
    bool Holds(const AnimatorCondition& condition) const;
    void Begin(const StateChange& change);
    void FreezeTransition();
    void Advance(float deltaTime);
    void Advance(Playback& playback, float deltaTime, float weight);
    void Finish();
    void Signal(MachineContext::Signal::Kind kind, const Playback& playback);

    const AnimatorLayer& m_layer;
    int m_index;
    MachineContext& m_context;
    float m_weight = 1;

    Playback m_current;
    Playback m_next;
    /// States that an interrupted transition had not yet faded out. They stand still, and fade with the current one.
    std::vector<Playback> m_frozen;
    float m_elapsed = 0;
    float m_duration = 0;
    std::optional<StateChange> m_request;
};

}  // namespace engine
