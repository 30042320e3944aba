#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Handle.h"
#include "skill/runtime/IEditorClass.h"
#include "skill/runtime/PluginBase.h"

namespace engine {
class Animator;
}

class RootMotion;

namespace SkillsEditor::Plugin {

/// Starts an animation state on the caster when its track starts: through the game's hook in play, through the
/// animator runtime in editor preview or with triggering off. It also resumes a base-layer state from a point the
/// game gives, once, and follows the group's pauses while its track runs.
class AnimotorPlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(AnimotorPlugin, Framework::PluginBase)

public:
    AnimotorPlugin();

    std::string m_actionName;
    float m_speed = 1;  ///< Times the group's play speed.
    int m_layer = -1;   ///< On the runtime path.
    bool m_isCrossFade = false;
    float m_CrossFadeTime = 0.3f;
    bool m_isPlayTrigger = true;
    bool PlayWeapon = false;  ///< Also start the state on the caster's weapons.

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    void OnTimeGroupMessage(const Framework::TimeDataStr& data, int worldFrame, std::string_view command,
                            const engine::Value& messageData) override;
    void OnDestroy() override {}
    void OnReset() override;

private:
    void _playStart();
    void ResumeBaseLayer();
    void PlayOnWeapons(float speed);

    int _sceneGameObjectFrame = 0;
    float _sceneGameObjectTime = 0;
    std::string _stateName;
    bool _isTrigger = false;
    engine::Handle<engine::Animator> _animator;
};

/// Sets a boolean parameter on the first animated child of its track's effect, at one frame of the track, in play.
class AnimatorParametersBoolPlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(AnimatorParametersBoolPlugin, Framework::PluginBase)

public:
    AnimatorParametersBoolPlugin();

    int m_Frame = 0;  ///< Counted from the track's start.
    std::string ParametersName;

    void Control(const Framework::TimeDataStr& data, int worldFrame) override;
    void OnReset() override {}
};

/// Reports where the caster's animation would put its root (201) on every update while its track runs.
class RootMotionPlugin : public Framework::PluginBase, public Framework::IEditorClass {
    BRASK_CLASS(RootMotionPlugin, Framework::PluginBase)

public:
    RootMotionPlugin();

    bool m_isLockY = true;

    void ControlTime(const Framework::TimeDataStr& data, int worldFrame, float time) override;
    void OnReset() override;
    /// The sum of the per-frame displacements up to `_frame`.
    engine::Vector3 _AnimatorPosListCount() const;

private:
    engine::Handle<engine::Animator> _animator;
    int _frame = 0;
    engine::Handle<RootMotion> _rootMotion;
    std::vector<engine::Vector3> _animatorPosList;  ///< Nothing at run time fills it.
};

}  // namespace SkillsEditor::Plugin
