#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Scene;
class TextGraphic;
}  // namespace engine

/// Switches the scene's main light off while the player talks to a character, and on again afterwards. It knows the
/// light for one scene, or across a move into the common UI scene during a talk. One per process.
class LightLookAtTalkingPeople : public engine::Behaviour {
    BRASK_CLASS(LightLookAtTalkingPeople, engine::Behaviour)

public:
    static engine::Handle<LightLookAtTalkingPeople> Instance();
    bool IsInTalk() const { return m_isInTalk; }
    /// `target` is the character talked to; without one the light stays on.
    void OnDialogEnter(engine::Handle<engine::Transform> target);
    void OnDialogExit();

    static constexpr std::string_view m_uiSceneName = "ui_tongyongchangjing";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnActiveSceneChanged(std::shared_ptr<engine::Scene> current, std::shared_ptr<engine::Scene> next);

    static inline engine::Handle<LightLookAtTalkingPeople> m_instance;
    bool m_isInTalk = false;
    bool m_sceneInit = false;
    engine::Handle<engine::Transform> m_mainLightTrans;
};

/// Shows a list of strings on a text one after another, an interval apart, round and round.
class StringAnimation : public engine::Behaviour {
    BRASK_CLASS(StringAnimation, engine::Behaviour)

public:
    engine::Handle<engine::TextGraphic> UItext;
    std::vector<std::string> TextLs;
    float deltaTime = 0.5f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    float m_cuTime = 0;
    int m_index = 0;
    int m_strLenth = 0;
};
