/*
 * Tracks how much of an image has been wiped by dragging. Drag events turn the pointer into
 * texture coordinates, keep the last two points and publish them as shader globals, and they also
 * call Lua handlers. On a timer, Update marks the texels near the latest segment in a coverage
 * table and stores the marked share in clear_rate. A second behaviour prepares the dirt camera's
 * targets and switches a renderer between its clean and dirty materials.
 */
#include "render/effects/fx/TAPainter.h"

#include "core/Debugger.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/events/EventData.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/math/Vector4.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "render/pipeline/setups/UIPainterRendererSetup.h"

#include <algorithm>

using namespace engine;

namespace {

const ShaderName kPainterUV = "_PainterUV";
const ShaderName kPrevPainterUV = "_PrevPainterUV";
constexpr float kTransparent = 0.0001f;
// Lower bound for the divisor in Paint: a drag's first stroke has equal ends and length 0.
constexpr float kShortestStroke = 0.0001f;

void SetPainterGlobals(Vector2 previous, Vector2 current) {
    Shader::Globals().SetVector(kPrevPainterUV, {previous.x, previous.y, 0, 0});
    Shader::Globals().SetVector(kPainterUV, {current.x, current.y, 0, 0});
}

}  // namespace

// Texels that are already transparent start out as painted, so they count toward the share from
// the beginning.
void PainterCoverage::Build(const Texture2D& texture) {
    const int width = texture.Width();
    const int height = texture.Height();
    const std::vector<Color> pixels = texture.GetPixels();
    m_points.assign(static_cast<size_t>(width), std::vector<uint8_t>(static_cast<size_t>(height)));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            // The table is indexed by column, the pixels row by row: with width 4, x = 1 and y = 2
            // read pixel 2 * 4 + 1 = 9.
            m_points[x][y] = pixels[static_cast<size_t>(y) * width + x].a < kTransparent;
        }
    }
}

// Marks the texels within reach of the segment from a to b and returns the share of marked ones.
// Marks are not taken back, so repeating a segment changes nothing. Width and height must be above
// zero; UpdateCoverage checks this.
float PainterCoverage::Paint(Vector2 a, Vector2 b, int width, int height) {
    const Vector2 stroke = b - a;
    const float length = stroke.Magnitude();
    const Vector2 along = stroke / std::max(kShortestStroke, length);
    const float columns = static_cast<float>(m_points.size());
    // The rows' coordinates, divided once rather than for every texel.
    const size_t rows = m_points.empty() ? 0 : m_points.front().size();
    m_rowCoordinates.resize(rows);
    for (size_t y = 0; y < rows; ++y) {
        m_rowCoordinates[y] = static_cast<float>(y) / static_cast<float>(rows);
    }
    int painted = 0;
    for (size_t x = 0; x < m_points.size(); ++x) {
        std::vector<uint8_t>& column = m_points[x];
        const float u = static_cast<float>(x) / columns;
        for (size_t y = 0; y < column.size(); ++y) {
            if (!column[y]) {
                const Vector2 p{u, m_rowCoordinates[y]};
                const Vector2 fromA = p - a;
                // Distance along the stroke of the texel's projection. For a = (0.2, 0.5), b =
                // (0.6, 0.5) and p = (0.4, 0.52), t is 0.2 of a length of 0.4, and the squared
                // offset from the line is 0.0004.
                const float t = Vector2::Dot(fromA, along);
                const bool nearSegment =
                    t > 0 && t * t < length * length && (fromA - along * t).SqrMagnitude() < kReach;
                // The two end tests round off the stroke, and they alone mark texels when it has
                // no length. kReach is compared with squared distances in texture coordinates, so
                // no root is needed.
                column[y] = nearSegment || fromA.SqrMagnitude() < kReach || (p - b).SqrMagnitude() < kReach;
            }
            painted += column[y];
        }
    }
    // 64 marked texels of a 16 by 16 texture give 64 / 16 / 16 = 0.25.
    return static_cast<float>(painted) / static_cast<float>(width) / static_cast<float>(height);
}

