#pragma once

#include "engine/graphics/internal/draw/ObjectDraw.h"
#include "engine/graphics/internal/scene/DrawList.h"
#include "engine/graphics/mesh/MeshData.h"
#include "engine/graphics/pipeline/DrawSettings.h"

#include <span>
#include <vector>

namespace engine {

struct LightmapData;
struct MergedMeshes;

/// Picks draws from a `DrawList`, sorts them, joins those that can be instanced, and draws them.
class SceneDrawer {
public:
    /// Valid until `Finish`, as the arguments must be.
    static SceneDrawer& Begin(const CullResults& results, const DrawSettings& settings, const FilterSettings& filter);

    /// Takes those of the source's draws that pass the filter and have a pass to draw.
    void Add(const DrawList& list, const DrawSource& source, bool twoSided = false);
    void Finish();
    /// Frees the meshes of runs that were not drawn in the last frames and found no other use in this one.
    static void EndFrame();
    static MergedMeshes KeptMeshes();

private:
    struct Item {
        const DrawCall* call;
        const DrawSource* source;
        Vector4 lightIndices;
        bool twoSided;
        gl::PassEffect effect;
    };
    struct SortKey {
        uint64_t order;
        uint64_t detail;
        uint32_t item;

        auto operator<=>(const SortKey&) const = default;
    };
    /// What a merged mesh was made of, in order.
    struct MergedPart {
        int mesh;
        std::uint64_t version;
        int subMesh;
        Matrix4x4 objectToWorld;

        bool operator==(const MergedPart& other) const;
    };
    struct MergedRun {
        std::vector<MergedPart> parts;
        std::uint64_t hash = 0;
        Handle<Mesh> mesh;
        int lastFrame = 0;  ///< In which it was last drawn.
    };

    /// Frames that a merged run not drawn since is kept for; in the frame after, it may be filled for another run, and
    /// is freed at that frame's end if none took it.
    static constexpr int kMergedRunFrames = 2;

    static SceneDrawer& Shared();

    /// Sets `m_passes` and `m_passesEffect`, unless they are this material's already.
    void FindPasses(const Material& material);
    void WorkOutPasses(const Material& material);
    struct MaterialPasses;
    /// The entry of `m_passesOf` for the material: its own if it has one, else a free one.
    MaterialPasses& PassesOf(const Material& material);
    MaterialPasses& SlotOf(const Material& material);
    /// What the item's passes may change.
    gl::PassEffect EffectOf(const Item& item);
    /// What `m_passes` may change, each bound as `binding` with its own pass.
    gl::PassEffect EffectOfPasses(gl::PassBinding binding) const;
    /// Leaves out the draws that would change nothing: those that only write zeros into stencil bits that are 0 all
    /// over the target, and that no other draw here may set.
    void LeaveOutIdleDraws();
    const Material& MaterialOf(const Item& item) const;
    SortKey KeyOf(const Item& item, int queue) const;

    bool MayBeInstanced(const Item& item) const;
    /// Small meshes of one material, without their own values, may be drawn as one mesh in world space.
    bool MayBeMerged(const Item& item) const;
    bool CanMerge(const Item& first, const Item& next) const;
    /// The run's meshes in world space, as one. The same run in a later frame, of unchanged meshes in unmoved places,
    /// is given the mesh merged for it before.
    const Mesh& Merge(std::span<const SortKey> run);
    /// Whether two runs are of the same meshes in the same order, wherever they are and whatever they now hold.
    static bool HasSameMeshes(std::span<const MergedPart> first, std::span<const MergedPart> second);
    /// Fills `mesh` with the run's meshes in world space.
    void MergeInto(std::span<const SortKey> run, Mesh& mesh);
    bool CanJoin(const Item& first, const Item& next) const;
    /// How many of the first can be drawn as one.
    size_t RunLength(std::span<const SortKey> keys) const;

    void DrawRun(std::span<const SortKey> run);
    void DrawPass(const gl::PassBinding& binding, const Item& item, const gl::ObjectLighting& lighting) const;
    gl::PassBinding BindingOf(const Item& item);
    gl::ObjectLighting LightingOf(const Item& item) const;
    const LightmapData* LightmapOf(const Item& item) const;

    const CullResults* m_results = nullptr;
    const DrawSettings* m_settings = nullptr;
    FilterSettings m_filter;
    const Material* m_overrideMaterial = nullptr;
    std::span<const LightmapData> m_lightmaps;

    std::vector<Item> m_items;
    std::vector<SortKey> m_keys;
    std::vector<Matrix4x4> m_instances;
    /// The meshes merged in the last frames, for their runs.
    std::vector<MergedRun> m_mergedRuns;
    std::vector<MergedPart> m_runParts;
    /// Kept from run to run, so that a steady frame allocates nothing.
    MeshData m_mergedData;
    std::vector<const DrawCall*> m_mergedParts;
    struct MaterialPasses {
        const Material* material = nullptr;
        uint32_t stamp = 0;  ///< An entry of another `Begin` than the last is free.
        uint32_t first = 0;  ///< In `m_passLists`.
        uint32_t count = 0;
        gl::PassEffect effect;
    };

    const Material* m_passesOwner = nullptr;
    /// The passes of each material seen since `Begin`, with its settings, as a hash table.
    std::vector<MaterialPasses> m_passesOf;
    uint32_t m_passesStamp = 0;
    size_t m_knownMaterials = 0;
    std::vector<int> m_passLists;
    std::vector<int> m_passes;
    /// Of `m_passes`, for a draw of the material without values or a stencil of its own.
    gl::PassEffect m_passesEffect;
    const LightmapData* m_boundLightmap = nullptr;
    MaterialPropertyBlock m_lightmapValues;
};

}  // namespace engine
