#pragma once

#include "engine/canvas/events/EventHandlers.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "engine/script/LuaTable.h"

#include <cstdint>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class Material;
class RawImage;
class RectTransform;
class RenderTexture;
class SkinnedMeshRenderer;
class Texture;
class Texture2D;
}  // namespace engine

/// Which texels of a painted texture a finger has covered: a column of flags for each x. A texel counts once the
/// capsule around the last finger segment reaches it, and never stops counting.
class PainterCoverage {
public:
    /// Squared, in texture coordinates: a capsule of radius 0.0707 or so.
    static constexpr float kReach = 0.005f;

    /// A texel whose alpha is already 0 counts as painted.
    void Build(const engine::Texture2D& texture);
    bool IsBuilt() const { return !m_points.empty(); }
    void Clear() { m_points.clear(); }
    /// Marks what the segment from `a` to `b` covers, and returns the painted share of `width` by `height` texels.
    float Paint(engine::Vector2 a, engine::Vector2 b, int width, int height);

private:
    /// Bytes rather than packed bits, which cost twice the time to test and set.
    std::vector<std::vector<uint8_t>> m_points;
    std::vector<float> m_rowCoordinates;
};

/// A touch-painting surface for wiping or scratching off: the finger's path over a raw image goes to the painting
/// shaders as the globals "_PainterUV" and "_PrevPainterUV", and `clear_rate` says how much of the texture is painted.
class TAPainter : public engine::Behaviour,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
    BRASK_CLASS(TAPainter, engine::Behaviour)

public:
    /// The width or height put in place of a zero one.
    static constexpr float kFallbackSize = 100;

    void OnBeginDrag(engine::PointerEventData& event) override;
    void OnDrag(engine::PointerEventData& event) override;
    void OnEndDrag(engine::PointerEventData& event) override;

    engine::Handle<engine::Canvas> parentCanvas;
    engine::Handle<engine::Camera> uiCamera;
    engine::Handle<engine::RectTransform> rectTrans;
    engine::Handle<engine::RawImage> img;
    float m_TickInternal = 0.2f;
    float clear_rate = 0;
    engine::LuaTable m_LuaTable;
    engine::LuaFunction m_OnBeginDragFunc;
    engine::LuaFunction m_OnDragFunc;
    engine::LuaFunction m_OnEndDragFunc;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool HasReferences() const;
    /// False when the position misses the rectangle's plane.
    bool ToTextureUv(engine::Vector2 screen, const char* widthError, const char* heightError, engine::Vector2& uv);
    void UpdateCoverage();

    engine::Handle<engine::Texture2D> m_Tex;
    int m_TexWidth = 0;
    int m_TexHeight = 0;
    float m_ImgWidth = 0;
    float m_ImgHeight = 0;
    float m_Time = 0;
    bool m_updateDue = false;
    engine::Vector2 m_PrevPoint;
    engine::Vector2 m_Point;
    PainterCoverage m_PainterPoints;
};

/// Prepares the camera that gathers a painter's strokes in a texture, and switches the collected object between its
/// dirty and clean looks.
class TAPainterMask : public engine::Behaviour {
    BRASK_CLASS(TAPainterMask, engine::Behaviour)

public:
    void ShowCleanState();
    void ShowDirtState();

    engine::Handle<engine::Camera> dirtCamera;
    engine::Handle<engine::Material> cleanStateMat;
    engine::Handle<engine::Material> dirtStateMat;
    engine::Handle<engine::SkinnedMeshRenderer> collectionRenderer;
    engine::Handle<engine::RenderTexture> dirtRT;
    engine::Handle<engine::RenderTexture> dirtUIRT;

protected:
    void Start() override;
};
