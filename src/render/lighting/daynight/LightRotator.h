#pragma once

#include "engine/graphics/Light.h"
#include "engine/graphics/lighting/ReflectionProbe.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace PostProcessing {
class PostProcessProfile;
class MWHeightFog;
class MWLightShaft;
}  // namespace PostProcessing

/// One key light of the day, at a sun angle in degrees.
class DayNightLightInfo {
    BRASK_CLASS(DayNightLightInfo)

public:
    DayNightLightInfo() = default;
    explicit DayNightLightInfo(float angle) : angle(angle) {}

    float angle = 0;
    engine::Color lightColor = engine::Color::White();
    engine::Color skyTopColor = engine::Color::White();
    engine::Color skyBottomColor = engine::Color::White();
    engine::Color cloudInsideColor = engine::Color::White();
    engine::Color cloudEdgeColor = engine::Color::White();
    float lightIntensity = 1;
    float shadowMaskContribution = 0;
    int shadowStartIndex = 0;
    float dayContribution = 0;
    std::vector<engine::Handle<engine::ReflectionProbe>> relectPrboe;
};

/// The scene's one holder of its day-light set-up, which the scripts read and write: the main light and its angles, the
/// key lights by sun angle, four factor curves by sun angle, the sky colours and the post-effect profile. It moves no
/// light itself. While enabled, the global keyword "SHADOWS_SHADOWMASK" is on. Main thread only.
class LightRotator : public engine::Behaviour {
    BRASK_CLASS(LightRotator, engine::Behaviour)

public:
    using LightInfo = std::shared_ptr<DayNightLightInfo>;

    float angularSpeed = 5;
    engine::Handle<engine::Light> mainLight;
    engine::Handle<PostProcessing::PostProcessProfile> MWEffects;
    float rotationY = 0;
    float rotationX = 30;
    float minLightAngle = 0;
    std::vector<LightInfo> circleLight;
    LightInfo startLightInfo;
    LightInfo endLightInfo;
    engine::AnimationCurve IBLFactorCurve = engine::AnimationCurve::Constant(0, 360, 1);
    engine::AnimationCurve EmissionFactorCurve = engine::AnimationCurve::Constant(0, 360, 1);
    engine::AnimationCurve ExtraPlayerShadowFactorCurve = engine::AnimationCurve::Constant(0, 360, 0);
    engine::AnimationCurve ExtraBackfaceLightCurve = engine::AnimationCurve::Constant(0, 360, 0);
    float offset = 0;
    engine::Color skyTopColor = engine::Color::White();
    engine::Color skyBottomColor = engine::Color::White();
    bool isControlledByLua = false;

    static engine::Handle<LightRotator> instance;

    /// The new light's index in the sorted list.
    int AddLight(const LightInfo& newLight);
    int AddLight(float angle);
    /// The hour that `rotationX` stands for.
    float GetDayTimeHour() const { return rotationX / 360 * 24; }
    /// Sets the angle that the hour stands for as the target; nothing moves `rotationX` toward it.
    void SetDayTimeHour(float hour);
    float TargetRotationX() const { return m_targetRotationX; }
    /// Overrides the profile's height-fog colour and opacity, and its light-shaft colour; the first call only fetches
    /// the height fog.
    void SetHeightFog(const engine::Color& fogColor, float FogMaxOpacity, const engine::Color& lightColor,
                      float sunAngle);
    void SortLights();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Handle<PostProcessing::MWHeightFog> MWheightFog;
    engine::Handle<PostProcessing::MWLightShaft> MWlightShaft;
    bool isShadowMaskOriginEnabled = false;
    float m_targetRotationX = 0;
};
