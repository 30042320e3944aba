#pragma once

#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/object/Object.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

struct ShaderDefinition;

/// Named kernels that work on buffers (docs/shaders.md). A kernel is compiled when it is first dispatched.
class ComputeShader : public Object {
    BRASK_CLASS(ComputeShader, Object)

public:
    ComputeShader();
    ~ComputeShader() override;

    static ComputeShader& FromText(std::string_view text, std::string_view fileName = "inline.compute");
    void Define(ShaderDefinition definition);

    /// Throws when there is none.
    int FindKernel(std::string_view name) const;

    // Numbers are shared by all kernels.
    void SetFloat(ShaderName name, float value) { m_values.SetFloat(name, value); }
    void SetInt(ShaderName name, int value) { m_values.SetInt(name, value); }
    void SetVector(ShaderName name, const Vector4& value) { m_values.SetVector(name, value); }
    void SetBuffer(int kernel, ShaderName name, std::shared_ptr<GraphicsBuffer> buffer);

    /// Throws when the kernel does not compile or lacks a buffer. Later draws and reads see what it wrote.
    void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ);

protected:
    void OnDestroy() override;

private:
    struct Kernel;

    Kernel& KernelAt(int index);

    std::vector<Kernel> m_kernels;
    MaterialPropertyBlock m_values;
};

}  // namespace engine
