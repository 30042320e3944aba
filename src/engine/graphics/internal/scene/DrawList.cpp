/*
 * Turns the result of one cull into flat arrays of sources and draw calls, where each source
 * covers a contiguous range of the calls. `Of` is the way in: it refills one shared list when the
 * cull, the light or the frame differs from the last request, and otherwise hands back what it
 * holds. `Collect` asks the renderers first, appends the queued mesh draws, and only then works
 * out the distances in one pass over the sources. For a view rather than a light, sizes on screen
 * then go to texture streaming if it wants them.
 */
#include "engine/graphics/internal/scene/DrawList.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/TextureStreaming.h"
#include "engine/graphics/internal/scene/MeshDraws.h"
#include "engine/graphics/internal/scene/RendererList.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

/// A use nearer than this is taken to be this near, so that a camera inside a renderer's bounds asks for its finest
/// levels without dividing by zero.
constexpr float kNearestUse = 0.01f;
/// Collecting asks memory for the renderer this many places ahead, for its object and materials at half that
/// distance, and for its transform at a quarter. The renderers in view lie all over the heap: in a frame that finds
/// them out of the caches, collecting would otherwise wait on each of them in turn.
constexpr size_t kFetchAhead = 16;
// The step of the prefetch loops, as one prefetch brings in one line: an object of 200 bytes is
// asked for at offsets 0, 64, 128 and 192.
constexpr size_t kCacheLine = 64;

void FetchObject(const Renderer* renderer) {
    if (!renderer) {
        return;
    }
    const char* bytes = reinterpret_cast<const char*>(renderer);
    for (size_t offset = 0; offset < sizeof(Renderer); offset += kCacheLine) {
        __builtin_prefetch(bytes + offset);
    }
}

void FetchReferred(const Renderer* renderer) {
    if (!renderer) {
        return;
    }
    // Getting this pointer already reads the renderer, which is why `FetchObject` must have asked
    // for it eight places earlier.
    __builtin_prefetch(renderer->GetGameObject());
    if (!renderer->SharedMaterials().empty()) {
        __builtin_prefetch(renderer->SharedMaterials().data());
    }
}

void FetchTransform(const Renderer* renderer) {
    if (!renderer) {
        return;
    }
    const char* bytes = reinterpret_cast<const char*>(renderer->GetTransform());
    for (size_t offset = 0; offset < sizeof(Transform); offset += kCacheLine) {
        __builtin_prefetch(bytes + offset);
    }
}

}  // namespace

const DrawList& DrawList::Of(const CullResults& results, std::optional<int> castersOfLight) {
    // One list serves all callers, so a request for another cull or light overwrites the spans
    // that an earlier caller may still hold.
    static DrawList list;
    // The frame belongs to the key because sources point at mesh draws, whose records are filled
    // anew once they have been cleared.
    if (const Origin origin = {results.Serial(), castersOfLight, Time::FrameCount()}; origin != list.m_origin) {
        list.Collect(castersOfLight ? results.ShadowCasters(*castersOfLight) : results.Visible(), results.Parameters());
        // Set only after collecting, so that a collection cut short by an exception is not taken
        // for a finished one.
        list.m_origin = origin;
        if (!castersOfLight && TextureStreaming::WantsUses()) {
            list.NoteTextureUses(results.Parameters());
        }
    }
    return list;
}

