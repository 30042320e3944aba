#pragma once

#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace SkillsEditor::Plugin {

/// Slides the effect of its track's complex-effects plug-in by `m_distance` along a direction fixed when the slide
/// starts: the caster's facing turned by `m_relativeAngle` degrees to its left. The effect is placed absolutely, so it
/// ends exactly `m_distance` from where it started.
class EffectMovePlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(EffectMovePlugin, Framework::PluginBase)

public:
    EffectMovePlugin();

    float m_distance = 0;
    int m_relativeAngle = 0;
    int m_delayStart = 0;  ///< Frames after the track's start before the slide begins.
    int m_delayEnd = 0;    ///< Frames before the track's end at which it stops.

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float t) override;
    void OnReset() override;

private:
    float _currentVal = 0;
    float _lastVal = 0;
    engine::Handle<engine::Transform> _effect;
    engine::Handle<engine::GameObject> skillPlayer;
    float startTime = 0;
    engine::Vector3 forward;
    engine::Vector3 position;
};

/// Turns the effect of its track's complex-effects plug-in toward the enemy on every update until the group ends,
/// and with `FollowTarget` also puts it on the enemy.
class EffectPointerPlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(EffectPointerPlugin, Framework::PluginBase)

public:
    EffectPointerPlugin();

    bool FollowTarget = false;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float t) override;
    void OnReset() override;
    /// The caster's transform, or null.
    engine::Handle<engine::Transform> GetUser();
    /// The enemy's transform, or null.
    engine::Handle<engine::Transform> GetTarget();

private:
    engine::Handle<engine::Transform> _user;
    engine::Handle<engine::Transform> _target;
    engine::Handle<engine::Transform> _effect;
};

}  // namespace SkillsEditor::Plugin
