#pragma once

#include "engine/canvas/drawing/CanvasContent.h"
#include "engine/canvas/drawing/UIMesh.h"
#include "engine/graphics/DrawCall.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/math/Bounds.h"

#include <deque>

namespace engine {

class CanvasRenderer;

/// Turns the graphics of one sorting canvas into few draws, in the canvas's own space. A graphic joins an earlier batch
/// of its kind when nothing in between overlaps it, so the picture is that of hierarchy order.
///
/// Each level of work is done only when needed: the hierarchy is walked after `InvalidateContent`, graphics are dealt
/// into batches when one has moved, grown or changed its kind, and a batch's mesh is written when a member has changed.
class CanvasBatcher {
public:
    explicit CanvasBatcher(Canvas& canvas) : m_canvas(canvas) {}

    void InvalidateContent() { m_isContentStale = true; }
    void Update();
    /// Frees the meshes.
    void Clear();

    /// The draws point into the batcher, and are good until its next update.
    void AppendDraws(DrawCalls& draws) const;
    int BatchCount() const { return static_cast<int>(m_batches.size()); }
    /// Around all that it draws, in the canvas's space.
    Bounds MeasureBounds() const;
    std::vector<Graphic*> GraphicsOf(const Canvas& canvas);

private:
    using Step = CanvasContent::Step;
    using Role = CanvasContent::Role;

    /// What the members of a batch have in common.
    struct Kind {
        Handle<Material> material;
        Handle<Texture> texture;
        Role role = Role::Draw;
        int clip = 0;
        int softMask = 0;
        int stencilDepth = 0;

        bool operator==(const Kind&) const = default;
    };

    struct Batch {
        Kind kind;
        std::vector<int> members;
        std::vector<Rect> extents;
        Rect extent;
        int vertexCount = 0;

        std::vector<uint64_t> writtenStamps;
        UIMesh mesh;
        MaterialPropertyBlock properties;

        bool Overlaps(const Rect& area) const;
    };

    CanvasRenderer& RendererOf(int member) const;
    void CollectIfStale();
    void UpdateGroups();
    void UpdateClips();
    void UpdateMember(const CanvasContent::Member& member);
    bool UpdatePlacement(Graphic& graphic);
    void UpdateExtent(CanvasRenderer& renderer, bool hasMoved);

    void Deal();
    bool IsVisible(const Step& step) const;
    Batch* FindBatchToJoin(const Kind& kind, const Rect& extent, size_t batchCount);
    void Open(Batch& batch, const Kind& kind) const;
    void WriteIfChanged(Batch& batch) const;
    void PaintSoftMasks() const;

    Canvas& m_canvas;  ///< The owner.
    CanvasContent m_content;
    std::deque<Batch> m_batches;
    bool m_isContentStale = true;
    bool m_needsDealing = false;
    bool m_needsWriting = false;
};

}  // namespace engine
