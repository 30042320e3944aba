#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/internal/LayerPlayer.h"
#include "engine/animation/internal/Rig.h"

namespace engine {

/// One graph running on one object: parameters, layers, state behaviours and the rig that they pose.
class AnimatorRun {
public:
    using Behaviours = std::span<const std::shared_ptr<StateMachineBehaviour>>;

    AnimatorRun(std::shared_ptr<const AnimatorGraph> graph, Transform& root, Handle<Transform> stripped = {});
    AnimatorRun(const AnimatorRun&) = delete;
    AnimatorRun& operator=(const AnimatorRun&) = delete;

    const AnimatorGraph& Graph() const { return *m_graph; }
    MachineContext& Context() { return m_context; }
    std::span<LayerPlayer> Layers() { return m_layers; }
    Rig& GetRig() { return m_rig; }
    Behaviours AllBehaviours() const { return m_behaviours; }
    /// Empty for state -1.
    Behaviours BehavioursOf(int layer, int state) const;

    /// Whether it plays the clips that the controller has now.
    bool Follows(const RuntimeAnimatorController& controller) const {
        return m_controller == &controller && m_revision == controller.Revision();
    }
    /// Takes the clips of a controller of this graph.
    void Follow(RuntimeAnimatorController& controller);

    /// Back to the first states and the defaults.
    void Reset();
    /// Leaves what happened in the context, in place of what the last step left.
    void Step(float deltaTime);
    void WritePose();
    /// Of the last step, in the object's own space. A layer with a mask has none.
    BonePose RootMotion() const;

private:
    void BindClips();
    void MixLayer(const LayerPlayer& layer, const Pose& below, Pose& result) const;

    std::shared_ptr<const AnimatorGraph> m_graph;
    Handle<RuntimeAnimatorController> m_controller;
    int m_revision = 0;
    MachineContext m_context;
    std::vector<LayerPlayer> m_layers;

    std::vector<std::shared_ptr<StateMachineBehaviour>> m_behaviours;
    std::vector<std::vector<size_t>> m_firstBehaviours;  ///< By layer and state.

    Rig m_rig;
    bool m_isBound = false;
    std::vector<Handle<AnimationClip>> m_boundClips;
    std::vector<PoseSlots> m_clipSlots;
    std::vector<bool> m_clipCoversRig;  ///< By clip: see `Rig::IsCoveredBy`.
    std::vector<PoseSlots> m_layerSlots;
};

}  // namespace engine
