#pragma once

#include <deque>

#include "assets/RefSet.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

/// Plays a short pooled effect wherever the player touches the screen, except on a few named buttons.
class ScreenTapEffect : public engine::Behaviour {
    BRASK_CLASS(ScreenTapEffect, engine::Behaviour)

public:
    static inline engine::Handle<ScreenTapEffect> Instance;
    static inline std::vector<std::string> filterArr = {"Img_ZoomScene", "AttackSlot",   "ResponseArea",
                                                        "Btn_Skill",     "BtnTakePhoto", "BtnShare"};
    /// The button that was pressed in this frame writes its name here.
    static inline std::string objName;

    void Init();
    /// Loads the effect, unless there is one.
    void SetEffect(const std::string& effectName);

    engine::Handle<engine::GameObject> fxSample;
    float fxLifeTime = 1;
    engine::Handle<engine::RectTransform> fxContainer;
    engine::Handle<engine::Camera> fxRenderCamera;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Playing {
        engine::Handle<engine::GameObject> copy;
        float startTime;
    };

    void AdoptSample(engine::Handle<engine::GameObject> effect);
    void RecycleFinished();
    void PlayAtPresses();
    void PlayFX(engine::Vector2 screenPoint);
    engine::Handle<engine::GameObject> TakeCopy();

    static inline const BraskEngine::RefSetPtr EffectRefSet = BraskEngine::RefSet::New();

    std::deque<engine::Handle<engine::GameObject>> pool;
    std::vector<Playing> activatedFXList;
};
