#pragma once

#include "engine/graphics/Renderer.h"
#include "engine/graphics/pipeline/CullResults.h"

#include <optional>
#include <span>
#include <vector>

namespace engine {

struct MeshDraw;

/// A renderer or a one-frame draw, as sorting and drawing see it.
struct DrawSource {
    int firstCall = 0;
    int endCall = 0;
    Bounds bounds;
    float distance = 0;
    int layer = 0;
    int age = 0;  ///< Settles ties, so that they fall the same way in every frame.
    int sortingLayer = 0;
    int sortingOrder = 0;
    int lightmapIndex = -1;
    Vector4 lightmapScaleOffset = {1, 1, 0, 0};
    bool receivesShadows = true;
    bool castsTwoSided = false;
    const MeshDraw* meshDraw = nullptr;
};

/// What a cull's renderers want drawn. A pipeline draws from one cull many times, so they are asked only once.
class DrawList {
public:
    /// For what is in view, or for a light's casters. Good until the next call, and only within the frame.
    static const DrawList& Of(const CullResults& results, std::optional<int> castersOfLight = {});

    std::span<const DrawSource> Sources() const { return m_sources; }
    std::span<const DrawCall> Calls(const DrawSource& source) const {
        return std::span(m_calls).subspan(source.firstCall, source.endCall - source.firstCall);
    }

private:
    struct Origin {
        uint64_t cull = 0;
        std::optional<int> light;
        int frame = 0;

        bool operator==(const Origin&) const = default;
    };

    void Collect(const VisibleSet& set, const CullingParameters& view);
    void AddRenderer(Renderer& renderer, const Camera& camera);
    void AddMeshDraw(const MeshDraw& draw);
    /// Tells the texture streaming how large each renderer is on screen, at its nearest.
    void NoteTextureUses(const CullingParameters& view) const;

    Origin m_origin;
    std::vector<DrawSource> m_sources;
    DrawCalls m_calls;
};

}  // namespace engine
