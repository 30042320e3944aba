/*
 * Puts wrappers in front of GL entry points by overwriting the function pointers through which
 * libepoxy's callers reach them. A timed wrapper opens a DriverSpan, calls the driver and adds the
 * CPU time spent to one running total. Four further wrappers also record shader sources and
 * attachments, so that each link leaves a copy of the program's stages. The totals and records are
 * plain statics without locks, so the wrapped calls have to come from one thread.
 */
#include "benchmarks/support/GlTimer.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <ctime>
#include <map>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace bench {
namespace {

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double s_driverSeconds = 0;
int s_depth = 0;  // The driver may not call back into itself, but a timed call must count once if it does.
// Entries are not removed, so a shader's source can still be found after the shader is deleted.
std::map<GLuint, GlTimer::Stage> s_shaders;
// Holds the shaders attached to a program until it is linked.
std::map<GLuint, std::vector<GLuint>> s_attached;
std::vector<GlTimer::Program> s_programs;

/// Adds the thread's CPU time from its making to its end to the driver's.
class DriverSpan {
public:
    // Only the outermost span reads the clock. A nested one finds the depth at 1 or more, starts
    // with 0 and adds nothing when it ends, because its time already lies within the outer span.
    DriverSpan() : m_start(s_depth++ == 0 ? CpuSeconds(CLOCK_THREAD_CPUTIME_ID) : 0) {}
    ~DriverSpan() {
        if (--s_depth == 0) {
            s_driverSeconds += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - m_start;
        }
    }
    // A copy would lower the depth a second time when it is destroyed.
    DriverSpan(const DriverSpan&) = delete;
    DriverSpan& operator=(const DriverSpan&) = delete;

private:
    double m_start;
};

template <class Function>
Function Resolve(std::string_view name) {
    // EGL wants a null-terminated name, which a string_view does not promise, hence the temporary
    // string.
    auto* entry = reinterpret_cast<Function>(eglGetProcAddress(std::string(name).c_str()));
    if (!entry) {
        throw std::runtime_error("The driver has no " + std::string(name) + ".");
    }
    return entry;
}

/// The library's entry point `Slot`, timed.
template <auto& Slot, class Function = std::remove_reference_t<decltype(Slot)>>
struct Timed;

// Takes the result and argument types from the pointer's own type. As `Slot` is a template
// argument, each entry point gets its own `real` and its own `Call`, which a plain GL function
// pointer could not carry along as state.
template <auto& Slot, class Result, class... Arguments>
struct Timed<Slot, Result(GLAPIENTRY*)(Arguments...)> {
    static inline Result(GLAPIENTRY* real)(Arguments...) = nullptr;

    static Result GLAPIENTRY Call(Arguments... arguments) {
        const DriverSpan span;
        return real(arguments...);
    }

    static void Install(std::string_view name) {
        // Asks the driver and does not save the old value of `Slot`. Before its first use, that is
        // libepoxy's resolver, which would write the real address back into `Slot` and so remove
        // the wrapper. After an earlier Install it would be `Call` itself, which would then call
        // itself without end.
        real = Resolve<decltype(real)>(name);
        Slot = &Call;
    }
};

/// The library's entry point `Slot`, made to do nothing: a draw that is counted and not carried out.
template <auto& Slot, class Function = std::remove_reference_t<decltype(Slot)>>
struct Skipped;

template <auto& Slot, class... Arguments>
struct Skipped<Slot, void(GLAPIENTRY*)(Arguments...)> {
    // Opens no span, so a skipped draw adds nothing to the driver's time.
    static void GLAPIENTRY Call(Arguments...) {}

