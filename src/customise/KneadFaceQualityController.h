#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "quality/Grade.h"

namespace PostProcessing {
class PostProcessProfile;
}

/// Chooses, per device grade, how richly a face-customisation scene renders the face: skin scattering, a second light
/// on the face, the extra shadow map, the character shader level, the shadow-map size and, on the lowest grade, no post
/// effects. It applies its choice at start, when the grade changes and when it is given the shown model.
class KneadFaceQualityController : public engine::Behaviour {
    BRASK_CLASS(KneadFaceQualityController, engine::Behaviour)

public:
    enum class eShadowmapResolution { _256 = 256, _512 = 512, _1024 = 1024, _2048 = 2048 };

    /// What one grade gets.
    struct Info {
        BRASK_RECORD(Info)

        bool useSSSS = false;
        bool secondLight = false;
        bool useSecondShadow = false;
        bool fastSSS = false;  ///< For the skin shader's own choice; not read here.
        eGradeSettingLevel ShaderQuality = eGradeSettingLevel::High;
        eShadowmapResolution highShadowQuality = eShadowmapResolution::_1024;
    };

    static inline engine::Handle<KneadFaceQualityController> instance;

    void SetModelRoot(engine::Handle<engine::Transform> root);
    void OnGradeChanged();
    void UpdateSetting();

    Grade::eGradeLevel qualityLevel = Grade::eGradeLevel::Five;
    std::vector<Info> infos;  ///< One per grade, `One` first.

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool CheckModelRoot();
    void EmptyPostEffects();

    engine::Handle<engine::Transform> m_modelRootTrans;
    int m_lastQuality = -1;
    engine::Handle<PostProcessing::PostProcessProfile> m_rawProfile;
};
