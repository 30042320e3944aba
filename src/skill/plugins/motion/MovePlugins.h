#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace engine {
class GameObject;
}

class Character;

namespace SkillsEditor::Plugin {

// The three kinds that displace the caster never move it themselves: on every update of their track they raise 202
// with where the caster should stand, its current position plus this update's share of the move, and the game's
// scripts move it. A share that the scripts refuse is not made up later.

/// Moves the caster by `m_distance` over its track, along its facing or a direction the server gives.
class MovePlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(MovePlugin, Framework::PluginBase)

public:
    MovePlugin();

    float m_distance = 0;
    bool m_randomDistance = false;    ///< Draw `m_distance` from `m_distanceRange` on the track's first frame.
    engine::Vector2 m_distanceRange;  ///< Minimum and maximum, both included.
    bool m_isSkillOver = true;        ///< Stop as soon as the skill is over.

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float t) override;
    void OnReset() override;

private:
    float _currentVal = 0;
    float _lastVal = 0;
    engine::Handle<engine::GameObject> skillPlayer;
};

/// Moves the caster over its track to the point the server chose.
class MoveToPositionPlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(MoveToPositionPlugin, Framework::PluginBase)

public:
    MoveToPositionPlugin();

    bool StopWhenSkillOver = true;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float t) override;
    void OnReset() override;

private:
    engine::Handle<engine::GameObject> _player;
    float _distance = 0;
    engine::Vector3 _direction;
    float _currentVal = 0;
    float _lastVal = 0;
    int _index = 0;  ///< 1 once the start frame's set-up has run.
};

/// Moves the caster over its track to `m_distance` short of the enemy, or `DefaultDistance` ahead without one.
class MoveToTargetPlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(MoveToTargetPlugin, Framework::PluginBase)

public:
    MoveToTargetPlugin();

    bool StopWhenSkillOver = true;
    float m_distance = 0;
    bool AllowReverse = false;  ///< Back away when closer to the enemy than `m_distance`.
    float DefaultDistance = 0;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float t) override;
    void OnReset() override;

private:
    engine::Handle<engine::GameObject> _player;
    engine::Handle<engine::GameObject> _target;
    float _distance = 0;
    engine::Vector3 _direction;
    float _currentVal = 0;
    float _lastVal = 0;
    int _index = 0;  ///< 1 once the start frame's set-up has run.
    engine::Handle<Character> _character;
};

}  // namespace SkillsEditor::Plugin
