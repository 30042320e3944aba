/*
 * Turns the passes of a parsed shader into kernels and runs them on the GPU. Define stores names
 * and code; the first Dispatch of a kernel builds its program, which later ones reuse. Buffers are
 * held per kernel, while numbers sit in one block that all kernels read. A kernel is addressed by
 * its index, which follows the order of the passes and which FindKernel looks up.
 */
#include "engine/graphics/shader/ComputeShader.h"

#include "engine/base/Error.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/internal/Program.h"
#include "engine/graphics/shader/ShaderParser.h"
#include "engine/object/ClassBuilder.h"

#include <algorithm>

namespace engine {

struct ComputeShader::Kernel {
    ShaderName name;
    ShaderCode code;
    MaterialPropertyBlock buffers;
    std::unique_ptr<gl::Program> program;
};

// Defined here, where Kernel is complete: the vector of kernels cannot be destroyed while its
// element type is only declared.
ComputeShader::ComputeShader() = default;

ComputeShader::~ComputeShader() = default;

ComputeShader& ComputeShader::FromText(std::string_view text, std::string_view fileName) {
    ShaderDefinition definition = ParseShader(text, std::string(fileName));
    ComputeShader& shader = *CreateObject<ComputeShader>();
    shader.Define(std::move(definition));
    return shader;
}

void ComputeShader::Define(ShaderDefinition definition) {
    SetName(definition.name);
    // Buffers and programs go with the old kernels, so buffers must be set again after this. The
    // numbers in m_values stay.
    m_kernels.clear();
    for (PassDefinition& kernel : definition.passes) {
        m_kernels.push_back({kernel.name, std::move(kernel.code)});
    }
}

int ComputeShader::FindKernel(std::string_view name) const {
    const auto found = std::ranges::find(m_kernels, ShaderName(name), &Kernel::name);
    if (found == m_kernels.end()) {
        throw Error("The compute shader \"{}\" has no kernel \"{}\".", Name(), name);
    }
    return static_cast<int>(found - m_kernels.begin());
}

void ComputeShader::SetBuffer(int kernel, ShaderName name, std::shared_ptr<GraphicsBuffer> buffer) {
    KernelAt(kernel).buffers.SetBuffer(name, std::move(buffer));
}

void ComputeShader::Dispatch(int index, int groupsX, int groupsY, int groupsZ) {
    constexpr int kMostGroups = 65535;
    if (std::min({groupsX, groupsY, groupsZ}) < 1 || std::max({groupsX, groupsY, groupsZ}) > kMostGroups) {
        throw Error("Cannot dispatch {} x {} x {} groups: each count runs from 1 to {}.", groupsX, groupsY, groupsZ,
                    kMostGroups);
    }
    Kernel& kernel = KernelAt(index);
    if (!kernel.program) {
        const gl::Program::Stage stage = {GL_COMPUTE_SHADER};
        // If this throws, the program stays null and the next dispatch tries to compile again.
        kernel.program = std::make_unique<gl::Program>(kernel.code, std::span(&stage, 1), std::span<ShaderProperty>());
    }
    if (!kernel.program->Bind({&kernel.buffers, &m_values, nullptr, nullptr, &Shader::Globals()})) {
        throw Error("The kernel \"{}\" of \"{}\" lacks one of its buffers.", kernel.name.Text(), Name());
    }
    glDispatchCompute(groupsX, groupsY, groupsZ);
    // OpenGL does not order a shader's buffer writes with later commands by itself; without the
    // barrier a following draw could read old data.
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
}

ComputeShader::Kernel& ComputeShader::KernelAt(int index) {
    if (index < 0 || index >= std::ssize(m_kernels)) {
        throw Error("The compute shader \"{}\" has no kernel {}.", Name(), index);
    }
    return m_kernels[index];
}

void ComputeShader::OnDestroy() {
    m_kernels.clear();
}

void ComputeShader::Describe(ClassBuilder<ComputeShader>& type) {
    type.Method("FindKernel", &ComputeShader::FindKernel, Scripted);
}

}  // namespace engine
