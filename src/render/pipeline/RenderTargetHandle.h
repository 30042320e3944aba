#pragma once

#include "engine/graphics/RenderTarget.h"

namespace Halvar::SRP {

/// Names a temporary target by its shader property, or the camera's own target.
struct RenderTargetHandle {
    static const RenderTargetHandle CameraTarget;

    constexpr RenderTargetHandle() = default;
    explicit RenderTargetHandle(engine::ShaderName shaderProperty) : id(shaderProperty.Id()) {}

    void Init(engine::ShaderName shaderProperty) { id = shaderProperty.Id(); }
    bool IsCameraTarget() const { return id == -1; }
    engine::RenderTarget Identifier() const { return IsCameraTarget() ? engine::RenderTarget::CameraTarget() : id; }

    bool operator==(const RenderTargetHandle&) const = default;

    int id = -1;
};

inline constexpr RenderTargetHandle RenderTargetHandle::CameraTarget;

}  // namespace Halvar::SRP
