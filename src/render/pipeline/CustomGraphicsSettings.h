#pragma once

#include "engine/object/ClassBuilder.h"
#include "render/GradeLevels.h"

namespace Halvar::SRP {

enum class eGraphicsQuality { Low, Medium, High };

/// The quality switches of the whole process. Grading, scripts and a few components write them; the pipeline and the
/// post effects read them every frame.
class CustomGraphicsSettings {
    BRASK_CLASS(CustomGraphicsSettings)

public:
    /// Counts its users: the grab pass stays on until each has switched it off.
    static void SetEnableGrabPass(bool enable);
    static void SetEnableSSSSPass(bool enable) { enableSSSS = enable; }

    static bool IsLowScene() { return sceneQuality == eGradeSettingLevel::Low; }
    static bool IsHighScene() {
        return sceneQuality == eGradeSettingLevel::High || sceneQuality == eGradeSettingLevel::Supreme;
    }

    static inline bool enablePPHeightFog = true;
    static inline bool enablePPBloom = true;
    static inline bool enablePPRadialBlur = true;
    static inline bool enablePPFreeze = true;
    static inline bool enablePPWaterEffect = true;
    static inline bool enablePPGlitchEffect = true;
    static inline bool enablePPDizzyEffect = true;
    static inline bool enablePPMotionBlur = true;
    static inline bool enablePPWaterDrop = true;
    static inline bool enablePPLensFlare = true;
    static inline bool enablePPLightShaft = true;
    static inline bool enablePPColorGrading = true;
    static inline bool m_IsDofOn = false;

    static inline eGraphicsQuality ppQuality = eGraphicsQuality::High;
    static inline eGraphicsQuality fxQuality = eGraphicsQuality::High;
    static inline eGradeSettingLevel sceneQuality = eGradeSettingLevel::Supreme;
    static inline eGradeSettingLevel characterQuality = eGradeSettingLevel::Supreme;

    static inline bool enableFSAA = false;
    static inline bool enableSSSS = false;
    static inline bool enableCSM = true;  ///< Off draws only the first cascade.
    static inline bool enableMirrorReflection = true;

    static inline int shadowMapResolution = 1024;
    static inline int closePlayerShadowmapResolution = 2048;  ///< In its place while `isClosePlayer`.
    static inline bool isClosePlayer = false;
    static inline float shadowMapRTRenderScale = 1;  ///< 0 switches the main light's shadows off.
    static inline float meshShadowReceiverMargin = 1;
    static inline float renderTextureScale = 1;  ///< Of the game camera's scene targets.

    // Kept here for grading.
    static inline eGradeLevelOffset levelOffset = eGradeLevelOffset::None;
    static inline eGradeSettingLevel sceneQualityBefore = eGradeSettingLevel::Supreme;
    static inline eGradeSettingLevel characterQualityBefore = eGradeSettingLevel::Supreme;

    static inline bool enablePPGrabPass = false;
    static inline int activeCount = 0;  ///< The grab pass's users.
    static inline bool isCutSceneOn = false;
};

}  // namespace Halvar::SRP
