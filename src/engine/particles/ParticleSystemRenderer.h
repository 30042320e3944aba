#pragma once

#include "engine/graphics/Renderer.h"

namespace engine {

class ParticleSystem;

/// Draws the particles of the system beside it as squares that face the camera, the oldest first.
/// Their sizes follow the object's scale.
class ParticleSystemRenderer : public Renderer {
    BRASK_CLASS(ParticleSystemRenderer, Renderer)

public:
    void OnParticlesChanged() { InvalidateBounds(); }
    void CollectDraws(const Camera& camera, DrawCalls& draws) override;

protected:
    ParticleSystemRenderer() { SetShadowCastingMode(ShadowCastingMode::Off); }

    void OnDestroy() override;
    Bounds MeasureBounds() override;

private:
    Matrix4x4 ParticlesToWorld(const ParticleSystem& system) const;
    float SizeFactor() const;
    void BuildBillboards(const ParticleSystem& system, const Camera& camera);

    Handle<Mesh> m_billboards;
};

}  // namespace engine
