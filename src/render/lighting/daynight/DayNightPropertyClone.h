#pragma once

#include "engine/graphics/Light.h"
#include "engine/scene/Behaviour.h"

namespace PostProcessing {
class PostProcessProfile;
}

namespace TA::DayNight {

/// One moment of the day, taken in the editor: sky and cloud colours, day-night weights, the custom light direction,
/// the main light's colour and rotation, and the fog and light-shaft colours of a post-effect profile. It applies them
/// once, when it is created: shader globals, the main light, the profile and the dynamic sky's material.
class DayNightPropertyClone : public engine::Behaviour {
    BRASK_CLASS(DayNightPropertyClone, engine::Behaviour)

public:
    bool isAutoUpdate = false;
    engine::Handle<engine::Light> mainLight;
    engine::Handle<PostProcessing::PostProcessProfile> postProcessProfile;
    engine::Color fogColor = engine::Color::White();
    float fogMaxOpacity = 1;
    engine::Color lightShaftColor = engine::Color::White();
    engine::Color lightColor = engine::Color::White();
    engine::Color skyColor;
    engine::Color sunColor;
    engine::Color skyTopColor;
    engine::Color skyBottomColor;
    engine::Color cloudInsideCol;
    engine::Color cloudEdgeCol;
    float shadowMaskContribution = 0;
    float dayContribution = 0;
    float startShadowIndex = 0;
    float endShadowIndex = 0;
    float shadowOffset = 0;
    float oneMinusDayNightIBLFactor = 0;
    float oneMinusDayNightEmissionFactor = 0;
    float dayNightExtraPlayerShadowFactor = 0;
    float dayNightExtraBacklightFactor = 0;
    engine::Vector3 customLightDir;
    engine::Vector3 lightRotation;  ///< Euler angles, in degrees.

    void ApplyInfo();
    void ApplyEffectSetting();
    void ApplyToSkybox();
    /// Reads the globals, the main light and the profile back into the fields.
    void CloneInfo();
    void CloneEffectSetting();

protected:
    void Awake() override;
};

}  // namespace TA::DayNight
