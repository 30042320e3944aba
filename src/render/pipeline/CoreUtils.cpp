/*
 * Records target binding, clearing and keyword changes into a caller's command buffer, and creates
 * and destroys materials for passes. The short `SetRenderTarget` overloads fill in defaults and
 * pass on to the one with separate colour and depth targets, and every path ends in
 * `ClearRenderTarget`.
 */
#include "render/pipeline/CoreUtils.h"

#include "core/Debugger.h"
#include "engine/base/Format.h"
#include "engine/graphics/Material.h"
#include "engine/scene/Destroy.h"
#include "render/ShaderManager.h"

using namespace engine;

namespace Halvar::SRP {

void CoreUtils::SetRenderTarget(CommandBuffer& cmd, RenderTarget buffer, ClearFlag clearFlag, const Color& clearColor,
                                int miplevel, CubemapFace cubemapFace, int depthSlice) {
    // A caller that names no depth target gets the camera's own.
    SetRenderTarget(cmd, buffer, RenderTarget::CameraTarget(), clearFlag, clearColor, miplevel, cubemapFace,
                    depthSlice);
}

void CoreUtils::SetRenderTarget(CommandBuffer& cmd, RenderTarget buffer, ClearFlag clearFlag, int miplevel,
                                CubemapFace cubemapFace, int depthSlice) {
    SetRenderTarget(cmd, buffer, clearFlag, Color::Clear(), miplevel, cubemapFace, depthSlice);
}

void CoreUtils::SetRenderTarget(CommandBuffer& cmd, RenderTarget colorBuffer, RenderTarget depthBuffer,
                                ClearFlag clearFlag, const Color& clearColor, int miplevel, CubemapFace cubemapFace,
                                int depthSlice) {
    cmd.SetRenderTarget(colorBuffer, depthBuffer, miplevel, cubemapFace, depthSlice);
    // The clear acts on whatever target is bound, so it has to be recorded after the binding.
    ClearRenderTarget(cmd, clearFlag, clearColor);
}

void CoreUtils::SetRenderTarget(CommandBuffer& cmd, RenderTarget buffer, LoadAction loadAction, StoreAction storeAction,
                                ClearFlag clearFlag, const Color& clearColor) {
    cmd.SetRenderTarget(buffer, loadAction, storeAction);
    ClearRenderTarget(cmd, clearFlag, clearColor);
}

void CoreUtils::SetRenderTarget(CommandBuffer& cmd, RenderTarget colorBuffer, LoadAction colorLoadAction,
                                StoreAction colorStoreAction, RenderTarget depthBuffer, LoadAction depthLoadAction,
                                StoreAction depthStoreAction, ClearFlag clearFlag, const Color& clearColor) {
    cmd.SetRenderTarget(colorBuffer, colorLoadAction, colorStoreAction, depthBuffer, depthLoadAction, depthStoreAction);
    ClearRenderTarget(cmd, clearFlag, clearColor);
}

void CoreUtils::ClearRenderTarget(CommandBuffer& cmd, ClearFlag clearFlag, const Color& clearColor) {
    // With `None` no clear is recorded at all, and the target keeps what the binding left in it.
    if (clearFlag != ClearFlag::None) {
        cmd.ClearRenderTarget(HasFlag(clearFlag, ClearFlag::Depth), HasFlag(clearFlag, ClearFlag::Color), clearColor);
    }
}

Handle<Material> CoreUtils::CreateEngineMaterial(std::string_view shaderPath) {
    const Handle<Shader> shader = ShaderManager::Find(shaderPath);
    if (!shader) {
        Debugger::LogError(
            Concat("Cannot create required material because shader ", shaderPath, " could not be found"));
        return nullptr;
    }
    // The handle is known to be good here, so the null check in the other overload cannot log a
    // second error.
    return CreateEngineMaterial(shader);
}

Handle<Material> CoreUtils::CreateEngineMaterial(Handle<Shader> shader) {
    if (!shader) {
        Debugger::LogError("Cannot create required material because shader is null");
        return nullptr;
    }
    Handle<Material> material = CreateObject<Material>(shader);
    // Keeps the material out of saved scenes. The engine does not own it for the caller, who has
    // to release it, for instance through `Destroy` below.
    material->SetHideFlags(HideFlags::HideAndDontSave);
    return material;
}

void CoreUtils::SetKeyword(CommandBuffer& cmd, ShaderName keyword, bool state) {
    // The change is only recorded, so it takes effect when the buffer executes, in order with the
    // draws around it.
    if (state) {
        cmd.EnableShaderKeyword(keyword);
    } else {
        cmd.DisableShaderKeyword(keyword);
    }
}

void CoreUtils::Destroy(Handle<Object> obj) {
    if (obj) {
        // The qualifier is needed: a plain `Destroy` would find this method again and recurse
        // without end. The handle came by value, so the caller's own copy is not reset here.
        engine::Destroy(obj);
    }
}

}  // namespace Halvar::SRP
