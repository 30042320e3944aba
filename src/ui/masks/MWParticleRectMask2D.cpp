/*
 * Clips particles and meshes below an object to a rectangle in world space, by handing the
 * rectangle to their shaders. Enabling registers the region as a clipper and passes the rectangle
 * at once; after that PerformClipping passes it again only when it has changed or the renderers
 * were collected anew. The last rectangle passed is kept, both for that comparison and for
 * renderers that ask through NotifyModifyMaterial. A countdown delays a new collection by a number
 * of clipping passes.
 */
#include "ui/masks/MWParticleRectMask2D.h"

#include "core/Debugger.h"
#include "engine/canvas/RectTransform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace Morwen::UI {

using namespace engine;

namespace {

// The shaders of the clipped renderers must use these same property names for the values to have
// an effect.
const ShaderName s_PropIDClipRect("_ClipRect");
const ShaderName s_PropIDClipStatus("_ClipStatus");

/// A countdown this long also switches the trace on.
constexpr int kTracedCountdown = 6;

// Packs the edges as least x, least y, greatest x, greatest y: x -2, y -1, width 4 and height 2
// give (-2, -1, 2, 1).
Vector4 EdgesOf(const Rect& rect) {
    return {rect.XMin(), rect.YMin(), rect.XMax(), rect.YMax()};
}

std::string TextOf(const Rect& rect) {
    return Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", rect.x, rect.y, rect.width, rect.height);
}

}  // namespace

void MWParticleRectMask2D::ChangeRectTransform(Handle<RectTransform> rectTransform) {
    m_RectTransform = rectTransform;
    // Restarts the countdown, so the renderers are collected again `m_renderNum` clipping passes
    // later.
    m_renderUpdate = m_renderNum;
    if (!rectTransform) {
        Debugger::LogError("m_RectTransform is null");
    }
}

void MWParticleRectMask2D::RefreshCliping() {
    // Forgetting the last rectangle makes the comparison in PerformClipping fail, so newly
    // collected renderers get it even if the region has not moved.
    m_CurrentRect = INVALID_RECT;
    GetTargetRenderers();
    PerformClipping();
}

void MWParticleRectMask2D::PerformClipping() {
    if (!IsActiveAndEnabled()) {
        return;
    }
    // Runs on each pass while active, before the rectangle is compared, because a new collection
    // forces the rectangle out even when it is unchanged.
    const bool hasCollected = CountDownToCollection();
    const Rect rect = CalculateWorldRect();
    if (m_debug) {
        Debugger::Log("MWParticleRectMask2D PerformClipping 2:{0}", TextOf(rect));
        Debugger::Log("MWParticleRectMask2D PerformClipping 2 m_RectTransform:{0}",
                      m_RectTransform ? m_RectTransform->Name() : "");
    }
    if (rect != INVALID_RECT && !m_TargetRenderList.empty() && (hasCollected || rect != m_CurrentRect)) {
        if (m_debug) {
            Debugger::Log("MWParticleRectMask2D PerformClipping 3:{0}", TextOf(rect));
        }
        PassClipRectToRenderList(rect);
    }
}

void MWParticleRectMask2D::NotifyModifyMaterial(Renderer& renderer) const {
    // A change to the shared material shows on everything that uses it.
    if (const Handle<Material> material = m_UseShareMaterial ? renderer.SharedMaterial() : renderer.GetMaterial()) {
        material->SetVector(s_PropIDClipRect, EdgesOf(m_CurrentRect));
    }
}

void MWParticleRectMask2D::Awake() {
    // Comes before OnEnable needs the rectangle; one set in the template is kept.
    if (!m_RectTransform) {
        m_RectTransform = GetRectTransform();
    }
    GetTargetRenderers();
}

void MWParticleRectMask2D::OnEnable() {
    ClipperRegistry::Register(*this);
    PassClipRectToRenderList(CalculateWorldRect());
}

void MWParticleRectMask2D::OnDisable() {
    ClipperRegistry::Unregister(*this);
    // Also becomes the remembered rectangle, so the old one is not handed out while the region is
    // off.
    PassClipRectToRenderList(INVALID_RECT);
}

void MWParticleRectMask2D::GetTargetRenderers() {
    const auto particles = GetComponentsInChildren<ParticleSystemRenderer>(true);
    const auto meshes = GetComponentsInChildren<MeshRenderer>(true);
    // Replaces the old list, so collecting again adds no duplicates. Skinned meshes are not
    // gathered here and get their rectangle through NotifyModifyMaterial.
    m_TargetRenderList.assign(particles.begin(), particles.end());
    m_TargetRenderList.insert(m_TargetRenderList.end(), meshes.begin(), meshes.end());
}

bool MWParticleRectMask2D::CountDownToCollection() {
    // From 3, two calls return false and the third collects and returns true; at 0 it rests until
    // ChangeRectTransform restarts it.
    if (m_renderUpdate < 1) {
        return false;
    }
    // Tested before the decrement, so a countdown of exactly 6 counts. Once on, the trace is not
    // switched off here.
    m_debug = m_debug || m_renderUpdate >= kTracedCountdown;
    if (--m_renderUpdate > 0) {
        return false;
    }
    GetTargetRenderers();
    if (m_debug) {
        Debugger::Log("MWParticleRectMask2D PerformClipping:{0}", ToText(m_TargetRenderList.size()));
    }
    return true;
}

Rect MWParticleRectMask2D::CalculateWorldRect() const {
    if (!m_RectTransform) {
        Debugger::LogError(Concat("CalculateWorldRect:", Name(), " has no rectangle to clip to."));
        return INVALID_RECT;
    }
    const std::array<Vector3, 4> corners = m_RectTransform->WorldCorners();
    // Opposite corners serve as least and greatest, which holds for a region that is not rotated;
    // depth is dropped.
    return Rect::FromMinMax(corners[0].XY(), corners[2].XY());
}

void MWParticleRectMask2D::PassClipRectToRenderList(const Rect& rect) {
    m_CurrentRect = rect;
    // A property block overrides values per renderer and leaves the materials themselves
    // unchanged.
    MaterialPropertyBlock block;
    block.SetVector(s_PropIDClipRect, EdgesOf(rect));
    block.SetFloat(s_PropIDClipStatus, 1);
    for (const Handle<Renderer> renderer : m_TargetRenderList) {
        // A renderer may have been destroyed since it was collected.
        if (renderer) {
            renderer->SetPropertyBlock(block);
        }
    }
}

void MWParticleRectMask2D::Describe(ClassBuilder<MWParticleRectMask2D>& type) {
    using Self = MWParticleRectMask2D;
    type.Field("m_RectTransform", &Self::m_RectTransform, Saved)
        .Field("m_renderNum", &Self::m_renderNum, Saved | Scripted)
        .Field("m_debug", &Self::m_debug, Saved | Scripted)
        .Field("m_UseShareMaterial", &Self::m_UseShareMaterial, Saved | Scripted)
        .Method("ChangeRectTransform", &Self::ChangeRectTransform, Scripted)
        .Method("PerformClipping", &Self::PerformClipping, Scripted)
        .Method("RefreshCliping", &Self::RefreshCliping, Scripted);
}

}  // namespace Morwen::UI
