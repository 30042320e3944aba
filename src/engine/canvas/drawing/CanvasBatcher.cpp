/*
 * Update takes a canvas from hierarchy to meshes in stages: collect the content, work out alphas
 * and clip areas, check each member, deal the steps into batches, write the meshes. Earlier stages
 * raise the flags that later ones consume, so their order is fixed. Members and batches are tied
 * together by stamps: a renderer gets a new one when its shape or tint changes, and a batch is
 * rewritten when its members' stamps differ from those it was written with. AppendDraws and
 * MeasureBounds read only what the last Update left behind.
 */
#include "engine/canvas/drawing/CanvasBatcher.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/drawing/UIMaterials.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/masks/SoftMask.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

#include <algorithm>

namespace engine {
namespace {

/// Trades draws against the cost of one change, which rewrites a whole batch.
constexpr int kFullBatchVertices = 2048;
/// How many batches a graphic may pass on its way back.
constexpr size_t kLookBack = 16;
// Serves both as the clip area where there is no mask and as the extent of a graphic that is not
// flat.
constexpr Rect kEverywhere(-1e7f, -1e7f, 2e7f, 2e7f);
constexpr float kTolerance = 0.001f;

// Shared by all batchers, so no two changes are given the same stamp, even if a graphic goes from
// one canvas to another.
uint64_t s_lastStamp = 0;

/// Made from local values alone, so that it stays exactly the same when the canvas moves as a whole.
Matrix4x4 PlacementIn(const Canvas& canvas, const Transform& transform) {
    Matrix4x4 placement;
    for (const Transform* level = &transform; level && level != canvas.GetTransform(); level = level->Parent()) {
        // Each parent multiplies from the left, so a vertex passes through the graphic's own
        // transform first. The canvas's transform is left out here and comes in as objectToWorld
        // in AppendDraws.
        placement = Matrix4x4::TRS(level->LocalPosition(), level->LocalRotation(), level->LocalScale()) * placement;
    }
    return placement;
}

Rect Flatten(const Bounds& bounds) {
    return Rect::FromMinMax(bounds.Min().XY(), bounds.Max().XY());
}

Bounds BoundsOf(const VertexHelper& mesh) {
    // Needs at least one vertex. UpdateExtent calls this only for a mesh with triangles.
    Vector3 min = mesh.Vertices().front().position;
    Vector3 max = min;
    for (const UIVertex& vertex : mesh.Vertices()) {
        min = Vector3::Min(min, vertex.position);
        max = Vector3::Max(max, vertex.position);
    }
    return Bounds::FromMinMax(min, max);
}

bool Encloses(const Rect& outer, const Rect& inner) {
    // Only the far edges get some slack, since they are computed and may come out slightly
    // rounded.
    return outer.x <= inner.x && outer.y <= inner.y && outer.XMax() + kTolerance >= inner.XMax() &&
           outer.YMax() + kTolerance >= inner.YMax();
}

/// The stencil counts the masks that cover a pixel, so what lies inside n of them shows where it holds n.
std::optional<StencilState> StencilFor(CanvasContent::Role role, int depth) {
    // A mask at depth 1 passes where the stencil holds 1 and raises it to 2, its content draws
    // where it holds 2, and closing takes it from 2 back to 1 for the siblings that follow.
    // CanvasContent opens no mask at depth 255, so `inside` does not wrap round for one.
    const auto outside = static_cast<uint8_t>(depth);
    const auto inside = static_cast<uint8_t>(depth + 1);
    if (role == CanvasContent::Role::CloseMask) {
        return StencilState{
            .compare = CompareFunction::Equal, .reference = inside, .pass = StencilOp::DecrementSaturate};
    }
    if (role == CanvasContent::Role::Draw) {
        return depth > 0 ? std::optional(StencilState{CompareFunction::Equal, outside}) : std::nullopt;
    }
    // The outermost mask overwrites whatever the scene has left.
    return depth > 0
               ? StencilState{.compare = CompareFunction::Equal,
                              .reference = outside,
                              .pass = StencilOp::IncrementSaturate}
               : StencilState{.compare = CompareFunction::Always, .reference = inside, .pass = StencilOp::Replace};
}

}  // namespace

void CanvasBatcher::Update() {
    CollectIfStale();
    UpdateGroups();
    UpdateClips();
    for (const CanvasContent::Member& member : m_content.members) {
        UpdateMember(member);
    }
    // Dealing comes before the check for writing because Deal asks for writing itself.
    if (std::exchange(m_needsDealing, false)) {
        Deal();
    }
    if (std::exchange(m_needsWriting, false)) {
        for (Batch& batch : m_batches) {
            WriteIfChanged(batch);
        }
    }
    PaintSoftMasks();
}

void CanvasBatcher::Clear() {
    m_batches.clear();
    // Besides walking the hierarchy again, this makes the next Update deal, which is what brings
    // the batches back.
    m_isContentStale = true;
}

void CanvasBatcher::AppendDraws(DrawCalls& draws) const {
    for (const Batch& batch : m_batches) {
        const Kind& kind = batch.kind;
        const Material& own = kind.material ? *kind.material : UIMaterials::Default();
        if (const Mesh* mesh = batch.mesh.GetMesh()) {
            draws.push_back({.mesh = mesh,
                             .material = kind.role == Role::Draw ? &own : &UIMaterials::StencilMask(),
                             .objectToWorld = m_canvas.GetTransform()->LocalToWorldMatrix(),
                             .properties = &batch.properties,
                             .queue = RenderQueue::kTransparent,
                             .stencil = StencilFor(kind.role, kind.stencilDepth)});
        }
    }
}

Bounds CanvasBatcher::MeasureBounds() const {
    Bounds bounds;
    for (const Batch& batch : m_batches) {
        if (const Mesh* mesh = batch.mesh.GetMesh()) {
            bounds.Encapsulate(mesh->GetBounds());
        }
    }
    return bounds;
}

std::vector<Graphic*> CanvasBatcher::GraphicsOf(const Canvas& canvas) {
    // Lets this be called before an Update. The walk leaves m_needsDealing set, so the next Update
    // still deals what was collected here.
    CollectIfStale();
    std::vector<Graphic*> graphics;
    for (const CanvasContent::Member& member : m_content.members) {
        if (member.canvas == &canvas) {
            graphics.push_back(member.graphic);
        }
    }
    return graphics;
}

bool CanvasBatcher::Batch::Overlaps(const Rect& area) const {
    // The union is a quick first test. It may span gaps, as with two graphics in opposite corners,
    // so the single extents decide.
    return extent.Overlaps(area) &&
           std::ranges::any_of(extents, [&](const Rect& other) { return other.Overlaps(area); });
}

CanvasRenderer& CanvasBatcher::RendererOf(int member) const {
    return m_content.members[member].graphic->GetCanvasRenderer();
}

void CanvasBatcher::CollectIfStale() {
    // Taking down the flag comes first, so the places are compared only when nobody has reported a
    // change.
    if (!std::exchange(m_isContentStale, false) && !m_content.WasReorderedSilently()) {
        return;
    }
    m_content.Collect(m_canvas);
    m_needsDealing = true;
    for (int member = 0; member < std::ssize(m_content.members); ++member) {
        CanvasRenderer& renderer = RendererOf(member);
        renderer.m_depth = member;
        // A placement worked out for another canvas means nothing here, so a renderer that is new
        // to this one counts as moved.
        renderer.m_hasMoved |= std::exchange(renderer.m_canvas, &m_canvas) != &m_canvas;
    }
}

void CanvasBatcher::UpdateGroups() {
    const Transform* parent = m_canvas.GetTransform()->Parent();
    // The first entry carries what fades the canvas from above. As outer groups come earlier in
    // the list, one pass is enough: 0.5 inside 0.5 gives 0.25, while a group that ignores its
    // parents keeps its own 0.5.
    m_content.groups.front().alpha = parent ? CanvasGroup::EffectOn(*parent).alpha : 1;
    for (auto& [group, outer, alpha] : std::span(m_content.groups).subspan(1)) {
        alpha = group->Alpha() * (group->IgnoreParentGroups() ? 1 : m_content.groups[outer].alpha);
    }
}

void CanvasBatcher::UpdateClips() {
    m_content.clips.front().area = kEverywhere;
    for (auto& [mask, outer, area] : std::span(m_content.clips).subspan(1)) {
        const RectTransform& transform = *mask->GetRectTransform();
        const Rect rect = transform.GetRect().Ordered();
        // A turned mask clips to the upright box around it: a square of 100 turned by 45 degrees
        // lets through about 141 each way.
        const Bounds own =
            Bounds(Vector3(rect.Center()), Vector3(rect.Size())).Transformed(PlacementIn(m_canvas, transform));
        const Rect present = outer > 0 ? Rect::Intersection(Flatten(own), m_content.clips[outer].area) : Flatten(own);
        // A batch receives its clip area in Open, and IsVisible tests against it, so a changed
        // area calls for dealing again.
        m_needsDealing |= std::exchange(area, present) != present;
    }
}

void CanvasBatcher::UpdateMember(const CanvasContent::Member& member) {
    CanvasRenderer& renderer = member.graphic->GetCanvasRenderer();
    const bool hasMoved = renderer.m_hasMoved && UpdatePlacement(*member.graphic);
    // The exchange stands on the left so that the flag is cleared even when the graphic has moved
    // too.
    const bool hasNewShape = std::exchange(renderer.m_hasNewMesh, false) || hasMoved;
    if (hasNewShape) {
        UpdateExtent(renderer, hasMoved);
    }

    const Color tint = renderer.m_tint.WithAlpha(renderer.m_tint.a * m_content.groups[member.group].alpha);
    const Color shown = std::exchange(renderer.m_shownTint, tint);
    // Only crossing zero changes which steps are visible. Fading from 1 to 0.5 just rewrites
    // colours, while going on to 0 takes the graphic out of its batch.
    m_needsDealing |= std::exchange(renderer.m_hasNewMaterial, false) || (shown.a > 0) != (tint.a > 0);
    if (hasNewShape || !shown.Equals(tint)) {
        renderer.m_stamp = ++s_lastStamp;
        m_needsWriting = true;
    }
}

bool CanvasBatcher::UpdatePlacement(Graphic& graphic) {
    CanvasRenderer& renderer = graphic.GetCanvasRenderer();
    renderer.m_hasMoved = false;
    // The transform reports the next move only once it has been read.
    graphic.GetTransform()->LocalToWorldMatrix();
    const Matrix4x4 placement = PlacementIn(m_canvas, *graphic.GetTransform());
    // When the canvas moves as a whole, the placement comes out equal and nothing needs to be
    // written.
    if (std::exchange(renderer.m_toCanvas, placement).Equals(placement)) {
        return false;
    }
    if (m_canvas.IsPixelPerfect()) {
        // Qualified, so that Graphic's own version runs whatever a subclass overrides.
        graphic.Graphic::SetVerticesDirty();
    }
    return true;
}

void CanvasBatcher::UpdateExtent(CanvasRenderer& renderer, bool hasMoved) {
    const bool hasTriangles = renderer.m_mesh.IndexCount() > 0;
    const bool hadTriangles = std::exchange(renderer.m_hasTriangles, hasTriangles);
    if (!hasTriangles) {
        // Losing the last triangle calls for dealing once. A graphic that stays empty costs
        // nothing further.
        m_needsDealing |= hadTriangles;
        return;
    }
    const Bounds bounds = BoundsOf(renderer.m_mesh).Transformed(renderer.m_toCanvas);
    const Rect extent = Flatten(bounds);
    const bool isFlat = std::abs(bounds.center.z) + bounds.extents.z < kTolerance;
    const bool startsAfresh = hasMoved || !hadTriangles || isFlat != renderer.m_isFlat;
    // While a graphic stays in place, its extent only grows, which spares a deal each time its
    // shape wavers. A width going from 100 to 90 changes nothing here, and one of 110 widens the
    // extent. An extent that is too large can cost a batch, but does not change the picture.
    if (startsAfresh || !Encloses(renderer.m_extent, extent)) {
        renderer.m_extent = startsAfresh ? extent : Rect::Union(renderer.m_extent, extent);
        renderer.m_isFlat = isFlat;
        m_needsDealing = true;
    }
}

void CanvasBatcher::Deal() {
    size_t batchCount = 0;
    for (const Step& step : m_content.steps) {
        if (!IsVisible(step)) {
            continue;
        }
        const CanvasRenderer& renderer = RendererOf(step.member);
        const Kind kind{renderer.m_material, renderer.m_texture,  step.role,
                        step.scope.clip,     step.scope.softMask, step.scope.stencilDepth};
        // In perspective, what leaves the canvas's plane can cover anything.
        const Rect extent = renderer.m_isFlat ? renderer.m_extent : kEverywhere;
        Batch* batch = FindBatchToJoin(kind, extent, batchCount);
        if (!batch) {
            // Batches are reused by position, along with their meshes and written stamps. One that
            // ends up with the same members in the same state is therefore not written again.
            batch = batchCount < m_batches.size() ? &m_batches[batchCount] : &m_batches.emplace_back();
            ++batchCount;
            Open(*batch, kind);
        }
        batch->extent = batch->members.empty() ? extent : Rect::Union(batch->extent, extent);
        batch->members.push_back(step.member);
        batch->extents.push_back(extent);
        batch->vertexCount += renderer.m_mesh.VertexCount();
    }
    m_batches.resize(batchCount);
    m_needsWriting = true;
}

bool CanvasBatcher::IsVisible(const Step& step) const {
    const CanvasRenderer& renderer = RendererOf(step.member);
    // A mask's steps stay at zero alpha, because its content depends on the stencil they draw.
    // Opening and closing share a member and a scope, so both are kept or both dropped, and the
    // count stays balanced.
    return renderer.m_hasTriangles && (step.role != Role::Draw || renderer.m_shownTint.a > 0) &&
           m_content.clips[step.scope.clip].area.Overlaps(renderer.m_extent);
}

CanvasBatcher::Batch* CanvasBatcher::FindBatchToJoin(const Kind& kind, const Rect& extent, size_t batchCount) {
    for (size_t back = 1; back <= std::min(batchCount, kLookBack); ++back) {
        Batch& batch = m_batches[batchCount - back];
        // The limit is checked before joining, so a batch can pass it: one with 2000 vertices
        // still takes a graphic of 500, and the next graphic then finds it full. Overlap with the
        // batch it joins does no harm, since members are written in the order of their steps.
        if (batch.kind == kind && batch.vertexCount < kFullBatchVertices) {
            return &batch;
        }
        // Going further back would draw the graphic beneath something that it should cover.
        if (batch.Overlaps(extent)) {
            break;
        }
    }
    return nullptr;
}

void CanvasBatcher::Open(Batch& batch, const Kind& kind) const {
    static const ShaderName kMainTexture("_MainTex");
    static const ShaderName kClipRect("_ClipRect");
    // Masks are written in white and drawn graphics in their tint, so equal stamps do not mean an
    // equal mesh once the role differs. Nothing else in the kind affects the mesh.
    if (kind.role != batch.kind.role) {
        batch.writtenStamps.clear();
    }
    batch.kind = kind;
    batch.members.clear();
    batch.extents.clear();
    batch.vertexCount = 0;

    const Rect& clip = m_content.clips[kind.clip].area;
    // The batch may have served another kind before, whose texture or soft mask must not linger.
    batch.properties.Clear();
    batch.properties.SetVector(kClipRect, Vector4(clip.Min(), clip.Max()));
    if (kind.texture) {
        batch.properties.SetTexture(kMainTexture, kind.texture);
    }
    if (SoftMask* softMask = m_content.softMasks[kind.softMask].mask) {
        softMask->Apply(batch.properties);
    }
}

void CanvasBatcher::WriteIfChanged(Batch& batch) const {
    const auto stampOf = [this](int member) { return RendererOf(member).m_stamp; };
    // Compares number and order as well as the stamps, so a member that joins, leaves or changes
    // places also causes a rewrite.
    if (std::ranges::equal(batch.members, batch.writtenStamps, {}, stampOf)) {
        return;
    }
    batch.writtenStamps.clear();
    for (const int member : batch.members) {
        const CanvasRenderer& renderer = RendererOf(member);
        // A mask keeps its shape while it fades.
        batch.mesh.Add(renderer.m_mesh, renderer.m_toCanvas,
                       batch.kind.role == Role::Draw ? renderer.m_shownTint : Color::White());
        batch.writtenStamps.push_back(renderer.m_stamp);
    }
    batch.mesh.Finish();
}

void CanvasBatcher::PaintSoftMasks() const {
    // Outer masks come earlier in the list, so each is painted before those inside that are given
    // it. The first entry stands for none and is skipped.
    for (const auto& [mask, outer, member] : std::span(m_content.softMasks).subspan(1)) {
        mask->Paint(*m_content.members[member].graphic, m_content.softMasks[outer].mask);
    }
}

}  // namespace engine
