/*
 * Gathers draw calls, sorts them and submits them in as few draws as their state allows. Begin
 * resets the one shared drawer, Add turns the calls that pass the filter into items with sort
 * keys, and Finish drops draws without effect, sorts the keys and cuts them into runs of
 * neighbours, drawn instanced, merged or singly. Items point at the caller's calls and sources, so
 * these, the cull results and the settings must live until Finish returns. A material's passes are
 * cached for one Begin, while merged meshes are kept across frames until EndFrame lets them go.
 */
#include "engine/graphics/internal/draw/SceneDrawer.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/internal/MeshBuffers.h"
#include "engine/graphics/internal/scene/Geometry.h"
#include "engine/graphics/internal/scene/MeshDraws.h"
#include "engine/graphics/internal/target/ActiveTarget.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Time.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

// Bounds both the merging of meshes and the instancing that dynamic batching allows without the
// material's consent.
constexpr int kMostVerticesBatched = 300;
/// Fewer do not repay the upload.
constexpr size_t kFewestInstances = 4;

/// Builds a sort key from its most important field down.
class KeyBits {
public:
    // Keeps only the low `width` bits: in 4 bits, -1 becomes 15 and 17 becomes 1. The widths of
    // one key must not add up to more than 64, or the first and most important field is shifted
    // out.
    void Append(uint64_t value, int width) { m_bits = m_bits << width | (value & ((uint64_t{1} << width) - 1)); }
    // Moves the signed range up to start at zero, so that negative values sort first: -1 becomes
    // 32767 and 0 becomes 32768. Values beyond 16 bits are clamped rather than wrapped, which
    // keeps their order.
    void AppendShort(int value) { Append(std::clamp<int>(value, INT16_MIN, INT16_MAX) - INT16_MIN, 16); }
    uint64_t Bits() const { return m_bits; }

private:
    uint64_t m_bits = 0;
};

/// The records of the skin's "_Bones".
int BoneCount(const MaterialPropertyBlock& skin) {
    static const ShaderName kBones = "_Bones";
    const std::span<const MaterialPropertyBlock::Entry> entries = skin.Entries();
    const auto bones = std::ranges::find(entries, kBones, &MaterialPropertyBlock::Entry::name);
    // A skin without the entry, or with an entry that has no buffer, counts as having no bones.
    return bones != entries.end() && bones->buffer ? bones->buffer->Count() : 0;
}

/// Each band reaches four times as far as the one before, which leaves long runs for sorting by state.
int DistanceBand(float distance) {
    // Whole distances up to 1 give band 0, 2 to 7 band 1, 8 to 31 band 2 and 32 to 127 band 3. The
    // lower bound of 1 keeps a negative distance from turning into a huge unsigned number.
    return std::bit_width(static_cast<unsigned>(Mathf::Max(Mathf::ToInt(distance), 1))) / 2;
}

}  // namespace

SceneDrawer& SceneDrawer::Shared() {
    static SceneDrawer drawer;
    return drawer;
}

// There is one drawer, so a Begin discards whatever an earlier one gathered and did not finish.
// The results and settings are kept by pointer, the filter by value.
SceneDrawer& SceneDrawer::Begin(const CullResults& results, const DrawSettings& settings,
                                const FilterSettings& filter) {
    SceneDrawer& drawer = Shared();
    drawer.m_results = &results;
    drawer.m_settings = &settings;
    drawer.m_filter = filter;
    drawer.m_overrideMaterial = settings.overrideMaterial;
    // Left empty without the flag, which makes LightmapOf find nothing for any item.
    drawer.m_lightmaps = {};
    if (HasFlag(settings.perObjectData, PerObjectData::Lightmaps)) {
        drawer.m_lightmaps = RenderSettings::Active().lightmaps;
    }
    drawer.m_items.clear();
    drawer.m_keys.clear();
    drawer.m_passesOwner = nullptr;
    // Each material's passes are found anew for these settings.
    if (++drawer.m_passesStamp == 0) {
        // The stamp has wrapped round. Entries from long ago could match a stamp that comes up
        // again, so the table is blanked, and counting resumes at 1 so that blank entries do not
        // pass for current ones.
        drawer.m_passesOf.assign(drawer.m_passesOf.size(), {});
        drawer.m_passesStamp = 1;
    }
    // Counts the table's entries of the current stamp, so it has to restart whenever the stamp
    // moves on.
    drawer.m_knownMaterials = 0;
    drawer.m_passLists.clear();
    // Makes BindingOf set the lightmap textures again, even if a lightmap now lies at the same
    // address as the last one bound.
    drawer.m_boundLightmap = nullptr;
    return drawer;
}

