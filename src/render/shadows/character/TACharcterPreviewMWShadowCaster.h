#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <string_view>
#include <vector>

namespace Halvar::SRP {
class MWShadowCasterRendererSetup;
}

namespace BraskEngine {

class TACharcterPreviewMWCharacterUniqueShadow;

/// The light camera of a character shown on its own, on a preview stage: it finds its character itself and fits a
/// shadow map of its own around it, drawn as the per-character map is. Its renderer setup must be switched on by the
/// scene.
class TACharcterPreviewMWShadowCaster : public engine::Behaviour {
    BRASK_CLASS(TACharcterPreviewMWShadowCaster, engine::Behaviour)

public:
    static constexpr float CUSTOMFAROFFSET = 0.1f;

    void SetTargetObject(engine::Handle<engine::GameObject> target);
    void PlaceCameraForTarget();
    void AutoFindTarget();
    void CheckObjects();

    engine::Handle<engine::Camera> LightCamera() const { return _cam; }
    engine::Handle<engine::GameObject> TargetObject() const { return _targetObject; }

    engine::Handle<engine::Light> Lit;
    int RenderTextureSize = 1024;
    float ForceCameraSize = -1;  ///< Used only by the old fit; -1 for none.
    int ForceLayerMask = 0;
    bool AutoBindLocalPlayer = false;
    engine::Handle<engine::GameObject> TargetObjectUnique;

protected:
    void Start() override;
    void Update() override { CheckObjects(); }

private:
    engine::Handle<engine::Camera> _cam;
    engine::Handle<engine::Camera> _mainCam;
    engine::Handle<Halvar::SRP::MWShadowCasterRendererSetup> _camRenderSetup;
    std::vector<engine::Handle<engine::Renderer>> _shadowCasterList;
    std::vector<engine::Handle<engine::Renderer>> m_renderers;  ///< Under the target, at the last fit.
    bool _initialised = false;
    engine::Handle<engine::GameObject> _targetObject;
    bool _repalceWithNew = true;
};

/// Marks a previewed character. While it is enabled the character's own material instances take the shadow keywords,
/// and the light camera of the caster that it bound is on.
class TACharcterPreviewMWCharacterUniqueShadow : public engine::Behaviour {
    BRASK_CLASS(TACharcterPreviewMWCharacterUniqueShadow, engine::Behaviour)

public:
    static constexpr std::string_view UNIQUE_SHADOW_KEYWORDS = "_UNIQUE_CHAR_SHADOW";
    static constexpr std::string_view SELF_SHADOW_KEYWORDS = "SELFSHADOW";
    static constexpr std::array<std::string_view, 6> SHADOW_SHADER_LIST = {
        "TR PBR/Roughness",  "TR/Character/skin_full", "TR/Character/skin_full_MakeUp",
        "TA/Character/Hair", "TA/Character/Skin_full", "TA/Character/Cloth"};

    /// Binds the first caster of the scene that does not follow the local player, or whose forced layers leave this
    /// object out; and then takes its camera once it has one.
    void AutoFindShadowCaster();
    static bool IsSupportUniqueShadow(engine::Handle<engine::Material> material);
    void EnableUniqueShadow(engine::Handle<engine::Renderer> renderer, bool isEnable);
    void EnableUniqueShadow();
    void DisableUniqueShadow();

    engine::Handle<TACharcterPreviewMWShadowCaster> BindedShadowCaster;
    engine::Handle<engine::Camera> mShadowCastCamera;
    bool mEnableShadow = false;

protected:
    void Start() override { AutoFindShadowCaster(); }
    void Update() override { AutoFindShadowCaster(); }
    void OnEnable() override { EnableUniqueShadow(); }
    void OnDisable() override { DisableUniqueShadow(); }
    void OnDestroy() override { DisableUniqueShadow(); }

private:
    void SetAll(bool enable);
};

}  // namespace BraskEngine