void DrawList::Collect(const VisibleSet& set, const CullingParameters& view) {
    m_sources.clear();
    m_calls.clear();
    const std::span<const Handle<Renderer>> renderers = set.renderers;
    for (size_t i = 0; i < renderers.size(); ++i) {
        // The renderer at place 16 has its object asked for at step 0, its game object and
        // materials at step 8, and its transform at step 12. Each stage stops by itself near the
        // end of the list.
        if (i + kFetchAhead < renderers.size()) {
            FetchObject(renderers[i + kFetchAhead].Get());
        }
        if (i + kFetchAhead / 2 < renderers.size()) {
            FetchReferred(renderers[i + kFetchAhead / 2].Get());
        }
        if (i + kFetchAhead / 4 < renderers.size()) {
            FetchTransform(renderers[i + kFetchAhead / 4].Get());
        }
        // Without a camera there is nobody to collect for, and the list then holds mesh draws
        // alone.
        if (Renderer* renderer = renderers[i]; renderer && view.camera) {
            Guarded("Renderer.CollectDraws", [&] { AddRenderer(*renderer, *view.camera); });
        }
    }
    for (const int index : set.meshDraws) {
        if (const MeshDraw* draw = MeshDraws::Instance().At(index); draw && draw->mesh && draw->material) {
            AddMeshDraw(*draw);
        }
    }
    // The bottom row of a perspective matrix takes w from z, so this element is zero only in an
    // orthographic one.
    const bool isOrthographic = view.projection(3, 2) == 0;
    for (DrawSource& source : m_sources) {
        const Vector3 inView = view.view.MultiplyPoint3x4(source.bounds.center);
        // View space looks down negative z. A centre at (3, 0, -4) is 4 away in an orthographic
        // view, where only depth counts, and 5 away in a perspective one.
        source.distance = isOrthographic ? -inView.z : inView.Magnitude();
    }
}

void DrawList::NoteTextureUses(const CullingParameters& view) const {
    if (!view.camera) {
        return;
    }
    const bool isOrthographic = view.projection(3, 2) == 0;
    // Pixels that one unit covers at distance 1. With a vertical field of view of 90 degrees and
    // 1080 rows this is 540, so something 2 units across at distance 10 covers 108 pixels.
    const float focalPixels = view.projection(1, 1) * static_cast<float>(view.camera->PixelHeight()) / 2;
    const Vector3 eye = view.camera->GetTransform()->Position();
    const float nearest = std::max(view.camera->NearClipPlane(), kNearestUse);
    for (const DrawSource& source : m_sources) {
        const float across = 2 * source.bounds.extents.Magnitude();
        // Measured to the nearest point of the box, not its centre, so a large object beside the
        // camera asks for enough detail. Orthographic size does not depend on distance, hence the
        // 1.
        const float distance = isOrthographic ? 1 : std::max(std::sqrt(source.bounds.SqrDistance(eye)), nearest);
        const float pixels = across * focalPixels / distance;
        for (const DrawCall& call : Calls(source)) {
            if (call.material) {
                TextureStreaming::NoteDrawn(*call.material, call.properties, pixels);
            }
        }
    }
}

void DrawList::AddRenderer(Renderer& renderer, const Camera& camera) {
    // A renderer disabled since the cull has no bounds any more and is left out.
    const Bounds* bounds = RendererList::Instance().BoundsOf(renderer);
    if (!bounds) {
        return;
    }
    DrawSource source = {.firstCall = static_cast<int>(m_calls.size()),
                         .bounds = *bounds,
                         .layer = renderer.GetGameObject()->Layer(),
                         .age = renderer.InstanceId(),
                         .sortingLayer = renderer.SortingLayer(),
                         .sortingOrder = renderer.SortingOrder(),
                         .lightmapIndex = renderer.LightmapIndex(),
                         .lightmapScaleOffset = renderer.LightmapScaleOffset(),
                         .receivesShadows = renderer.ReceiveShadows(),
                         .castsTwoSided = renderer.GetShadowCastingMode() == ShadowCastingMode::TwoSided};
    renderer.CollectDraws(camera, m_calls);
    // The range closes only after the renderer has appended its calls. If collecting throws, the
    // source is never added and its calls lie outside all ranges, while the next source still
    // starts at the right index.
    source.endCall = static_cast<int>(m_calls.size());
    m_sources.push_back(source);
}

void DrawList::AddMeshDraw(const MeshDraw& draw) {
    const int call = static_cast<int>(m_calls.size());
    m_calls.push_back({draw.mesh, draw.subMesh, draw.material, draw.objectToWorld, draw.options.properties});
    // All mesh draws share the greatest age, so age alone cannot order two of them. The fields not
    // named keep their defaults, among them a lightmap index of -1.
    m_sources.push_back({.firstCall = call,
                         .endCall = call + 1,
                         .bounds = draw.bounds,
                         .layer = draw.options.layer,
                         .age = INT_MAX,
                         .receivesShadows = draw.options.receiveShadows,
                         .castsTwoSided = draw.options.castShadows == ShadowCastingMode::TwoSided,
                         .meshDraw = &draw});
}

}  // namespace engine