void SceneDrawer::EndFrame() {
    // A run not drawn for longer was offered as a spare in this frame and not taken: its mesh goes, so that what a
    // busy moment merged, or a scene left behind, is not held for good.
    const int frame = Time::FrameCount();
    for (MergedRun& merged : Shared().m_mergedRuns) {
        if (merged.mesh && frame - merged.lastFrame > kMergedRunFrames) {
            DestroyImmediate(merged.mesh);
        }
    }
    // The handle of a destroyed mesh tests as empty, which is how the entries just emptied are
    // found.
    std::erase_if(Shared().m_mergedRuns, [](const MergedRun& merged) { return !merged.mesh; });
}

MergedMeshes SceneDrawer::KeptMeshes() {
    MergedMeshes kept;
    const int frame = Time::FrameCount();
    for (const MergedRun& merged : Shared().m_mergedRuns) {
        if (!merged.mesh) {
            continue;
        }
        ++kept.meshes;
        // Until this frame's end, a run last drawn a frame longer ago is still kept, as a spare.
        kept.runsDrawnLately += frame - merged.lastFrame <= kMergedRunFrames + 1 ? 1 : 0;
        // A mesh whose buffers have not been made yet counts as a mesh but adds no GPU objects.
        if (const gl::MeshBuffers* buffers = merged.mesh->MadeBuffers()) {
            const GpuObjectCounts counts = buffers->ObjectCounts();
            kept.gpuObjects.buffers += counts.buffers;
            kept.gpuObjects.vertexArrays += counts.vertexArrays;
        }
    }
    return kept;
}

// Leaves the material's passes in m_passes and their joint effect in m_passesEffect, where the
// other methods read them. A repeat of the last material returns at once, so nothing else may
// change those two members in between.
void SceneDrawer::FindPasses(const Material& material) {
    if (std::exchange(m_passesOwner, &material) == &material) {
        return;
    }
    // A draw list mixes its materials, and working out what a material's passes change costs more than the rest of
    // taking a draw: each material's are worked out once while the settings hold.
    MaterialPasses& known = PassesOf(material);
    if (known.stamp == m_passesStamp) {
        // An entry holds a range of m_passLists by index, since that vector may move as it grows.
        m_passes.assign(m_passLists.begin() + known.first, m_passLists.begin() + known.first + known.count);
        m_passesEffect = known.effect;
        return;
    }
    WorkOutPasses(material);
    // The entry is still valid here because WorkOutPasses does not touch the table. The size of
    // m_passLists is read before the insertion below, so it is where this material's passes will
    // begin.
    known = {&material, m_passesStamp, static_cast<uint32_t>(m_passLists.size()),
             static_cast<uint32_t>(m_passes.size()), m_passesEffect};
    m_passLists.insert(m_passLists.end(), m_passes.begin(), m_passes.end());
    ++m_knownMaterials;
}

SceneDrawer::MaterialPasses& SceneDrawer::PassesOf(const Material& material) {
    // Open addressing in a table at most half full, whose entries of an earlier stamp are free: a steady frame
    // allocates nothing.
    if (2 * (m_knownMaterials + 1) > m_passesOf.size()) {
        std::vector<MaterialPasses> known = std::move(m_passesOf);
        m_passesOf.assign(std::max<size_t>(64, 2 * known.size()), {});
        for (const MaterialPasses& entry : known) {
            if (entry.stamp == m_passesStamp) {
                SlotOf(*entry.material) = entry;
            }
        }
    }
    return SlotOf(material);
}