void TAPainter::Start() {
    const Handle<Texture> texture = img ? img->GetTexture() : nullptr;
    if (texture) {
        m_TexWidth = texture->Width();
        m_TexHeight = texture->Height();
        // A readable copy of the image's size, into which UpdateCoverage reads the render texture.
        m_Tex = CreateObject<Texture2D>(m_TexWidth, m_TexHeight, TextureFormat::RGBA32, false, true);
    }
    if (rectTrans) {
        m_ImgWidth = rectTrans->GetRect().width;
        m_ImgHeight = rectTrans->GetRect().height;
    }
    SetPainterGlobals({}, {});
}

bool TAPainter::HasReferences() const {
    return rectTrans && parentCanvas && uiCamera && img;
}

// Call it only after HasReferences, since rectTrans is dereferenced. When the pointer cannot be
// mapped it returns false and leaves uv alone.
bool TAPainter::ToTextureUv(Vector2 screen, const char* widthError, const char* heightError, Vector2& uv) {
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTrans, screen, uiCamera, local)) {
        return false;
    }
    if (m_ImgWidth == 0) {
        // The fallback is stored in the field, so the error is logged once and later calls divide
        // by a settled size.
        m_ImgWidth = kFallbackSize;
        Debugger::LogError(widthError);
    }
    if (m_ImgHeight == 0) {
        m_ImgHeight = kFallbackSize;
        Debugger::LogError(heightError);
    }
    // Adding 0.5 moves the origin from the middle to the corner: local (-100, 50) in a 200 by 100
    // image gives (0, 1).
    uv = {local.x / m_ImgWidth + 0.5f, local.y / m_ImgHeight + 0.5f};
    return true;
}

void TAPainter::OnBeginDrag(PointerEventData& event) {
    Vector2 uv;
    if (HasReferences() && ToTextureUv(event.position, "OnBeginDrag() m_ImgWidth == 0 line:44",
                                       "OnBeginDrag() m_ImgHeight == 0 line:49", uv)) {
        // Both points start equal, or the first segment would join this drag to the end of the one
        // before.
        m_PrevPoint = uv;
        m_Point = uv;
        SetPainterGlobals(uv, uv);
    }
    // Lua hears of the drag's start even if references are unset, whereas OnDrag returns early in
    // that case.
    if (m_LuaTable && m_OnBeginDragFunc) {
        m_OnBeginDragFunc.Call(m_LuaTable, event.delta);
    }
}

void TAPainter::OnDrag(PointerEventData& event) {
    if (!HasReferences()) {
        return;
    }
    Vector2 uv;
    if (ToTextureUv(event.position, "OnDrag() m_ImgWidth == 0 line:77", "OnDrag() m_ImgHeight == 0 line:82", uv)) {
        m_PrevPoint = m_Point;
        m_Point = uv;
        SetPainterGlobals(m_PrevPoint, m_Point);
    }
    if (m_LuaTable && m_OnDragFunc) {
        m_OnDragFunc.Call(m_LuaTable, event.delta);
    }
}

void TAPainter::OnEndDrag(PointerEventData& /*event*/) {
    if (m_LuaTable && m_OnEndDragFunc) {
        m_OnEndDragFunc.Call(m_LuaTable);
    }
}

void TAPainter::Update() {
    if (!img) {
        return;
    }
    // The work is done one frame after the interval is passed: following an update, with an
    // interval of 0.1 and frames of 0.04, the third frame sets the flag and the fourth updates.
    if (m_updateDue) {
        m_updateDue = false;
        m_Time = 0;
        UpdateCoverage();
        return;
    }
    m_Time += Time::DeltaTime();
    m_updateDue = m_Time > m_TickInternal;
}