    static void Install() { Slot = &Call; }
};

/// The entry points that note the programs, which are timed as well.
PFNGLCREATESHADERPROC s_createShader = nullptr;
PFNGLSHADERSOURCEPROC s_shaderSource = nullptr;
PFNGLATTACHSHADERPROC s_attachShader = nullptr;
PFNGLLINKPROGRAMPROC s_linkProgram = nullptr;

GLuint GLAPIENTRY CreateShader(GLenum type) {
    const DriverSpan span;
    const GLuint shader = s_createShader(type);
    // GL may hand out the name of a deleted shader again, so the old record is replaced.
    s_shaders[shader] = {.type = type, .source = {}};
    return shader;
}

void GLAPIENTRY ShaderSource(GLuint shader, GLsizei count, const GLchar* const* pieces, const GLint* lengths) {
    const DriverSpan span;
    std::string& source = s_shaders[shader].source;
    // GL replaces the whole source with each call, and the record does the same.
    source.clear();
    for (GLsizei index = 0; index < count; ++index) {
        // As in GL, a null `lengths` or a negative length means that the piece ends at its null
        // character. The pieces "ab" and "cd" with the lengths 1 and -1 give "acd".
        source += lengths && lengths[index] >= 0 ? std::string(pieces[index], lengths[index]) : pieces[index];
    }
    s_shaderSource(shader, count, pieces, lengths);
}

void GLAPIENTRY AttachShader(GLuint program, GLuint shader) {
    const DriverSpan span;
    s_attached[program].push_back(shader);
    s_attachShader(program, shader);
}

// Copies the stages at the time of linking, so later changes to a shader leave the record as it
// was. The program is recorded before the driver links it, whether or not the link succeeds.
void GLAPIENTRY LinkProgram(GLuint program) {
    const DriverSpan span;
    GlTimer::Program& linked = s_programs.emplace_back();
    for (const GLuint shader : s_attached[program]) {
        linked.push_back(s_shaders[shader]);
    }
    s_attached.erase(program);
    s_linkProgram(program);
}

}  // namespace

void GlTimer::Install(Draws draws) {
    if (draws == Draws::Skipped) {
        Skipped<glDrawArrays>::Install();
        Skipped<glDrawElements>::Install();
        Skipped<glDrawElementsInstanced>::Install();
        Skipped<glDrawElementsIndirect>::Install();
    } else {
        Timed<glDrawArrays>::Install("glDrawArrays");
        Timed<glDrawElements>::Install("glDrawElements");
        Timed<glDrawElementsInstanced>::Install("glDrawElementsInstanced");
        Timed<glDrawElementsIndirect>::Install("glDrawElementsIndirect");
    }
    // From here on the calls are timed and carried out under either setting of `draws`.
    Timed<glDispatchCompute>::Install("glDispatchCompute");
    Timed<glClear>::Install("glClear");
    Timed<glBlitFramebuffer>::Install("glBlitFramebuffer");
    Timed<glReadPixels>::Install("glReadPixels");
    Timed<glFlush>::Install("glFlush");
    Timed<glFinish>::Install("glFinish");
    Timed<glBufferData>::Install("glBufferData");
    Timed<glBufferSubData>::Install("glBufferSubData");
    Timed<glMapBufferRange>::Install("glMapBufferRange");
    Timed<glUnmapBuffer>::Install("glUnmapBuffer");
    Timed<glTexImage2D>::Install("glTexImage2D");
    Timed<glTexSubImage2D>::Install("glTexSubImage2D");
    Timed<glTexSubImage3D>::Install("glTexSubImage3D");
    Timed<glTexStorage2D>::Install("glTexStorage2D");
    Timed<glTexStorage3D>::Install("glTexStorage3D");
    Timed<glGenerateMipmap>::Install("glGenerateMipmap");
    Timed<glCompileShader>::Install("glCompileShader");
    Timed<glUseProgram>::Install("glUseProgram");
    // All four real functions are resolved before the first wrapper goes in, so no wrapper can run
    // with a null pointer behind it.
    s_createShader = Resolve<PFNGLCREATESHADERPROC>("glCreateShader");
    s_shaderSource = Resolve<PFNGLSHADERSOURCEPROC>("glShaderSource");
    s_attachShader = Resolve<PFNGLATTACHSHADERPROC>("glAttachShader");
    s_linkProgram = Resolve<PFNGLLINKPROGRAMPROC>("glLinkProgram");
    glCreateShader = &CreateShader;
    glShaderSource = &ShaderSource;
    glAttachShader = &AttachShader;
    glLinkProgram = &LinkProgram;
}

// A span that is still open is not included. The total is never reset, so callers take the
// difference of two readings.
double GlTimer::DriverSeconds() {
    return s_driverSeconds;
}

// Refers to the live list, so a later link can move its elements.
const std::vector<GlTimer::Program>& GlTimer::LinkedPrograms() {
    return s_programs;
}

double ThreadSeconds() {
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
}

double ProcessSeconds() {
    return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

}  // namespace bench
