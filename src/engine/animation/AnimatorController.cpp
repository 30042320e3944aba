/*
 * Builds the graph that animators run from a controller's parameters and layers, and lists the
 * clips that play in it.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationClip.h"

namespace engine {

std::vector<Handle<AnimationClip>> RuntimeAnimatorController::AnimationClips() const {
    std::vector<Handle<AnimationClip>> clips;
    if (const auto graph = Graph()) {
        for (const Handle<AnimationClip> original : graph->clips) {
            // A clip whose replacement is null is left out, so positions in this list need not
            // match those in the graph.
            if (const Handle<AnimationClip> clip = ClipFor(original)) {
                clips.push_back(clip);
            }
        }
    }
    return clips;
}

AnimatorController::AnimatorController(std::vector<AnimatorControllerParameter> parameters,
                                       std::vector<AnimatorLayer> layers)
    : m_parameters(std::move(parameters)), m_layers(std::move(layers)) {
    // A controller made in code is not loaded from an asset, so its graph is built here.
    OnLoaded();
}

void AnimatorController::OnLoaded() {
    AnimatorGraph graph = {m_parameters, m_layers};
    // Linked while it can still be changed, since it is shared as const from then on.
    graph.Link();
    m_graph = std::make_shared<const AnimatorGraph>(std::move(graph));
}

void RuntimeAnimatorController::Describe(ClassBuilder<RuntimeAnimatorController>& type) {
    type.Property("animationClips", &RuntimeAnimatorController::AnimationClips, Scripted);
}

void AnimatorController::Describe(ClassBuilder<AnimatorController>& type) {
    type.Field("parameters", &AnimatorController::m_parameters, Saved)
        .Field("layers", &AnimatorController::m_layers, Saved);
}

}  // namespace engine