void TAPainter::UpdateCoverage() {
    // The table is built once, from the first render texture found; until then clear_rate keeps
    // its value.
    if (!m_PainterPoints.IsBuilt()) {
        const Handle<RenderTexture> texture = img->GetTexture().As<RenderTexture>();
        if (!texture || !m_Tex) {
            return;
        }
        // ReadPixels takes its data from the active render texture, so the previous one is saved
        // and put back for other rendering.
        const Handle<RenderTexture> previous = RenderTexture::Active();
        RenderTexture::SetActive(texture);
        m_Tex->ReadPixels({0, 0, static_cast<float>(m_TexWidth), static_cast<float>(m_TexHeight)}, 0, 0);
        RenderTexture::SetActive(previous);
        m_PainterPoints.Build(*m_Tex);
    }
    if (m_TexWidth > 0 && m_TexHeight > 0) {
        clear_rate = m_PainterPoints.Paint(m_PrevPoint, m_Point, m_TexWidth, m_TexHeight);
    }
}

void TAPainter::OnDestroy() {
    m_PainterPoints.Clear();
    if (m_Tex) {
        // Start created this texture for the component alone, so it is destroyed here.
        DestroyImmediate(m_Tex.Get());
    }
    m_Tex = nullptr;
}

void TAPainterMask::Start() {
    if (!dirtCamera) {
        return;
    }
    dirtCamera->SetTargetTexture(dirtRT);
    // Must run before the target changes, so that this one image lands in dirtRT; later renders go
    // to dirtUIRT, with dirtRT handed to the setup.
    dirtCamera->Render();
    dirtCamera->SetTargetTexture(dirtUIRT);
    const Handle<Halvar::SRP::UIPainterRendererSetup> setup =
        dirtCamera->GetGameObject()->AddComponent<Halvar::SRP::UIPainterRendererSetup>();
    setup->rt = dirtRT;
    dirtCamera->SetEnabled(true);
    SetPainterGlobals({}, {});
}

void TAPainterMask::ShowCleanState() {
    if (collectionRenderer) {
        collectionRenderer->SetSharedMaterial(cleanStateMat);
    }
}

void TAPainterMask::ShowDirtState() {
    if (collectionRenderer) {
        collectionRenderer->SetSharedMaterial(dirtStateMat);
    }
}

// The share and the Lua handlers are open to scripts but not saved, as they belong to a running
// session.
void TAPainter::Describe(ClassBuilder<TAPainter>& type) {
    type.Field("parentCanvas", &TAPainter::parentCanvas, Saved | Scripted)
        .Field("uiCamera", &TAPainter::uiCamera, Saved | Scripted)
        .Field("rectTrans", &TAPainter::rectTrans, Saved | Scripted)
        .Field("img", &TAPainter::img, Saved | Scripted)
        .Field("m_TickInternal", &TAPainter::m_TickInternal, Saved | Scripted)
        .Field("clear_rate", &TAPainter::clear_rate, Scripted)
        .Field("m_LuaTable", &TAPainter::m_LuaTable, Scripted)
        .Field("m_OnBeginDragFunc", &TAPainter::m_OnBeginDragFunc, Scripted)
        .Field("m_OnEndDragFunc", &TAPainter::m_OnEndDragFunc, Scripted)
        .Field("m_OnDragFunc", &TAPainter::m_OnDragFunc, Scripted);
}

void TAPainterMask::Describe(ClassBuilder<TAPainterMask>& type) {
    type.Field("dirtCamera", &TAPainterMask::dirtCamera, Saved | Scripted)
        .Field("cleanStateMat", &TAPainterMask::cleanStateMat, Saved | Scripted)
        .Field("dirtStateMat", &TAPainterMask::dirtStateMat, Saved | Scripted)
        .Field("collectionRenderer", &TAPainterMask::collectionRenderer, Saved | Scripted)
        .Field("dirtRT", &TAPainterMask::dirtRT, Saved | Scripted)
        .Field("dirtUIRT", &TAPainterMask::dirtUIRT, Saved | Scripted)
        .Method("ShowCleanState", &TAPainterMask::ShowCleanState, Scripted)
        .Method("ShowDirtState", &TAPainterMask::ShowDirtState, Scripted);
}
