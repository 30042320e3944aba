#pragma once

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace engine {
class GameObject;
}

namespace SkillsEditor::Plugin {

/// Puts a pooled instance of an object that carries a timeline director at its target for the track, and scrubs the
/// director along with the track from its second frame on, so that the timeline keeps the skill's time and speed.
/// Outside the track the instance is hidden; it goes back to its pool when the skill ends.
class TimelinePlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(TimelinePlugin, Framework::PluginBase)

public:
    TimelinePlugin();

    engine::Handle<engine::GameObject> m_gameObject;
    bool m_isFollowTarget = false;       ///< Placed at the target on every update, else only when made.
    bool m_isOrientationFollow = false;  ///< Turned as the target, else as the instance was made.
    std::string m_target = "actionTarget";
    engine::Vector3 m_position;  ///< From the target's position, along the world's axes.

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float t) override;
    engine::Handle<engine::GameObject> _GameObjectToScene();
    void OnTimeGroupMessage(const Framework::TimeDataStr& data, int worldFrame, std::string_view cmd,
                            const engine::Value& messageData) override;
    engine::Vector3 GetPositonWorld();
    void OnDestroy() override;
    void OnReset() override;

    engine::Handle<engine::GameObject> SceneGameObject() const { return _sceneGameObject; }

private:
    std::string InstanceName() const;

    engine::Handle<engine::GameObject> _sceneGameObject;
    engine::Quaternion _originalQrientation;
};

}  // namespace SkillsEditor::Plugin
