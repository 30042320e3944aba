#include "engine/graphics/internal/scene/MeshDraws.h"

#include "engine/graphics/Mesh.h"
#include "engine/scene/Layers.h"

namespace engine {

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
        if (options.castShadows != excluded && (Layers::Bit(options.layer) & layerMask) != 0 &&
            (!options.camera.IsSet() || options.camera == camera) && volume.Intersects(m_draws[index].bounds)) {
            found.push_back(index);
        }
    }
}

}  // namespace engine
