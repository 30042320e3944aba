/*
 * Declares the stateless helpers that passes use to bind and clear targets, convert colours and
 * manage materials, together with the flag set that selects what a clear touches.
 */
#pragma once

#include "engine/graphics/CommandBuffer.h"

#include <string_view>

namespace engine {
class Shader;
}

namespace Halvar::SRP {

/// A bit set.
enum class ClearFlag { None = 0, Color = 1, Depth = 2, All = 3 };

// True when the two share at least one bit. `HasFlag(All, Depth)` is 3 & 2 = 2, so true, and
// `HasFlag(Color, Depth)` is 1 & 2 = 0, so false. Asking for `All` is true with just one of the
// bits set, and asking for `None` is always false.
constexpr bool HasFlag(ClearFlag flags, ClearFlag flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

/// Small helpers for passes. Clear colours are linear.
struct CoreUtils {
    // Each binds, and then clears.
    static void SetRenderTarget(engine::CommandBuffer& cmd, engine::RenderTarget buffer, ClearFlag clearFlag,
                                const engine::Color& clearColor, int miplevel = 0,
                                engine::CubemapFace cubemapFace = engine::CubemapFace::Unknown, int depthSlice = 0);
    /// To transparent black.
    static void SetRenderTarget(engine::CommandBuffer& cmd, engine::RenderTarget buffer,
                                ClearFlag clearFlag = ClearFlag::None, int miplevel = 0,
                                engine::CubemapFace cubemapFace = engine::CubemapFace::Unknown, int depthSlice = 0);
    // The overloads above come down to this one.
    static void SetRenderTarget(engine::CommandBuffer& cmd, engine::RenderTarget colorBuffer,
                                engine::RenderTarget depthBuffer, ClearFlag clearFlag, const engine::Color& clearColor,
                                int miplevel = 0, engine::CubemapFace cubemapFace = engine::CubemapFace::Unknown,
                                int depthSlice = 0);
    // Takes no mip level, face or slice, unlike the overloads without load and store actions.
    static void SetRenderTarget(engine::CommandBuffer& cmd, engine::RenderTarget buffer, engine::LoadAction loadAction,
                                engine::StoreAction storeAction, ClearFlag clearFlag, const engine::Color& clearColor);
    // Colour and depth have their own actions, so that one can be kept while the other is
    // discarded.
    static void SetRenderTarget(engine::CommandBuffer& cmd, engine::RenderTarget colorBuffer,
                                engine::LoadAction colorLoadAction, engine::StoreAction colorStoreAction,
                                engine::RenderTarget depthBuffer, engine::LoadAction depthLoadAction,
                                engine::StoreAction depthStoreAction, ClearFlag clearFlag,
                                const engine::Color& clearColor);
    // Clears the target bound at that point in the buffer; `None` records nothing.
    static void ClearRenderTarget(engine::CommandBuffer& cmd, ClearFlag clearFlag, const engine::Color& clearColor);

    // The active colour space is always the linear one.
    static engine::Color ConvertSRGBToActiveColorSpace(const engine::Color& color) { return color.Linear(); }
    // Returns its input as it is, but shows at the call that the colour was already linear.
    static engine::Color ConvertLinearToActiveColorSpace(const engine::Color& color) { return color; }

    // The caller destroys the material. Without the shader they log an error and give null.
    static engine::Handle<engine::Material> CreateEngineMaterial(std::string_view shaderPath);
    static engine::Handle<engine::Material> CreateEngineMaterial(engine::Handle<engine::Shader> shader);

    /// A global one.
    static void SetKeyword(engine::CommandBuffer& cmd, engine::ShaderName keyword, bool state);
    // Does nothing for a null handle, so a caller need not check whether its material was ever
    // created.
    static void Destroy(engine::Handle<engine::Object> obj);
};

}  // namespace Halvar::SRP
