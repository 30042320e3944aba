/*
 * Plays the state machine of one animation layer. A step takes a pending request or looks for a
 * transition that is due, moves the playing states on in time, and queues signals, played clips
 * and used parameters in the shared MachineContext. A transition fades from m_current to m_next;
 * when another one interrupts it, the state that was fading out moves to m_frozen with its share
 * of the pose. The pose is collected separately from these playbacks.
 */
#include "engine/animation/internal/LayerPlayer.h"

#include <algorithm>

namespace engine {
namespace {

using SignalKind = MachineContext::Signal::Kind;

/// A frozen state with less than this share of the pose is dropped.
constexpr float kFaintestShare = 0.01f;

StateChange ChangeOf(const AnimatorStateTransition& transition) {
    return {transition.stateIndex, transition.duration, transition.offset, transition.fixedDuration};
}

}  // namespace

LayerPlayer::LayerPlayer(const AnimatorLayer& layer, int index, MachineContext& context)
    : m_layer(layer), m_index(index), m_context(context) {
    Reset();
}

void LayerPlayer::SetWeight(float weight) {
    m_weight = m_index == 0 ? 1 : weight > 0 ? std::min(weight, 1.0f) : 0;
}

void LayerPlayer::Reset() {
    SetWeight(m_layer.weight);
    // A layer without states gets -1, which makes Step return before it indexes the states.
    m_current = {m_layer.states.empty() ? -1 : 0};
    m_next = {};
    m_frozen.clear();
    m_request.reset();
}

void LayerPlayer::Step(float deltaTime) {
    if (m_current.state < 0) {
        return;
    }
    // Taking the request out makes it count for one step. A request for the state that is newest
    // already is passed over, and transitions get their turn, unless it names a finite offset.
    const std::optional<StateChange> request = std::exchange(m_request, {});
    if (request && (request->state != Newest().state || std::isfinite(request->offset))) {
        Begin(*request);
    } else if (const std::optional<Departure> departure = FindDeparture(deltaTime)) {
        // The old state plays up to the departure and the new one gets the rest: with a share of
        // 0.25, a step of 0.04 s splits into 0.01 and 0.03 s.
        Advance(deltaTime * departure->share);
        deltaTime *= 1 - departure->share;
        Begin(ChangeOf(*departure->transition));
        for (const AnimatorCondition& condition : departure->transition->conditions) {
            m_context.usedConditions.push_back(condition.parameterIndex);
        }
    }
    Advance(deltaTime);
    Signal(SignalKind::Update, m_current);
    Signal(SignalKind::Update, m_next);
}

std::optional<LayerPlayer::Departure> LayerPlayer::FindDeparture(float deltaTime) const {
    // These come first and can interrupt a running transition; the state's own are tried when none
    // runs. The first that is due wins.
    for (const AnimatorStateTransition& transition : m_layer.anyStateTransitions) {
        const bool isAllowed = transition.toSelf || transition.stateIndex != Newest().state;
        if (const auto share = isAllowed ? WhenDue(transition, deltaTime) : std::nullopt) {
            return Departure{&transition, *share};
        }
    }
    if (!IsInTransition()) {
        for (const AnimatorStateTransition& transition : m_layer.states[m_current.state].transitions) {
            if (const auto share = WhenDue(transition, deltaTime)) {
                return Departure{&transition, *share};
            }
        }
    }
    return std::nullopt;
}

std::optional<float> LayerPlayer::WhenDue(const AnimatorStateTransition& transition, float deltaTime) const {
    if (!std::ranges::all_of(transition.conditions, [this](const auto& condition) { return Holds(condition); })) {
        return std::nullopt;
    }
    if (transition.exitTime < 0) {
        return 0.0f;
    }
    const Playback& playback = Newest();
    double exit = transition.exitTime;
    if (exit < 1 && MixOf(playback.state).loops) {
        // At time 2.3 an exit of 0.75 becomes 2.75, and at 2.8 it becomes 3.75. An exit of 1 or
        // more stays a single point, due at once when passed.
        exit += std::ceil(playback.time - exit);  // It comes round in every lap.
    }
    if (playback.time >= exit) {
        return 0.0f;
    }
    // From time 0.7, an exit at 0.75 and a step of 0.1 give a share of 0.5. A state that stands
    // still or runs backwards does not reach an exit ahead of it.
    const double step = LengthsIn(playback.state, deltaTime);
    return playback.time + step >= exit ? std::optional(static_cast<float>((exit - playback.time) / step))
                                        : std::nullopt;
}

bool LayerPlayer::Holds(const AnimatorCondition& condition) const {
    const double value = m_context.parameters[condition.parameterIndex];
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return value != 0;
        case AnimatorConditionMode::IfNot:
            return value == 0;
        case AnimatorConditionMode::Greater:
            return value > condition.threshold;
        case AnimatorConditionMode::Less:
            return value < condition.threshold;
        case AnimatorConditionMode::Equals:
            return value == condition.threshold;
        case AnimatorConditionMode::NotEqual:
            return value != condition.threshold;
    }
    return false;
}

