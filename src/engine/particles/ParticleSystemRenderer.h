#pragma once

#include <vector>

#include "engine/graphics/Renderer.h"

namespace engine {

class ParticleSystem;

/// What a particle's vertices carry. Position and colour have attributes of their own; the others fill the texture
/// coordinates in the order given, four values a channel, so that `UV` then `Custom1XY` make channel 0.
enum class ParticleSystemVertexStream {
    Position,
    Color,
    UV,
    Custom1X,
    Custom1XY,
    Custom1XYZ,
    Custom1XYZW,
    Custom2X,
    Custom2XY,
    Custom2XYZ,
    Custom2XYZW,
};

/// Draws the particles of the system beside it as squares that face the camera, the oldest first.
/// Their sizes follow the object's scale.
class ParticleSystemRenderer : public Renderer {
    BRASK_CLASS(ParticleSystemRenderer, Renderer)

public:
    void OnParticlesChanged() { InvalidateBounds(); }
    const std::vector<ParticleSystemVertexStream>& GetActiveVertexStreams() const { return m_activeVertexStreams; }
    void SetActiveVertexStreams(std::vector<ParticleSystemVertexStream> streams);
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
    std::vector<ParticleSystemVertexStream> m_activeVertexStreams = {
        ParticleSystemVertexStream::Position, ParticleSystemVertexStream::Color, ParticleSystemVertexStream::UV};
};

}  // namespace engine
