#pragma once

#include <memory>
#include <vector>

#include "core/lifetime/ComponentSingleton.h"
#include "core/lifetime/IPoolReset.h"

class Character;

namespace BraskEngine {

class MoveInputBox;
class MWCharacterUniqueShadow;
class MWShadowCaster;

/// The component on the local player's model. It owns the move box, binds the player camera to the model once both
/// are ready, steps the move box and then the camera in the late step, so that a frame's move is taken before the
/// camera follows, binds the player's own shadow caster, and keeps the aiming data that the crosshair, the weapons and
/// the scripts share. The model is pooled: going back to the pool clears `HasReady`. Main thread only.
class PlayerController : public ComponentSingletonNoCreate<PlayerController>, public IPoolReset {
    BRASK_CLASS(PlayerController, engine::Behaviour)

public:
    /// Set by the scripts once the local player may take the camera.
    static inline bool HasReady = false;
    static inline std::vector<engine::Handle<Character>> AimAssistCharacters;

    PlayerController();
    ~PlayerController() override;

    /// Turns `direction` by plus or minus `angleX` about `up`, then by plus or minus `angleY` about `right`, each sign
    /// at random.
    static void Diffuse(float angleX, float angleY, engine::Vector3& direction, const engine::Vector3& up,
                        const engine::Vector3& right);
    /// Where the aiming ray from the player camera stops; at full range when it meets nothing or the player himself.
    static engine::Vector3 RaycastHitPoint(const engine::Vector3& direction, float range);

    engine::Handle<MWCharacterUniqueShadow> UniqueShadow();
    /// Binds the player camera to this model, when both are ready.
    void CheckSetCamera(bool resetY);
    bool SetUniqShadowPassEnable(bool enable);
    void SetShadowTarget(engine::Handle<engine::GameObject> target);
    void SetShadowCameraSize(float size);
    /// Whether the model's skinned meshes receive shadows.
    void ToggleSelfShadow(bool visible);
    void SetGrassParam() {}
    /// In front of the camera, and farther from the arm than the muzzle is.
    bool IsInRange(const engine::Vector3& point) const;

    void PoolReset() override { HasReady = false; }
    void PoolReuse() override {}
    void LuaReuse() override {}

    std::unique_ptr<MoveInputBox> InputBox;
    engine::Handle<Character> m_character;  ///< On the same object.
    engine::Vector3 CameraLookAtOffset;
    float DeltaAngle = 25;
    bool IsCrosshairOriginSize = true;
    bool IsAimSomeone = false;
    engine::Handle<Character> AimTarget;
    bool InvalidAim = false;
    engine::Handle<engine::Transform> MuzzlePoint;
    engine::Handle<engine::Transform> ArmIKPoint;
    engine::Handle<engine::Transform> HandIKPoint;
    bool IsOpenAimAssist = true;
    float AimAssistCd = 0;
    float AimAssistUnitRange = 0;
    float AimAssistPartRange = 0;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Handle<MWShadowCaster> BoundCaster();

    float _aimAssistTimer = 0;
    engine::Handle<MWCharacterUniqueShadow> _uniqueShadow;
};

}  // namespace BraskEngine