// Returns the material's entry or, if it has none, the free one where it belongs; the caller tells
// them apart by the stamp. The search ends only because the table always has free slots, so it
// must be called through PassesOf or on a table just enlarged.
SceneDrawer::MaterialPasses& SceneDrawer::SlotOf(const Material& material) {
    const size_t mask = m_passesOf.size() - 1;
    // Addresses of objects differ in few bits, so the slot comes from the upper half of a product
    // that spreads them. A taken slot leads on to the next one, from the last back to the first.
    for (size_t slot = std::hash<const Material*>()(&material) * 0x9E3779B97F4A7C15ull >> 32 & mask;;
         slot = (slot + 1) & mask) {
        MaterialPasses& entry = m_passesOf[slot];
        if (entry.stamp != m_passesStamp || entry.material == &material) {
            return entry;
        }
    }
}

void SceneDrawer::WorkOutPasses(const Material& material) {
    m_passes.clear();
    const std::span<const ShaderName> tags = material.DrawingShader().PassTags();
    // The order of the wanted tags comes before that of the shader's passes: for wanted A, B and
    // passes tagged B, A, B, the result is 1, 0, 2.
    for (const ShaderName wanted : m_settings->passTags) {
        for (int pass = 0; pass < std::ssize(tags); ++pass) {
            if (tags[pass] == wanted && material.DrawsPass(pass)) {
                m_passes.push_back(pass);
            }
        }
    }
    // With an override material, the object's own passes decide only whether it is drawn at all.
    // However many matched, it is drawn once, with the override's pass.
    if (m_overrideMaterial && !m_passes.empty()) {
        m_passes.assign(1, m_settings->overridePass);
    }
    // Worked out without anything an item adds, so that EffectOf can share it among plain draws.
    m_passesEffect =
        EffectOfPasses({.material = m_overrideMaterial ? m_overrideMaterial : &material, .state = m_settings->state});
}

// Joins the effects of all the passes, since a draw may be left out only if none of its passes
// does anything.
gl::PassEffect SceneDrawer::EffectOfPasses(gl::PassBinding binding) const {
    gl::PassEffect all;
    for (const int pass : m_passes) {
        binding.pass = pass;
        const gl::PassEffect effect = gl::EffectOf(binding);
        all.writesBeyondStencil |= effect.writesBeyondStencil;
        all.stencil.written |= effect.stencil.written;
        all.stencil.raised |= effect.stencil.raised;
    }
    return all;
}

// Reads m_passes, so FindPasses must have run for the item's material. Properties, a stencil, a
// skin or a lightmap change the binding, so such items have their effect worked out on their own.
gl::PassEffect SceneDrawer::EffectOf(const Item& item) {
    const DrawCall& call = *item.call;
    if (!call.properties && !call.stencil && !call.skin && !LightmapOf(item)) {
        return m_passesEffect;
    }
    return EffectOfPasses(BindingOf(item));
}

// Drops draws that write nothing but stencil bits which are not raised by the target so far or by
// any item gathered. If only bit 1 is raised, a draw that merely clears bit 2 goes and one that
// clears bit 1 stays. The raised bits are joined over all items whatever their order, so this can
// run before sorting.
void SceneDrawer::LeaveOutIdleDraws() {
    std::uint8_t raised = ActiveTarget::StencilBits();
    bool mayLeaveOut = false;
    for (const Item& item : m_items) {
        raised |= item.effect.stencil.raised;
        mayLeaveOut |= !item.effect.writesBeyondStencil;
    }
    if (!mayLeaveOut) {
        return;
    }
    // Only keys are erased: the remaining keys find their items by index, so m_items must keep its
    // places.
    std::erase_if(m_keys, [&](const SortKey& key) {
        const gl::PassEffect& effect = m_items[key.item].effect;
        return !effect.writesBeyondStencil && effect.stencil.raised == 0 && (effect.stencil.written & raised) == 0;
    });
}

