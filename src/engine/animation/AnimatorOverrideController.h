#pragma once

#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/base/OrderedMap.h"

namespace engine {

/// A controller with some clips replaced, each under the name of the original. Its animators follow a change at once,
/// and stay where they are in their states.
class AnimatorOverrideController final : public RuntimeAnimatorController {
    BRASK_CLASS(AnimatorOverrideController, RuntimeAnimatorController)

public:
    AnimatorOverrideController() = default;
    /// Over another override controller it starts with a copy of that one's replacements.
    explicit AnimatorOverrideController(Handle<RuntimeAnimatorController> controller);

    Handle<AnimatorController> Controller() const { return m_controller; }

    /// The replacement, or else the original. Null when the controller has no clip of that name.
    Handle<AnimationClip> GetClip(std::string_view originalName) const;
    /// Whether the clip of that name has a replacement, rather than showing the original.
    bool HasOwnClip(std::string_view originalName) const;
    /// Null brings the original back.
    void SetClip(std::string_view originalName, Handle<AnimationClip> clip);

    std::shared_ptr<const AnimatorGraph> Graph() const override;
    Handle<AnimationClip> ClipFor(Handle<AnimationClip> original) const override;
    int Revision() const override { return m_revision; }

private:
    Handle<AnimatorController> m_controller;
    OrderedMap<std::string, Handle<AnimationClip>> m_clips;
    int m_revision = 0;
};

}  // namespace engine
