#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaTable.h"

namespace engine {
class TweenAnimation;
}

/// Copies the designer tween animations of a template onto its own object, plays them on each enable (after an
/// optional delay) and calls Lua once all of them have finished a play. At most one play or play-back a frame.
class PanelTweenProxy : public engine::Behaviour {
    BRASK_CLASS(PanelTweenProxy, engine::Behaviour)

public:
    void Play();
    void DelayRestart();
    void Restart(const engine::LuaFunction& func = {}, const engine::LuaTable& table = {});
    void PlayBack(const engine::LuaFunction& func = {}, const engine::LuaTable& table = {});

    float m_delayTime = 0;
    engine::Handle<engine::GameObject> m_delayVisibleObj;  ///< Hidden during the delay.
    engine::Handle<engine::GameObject> m_AniPrefab;
    std::vector<engine::Handle<engine::TweenAnimation>> m_aniList;
    bool m_autoPlay = true;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void CopyCanvasGroup();
    void CopyAnimations();
    /// The first copied animation acts for all of them.
    engine::Handle<engine::TweenAnimation> Leader() const;
    /// False when a play was accepted in this frame already.
    bool BeginPlay(const engine::LuaFunction& func, const engine::LuaTable& table);
    void OnTweenCreated();
    void OnStepComplete();

    engine::LuaFunction luaFunction;
    engine::LuaTable luaTable;
    int compLen = 0;
    int completeLen = 0;
    int lastFrame = -1;
    bool playRestart = false;
    bool createComplete = false;
};
