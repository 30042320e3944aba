/*
 * Lays replacement clips over the graph of an animator controller. The graph stays shared and
 * untouched; ClipFor swaps a clip by the original's name when it is asked for, and each SetClip
 * raises the revision so that a change can be noticed.
 */
#include "engine/animation/AnimatorOverrideController.h"

#include "engine/animation/AnimationClip.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(Handle<RuntimeAnimatorController> controller)
    : m_controller(controller.As<AnimatorController>()) {
    // Takes the other's base controller instead of the other itself, so overrides never stack. The
    // replacements are copied, and later changes to one do not reach the other.
    if (const auto other = controller.As<AnimatorOverrideController>()) {
        m_controller = other->m_controller;
        m_clips = other->m_clips;
    }
    if (controller) {
        SetName(controller->Name());
    }
}

Handle<AnimationClip> AnimatorOverrideController::GetClip(std::string_view originalName) const {
    if (const auto graph = Graph()) {
        for (const Handle<AnimationClip> original : graph->clips) {
            // Looks for originals only: with "Walk" replaced by a clip named "Limp", "Walk" gives
            // the new clip, while "Limp" is found only if the graph has an original so named.
            if (original && original->Name() == originalName) {
                return ClipFor(original);
            }
        }
    }
    return nullptr;
}

bool AnimatorOverrideController::HasOwnClip(std::string_view originalName) const {
    const auto found = m_clips.find(std::string(originalName));
    // An entry set to null counts as no replacement.
    return found != m_clips.end() && found->second;
}

void AnimatorOverrideController::SetClip(std::string_view originalName, Handle<AnimationClip> clip) {
    m_clips[std::string(originalName)] = clip;
    ++m_revision;
}

std::shared_ptr<const AnimatorGraph> AnimatorOverrideController::Graph() const {
    return m_controller ? m_controller->Graph() : nullptr;
}

Handle<AnimationClip> AnimatorOverrideController::ClipFor(Handle<AnimationClip> original) const {
    // Originals that share a name also share a replacement. A null original comes back as null.
    const auto found = original ? m_clips.find(original->Name()) : m_clips.end();
    return found != m_clips.end() && found->second ? found->second : original;
}

void AnimatorOverrideController::Describe(ClassBuilder<AnimatorOverrideController>& type) {
    // Scripts get no direct access to the clips, so their changes pass through SetClip and raise
    // the revision.
    type.Constructor<Handle<RuntimeAnimatorController>>()
        .Field("controller", &AnimatorOverrideController::m_controller, Saved | Scripted | ReadOnly)
        .Field("clips", &AnimatorOverrideController::m_clips, Saved)
        .Method("GetClip", &AnimatorOverrideController::GetClip, Scripted)
        .Method("SetClip", &AnimatorOverrideController::SetClip, Scripted)
        .Method("HasOwnClip", &AnimatorOverrideController::HasOwnClip, Scripted);
}

}  // namespace engine
