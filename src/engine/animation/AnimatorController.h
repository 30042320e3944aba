#pragma once

#include <memory>
#include <vector>

#include "engine/animation/AnimatorGraph.h"
#include "engine/object/Object.h"

namespace engine {

/// What an animator runs: a controller, or one with some of its clips replaced.
class RuntimeAnimatorController : public Object {
    BRASK_CLASS(RuntimeAnimatorController, Object)

public:
    /// Null when there is nothing to run.
    virtual std::shared_ptr<const AnimatorGraph> Graph() const = 0;
    /// The clip that plays in place of one of the graph's.
    virtual Handle<AnimationClip> ClipFor(Handle<AnimationClip> original) const { return original; }
    /// Changes whenever the answers of `ClipFor` may.
    virtual int Revision() const { return 0; }

    /// The clips that play, in the order of the states.
    std::vector<Handle<AnimationClip>> AnimationClips() const;
};

/// An asset of layers, states and transitions.
class AnimatorController final : public RuntimeAnimatorController {
    BRASK_CLASS(AnimatorController, RuntimeAnimatorController)

public:
    AnimatorController() = default;
    AnimatorController(std::vector<AnimatorControllerParameter> parameters, std::vector<AnimatorLayer> layers);

    std::shared_ptr<const AnimatorGraph> Graph() const override { return m_graph; }

protected:
    void OnLoaded() override;

private:
    std::vector<AnimatorControllerParameter> m_parameters;
    std::vector<AnimatorLayer> m_layers;
    std::shared_ptr<const AnimatorGraph> m_graph;
};

}  // namespace engine
