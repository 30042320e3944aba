#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/graphics/pipeline/CullResults.h"

#include <unordered_map>
#include <vector>

namespace engine {

/// The enabled renderers with their world bounds, packed for culling. One that rests costs a sphere test and no more.
/// One that can give a box around its bounds (`Renderer::MeasureReach`) is measured only once a cull cannot pass over
/// the box, so that the many moving characters that no view sees cost little.
class RendererList {
public:
    enum class Role { Seen, Caster };

    static RendererList& Instance();

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Invalidate(Renderer& renderer);

    /// Appends those that play the role on these layers and touch the volume. They count as visible in this frame.
    void Cull(const CullingPlanes& volume, int layerMask, Role role, std::vector<Handle<Renderer>>& found);
    /// As of the last cull: its bounds, or the box around them where the cull passed over it by that box. Null when the
    /// renderer is not enabled.
    const Bounds* BoundsOf(const Renderer& renderer) const;

    /// Turns what the frame's culls have found into `Renderer::IsVisible`, and tells the listeners.
    void EndFrame();

private:
    struct Sphere {
        Vector3 center;
        float radius = 0;
        int layerBits[2] = {};  ///< By role; 0 for one that it does not play.
    };
    struct Entry {
        Handle<Renderer> renderer;
        Bounds bounds;
        Handle<Mesh> mesh;
        bool isRough = false;  ///< Its sphere and `bounds` are those of the box around its bounds.
        int roughFrames = 0;   ///< Since it was last measured.
    };
    struct Visibility {
        bool now = false;
        bool before = false;
    };
    struct MeshWatch {
        uint64_t version = 0;
        int users = 0;
        bool hasChanged = false;
    };

    /// Half a second, at sixty frames a second.
    static constexpr int kMostRoughFrames = 30;

    void Refresh();
    void InvalidateChangedMeshes();
    void Approach(Renderer& renderer);
    void Measure(Renderer& renderer);
    void SetSphere(const Renderer& renderer, const Vector3& center, float radius);
    void WatchMesh(Entry& entry, Handle<Mesh> mesh);
    static void SetVisible(Renderer& renderer, bool visible);

    // These three run side by side.
    std::vector<Sphere> m_spheres;
    std::vector<Entry> m_entries;
    std::vector<Visibility> m_visibility;

    std::vector<Handle<Renderer>> m_stale;
    std::vector<Handle<Renderer>> m_toggled;
    std::vector<Handle<Renderer>> m_rough;
    std::unordered_map<Handle<Mesh>, MeshWatch> m_meshes;
};

}  // namespace engine
