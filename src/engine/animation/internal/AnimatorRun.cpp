/*
 * Plays an animator graph on one object and writes the resulting pose to it. Follow has to supply
 * the clips before the layers can show them; Step then advances the layers and leaves what
 * happened in the shared context, from which RootMotion reads the travel. WritePose binds new
 * clips to the rig where needed and stacks the layers from the first to the last, each mixed by
 * MixLayer over the pose below it.
 */
#include "engine/animation/internal/AnimatorRun.h"

namespace engine {
namespace {

/// Shared by all animators, so that it stays in the cache. No outside code runs while it holds anything.
struct Scratch {
    // The stack so far, the mix of one layer, and a further clip on its way into that mix. They
    // must stay distinct, as MixLayer reads the first while it fills the others.
    Pose pose;
    Pose layer;
    Pose clip;
    std::vector<WeightedClip> clips;
} s_scratch;

double DefaultOf(const AnimatorControllerParameter& parameter) {
    switch (parameter.type) {
        case AnimatorControllerParameterType::Float:
            return parameter.defaultFloat;
        case AnimatorControllerParameterType::Int:
            return parameter.defaultInt;
        // Flags and triggers become 0 or 1.
        default:
            return parameter.defaultBool;
    }
}

}  // namespace

AnimatorRun::AnimatorRun(std::shared_ptr<const AnimatorGraph> graph, Transform& root, Handle<Transform> stripped)
    : m_graph(std::move(graph)), m_rig(root, stripped) {
    for (const AnimatorLayer& layer : m_graph->layers) {
        m_layers.emplace_back(layer, static_cast<int>(m_layers.size()), m_context);
        std::vector<size_t>& firsts = m_firstBehaviours.emplace_back();
        for (const AnimatorState& state : layer.states) {
            // The behaviours of all layers lie in one list. States with 2, 0 and 1 of them start
            // at 0, 2 and 2, and BehavioursOf takes the count from the graph.
            firsts.push_back(m_behaviours.size());
            for (const std::shared_ptr<StateMachineBehaviour>& original : state.behaviours) {
                m_behaviours.push_back(original->Clone());
            }
        }
    }
    Reset();
}

AnimatorRun::Behaviours AnimatorRun::BehavioursOf(int layer, int state) const {
    if (state < 0) {
        return {};
    }
    return AllBehaviours().subspan(m_firstBehaviours[layer][state],
                                   m_graph->layers[layer].states[state].behaviours.size());
}

void AnimatorRun::Follow(RuntimeAnimatorController& controller) {
    m_controller = &controller;
    m_revision = controller.Revision();
    m_context.clips.clear();
    for (const Handle<AnimationClip> original : m_graph->clips) {
        m_context.clips.push_back(controller.ClipFor(original));
    }
    // The next WritePose binds whatever has changed.
    m_isBound = false;
}

void AnimatorRun::Reset() {
    m_context.parameters.clear();
    for (const AnimatorControllerParameter& parameter : m_graph->parameters) {
        m_context.parameters.push_back(DefaultOf(parameter));
    }
    for (LayerPlayer& layer : m_layers) {
        layer.Reset();
    }
}

void AnimatorRun::Step(float deltaTime) {
    m_context.signals.clear();
    m_context.played.clear();
    m_context.usedConditions.clear();
    for (LayerPlayer& layer : m_layers) {
        layer.Step(deltaTime);
    }
    // Only now, so that one trigger can move several layers.
    for (const int parameter : m_context.usedConditions) {
        // Flags and numbers that a condition used keep their value.
        if (m_graph->parameters[parameter].type == AnimatorControllerParameterType::Trigger) {
            m_context.parameters[parameter] = 0;
        }
    }
}

void AnimatorRun::BindClips() {
    m_boundClips.resize(m_context.clips.size());
    m_clipSlots.resize(m_context.clips.size());
    for (size_t index = 0; index < m_boundClips.size(); ++index) {
        const Handle<AnimationClip> clip = m_context.clips[index];
        // A clip that is still at its place keeps its slots. A missing one leaves the old entry
        // behind, so the same clip needs no new binding when it returns.
        if (clip && clip != m_boundClips[index]) {
            m_clipSlots[index] = m_rig.Bind(*clip);
            m_boundClips[index] = clip;
        }
    }
    // Only now, since binding a clip may have the rig drive more.
    m_clipCoversRig.assign(m_boundClips.size(), false);
    for (size_t index = 0; index < m_boundClips.size(); ++index) {
        const Handle<AnimationClip> clip = m_boundClips[index];
        m_clipCoversRig[index] = clip && m_rig.IsCoveredBy(*clip, m_clipSlots[index]);
    }
    m_layerSlots.clear();
    for (const AnimatorLayer& layer : m_graph->layers) {
        m_layerSlots.push_back(m_rig.SlotsUnder(layer.mask));
    }
    m_isBound = true;
}

void AnimatorRun::WritePose() {
    if (!m_isBound) {
        BindClips();
    }
    if (m_rig.DrivesNothing()) {
        return;
    }
    const Pose* pose = &m_rig.Rest();
    for (size_t index = 0; index < m_layers.size(); ++index) {
        const LayerPlayer& layer = m_layers[index];
        if (layer.Weight() == 0 || layer.CurrentState() < 0) {
            continue;
        }
        MixLayer(layer, *pose, s_scratch.layer);
        // A layer at full weight without a mask replaces the whole stack, so a swap saves the
        // copy. Where its clips have gaps, MixLayer has already let the pose below show through.
        if (layer.Weight() == 1 && layer.Definition().mask.IsEmpty()) {
            std::swap(s_scratch.pose, s_scratch.layer);
        } else {
            // For the first layer shown this copies the rest pose, which must not be blended into
            // directly.
            s_scratch.pose = *pose;
            s_scratch.pose.Blend(s_scratch.layer, layer.Weight(), m_layerSlots[index]);
        }
        pose = &s_scratch.pose;
    }
    m_rig.WriteBones(*pose);
    m_rig.WriteValues(*pose);
}

void AnimatorRun::MixLayer(const LayerPlayer& layer, const Pose& below, Pose& result) const {
    s_scratch.clips.clear();
    layer.CollectPose(s_scratch.clips);
    if (s_scratch.clips.empty()) {
        result = below;
    }
    float total = 0;
    for (const WeightedClip& part : s_scratch.clips) {
        // A leading part of weight 0 leaves the total at 0, so the next part simply overwrites it
        // and nothing is divided by zero.
        const bool isFirst = total == 0;
        Pose& sampled = isFirst ? result : s_scratch.clip;
        const AnimationClip* clip = part.clip < 0 ? nullptr : m_context.clips[part.clip].Get();
        // What the clip leaves alone shows the pose below; a clip that leaves nothing alone needs no copy of it.
        if (clip && clip == m_boundClips[part.clip] && m_clipCoversRig[part.clip]) {
            sampled.SizeLike(below);
        } else {
            sampled = below;
        }
        if (clip) {
            sampled.Sample(*clip, m_clipSlots[part.clip], clip->TimeAt(part.normalizedTime, clip->GetWrapMode()));
        }
        total += part.weight;
        if (!isFirst) {
            // Dividing by the weight so far keeps the shares right: with 0.5, 0.25 and 0.25, the
            // second is blended at 1/3 and the third at 1/4, which leaves 0.5 for the first.
            result.Blend(sampled, part.weight / total);
        }
    }
}

BonePose AnimatorRun::RootMotion() const {
    BonePose motion;
    auto played = m_context.played.begin();
    // Relies on the entries of one layer standing together, with lower layers first.
    while (played != m_context.played.end()) {
        const int index = played->layer;
        const LayerPlayer& layer = m_layers[index];
        BonePose own;
        float cover = 0;
        for (; played != m_context.played.end() && played->layer == index; ++played) {
            const AnimationClip* clip = played->clip.clip;
            // A clip without root motion adds no cover, so the travel of the layers below stays.
            if (clip && !clip->Tracks().rootMotion.empty() && layer.Definition().mask.IsEmpty()) {
                const BonePose part = clip->RootMotion(played->span);
                const float weight = played->clip.weight * layer.Weight();
                own.position += own.rotation * part.position * weight;
                own.rotation *= Quaternion::Slerp({}, part.rotation, weight);
                cover += weight;
            }
        }
        // A layer hides the travel below as far as it covers it: 1 forward below and 2 forward at
        // weight 0.25 make 0.75 + 0.5 = 1.25.
        const float showing = 1 - Mathf::Clamp01(cover);
        motion.position = motion.position * showing + own.position;
        motion.rotation = Quaternion::Slerp({}, motion.rotation, showing) * own.rotation;
    }
    return motion;
}

}  // namespace engine