void LayerPlayer::Begin(const StateChange& change) {
    if (IsInTransition()) {
        FreezeTransition();
    }
    const float offset = std::isfinite(change.offset) ? change.offset : 0;
    m_next = {change.state, change.isOffsetFixed ? offset / MixOf(change.state).length : offset};

    const float speed = std::abs(SpeedOf(m_current.state));
    // A relative duration counts in lengths as played: 0.25 of a 2 s state at speed 2 lasts 0.25
    // s. A speed of 0 counts as 1 to avoid dividing by zero.
    const float secondsInLength = MixOf(m_current.state).length / (speed > 0 ? speed : 1);
    m_duration = change.isDurationFixed ? change.duration : change.duration * secondsInLength;
    m_elapsed = 0;
    // NaN also ends up here. The new state takes over at once, so Progress does not divide by a
    // duration of zero.
    if (!(m_duration > 0)) {
        Finish();
    }
}

void LayerPlayer::FreezeTransition() {
    const float progress = Progress();
    Signal(SignalKind::Exit, m_current);
    m_frozen.push_back(m_current);
    for (Playback& frozen : m_frozen) {
        // Broken off at 0.6, the old state keeps 0.4 and the new one gets 0.6. Broken off again at
        // 0.5, these become 0.2 and 0.3, which leaves 0.5 for the third.
        frozen.share *= 1 - progress;
    }
    std::erase_if(m_frozen, [](const Playback& frozen) { return frozen.share < kFaintestShare; });
    m_current = std::exchange(m_next, {});
    for (const Playback& frozen : m_frozen) {
        // What the frozen states leave of 1 goes to m_current, including the shares just dropped,
        // so the sum stays 1.
        m_current.share -= frozen.share;
    }
}

void LayerPlayer::Advance(float deltaTime) {
    if (IsInTransition()) {
        // A transition runs forwards, also when the clips run backwards.
        const float left = m_duration - m_elapsed;
        const float seconds = std::min(std::abs(deltaTime), left);
        const float fading = std::copysign(seconds, deltaTime);
        // Played clips are weighed by the middle of the step: from 0.1 to 0.2 s of a 0.4 s fade,
        // that is 0.375.
        const float meanProgress = (m_elapsed + seconds / 2) / m_duration;
        Advance(m_current, fading, (1 - meanProgress) * m_current.share);
        Advance(m_next, fading, meanProgress);
        m_elapsed += seconds;
        if (seconds < left && m_elapsed < m_duration) {
            return;
        }
        Finish();
        // The state that remains gets the unused time with its sign: -0.04 less -0.01 is -0.03.
        deltaTime -= fading;
    }
    Advance(m_current, deltaTime, 1);
}

void LayerPlayer::Advance(Playback& playback, float deltaTime, float weight) {
    // The flag is cleared before the signal, because Signal is silent for a fresh playback.
    const bool isFresh = std::exchange(playback.isFresh, false);
    if (isFresh) {
        Signal(SignalKind::Enter, playback);
    }
    const ClipSpan span = {playback.time, playback.time + LengthsIn(playback.state, deltaTime), isFresh};
    playback.time = span.to;
    for (const Mix::Part& part : MixOf(playback.state).parts) {
        AnimationClip* clip = part.clip < 0 ? nullptr : m_context.clips[part.clip].Get();
        if (clip && m_weight > 0 && !(clip->Events().empty() && clip->Tracks().rootMotion.empty())) {
            m_context.played.push_back({m_index, {clip, weight * part.weight}, span, InfoOf(playback)});
        }
    }
}

