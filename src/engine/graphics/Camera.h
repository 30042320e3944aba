#pragma once

#include "engine/graphics/RenderTexture.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/object/Event.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class CommandBuffer;
class Shader;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class CameraType { Game = 1, SceneView = 2, Preview = 4, Reflection = 16 };
/// A bit set.
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
/// Where in a camera's drawing its attached command buffers belong. A pipeline decides whether it runs them.
enum class CameraEvent {
    BeforeDepthTexture = 0,
    AfterDepthTexture = 1,
    BeforeForwardOpaque = 4,
    AfterForwardOpaque = 5,
    BeforeSkybox = 8,
    AfterSkybox = 9,
    BeforeForwardAlpha = 10,
    AfterForwardAlpha = 11,
    BeforeImageEffects = 12,
    AfterImageEffects = 13,
    AfterEverything = 14,
};

/// For a component on a camera's object that wants to hear that the camera is about to cull.
class ICameraPreCull {
public:
    virtual ~ICameraPreCull() = default;
    virtual void OnPreCull() = 0;
};

/// For a component on a camera's object that processes the camera's picture: it draws `source` into `destination`,
/// which is null for the window.
class ICameraImageEffect {
public:
    virtual ~ICameraImageEffect() = default;
    virtual void OnRenderImage(Handle<RenderTexture> source, Handle<RenderTexture> destination) = 0;
};

/// A view of the scene. Every enabled camera is handed to the pipeline each frame. Its transform's scale is ignored.
///
/// Screen points are pixels of the target, and viewport points run from 0 to 1 across the camera's rectangle, both from
/// the bottom left. Their z is the distance in front of the camera.
class Camera : public Component {
    BRASK_CLASS(Camera, Component)

public:
    /// The first enabled camera tagged "MainCamera", or null.
    static Handle<Camera> Main();
    /// The enabled ones, in the order they were enabled. The view ends when one is enabled or disabled.
    static std::span<const Handle<Camera>> AllCameras();

    bool IsOrthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    /// Half the height of the view.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    /// Vertical, in degrees.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float distance) { m_nearClipPlane = distance; }
    float FarClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float distance) { m_farClipPlane = distance; }

    // What is set here holds, whatever else changes, until it is reset.
    float Aspect() const;
    void SetAspect(float aspect) { m_aspect = aspect; }
    void ResetAspect() { m_aspect.reset(); }
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& projection) { m_projection = projection; }
    void ResetProjectionMatrix() { m_projection.reset(); }
    Matrix4x4 WorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& view) { m_view = view; }
    void ResetWorldToCameraMatrix() { m_view.reset(); }
    Matrix4x4 CameraToWorldMatrix() const { return WorldToCameraMatrix().Inverse(); }

    /// Lower draws first.
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    int CullingMask() const { return m_cullingMask; }
    void SetCullingMask(int layers) { m_cullingMask = layers; }
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    /// In sRGB.
    const Color& BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& color) { m_backgroundColor = color; }

    // Wishes, which the pipeline may follow.
    CameraType GetCameraType() const { return m_cameraType; }
    void SetCameraType(CameraType type) { m_cameraType = type; }
    bool AllowHDR() const { return m_allowHdr; }
    void SetAllowHDR(bool allow) { m_allowHdr = allow; }
    bool AllowMSAA() const { return m_allowMsaa; }
    void SetAllowMSAA(bool allow) { m_allowMsaa = allow; }
    bool UseOcclusionCulling() const { return m_useOcclusionCulling; }
    void SetUseOcclusionCulling(bool use) { m_useOcclusionCulling = use; }
    DepthTextureMode GetDepthTextureMode() const { return m_depthTextureMode; }
    void SetDepthTextureMode(DepthTextureMode mode) { m_depthTextureMode = mode; }

    /// Null is the window.
    Handle<RenderTexture> TargetTexture() const { return m_targetTexture; }
    void SetTargetTexture(Handle<RenderTexture> texture) { m_targetTexture = texture; }

    /// A shader whose first pass draws every object that the camera's forward passes draw, in place of the objects'
    /// own materials. Null for none.
    Handle<Shader> ReplacementShader() const { return m_replacementShader; }
    void SetReplacementShader(Handle<Shader> shader) { m_replacementShader = shader; }
    void ResetReplacementShader() { m_replacementShader = nullptr; }
    /// The part of the target that is drawn, from 0 to 1.
    const Rect& GetRect() const { return m_rect; }
    void SetRect(const Rect& rect) { m_rect = rect; }
    /// Whole pixels, inside the target.
    Rect PixelRect() const;
    void SetPixelRect(const Rect& pixels);
    int PixelWidth() const { return Mathf::ToInt(PixelRect().width); }
    int PixelHeight() const { return Mathf::ToInt(PixelRect().height); }

    Vector3 WorldToViewportPoint(const Vector3& point) const;
    Vector3 WorldToScreenPoint(const Vector3& point) const;
    Vector3 ViewportToWorldPoint(const Vector3& point) const;
    Vector3 ScreenToWorldPoint(const Vector3& point) const;
    Vector3 ViewportToScreenPoint(const Vector3& point) const;
    Vector3 ScreenToViewportPoint(const Vector3& point) const;
    // Rays start on the near plane.
    Ray ViewportPointToRay(const Vector3& point) const;
    Ray ScreenPointToRay(const Vector3& point) const;

    /// Takes every setting of the other, and its place.
    void CopyFrom(const Camera& other);
    /// Draws now, enabled or not, as this one camera: the pipeline begins and ends no frame for it. Throws while the
    /// pipeline is drawing.
    void Render();

    // Kept in the order added. A buffer may be attached at several events, and to several cameras.
    void AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer);
    /// Every attachment of this buffer at the event.
    void RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer);
    void RemoveCommandBuffers(CameraEvent event);
    std::vector<std::shared_ptr<CommandBuffer>> GetCommandBuffers(CameraEvent event) const;
    int CommandBufferCount() const { return static_cast<int>(m_commandBuffers.size()); }

    /// Before any camera culls. For a pipeline that announces culling.
    static inline Event<Handle<Camera>> onPreCull;
    /// Raises `onPreCull` for this camera, then tells the components on its object that implement `ICameraPreCull`.
    void NotifyPreCull();
    /// Has each enabled component on this object that implements `ICameraImageEffect` process the picture, in their
    /// order, through temporaries between them. Without one, copies. For a pipeline that runs image effects.
    void RenderImageEffects(Handle<RenderTexture> source, Handle<RenderTexture> destination);

    /// The camera being drawn, or null outside a camera's drawing.
    static Handle<Camera> Current();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 TargetSize() const;

    bool m_orthographic = false;
    float m_orthographicSize = 5;
    float m_fieldOfView = 60;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000;
    std::optional<float> m_aspect;
    std::optional<Matrix4x4> m_projection;
    std::optional<Matrix4x4> m_view;
    float m_depth = 0;
    int m_cullingMask = -1;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor = {0.19f, 0.3f, 0.47f, 0};
    CameraType m_cameraType = CameraType::Game;
    bool m_allowHdr = true;
    bool m_allowMsaa = true;
    bool m_useOcclusionCulling = true;
    DepthTextureMode m_depthTextureMode = DepthTextureMode::None;
    Handle<RenderTexture> m_targetTexture;
    Handle<Shader> m_replacementShader;
    Rect m_rect = {0, 0, 1, 1};
    std::vector<std::pair<CameraEvent, std::shared_ptr<CommandBuffer>>> m_commandBuffers;
};

}  // namespace engine