void SceneDrawer::Add(const DrawList& list, const DrawSource& source, bool twoSided) {
    if ((Layers::Bit(source.layer) & m_filter.layerMask) == 0) {
        return;
    }
    for (const DrawCall& call : list.Calls(source)) {
        if (!call.material || !call.mesh) {
            continue;
        }
        // The call's own queue wins over the material's. An override material has no say here, and
        // both ends of the filter's range are included.
        const int queue = call.queue ? *call.queue : call.material->GetRenderQueue();
        if (queue < m_filter.minQueue || queue > m_filter.maxQueue) {
            continue;
        }
        FindPasses(*call.material);
        if (m_passes.empty() || !call.mesh->IsAlive()) {
            continue;
        }
        Item item = {&call, &source, gl::ObjectLighting().lightIndices, twoSided, m_passesEffect};
        item.effect = EffectOf(item);
        // Lights of its own would keep it from batching with neighbours that other lights reach, so they are found
        // only for what reads them. A skinned or lightmapped draw never batches, and its variant may read them.
        if (HasFlag(m_settings->perObjectData, PerObjectData::LightIndices) &&
            (call.skin || source.lightmapIndex >= 0 || MaterialOf(item).ReadsLightIndices())) {
            item.lightIndices = m_results->LightIndicesFor(source.bounds, source.layer);
        }
        // The key must be made before the item is added, because it takes the current size of
        // m_items as the item's index. The other way round, every key would name the item after
        // its own.
        m_keys.push_back(KeyOf(item, queue));
        m_items.push_back(item);
    }
}

const Material& SceneDrawer::MaterialOf(const Item& item) const {
    return m_overrideMaterial ? *m_overrideMaterial : *item.call->material;
}

// Packs the sorting fields into two 64-bit numbers, leaving out those whose flag is not set. The
// first has room for four 16-bit fields: layer, order within it, queue and distance band.
SceneDrawer::SortKey SceneDrawer::KeyOf(const Item& item, int queue) const {
    const auto sortsBy = [this](SortFlags flag) { return HasFlag(m_settings->sorting, flag); };
    const DrawSource& source = *item.source;
    KeyBits order;
    KeyBits detail;
    if (sortsBy(SortFlags::SortingLayer)) {
        order.AppendShort(source.sortingLayer);
        order.AppendShort(source.sortingOrder);
    }
    if (sortsBy(SortFlags::RenderQueue)) {
        order.AppendShort(queue);
    }
    if (sortsBy(SortFlags::BackToFront)) {
        // Complemented, so that the farthest comes first in an ascending sort. Distance then fills
        // the detail with the source's age as the tie-break, and neither distance bands nor state
        // changes are considered.
        detail.Append(~SortableBits(source.distance), 32);
        detail.Append(source.age, 32);
    } else {
        if (sortsBy(SortFlags::QuantizedFrontToBack)) {
            order.AppendShort(DistanceBand(source.distance));
        }
        if (sortsBy(SortFlags::OptimizeStateChanges)) {
            // The widths add up to exactly 64. An id too large for its field wraps and may share a
            // key with another, which costs only some grouping, as the runs are formed by
            // comparing the materials and meshes themselves. No lightmap, index -1, sorts as 15.
            detail.Append(MaterialOf(item).DrawingShader().InstanceId(), 16);
            detail.Append(MaterialOf(item).InstanceId(), 22);
            detail.Append(source.lightmapIndex, 4);
            detail.Append(item.call->mesh->InstanceId(), 18);
            detail.Append(item.call->subMesh, 4);
        }
    }
    return {order.Bits(), detail.Bits(), static_cast<uint32_t>(m_items.size())};
}

void SceneDrawer::Finish() {
    LeaveOutIdleDraws();
    if (m_keys.empty()) {
        return;
    }
    std::sort(m_keys.begin(), m_keys.end());
    // Has to stay alive during all the draws below, and is made only once there is something to
    // draw.
    const ActiveTarget::Drawing drawing;
    for (std::span<const SortKey> rest = m_keys; !rest.empty();) {
        // At least 1 in every case, so the loop always moves on.
        const size_t length = RunLength(rest);
        DrawRun(rest.first(length));
        rest = rest.subspan(length);
    }
}

// An instanced draw has room for one set of engine values, which the instance buffer takes, so
// items with a skin or a lightmap stay out, as do those with properties, a stencil, or instances
// or arguments of their own. The rest qualify by the material's consent at any size, or by dynamic
// batching if the mesh is small.
bool SceneDrawer::MayBeInstanced(const Item& item) const {
    const DrawCall& call = *item.call;
    const MeshDraw* draw = item.source->meshDraw;
    if (call.skin || call.properties || call.stencil || LightmapOf(item) ||
        (draw && (draw->arguments || !draw->instances.empty()))) {
        return false;
    }
    return (m_settings->instancing && MaterialOf(item).IsInstancingEnabled()) ||
           (m_settings->dynamicBatching && call.mesh->VertexCount() <= kMostVerticesBatched);
}

