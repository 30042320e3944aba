#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Renderer.h"
#include "engine/math/Bounds.h"
#include "engine/object/Event.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace Halvar::SRP {
class MWShadowCasterRendererSetup;
}

namespace BraskEngine {

class MWCharacterUniqueShadow;

/// Gives the local player's character a shadow of its own. In own-map mode (`useOtherShadowMap`) a light camera on
/// this object is fitted around the character and draws a small map that the character's shaders sample
/// ("_UNIQUE_CHAR_SHADOW"); it binds itself to the player when the player controller starts. In distance mode it only
/// shortens the main light's shadow distance while the main camera is close to the character.
class MWShadowCaster : public engine::Behaviour {
    BRASK_CLASS(MWShadowCaster, engine::Behaviour)

public:
    /// Takes the player controller.
    using OnPlayerControllerStartedFunc = engine::Action<engine::Handle<engine::Behaviour>>;

    static constexpr std::string_view UNIQUE_SHADOW_KEYWORDS = "_UNIQUE_CHAR_SHADOW";
    /// The shaders whose materials take the keyword, by their exact names.
    static constexpr std::array<std::string_view, 4> SHADOW_SHADER_LIST = {
        "TA/Character/Hair", "TA/Character/Skin_full", "TA/Character/Cloth", "TA/Character/Cloth_UI"};
    static constexpr std::array<engine::Vector3, 8> CORNERS = {
        {{1, 1, 1}, {-1, 1, 1}, {1, -1, 1}, {-1, -1, 1}, {1, 1, -1}, {-1, 1, -1}, {1, -1, -1}, {-1, -1, -1}}};

    engine::Handle<engine::GameObject> TargetObject() const { return _targetObject; }
    /// Refits at once in own-map mode, when there is a light.
    void SetTargetObject(engine::Handle<engine::GameObject> target);
    /// False in distance mode, which has nothing to switch.
    bool SetCasterEnable(bool enable);
    void SetNeedUpdateCamePerFrame(bool need) { _needUpdateCamPerFrame = need; }
    /// Takes its culling mask, unless `ForceLayerMask` is set, and its rotation, which is not followed afterwards.
    void AssignLight(engine::Handle<engine::Light> light);
    /// Lets the game camera's zoom drive the shadow distance itself.
    void SetGameAutoShadowDistance(bool enabled);
    /// Every enabled own-map caster binds to the controller, in the order they were enabled.
    static void FirePlayerControllerStartedEvent(engine::Handle<engine::Behaviour> playerCtrl);

    static bool IsSupportUniqueShadow(engine::Handle<engine::Material> material);
    /// On the shared materials, so every renderer that uses them follows.
    static void SetShadowReceiverMatsUniqShadowKeywords(engine::Renderer& renderer, bool enable);
    /// With the caster's own state: the flag is not consulted.
    void SetShadowReceiverMatsUniqShadowKeywords(std::span<const engine::Handle<engine::Renderer>> renderers,
                                                 bool enable);
    /// Pulls the sides of the box in to the main camera's view rectangle. Depth is not clamped.
    engine::Bounds ClampBoundsToView(const engine::Bounds& bounds) const;

    bool useOtherShadowMap = false;
    engine::Handle<engine::Light> Lit;
    float ShadowDistance = 8;
    float ShadowDistance_CloseUp = 1;
    float CloseUpDistance = 2;
    int UniqShadowMapSize = 1600;
    float ForceCameraSize = -1;  ///< The player controller's; the caster does not read it.
    int ForceLayerMask = 0;
    bool FitToView = false;
    engine::Handle<MWCharacterUniqueShadow> BindedUniqShadowCaster;
    /// Whose renderers are fitted, and whose distance to the camera counts. Others may write it.
    engine::Handle<engine::GameObject> RendererRoot;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void InitShadowCaster();
    void InitLightCamera();
    void InitMWShadowCasterRendererSetup();
    void UpdateCameraForShadowCaster();
    void OnPlayerControllerStarted(engine::Handle<engine::Behaviour> playerCtrl);
    void BindTo(engine::GameObject& player);
    void UpdateShadowDistance();
    int ScaledMapSize() const;

    static inline engine::Event<engine::Handle<engine::Behaviour>> s_PlayerControllerWatcherer;

    bool _enableCaster = false;
    engine::Handle<engine::Camera> _cam;
    engine::Handle<Halvar::SRP::MWShadowCasterRendererSetup> _camRenderSetup;
    bool _needUpdateCamPerFrame = false;
    engine::Handle<engine::GameObject> _targetObject;
    engine::Handle<engine::Camera> mainCam;
    bool CloseUpChanged = true;
    bool inCloseUp = false;
    std::vector<engine::Handle<engine::Renderer>> m_renderers;  ///< Those of the last refit.
};

}  // namespace BraskEngine
