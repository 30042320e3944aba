#include "engine/particles/ParticleSystemRenderer.h"

#include <cmath>
#include <numbers>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {
namespace {

/// The streams of a list of quads.
struct Quads {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;

    void Add(const Vector3& center, const Vector3& right, const Vector3& up, const Color& color, const Vector4& uv) {
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(),
                        {center - right - up, center - right + up, center + right + up, center + right - up});
        colors.insert(colors.end(), 4, color);
        uvs.insert(uvs.end(), {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}});
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }

    /// Leaves the streams empty, with their memory.
    void MoveInto(Mesh& mesh) {
        mesh.Clear();
        mesh.SetVertices(vertices);
        mesh.SetColors(colors);
        mesh.SetUVs(0, uvs);
        mesh.SetTriangles(triangles);
        vertices.clear();
        colors.clear();
        uvs.clear();
        triangles.clear();
    }
};

}  // namespace

void ParticleSystemRenderer::OnDestroy() {
    DestroyImmediate(m_billboards);
}

Matrix4x4 ParticleSystemRenderer::ParticlesToWorld(const ParticleSystem& system) const {
    return system.settings.worldSpace ? Matrix4x4::Identity() : GetTransform()->LocalToWorldMatrix();
}

float ParticleSystemRenderer::SizeFactor() const {
    return std::abs(GetTransform()->LossyScale().x);
}

Bounds ParticleSystemRenderer::MeasureBounds() {
    const Vector3 origin = GetTransform()->Position();
    const Handle<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0) {
        return {origin, Vector3::Zero()};
    }
    const Matrix4x4 toWorld = ParticlesToWorld(*system);
    Vector3 low = Vector3::PositiveInfinity();
    Vector3 high = Vector3::NegativeInfinity();
    float largest = 0;
    for (const Particle& particle : system->Particles()) {
        const Vector3 place = toWorld.MultiplyPoint3x4(particle.position);
        low = Vector3::Min(low, place);
        high = Vector3::Max(high, place);
        largest = Mathf::Max(largest, std::abs(system->SizeOf(particle)));
    }
    const float diagonal = largest * SizeFactor() * std::numbers::sqrt2_v<float>;
    return {(low + high) / 2, high - low + Vector3::One() * diagonal};
}

void ParticleSystemRenderer::BuildBillboards(const ParticleSystem& system, const Camera& camera) {
    const Matrix4x4 toWorld = ParticlesToWorld(system);
    const Vector3 right = camera.GetTransform()->Right() * (SizeFactor() / 2);
    const Vector3 up = camera.GetTransform()->Up() * (SizeFactor() / 2);
    static Quads quads;
    for (const Particle& particle : system.Particles()) {
        const float size = system.SizeOf(particle);
        const float cosine = size * std::cos(particle.rotation * Mathf::kDeg2Rad);
        const float sine = size * std::sin(particle.rotation * Mathf::kDeg2Rad);
        quads.Add(toWorld.MultiplyPoint3x4(particle.position), right * cosine - up * sine, up * cosine + right * sine,
                  system.ColorOf(particle).Linear(), system.settings.sheet.UvAt(particle.LifeFraction()));
    }
    quads.MoveInto(*m_billboards);
}

void ParticleSystemRenderer::CollectDraws(const Camera& camera, DrawCalls& draws) {
    const Handle<ParticleSystem> system = GetComponent<ParticleSystem>();
    if (!system || system->ParticleCount() == 0) {
        return;
    }
    if (!m_billboards) {
        m_billboards = CreateObject<Mesh>();
    }
    BuildBillboards(*system, camera);
    AddMeshDraws(*m_billboards, Matrix4x4::Identity(), draws);
}

void ParticleSystemRenderer::Describe(ClassBuilder<ParticleSystemRenderer>&) {}

}  // namespace engine