// The run is drawn with the first item's binding and lighting, so whatever these depend on has to
// match. Mirroring must match too, as the winding is set once for the whole draw. The caller has
// already tested that the first may be instanced.
bool SceneDrawer::CanJoin(const Item& first, const Item& next) const {
    return first.call->mesh == next.call->mesh && first.call->subMesh == next.call->subMesh &&
           &MaterialOf(first) == &MaterialOf(next) && first.twoSided == next.twoSided &&
           first.source->receivesShadows == next.source->receivesShadows &&
           first.lightIndices.Equals(next.lightIndices) &&
           IsMirroring(first.call->objectToWorld) == IsMirroring(next.call->objectToWorld) && MayBeInstanced(next);
}

// Merging copies the mesh's plain data and moves it into world space. Blend shapes would not be
// applied to that copy, and a mirrored part would have its winding reversed while the merged mesh
// is drawn with an identity matrix, so both are refused.
bool SceneDrawer::MayBeMerged(const Item& item) const {
    const DrawCall& call = *item.call;
    const MeshDraw* draw = item.source->meshDraw;
    return m_settings->dynamicBatching && !call.skin && !call.properties && !call.stencil && !LightmapOf(item) &&
           !(draw && (draw->arguments || !draw->instances.empty())) &&
           call.mesh->VertexCount() <= kMostVerticesBatched && call.mesh->BlendShapeCount() == 0 &&
           !IsMirroring(call.objectToWorld);
}

bool SceneDrawer::CanMerge(const Item& first, const Item& next) const {
    return &MaterialOf(first) == &MaterialOf(next) && first.twoSided == next.twoSided &&
           first.source->receivesShadows == next.source->receivesShadows &&
           first.lightIndices.Equals(next.lightIndices) && MayBeMerged(next);
}

// The matrices are compared byte by byte, as they are hashed. Values such as 0 and -0 count as
// different, which at worst fills a mesh again.
bool SceneDrawer::MergedPart::operator==(const MergedPart& other) const {
    return mesh == other.mesh && version == other.version && subMesh == other.subMesh &&
           std::memcmp(objectToWorld.m, other.objectToWorld.m, sizeof(objectToWorld.m)) == 0;
}

// Ignores versions and matrices, so it recognises the same objects, in the same order, after they
// have moved or changed.
bool SceneDrawer::HasSameMeshes(std::span<const MergedPart> first, std::span<const MergedPart> second) {
    return std::ranges::equal(first, second, [](const MergedPart& a, const MergedPart& b) {
        return a.mesh == b.mesh && a.subMesh == b.subMesh;
    });
}

