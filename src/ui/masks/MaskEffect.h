#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"

namespace engine {
class ContentSizeFitter;
class VerticalLayoutGroup;
}  // namespace engine

/// Reveals a laid-out block by sliding its mask over it, while the content stays where it is on the screen. Its object
/// needs a content size fitter, a vertical layout group and a rectangular mask.
class MaskEffect : public engine::Behaviour {
    BRASK_CLASS(MaskEffect, engine::Behaviour)

public:
    /// Starts over when it is playing.
    void Play();
    /// Called once, at the end of the next reveal.
    void SetCallback(const engine::LuaFunction& luaFunction) { m_cbk = luaFunction; }

    bool isHorizontal = false;
    bool autoPlay = false;
    float speed = 500;

protected:
    void Start() override;

private:
    struct Child {
        engine::Handle<engine::Transform> transform;
        engine::Vector3 orgin;
    };

    void Init();
    void InitOrgins();
    /// How far the mask is from where it belongs.
    float pos() const;
    void SetPos(float distance);
    void SetLayoutEnabled(bool enabled);
    engine::Routine Reveal();

    std::vector<Child> m_childs;
    engine::Handle<engine::ContentSizeFitter> m_fitter;
    engine::Handle<engine::VerticalLayoutGroup> m_layout;
    engine::LuaFunction m_cbk;
    std::optional<engine::Vector3> m_orgin;  ///< None when a component is missing.
    engine::RoutineHandle m_curEnumerator;
    bool m_init = false;
};
