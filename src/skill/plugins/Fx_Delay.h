#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Animation;
class Animator;
}  // namespace engine

namespace SkillsEditor {

/// Keeps the children of an effect hidden for a delay, then shows them, restarting their animations. The wait is
/// `delayTime` at speed 1 and follows `speed`, which the effect runtime sets with the play's speed.
class Fx_Delay : public engine::Behaviour {
    BRASK_CLASS(Fx_Delay, engine::Behaviour)

public:
    float speed = 1;
    float delayTime = 1;
    std::vector<engine::Handle<engine::Animation>> animationArr;
    std::vector<engine::Handle<engine::Animator>> animatorArr;

    void SetEnable();
    void SetDisable();
    void Pause(bool paused) { _isPause = paused; }
    void DelayFunc();
    void ActiveChildren(engine::Transform& root, bool isActive);
    bool IsTimeOver() const { return _isTimeOver; }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Handle<engine::Animation> _FineAnimationArr(const engine::GameObject& object) const;
    engine::Handle<engine::Animator> _FineAnimatorArr(const engine::GameObject& object) const;
    void Restart();

    float _passTime = 0;
    bool _isTimeOver = false;
    bool _isPause = false;
    bool _isStart = true;
};

}  // namespace SkillsEditor