// Returns a mesh holding the run in world space. It is looked for in three steps: one merged from
// exactly these parts, then one of the same meshes that is out of date, then one idle for long
// enough; failing these, a new one is made.
const Mesh& SceneDrawer::Merge(std::span<const SortKey> run) {
    m_runParts.clear();
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&](const void* bytes, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            hash = (hash ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211ull;
        }
    };
    for (const SortKey& key : run) {
        const DrawCall& call = *m_items[key.item].call;
        const MergedPart part = {call.mesh->InstanceId(), call.mesh->Version(), call.subMesh, call.objectToWorld};
        // Mixed field by field rather than as a whole struct, whose padding bytes could differ
        // between equal parts.
        mix(&part.mesh, sizeof(part.mesh));
        mix(&part.version, sizeof(part.version));
        mix(&part.subMesh, sizeof(part.subMesh));
        mix(part.objectToWorld.m, sizeof(part.objectToWorld.m));
        m_runParts.push_back(part);
    }
    const int frame = Time::FrameCount();
    MergedRun* spare = nullptr;
    MergedRun* former = nullptr;
    for (MergedRun& merged : m_mergedRuns) {
        // The hash quickly rules out other runs, and the comparison of the parts guards against
        // two runs with the same hash.
        const bool isSame = merged.hash == hash && merged.parts == m_runParts;
        if (isSame && merged.mesh) {
            merged.lastFrame = frame;
            return *merged.mesh;
        }
        // A mesh already used in this frame must not be refilled. Two runs of the same meshes in
        // different places therefore get one mesh each.
        if (!merged.mesh || merged.lastFrame == frame) {
            continue;
        }
        if (!former && HasSameMeshes(merged.parts, m_runParts)) {
            former = &merged;
        }
        if (!spare && frame - merged.lastFrame > kMergedRunFrames) {
            spare = &merged;
        }
    }
    // The same meshes moved or changed: what was merged for them before is out of date, and is filled anew, so that a
    // run that moves every frame holds one mesh and not one for each frame it is kept.
    if (former) {
        spare = former;
    }
    if (!spare) {
        std::erase_if(m_mergedRuns, [](const MergedRun& merged) { return !merged.mesh; });
        spare = &m_mergedRuns.emplace_back();
        spare->mesh = CreateObject<Mesh>();
        spare->mesh->SetHideFlags(HideFlags::HideAndDontSave);
    }
    MergeInto(run, *spare->mesh);
    spare->parts = m_runParts;
    spare->hash = hash;
    spare->lastFrame = frame;
    return *spare->mesh;
}

// Fills the mesh in two rounds: the first finds which channels any part has, the second writes
// these for every vertex, with defaults where a part lacks them. This keeps each channel either
// empty or as long as the positions. The scratch arrays are members, so their memory is reused.
void SceneDrawer::MergeInto(std::span<const SortKey> run, Mesh& mesh) {
    MeshData& merged = m_mergedData;
    merged.vertices.clear();
    merged.normals.clear();
    merged.tangents.clear();
    merged.colors.clear();
    for (std::vector<Vector4>& channel : merged.uvs) {
        channel.clear();
    }
    merged.indices.clear();
    bool hasNormals = false;
    bool hasTangents = false;
    bool hasColors = false;
    std::array<bool, MeshData::kUvChannels> hasUvs{};
    for (const SortKey& key : run) {
        const MeshData& data = m_items[key.item].call->mesh->Data();
        hasNormals |= !data.normals.empty();
        hasTangents |= !data.tangents.empty();
        hasColors |= !data.colors.empty();
        for (int c = 0; c < MeshData::kUvChannels; ++c) {
            hasUvs[c] |= !data.uvs[c].empty();
        }
    }
    for (const SortKey& key : run) {
        const DrawCall& call = *m_items[key.item].call;
        const MeshData& data = call.mesh->Data();
        const Matrix4x4& toWorld = call.objectToWorld;
        // Normals need the inverse transpose to stay perpendicular under uneven scale. With x
        // doubled, the normal (1, 1, 0) becomes (0.5, 1, 0) and the tangent (1, -1, 0) becomes (2,
        // -1, 0), whose dot product is still 0. Tangents lie in the surface and take the matrix
        // itself.
        const Matrix4x4 normalToWorld = toWorld.Inverse().Transpose();
        // Where this part's vertices begin in the merged mesh: after a part of 24 vertices, index
        // 3 of the next becomes 27.
        const int base = static_cast<int>(merged.vertices.size());
        const size_t count = data.vertices.size();
        for (size_t v = 0; v < count; ++v) {
            merged.vertices.push_back(toWorld.MultiplyPoint3x4(data.vertices[v]));
            if (hasNormals) {
                merged.normals.push_back(v < data.normals.size()
                                             ? normalToWorld.MultiplyVector(data.normals[v]).Normalized()
                                             : Vector3::Zero());
            }
            if (hasTangents) {
                const Vector4 t = v < data.tangents.size() ? data.tangents[v] : Vector4();
                const Vector3 along = toWorld.MultiplyVector({t.x, t.y, t.z}).Normalized();
                merged.tangents.emplace_back(along.x, along.y, along.z, t.w);
            }
            if (hasColors) {
                merged.colors.push_back(v < data.colors.size() ? data.colors[v] : Color::White());
            }
            for (int c = 0; c < MeshData::kUvChannels; ++c) {
                if (hasUvs[c]) {
                    merged.uvs[c].push_back(v < data.uvs[c].size() ? data.uvs[c][v] : Vector4());
                }
            }
        }
        // All the vertices of the mesh were copied, but only the triangles of the submesh drawn
        // are taken.
        const SubMesh& part = data.subMeshes[static_cast<size_t>(call.subMesh)];
        for (int i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
            merged.indices.push_back(base + data.indices[static_cast<size_t>(i)]);
        }
    }
    // The last run's triangles may name more vertices than this one has.
    mesh.Clear();
    mesh.SetVertices(merged.vertices);
    mesh.SetNormals(merged.normals);
    mesh.SetTangents(merged.tangents);
    mesh.SetColors(merged.colors);
    for (int c = 0; c < MeshData::kUvChannels; ++c) {
        mesh.SetUVs(c, std::span<const Vector4>(merged.uvs[c]));
    }
    mesh.SetTriangles(merged.indices);
}

