#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/object/Object.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class Mesh;
class SkinnedMeshRenderer;
}  // namespace engine

enum class RenderingMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

/// One baked pose of an after-image trail. It owns its mesh and its material copy, and destroys them with itself.
class AfterImage : public engine::Object {
    BRASK_CLASS(AfterImage, engine::Object)

public:
    AfterImage() = default;
    AfterImage(engine::Handle<engine::Mesh> mesh, engine::Handle<engine::Material> material,
               const engine::Matrix4x4& matrix, float alpha, float startTime, float duration);

    engine::Handle<engine::Mesh> _Mesh;
    engine::Handle<engine::Material> _Material;
    engine::Matrix4x4 _Matrix;
    float _Alpha = 0;
    float _StartTime = 0;  ///< Real seconds since start-up.
    float _Duration = 0;

protected:
    void OnDestroy() override;
};

/// Leaves a trail of after-images behind a skinned mesh while `_OpenAfterImage` is on: every `_IntervalTime` it bakes
/// the mesh into a record with a copy of the renderer's material, and draws each record every frame in
/// `_AfterImageColor`, its alpha fading, until `_SurvivalTime` has passed. The trail goes when it is closed or the
/// renderer is disabled.
class AfterImageEffects : public engine::Behaviour {
    BRASK_CLASS(AfterImageEffects, engine::Behaviour)

public:
    bool _OpenAfterImage = false;
    engine::Color _AfterImageColor = engine::Color::White();
    RenderingMode _RenderingMode = RenderingMode::Fade;
    float _SurvivalTime = 1;
    float _IntervalTime = 0.2f;
    float _InitialAlpha = 1;
    float _Time = 0;
    engine::Vector3 _Scale;
    std::vector<engine::Handle<AfterImage>> _AfterImageList;
    engine::Handle<engine::SkinnedMeshRenderer> _SkinnedMeshRenderer;

    void SetRenderingMode(int mode) { _RenderingMode = static_cast<RenderingMode>(mode); }
    void ClearAfterImageList();
    void CreateAfterImage();
    void UpdateAfterImage();
    static void SetMaterialRenderingMode(engine::Material& material, RenderingMode mode);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override { ClearAfterImageList(); }
};
