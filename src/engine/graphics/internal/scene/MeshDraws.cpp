#include "engine/graphics/internal/scene/MeshDraws.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/Layers.h"

namespace engine {
namespace {

/// Whether drawing the shadow casters would draw the material at all. A draw that cannot cast must not count as a
/// caster: the HUD's, whose bounds take in the whole world, would otherwise stretch a light's map over kilometres of
/// depth, and its sixteen bits would then no longer tell a caster from the ground it stands on.
bool HasCasterPass(const Material& material) {
    static const ShaderName kCasterTag = "ShadowCaster";
    const std::span<const ShaderName> tags = material.DrawingShader().PassTags();
    for (size_t pass = 0; pass < tags.size(); ++pass) {
        if (tags[pass] == kCasterTag && material.DrawsPass(static_cast<int>(pass))) {
            return true;
        }
    }
    return false;
}

}  // namespace

MeshDraws& MeshDraws::Instance() {
    static MeshDraws instance;
    return instance;
}

MeshDraw& MeshDraws::Add(const Mesh& mesh, int subMesh, const Material& material, const MeshDrawOptions& options) {
    if (m_count == std::ssize(m_draws)) {
        m_draws.emplace_back();
    }
    MeshDraw& draw = m_draws[m_count++];
    draw.mesh = &mesh;
    draw.subMesh = subMesh;
    draw.material = &material;
    draw.objectToWorld = Matrix4x4::Identity();
    draw.options = options;
    if (options.properties) {
        draw.properties = *options.properties;
        draw.options.properties = &draw.properties;
    }
    return draw;
}

void MeshDraws::Clear() {
    while (m_count > 0) {
        MeshDraw& draw = m_draws[--m_count];
        draw.properties.Clear();
        draw.instances.clear();
        draw.arguments.reset();
    }
}

void MeshDraws::Cull(const CullingPlanes& volume, int layerMask, Handle<Camera> camera, bool casters,
                     std::vector<int>& found) const {
    const ShadowCastingMode excluded = casters ? ShadowCastingMode::Off : ShadowCastingMode::ShadowsOnly;
    for (int index = 0; index < m_count; ++index) {
        const MeshDrawOptions& options = m_draws[index].options;
        const MeshDraw& draw = m_draws[index];
        if (options.castShadows != excluded && (Layers::Bit(options.layer) & layerMask) != 0 &&
            (!options.camera.IsSet() || options.camera == camera) && volume.Intersects(draw.bounds) &&
            (!casters || (draw.material && HasCasterPass(*draw.material)))) {
            found.push_back(index);
        }
    }
}

}  // namespace engine