// Tells how many keys from the front can be drawn together. Only direct neighbours are joined, so
// the sorted order is kept.
size_t SceneDrawer::RunLength(std::span<const SortKey> keys) const {
    const Item& first = m_items[keys.front().item];
    if (!MayBeInstanced(first)) {
        if (!MayBeMerged(first)) {
            return 1;
        }
        size_t merged = 1;
        while (merged < keys.size() && CanMerge(first, m_items[keys[merged].item])) {
            ++merged;
        }
        return merged;
    }
    size_t length = 1;
    while (length < keys.size() && CanJoin(first, m_items[keys[length].item])) {
        ++length;
    }
    if (length >= kFewestInstances) {
        return length;
    }
    // Too few of one mesh to instance: those of other small meshes may still join them as one.
    size_t merged = 1;
    // Three of one small mesh followed by two of others that match make a merged run of 5. If the
    // first may not be merged, say because its mesh is too large, the result is 1 and it is drawn
    // alone.
    while (merged < keys.size() && MayBeMerged(first) && CanMerge(first, m_items[keys[merged].item])) {
        ++merged;
    }
    return merged;
}

void SceneDrawer::DrawRun(std::span<const SortKey> run) {
    const Item& first = m_items[run.front().item];
    // Since Add, m_passes holds the passes of whichever material came last, so they are fetched
    // again for this run.
    FindPasses(*first.call->material);
    // Back to front, an object's passes must all come before the next object's.
    if (run.size() > 1 && m_passes.size() > 1 && HasFlag(m_settings->sorting, SortFlags::BackToFront)) {
        for (size_t index = 0; index < run.size(); ++index) {
            DrawRun(run.subspan(index, 1));
        }
        return;
    }
    // Must be empty for a single item, as DrawPass then turns to the instances of the item's own
    // source.
    m_instances.clear();
    const bool oneMesh =
        std::ranges::all_of(run, [&](const SortKey& key) { return m_items[key.item].call->mesh == first.call->mesh; });
    if (run.size() > 1 && !(oneMesh && run.size() >= kFewestInstances && MayBeInstanced(first))) {
        // A copy of the first call, pointed at the merged mesh. Its vertices are in world space
        // already, hence the identity matrix, and its triangles form a single submesh, hence 0.
        DrawCall call = *first.call;
        call.mesh = &Merge(run);
        call.subMesh = 0;
        call.objectToWorld = Matrix4x4::Identity();
        m_mergedParts.clear();
        for (const SortKey& key : run) {
            // The original calls go along for DrawMerged, which draws them one by one if the
            // shader reads an object's own matrices.
            m_mergedParts.push_back(m_items[key.item].call);
        }
        gl::PassBinding binding = BindingOf(first);
        const gl::ObjectLighting lighting = LightingOf(first);
        for (const int pass : m_passes) {
            binding.pass = pass;
            gl::DrawMerged(binding, call, m_mergedParts, lighting);
        }
        return;
    }
    if (run.size() > 1) {
        for (const SortKey& key : run) {
            m_instances.push_back(m_items[key.item].call->objectToWorld);
        }
    }
    gl::PassBinding binding = BindingOf(first);
    const gl::ObjectLighting lighting = LightingOf(first);
    for (const int pass : m_passes) {
        binding.pass = pass;
        DrawPass(binding, first, lighting);
    }
}

