/*
 * Turns the particles of the system beside it into one mesh of camera-facing squares. CollectDraws
 * creates the mesh when first needed, has BuildBillboards refill it for the given camera and adds
 * its draws. The corners are already in world space, so the mesh is drawn with the identity
 * matrix. Quads gathers the vertex data and packs the chosen streams into texture-coordinate
 * channels, while MeasureBounds works from the particles alone and needs no camera.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {
namespace {

using Stream = ParticleSystemVertexStream;

constexpr int kTexCoordChannels = 4;
constexpr int kValuesPerChannel = 4;

/// How many values a texture-coordinate stream takes.
int WidthOf(Stream stream) {
    // Position and Color return 0, which makes Quads::Add pass over them, as they have arrays of
    // their own.
    switch (stream) {
        case Stream::Position:
        case Stream::Color:
            return 0;
        case Stream::Custom1X:
        case Stream::Custom2X:
            return 1;
        case Stream::UV:
        case Stream::Custom1XY:
        case Stream::Custom2XY:
            return 2;
        case Stream::Custom1XYZ:
        case Stream::Custom2XYZ:
            return 3;
        case Stream::Custom1XYZW:
        case Stream::Custom2XYZW:
            return 4;
    }
    return 0;
}

/// A custom-data vector with the components past the module's count left at zero.
Vector4 Counted(const Vector4& value, int count) {
    return {count > 0 ? value.x : 0, count > 1 ? value.y : 0, count > 2 ? value.z : 0, count > 3 ? value.w : 0};
}

/// The streams of a list of quads.
struct Quads {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector4> channels[kTexCoordChannels];
    std::vector<int> triangles;
    int channelCount = 1;

    // Here right and up reach from the centre to the edges, so they are half a side long. The uv
    // holds one corner in x and y and the opposite one in z and w.
    void Add(const Vector3& center, const Vector3& right, const Vector3& up, const Color& color, const Vector4& uv,
             std::span<const Stream> streams, const Vector4& custom1, const Vector4& custom2) {
        const int first = static_cast<int>(vertices.size());
        // The order of these corners must match the texture corners below and the triangle indices
        // at the end.
        vertices.insert(vertices.end(),
                        {center - right - up, center - right + up, center + right + up, center + right - up});
        colors.insert(colors.end(), 4, color);
        const Vector2 corners[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
        for (const Vector2& corner : corners) {
            float values[kTexCoordChannels * kValuesPerChannel] = {};
            int used = 0;
            for (const Stream stream : streams) {
                const int width = WidthOf(stream);
                // A stream that would overflow the 16 values is left out whole; a narrower one
                // after it may still fit.
                if (width == 0 || used + width > kTexCoordChannels * kValuesPerChannel) {
                    continue;
                }
                // Relies on the four Custom1 values standing together in the enum.
                const bool ofFirst = stream >= Stream::Custom1X && stream <= Stream::Custom1XYZW;
                const Vector4 source =
                    stream == Stream::UV ? Vector4(corner.x, corner.y, 0, 0) : (ofFirst ? custom1 : custom2);
                const float parts[4] = {source.x, source.y, source.z, source.w};
                for (int i = 0; i < width; ++i) {
                    values[used++] = parts[i];
                }
            }
            // Rounds up to whole channels: UV and Custom1XYZ use 5 values and so take 2. At least
            // one channel is filled, with zeros if no stream supplies values. Every quad of a mesh
            // must get the same streams, or the channels would differ in length.
            channelCount = std::max(1, (used + kValuesPerChannel - 1) / kValuesPerChannel);
            for (int c = 0; c < channelCount; ++c) {
                const float* v = values + c * kValuesPerChannel;
                channels[c].emplace_back(v[0], v[1], v[2], v[3]);
            }
        }
        // Two triangles that share the diagonal from the first corner to the third.
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
    }

    /// Leaves the streams empty, with their memory.
    void MoveInto(Mesh& mesh) {
        mesh.Clear();
        mesh.SetVertices(vertices);
        mesh.SetColors(colors);
        for (int c = 0; c < channelCount; ++c) {
            mesh.SetUVs(c, channels[c]);
        }
        mesh.SetTriangles(triangles);
        vertices.clear();
        colors.clear();
        for (std::vector<Vector4>& channel : channels) {
            channel.clear();
        }
        triangles.clear();
        // Back to the initial count, since the next list sets it only when a quad is added.
        channelCount = 1;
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
    // Only the x scale counts, so the squares stay square under uneven scaling; a mirrored object
    // gives the same size.
    return std::abs(GetTransform()->LossyScale().x);
}

Bounds ParticleSystemRenderer::MeasureBounds() {
    const Vector3 origin = GetTransform()->Position();
    const Handle<ParticleSystem> system = GetComponent<ParticleSystem>();
    // Without particles the limits below would stay infinite, so an empty box at the object's
    // position is returned.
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
    // A square turned any way reaches at most half its diagonal from its centre. Adding the full
    // diagonal to the box's size gives that much on both sides: 1.414 for a largest size of 1.
    const float diagonal = largest * SizeFactor() * std::numbers::sqrt2_v<float>;
    return {(low + high) / 2, high - low + Vector3::One() * diagonal};
}

void ParticleSystemRenderer::BuildBillboards(const ParticleSystem& system, const Camera& camera) {
    const Matrix4x4 toWorld = ParticlesToWorld(system);
    const Vector3 right = camera.GetTransform()->Right() * (SizeFactor() / 2);
    const Vector3 up = camera.GetTransform()->Up() * (SizeFactor() / 2);
    // Shared by all renderers to reuse its memory; MoveInto empties it before the next build.
    static Quads quads;
    for (const Particle& particle : system.Particles()) {
        const float size = system.SizeOf(particle);
        // The particle's size is folded into both factors. At 90 degrees right becomes minus up
        // and up becomes right, so positive angles turn clockwise as the camera sees it.
        const float cosine = size * std::cos(particle.rotation * Mathf::kDeg2Rad);
        const float sine = size * std::sin(particle.rotation * Mathf::kDeg2Rad);
        const ParticleCustomData& custom = system.settings.customData;
        quads.Add(toWorld.MultiplyPoint3x4(particle.position), right * cosine - up * sine, up * cosine + right * sine,
                  system.ColorOf(particle).Linear(), system.settings.sheet.UvAt(particle.LifeFraction()),
                  m_activeVertexStreams, Counted(particle.customData1, custom.vectorComponentCount1),
                  Counted(particle.customData2, custom.vectorComponentCount2));
    }
    quads.MoveInto(*m_billboards);
}

// The mesh is refilled on each call because the squares depend on the camera's axes.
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

void ParticleSystemRenderer::SetActiveVertexStreams(std::vector<ParticleSystemVertexStream> streams) {
    m_activeVertexStreams = std::move(streams);
}

void ParticleSystemRenderer::Describe(ClassBuilder<ParticleSystemRenderer>& type) {
    // Lists the enum's values by name, so a stream added to the enum has to be added here too.
    BRASK_ENUM(ParticleSystemVertexStream, Position, Color, UV, Custom1X, Custom1XY, Custom1XYZ, Custom1XYZW, Custom2X,
               Custom2XY, Custom2XYZ, Custom2XYZW);
    type.Property("activeVertexStreams", &ParticleSystemRenderer::GetActiveVertexStreams,
                  &ParticleSystemRenderer::SetActiveVertexStreams, Saved | Scripted);
}

}  // namespace engine
