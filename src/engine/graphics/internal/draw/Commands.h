#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/math/Rect.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

/// What a `CommandBuffer` records. Each is a plain value; what varies in size lies in the list's own stores.
namespace engine::command {

struct TakeTemporary {
    ShaderName name;
    RenderTextureDescriptor descriptor;
    FilterMode filter;
};

struct ReleaseTemporary {
    ShaderName name;
};

struct SetTarget {
    RenderTarget color;
    RenderTarget depth;
    int mipLevel;
    int layer;
};

struct Clear {
    bool depth;
    bool color;
    Color background;
};

struct Blit {
    RenderTarget source;
    RenderTarget destination;
    Handle<Material> material;
    int pass;
};

struct DrawMesh {
    Handle<Mesh> mesh;
    Matrix4x4 objectToWorld;
    Handle<Material> material;
    int subMesh;
    int pass;
    std::optional<size_t> block;
};

struct SetViewport {
    Rect pixels;
};

struct SetScissor {
    std::optional<Rect> pixels;
};

struct SetView {
    Matrix4x4 matrix;
};

struct SetProjection {
    Matrix4x4 matrix;
};

struct SetNumbers {
    ShaderName name;
    size_t first;
    size_t count;
};

struct SetTexture {
    ShaderName name;
    RenderTarget texture;
};

struct SetBuffer {
    ShaderName name;
    std::shared_ptr<GraphicsBuffer> buffer;
};

struct SetKeyword {
    ShaderName keyword;
    bool enabled;
};

struct BeginSample {
    size_t first;
    size_t count;
};

struct EndSample {};

using Any = std::variant<TakeTemporary, ReleaseTemporary, SetTarget, Clear, Blit, DrawMesh, SetViewport, SetScissor,
                         SetView, SetProjection, SetNumbers, SetTexture, SetBuffer, SetKeyword, BeginSample, EndSample>;

void Run(const Blit& blit);
/// Draws `source` over the corners given in clip space, from the bottom left to the top right, into the active target;
/// the texture's bottom row lies along the first corner's y.
void RunRect(Texture* source, const Vector2& clipMin, const Vector2& clipMax, Handle<Material> material, int pass);
/// Ends the samples that an error has left open.
void CloseSamples();

}  // namespace engine::command

namespace engine {

struct CommandList {
    std::vector<command::Any> commands;
    std::vector<float> numbers;
    std::string text;
    /// Those beyond `blockCount` are kept for their memory.
    std::vector<MaterialPropertyBlock> blocks;
    size_t blockCount = 0;

    void Add(command::Any next) { commands.push_back(std::move(next)); }
    void Run() const;
};

}  // namespace engine