void LayerPlayer::Finish() {
    Signal(SignalKind::Exit, m_current);
    m_current = std::exchange(m_next, {});
    m_frozen.clear();
}

void LayerPlayer::Signal(SignalKind kind, const Playback& playback) {
    // An empty playback is fresh too, so this test also keeps state -1 from indexing the states. A
    // state that is finished before it was advanced sends no Exit, having sent no Enter.
    if (!playback.isFresh && !m_layer.states[playback.state].behaviours.empty()) {
        m_context.signals.push_back({kind, m_index, playback.state, InfoOf(playback)});
    }
}

LayerPlayer::Mix LayerPlayer::MixOf(int stateIndex) const {
    const AnimatorState& state = m_layer.states[stateIndex];
    const std::vector<BlendTreeMotion>& tree = state.blendTree;
    Mix mix;
    if (tree.empty()) {
        return mix;
    }
    const auto value = static_cast<float>(tree.size() > 1 ? m_context.parameters[state.blendParameterIndex] : 0);
    // The thresholds must rise. With 0, 1 and 3 and a value of 2, low is 1 and high is 3, at a
    // weight of 0.5 each. Outside the range, both are the nearest end.
    const auto above = std::ranges::upper_bound(tree, value, {}, &BlendTreeMotion::threshold);
    const BlendTreeMotion& low = above == tree.begin() ? *above : above[-1];
    const BlendTreeMotion& high = above == tree.end() ? low : *above;
    const float share = Mathf::InverseLerp(low.threshold, high.threshold, value);
    mix.parts[0] = {low.clipIndex, 1 - share};
    mix.parts[1] = {share > 0 ? high.clipIndex : -1, share};

    float length = 0;
    for (const Mix::Part& part : mix.parts) {
        if (const AnimationClip* clip = part.clip < 0 ? nullptr : m_context.clips[part.clip].Get()) {
            length += clip->Length() * part.weight;
            mix.loops |= clip->IsLooping();
        }
    }
    // Clips of 1 and 2 s at half weight each give 1.5 s. Zero becomes 1 because Begin and
    // LengthsIn divide by the length.
    mix.length = length > 0 ? length : 1;
    return mix;
}

float LayerPlayer::SpeedOf(int stateIndex) const {
    const AnimatorState& state = m_layer.states[stateIndex];
    const double factor = state.speedParameterIndex < 0 ? 1 : m_context.parameters[state.speedParameterIndex];
    return state.speed * static_cast<float>(factor);
}

double LayerPlayer::LengthsIn(int state, float seconds) const {
    const double lengths = double{seconds} * SpeedOf(state) / MixOf(state).length;
    // A step that is not finite would spoil the playback time for good.
    return std::isfinite(lengths) ? lengths : 0;
}

AnimatorStateInfo LayerPlayer::InfoOf(const Playback& playback) const {
    if (playback.state < 0) {
        return {};
    }
    const AnimatorState& state = m_layer.states[playback.state];
    const Mix mix = MixOf(playback.state);
    return {state.nameHash, state.fullPathHash,      static_cast<float>(playback.time),
            mix.length,     SpeedOf(playback.state), mix.loops};
}

AnimatorTransitionInfo LayerPlayer::TransitionInfo() const {
    return {Progress(), IsInTransition() ? m_duration : 0};
}

void LayerPlayer::CollectCurrentClips(std::vector<AnimatorClipInfo>& clips) const {
    if (m_current.state < 0) {
        return;
    }
    for (const Mix::Part& part : MixOf(m_current.state).parts) {
        if (part.clip >= 0 && m_context.clips[part.clip]) {
            clips.push_back({m_context.clips[part.clip], part.weight * (1 - Progress())});
        }
    }
}

void LayerPlayer::CollectPose(std::vector<WeightedClip>& clips) const {
    const auto add = [&](const Playback& playback, float weight) {
        if (playback.state < 0) {
            return;
        }
        for (const Mix::Part& part : MixOf(playback.state).parts) {
            // Unused parts have weight 0 and drop out, but the -1 of a state without clips has
            // weight 1 and stays.
            if (const float share = weight * playback.share * part.weight; share > 0) {
                clips.push_back({part.clip, playback.time, share});
            }
        }
    };
    add(m_current, 1 - Progress());
    for (const Playback& frozen : m_frozen) {
        add(frozen, 1 - Progress());
    }
    add(m_next, Progress());
}

}  // namespace engine
