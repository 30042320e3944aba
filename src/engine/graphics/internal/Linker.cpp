/*
 * Compiles the stages of a pass from one source text and links them into a program, or throws an
 * Error with the driver's log. Link creates the program, CompileAndAttach adds each stage to it,
 * and both hand a failure to Fail, which rewrites the log's line numbers as places in the shader's
 * own source.
 */
#include "engine/graphics/internal/Linker.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/graphics/shader/ShaderDefinition.h"

#include <cstdio>

namespace engine::gl {
namespace {

constexpr const char* kVersion = "#version 310 es\n";
constexpr const char* kPrecisions =
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DArray;\n"
    "precision highp sampler2DShadow;\n"
    "precision highp sampler3D;\n"
    "precision highp samplerCube;\n"
    "#line 1\n";

template <class GetLog>
std::string ReadLog(GLuint object, GetLog getLog) {
    constexpr GLsizei kLongestLog = 4096;
    std::string log(kLongestLog, '\0');
    GLsizei length = 0;
    getLog(object, kLongestLog, &length, log.data());
    log.resize(length);
    return log;
}

/// Drivers start a complaint with "0:12(3):", "ERROR: 0:12:" or "0(12) :".
std::string WithOrigin(const std::string& complaint, const ShaderCode& code) {
    for (const char* pattern : {"0:%9d(%*9d):%n", "%*[A-Z]: 0:%9d:%n", "0(%9d) :%n"}) {
        int line = 0;
        int length = 0;
        if (std::sscanf(complaint.c_str(), pattern, &line, &length) == 1 && length > 0) {
            return code.Locate(line) + ":" + complaint.substr(length);
        }
    }
    return complaint;
}

[[noreturn]] void Fail(const std::string& log, const ShaderCode& code) {
    std::vector<std::string> complaints = Text::SplitLines(log);
    for (std::string& complaint : complaints) {
        complaint = WithOrigin(complaint, code);
    }
    throw Error(Text::Join(complaints, "\n"));
}

void CompileAndAttach(GLuint program, const Program::Stage& stage, const ShaderCode& code) {
    const GLuint shader = glCreateShader(stage.type);
    // Attached first, because deleting a shader that is not attached would free it at once.
    glAttachShader(program, shader);
    // It now goes with the program.
    glDeleteShader(shader);

    // GLSL wants #version ahead of everything else, so the defines come second.
    const char* const pieces[] = {kVersion, stage.defines.c_str(), kPrecisions, code.text.c_str()};
    glShaderSource(shader, std::size(pieces), pieces, nullptr);
    glCompileShader(shader);
    GLint isCompiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (!isCompiled) {
        Fail(ReadLog(shader, glGetShaderInfoLog), code);
    }
}

}  // namespace

OwnedProgram Link(const ShaderCode& code, std::span<const Program::Stage> stages) {
    // Owned from the start, so a throw below deletes the program and its shaders.
    OwnedProgram program = OwnedProgram::Make();
    for (const Program::Stage& stage : stages) {
        CompileAndAttach(program.Name(), stage, code);
    }
    glLinkProgram(program.Name());
    GLint isLinked = GL_FALSE;
    glGetProgramiv(program.Name(), GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        Fail(ReadLog(program.Name(), glGetProgramInfoLog), code);
    }
    return program;
}

}  // namespace engine::gl