// Indirect arguments come first, then instances, whether the run's or the source's own, and then a
// plain draw.
void SceneDrawer::DrawPass(const gl::PassBinding& binding, const Item& item, const gl::ObjectLighting& lighting) const {
    const MeshDraw* draw = item.source->meshDraw;
    const std::vector<Matrix4x4>& instances = draw && m_instances.empty() ? draw->instances : m_instances;
    if (draw && draw->arguments) {
        gl::DrawObjectIndirect(binding, *item.call, lighting, *draw->arguments, draw->argumentsOffset);
    } else if (!instances.empty()) {
        gl::DrawInstances(binding, *item.call, lighting, instances);
    } else {
        gl::DrawObject(binding, *item.call, lighting);
    }
}

// Starts from the settings' state; the call's stencil and a two-sided source then override their
// parts of it. The result points to the static keyword sets and to m_lightmapValues, which the
// next item with another lightmap rewrites, so it has to be used before that.
gl::PassBinding SceneDrawer::BindingOf(const Item& item) {
    static const KeywordSet kSkinned = {"SKINNED"};
    static const KeywordSet kManyBones = {"SKINNED", "MANY_BONES"};
    static const KeywordSet kLightmapped = {"LIGHTMAP_ON"};
    static const KeywordSet kLightmappedDirectional = {"LIGHTMAP_ON", "DIRLIGHTMAP_COMBINED"};
    static const ShaderName kLightmap = "_Lightmap";
    static const ShaderName kLightmapDir = "_LightmapDir";
    static const ShaderName kShadowMask = "_ShadowMask";

    const DrawCall& call = *item.call;
    gl::PassBinding binding = {.material = &MaterialOf(item), .block = call.properties, .state = m_settings->state};
    if (call.stencil) {
        binding.state.stencil = call.stencil;
    }
    if (item.twoSided) {
        binding.state.cull = CullMode::Off;
    }
    if (call.skin) {
        binding.engineValues = call.skin;
        binding.engineKeywords =
            BoneCount(*call.skin) > SkinnedMeshRenderer::kBonesInUniformBlock ? &kManyBones : &kSkinned;
    } else if (const LightmapData* lightmap = LightmapOf(item)) {
        // The textures are set only when the lightmap differs from the last one bound, which
        // neighbours sorted by lightmap often share.
        if (std::exchange(m_boundLightmap, lightmap) != lightmap) {
            m_lightmapValues.SetTexture(kLightmap, lightmap->lightmapColor);
            m_lightmapValues.SetTexture(kLightmapDir, lightmap->lightmapDir);
            m_lightmapValues.SetTexture(kShadowMask, lightmap->shadowMask);
        }
        binding.engineValues = &m_lightmapValues;
        binding.engineKeywords = lightmap->lightmapDir ? &kLightmappedDirectional : &kLightmapped;
    }
    return binding;
}

gl::ObjectLighting SceneDrawer::LightingOf(const Item& item) const {
    const LightmapData* lightmap = LightmapOf(item);
    const bool reflects = HasFlag(m_settings->perObjectData, PerObjectData::ReflectionProbes);
    const bool isMasked =
        HasFlag(m_settings->perObjectData, PerObjectData::ShadowMask) && lightmap && lightmap->shadowMask;
    // The parameters hold 1 or 0 for receiving shadows, using reflection probes and having a
    // shadow mask, in that order: a shadowed, masked object without probes gets (1, 0, 1, 0).
    return {item.lightIndices, Vector4(item.source->receivesShadows, reflects, isMasked, 0),
            item.source->lightmapScaleOffset};
}

const LightmapData* SceneDrawer::LightmapOf(const Item& item) const {
    // A negative index becomes a huge unsigned number and fails the comparison below, so no test
    // of its own is needed. Skinned draws get no lightmap, whatever their index.
    const auto index = static_cast<size_t>(item.source->lightmapIndex);
    return index < m_lightmaps.size() && !item.call->skin ? &m_lightmaps[index] : nullptr;
}

}  // namespace engine
