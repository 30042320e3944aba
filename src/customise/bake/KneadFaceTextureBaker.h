#pragma once

#include <memory>

#include "customise/MaterialPropertySetter.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/ShaderName.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class Renderer;
class RenderTexture;
}  // namespace engine

namespace CharacterCustomize {

/// Keeps a baked copy of its face renderer's makeup while the makeup is edited or worn: after a change it shows the
/// live layering, and once the makeup has been still for `delayBakeDuration` it bakes again and switches the face to
/// the baked texture. Baking as a whole follows `FaceBakeHelp::isUseTextureBaker`.
class KneadFaceTextureBaker : public engine::Behaviour {
    BRASK_CLASS(KneadFaceTextureBaker, engine::Behaviour)

public:
    static inline const engine::ShaderName SID_BakeTexKeyword{"_USING_BAKED_TEX"};

    void Bake();
    void Clean();
    engine::Handle<engine::RenderTexture> BakedTexture() const { return m_bakedRT; }

    bool isDetectByLookCheck = true;
    float delayBakeDuration = 0.3f;
    bool isDirty = false;
    engine::Handle<engine::Renderer> renderer;
    engine::Handle<engine::Material> m_copyMat;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnFaceDecalChanged();
    void OnToggle();
    void SwitchKeyword(bool on);
    engine::Handle<engine::Material> TargetMaterial();

    engine::Handle<engine::RenderTexture> m_bakedRT;
    engine::MaterialPropertyBlock m_block;
    TA::MaterialPropertySetter m_materialPropertySetter;
    float m_delayBakeTimer = 0;
};

}  // namespace CharacterCustomize
