#pragma once

#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Delegate.h"
#include "engine/scene/Behaviour.h"

class CamerFacingBillBoard;

namespace engine {
class Animation;
class Animator;
class Graphic;
class Material;
class MeshRenderer;
class ParticleSystem;
class ParticleSystemRenderer;
}  // namespace engine

namespace GameAudio::Components {
class EffectSound;
class EmitterSound;
}  // namespace GameAudio::Components

namespace SkillsEditor {
class Fx_Delay;
}

namespace Halvar::LOD {
class FXLODGroup;
}

namespace GameFramework::Battle::Core {

enum class EEffectType { General, Sub, AddCommander };
enum class EEffectBindType { World = 0, Local = 1, Origin = 2 };

class IEffect;
using EffectFreeHandler = engine::Action<IEffect&>;

/// What the battle code asks of an effect instance.
class IEffect {
public:
    virtual int GetIndex() const = 0;
    virtual void SetIndex(int index) = 0;
    virtual EEffectType GetEffectType() const = 0;
    virtual void SetEffectType(EEffectType type) = 0;
    virtual int InstanceID() const = 0;
    virtual void Create() = 0;
    virtual void OnUpdate() = 0;
    virtual void AddFreeHandler(EffectFreeHandler handler) = 0;
    virtual void Bind(int index, engine::Handle<engine::Transform> trans, const engine::Vector3& offset,
                      EEffectBindType bindType, int time, const engine::Vector3& normal, int direction) = 0;
    virtual void UnBind(int index) = 0;
    virtual void ResetLayer() = 0;
    virtual void SetLayer(int layer) = 0;
    virtual void SetQueue(int queue) = 0;
    virtual void ResetQueue() = 0;

protected:
    ~IEffect() = default;
};

/// Sits on the root of an effect template and switches the effect on and off without deactivating its object: its
/// renderers, graphics, billboards, particle objects, animations, animators and delayed children, all from arrays that
/// the template carries (the packer fills empty ones from the hierarchy). Registers itself with `EffectManager`.
class EffectControl : public engine::Behaviour, public IEffect {
    BRASK_CLASS(EffectControl, engine::Behaviour)

public:
    bool IgnoreOnEnable = false;
    EEffectType effectType = EEffectType::General;
    int m_layer = 0;
    bool m_changedQueue = false;
    int index = 0;
    std::vector<engine::Handle<engine::ParticleSystem>> particleSystemArr;
    std::vector<engine::Handle<engine::ParticleSystemRenderer>> particleSystemRendererArr;
    std::vector<engine::Handle<engine::MeshRenderer>> rendererArr;
    std::vector<engine::Handle<engine::Graphic>> graphicArr;
    std::vector<engine::Handle<engine::Animation>> animationArr;
    std::vector<engine::Handle<engine::Animator>> animatorArr;
    std::vector<engine::Handle<CamerFacingBillBoard>> billBoardArr;
    std::vector<int> animationClipHash;
    std::vector<engine::Handle<SkillsEditor::Fx_Delay>> fxDelayArr;
    engine::Handle<GameAudio::Components::EmitterSound> emitterSound;  ///< Started each time the effect shows.
    engine::Handle<GameAudio::Components::EffectSound> effectSound;
    engine::Handle<Halvar::LOD::FXLODGroup> fxLodGroupComp;  ///< Enabled and disabled with the effect.
    engine::Handle<Halvar::LOD::FXLODGroup> fXLOD;           ///< The object's own, taken at creation in play mode.
    bool _active = true;
    bool mIsAnimatorReset = true;

    int GetIndex() const override { return index; }
    void SetIndex(int value) override { index = value; }
    EEffectType GetEffectType() const override { return effectType; }
    void SetEffectType(EEffectType type) override { effectType = type; }
    int InstanceID() const override;
    void Create() override;
    void OnUpdate() override {}
    void AddFreeHandler(EffectFreeHandler handler) override { m_freeHandler = std::move(handler); }
    void Bind(int index, engine::Handle<engine::Transform> trans, const engine::Vector3& offset,
              EEffectBindType bindType, int time, const engine::Vector3& normal, int direction) override;
    void UnBind(int) override {}
    void ResetLayer() override;
    void SetLayer(int layer) override;
    void SetQueue(int queue) override;
    void ResetQueue() override;

    /// Switches the effect on or off, keeping its object active.
    void SetActive(bool active);
    void OnPause();
    void OnResume();
    void OnFree();
    void ForceInit() {}
    std::vector<engine::Handle<engine::ParticleSystem>> GetActiveParticleSystemArr() const;
    void CacheAnimatorBindInfo();
    void ClearAnimatorBindInfo();
    void ReStartAnimator();
    void DisableAnimator();

    /// Restarts a legacy animation's default clip from its first frame.
    static void RestartAnimation(engine::Animation& animation);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    EffectFreeHandler m_freeHandler;
    std::vector<engine::Handle<engine::Material>> particleSystemRendererList;
    std::vector<engine::Handle<engine::Material>> rendererList;
    std::unordered_map<int, engine::Handle<engine::Material>> m_rendererDic;
};

/// The effect controls of the scene by their object's instance id.
class EffectManager {
    BRASK_CLASS(EffectManager)

public:
    /// Keeps the first control registered under an id.
    static void AddEffectToInstance(EffectControl& control);
    static void RemoveEffectControl(int id);
    static engine::Handle<EffectControl> GetEffectControl(int id);

    /// The map from instance id to control that the three above keep.
    class ControlTable;
    static ControlTable& _dic;

private:
    static constexpr size_t kCapacity = 50;
};

}  // namespace GameFramework::Battle::Core
