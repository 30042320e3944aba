#pragma once

#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class GraphicsBuffer;
class Material;
class MaterialPropertyBlock;
class Mesh;
struct CommandList;

/// A list of drawing commands. Values and property blocks are copied when recorded; targets, materials and meshes are
/// read when the buffer is executed. Executing is immediate and leaves the list as it is. Clearing keeps the memory.
class CommandBuffer {
public:
    static constexpr int kAllPasses = -1;

    explicit CommandBuffer(std::string_view name = {});
    ~CommandBuffer();

    const std::string& Name() const { return m_name; }
    void SetName(std::string_view name) { m_name = name; }
    bool IsEmpty() const;
    void Clear();

    /// Also makes it the global texture of that name. It keeps its content until the frame ends, unless it is released
    /// and the name is asked for again.
    void GetTemporaryRT(ShaderName name, const RenderTextureDescriptor& descriptor,
                        FilterMode filter = FilterMode::Point);
    void GetTemporaryRT(ShaderName name, int width, int height, int depthBits = 0,
                        FilterMode filter = FilterMode::Point,
                        RenderTextureFormat format = RenderTextureFormat::Default);
    /// Harmless when there is none.
    void ReleaseTemporaryRT(ShaderName name);

    /// The viewport becomes the whole target, or on the camera target the camera's rectangle. A depth format as colour
    /// draws depth only. A negative slice is the first.
    void SetRenderTarget(RenderTarget color, RenderTarget depth = RenderTarget::CameraTarget(), int mipLevel = 0,
                         CubemapFace face = CubemapFace::Unknown, int slice = 0);
    void SetRenderTarget(RenderTarget color, LoadAction, StoreAction) { SetRenderTarget(color); }
    void SetRenderTarget(RenderTarget color, LoadAction, StoreAction, RenderTarget depth, LoadAction, StoreAction) {
        SetRenderTarget(color, depth);
    }
    /// Within the viewport; the stencil goes with the depth. The colour is linear, and is encoded for the window.
    void ClearRenderTarget(bool depth, bool color, const Color& background);

    /// Covers `destination`, which stays bound; if it is bound already it keeps its depth target. The source becomes
    /// "_MainTex", unless it is the camera target or nothing and there is a material. Without a material it is a copy
    /// that keeps the brightness, also to and from the window.
    void Blit(RenderTarget source, RenderTarget destination, Handle<Material> material = {}, int pass = kAllPasses);
    void DrawMesh(Handle<Mesh> mesh, const Matrix4x4& objectToWorld, Handle<Material> material, int subMesh = 0,
                  int pass = kAllPasses, const MaterialPropertyBlock* properties = nullptr);

    // In pixels. Binding a target resets both.
    void SetViewport(const Rect& viewport);
    void EnableScissorRect(const Rect& scissor);
    void DisableScissorRect();

    void SetViewMatrix(const Matrix4x4& view);
    void SetProjectionMatrix(const Matrix4x4& projection);
    void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);

    void SetGlobalFloat(ShaderName name, float value);
    void SetGlobalVector(ShaderName name, const Vector4& value);
    void SetGlobalColor(ShaderName name, const Color& value);
    void SetGlobalMatrix(ShaderName name, const Matrix4x4& value);
    void SetGlobalFloatArray(ShaderName name, std::span<const float> values);
    void SetGlobalVectorArray(ShaderName name, std::span<const Vector4> values);
    void SetGlobalMatrixArray(ShaderName name, std::span<const Matrix4x4> values);
    void SetGlobalTexture(ShaderName name, RenderTarget texture);
    void SetGlobalBuffer(ShaderName name, std::shared_ptr<GraphicsBuffer> buffer);
    void EnableShaderKeyword(ShaderName keyword);
    void DisableShaderKeyword(ShaderName keyword);

    /// Groups the commands in between under a name, for GL debuggers and profilers.
    void BeginSample(std::string_view name);
    void EndSample();

    /// For the drawing code.
    const CommandList& Commands() const { return *m_commands; }

private:
    void SetGlobalNumbers(ShaderName name, std::span<const std::byte> floats);

    std::string m_name;
    std::unique_ptr<CommandList> m_commands;
};

}  // namespace engine
