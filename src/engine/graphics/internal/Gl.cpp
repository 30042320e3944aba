#include "engine/graphics/internal/Gl.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/device/SystemInfo.h"
#include "engine/device/Window.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/internal/GlState.h"

#include <dlfcn.h>
#include <epoxy/egl.h>

#include <cstdlib>

namespace engine {
namespace {

enum class ContextState { Absent, Surfaceless, OnWindow, Gone };

ContextState s_context = ContextState::Absent;
GpuObjectCounts s_counts;

void RequireEgl(bool succeeded, std::string_view step) {
    if (!succeeded) {
        throw Error("OpenGL ES 3.1 is not available without a window: {} failed with EGL error {:#x}.", step,
                    eglGetError());
    }
}

void MakeSurfacelessContext() {
    RequireEgl(epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"), "finding the platform");
    const EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    RequireEgl(eglInitialize(display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API), "opening the display");
    constexpr EGLint kAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 1, EGL_NONE};
    const EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kAttributes);
    RequireEgl(context && eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context), "making the context");
}

/// libepoxy asks whether libGL is loaded as each GL function is first called, and while it is not, every asking
/// searches the disk for it, which cost more than all the rest of the first frame's GL calls. Once it is loaded, the
/// answer is quick. Without libGL, the searches go on.
void LoadGlDispatch() {
    [[maybe_unused]] static void* const library = dlopen("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
}

void GLAPIENTRY OnDebugMessage(GLenum source, GLenum, GLuint, GLenum, GLsizei, const GLchar* message, const void*) {
    // `Program` reports the compiler's complaints, with file and line.
    if (source != GL_DEBUG_SOURCE_SHADER_COMPILER) {
        Log::Error(fmt::format("OpenGL: {}", message));
    }
}

void LogDriverErrors() {
    if (!epoxy_has_gl_extension("GL_KHR_debug")) {
        return;
    }
    glEnable(GL_DEBUG_OUTPUT);
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_FALSE);
    glDebugMessageControl(GL_DONT_CARE, GL_DEBUG_TYPE_ERROR, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    glDebugMessageCallback(&OnDebugMessage, nullptr);
}

bool IsContextGone() {
    return s_context == ContextState::Gone || (s_context == ContextState::OnWindow && !Window::IsOpen());
}

int& CountOf(gl::Kind kind) {
    constexpr int GpuObjectCounts::* kCounters[] = {&GpuObjectCounts::textures,     &GpuObjectCounts::buffers,
                                                    &GpuObjectCounts::vertexArrays, &GpuObjectCounts::programs,
                                                    &GpuObjectCounts::framebuffers, &GpuObjectCounts::renderbuffers};
    return s_counts.*kCounters[static_cast<int>(kind)];
}

std::string DriverString(GLenum name) {
    gl::EnsureContext();
    return reinterpret_cast<const char*>(glGetString(name));
}

}  // namespace

void gl::EnsureContext() {
    if (s_context != ContextState::Absent) {
        return;
    }
    LoadGlDispatch();
    if (Window::IsOpen()) {
        Window::CreateGraphicsContext();
        s_context = ContextState::OnWindow;
    } else {
        MakeSurfacelessContext();
        s_context = ContextState::Surfaceless;
    }
    // Statics that are older than the context are destroyed after the driver has shut down.
    std::atexit([] { s_context = ContextState::Gone; });
    LogDriverErrors();
    ResetState();
}

bool gl::HasWindowSurface() {
    EnsureContext();
    return s_context == ContextState::OnWindow;
}

GLuint gl::Create(Kind kind) {
    EnsureContext();
    GLuint name = 0;
    // clang-format off
    switch (kind) {
        case Kind::Texture:      glGenTextures(1, &name); break;
        case Kind::Buffer:       glGenBuffers(1, &name); break;
        case Kind::VertexArray:  glGenVertexArrays(1, &name); break;
        case Kind::Program:      name = glCreateProgram(); break;
        case Kind::Framebuffer:  glGenFramebuffers(1, &name); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &name); break;
    }
    // clang-format on
    ++CountOf(kind);
    return name;
}

void gl::Delete(Kind kind, GLuint name) {
    if (name == 0 || IsContextGone()) {
        return;
    }
    // clang-format off
    switch (kind) {
        case Kind::Texture:      glDeleteTextures(1, &name); break;
        case Kind::Buffer:       glDeleteBuffers(1, &name); break;
        case Kind::VertexArray:  glDeleteVertexArrays(1, &name); break;
        case Kind::Program:      glDeleteProgram(name); break;
        case Kind::Framebuffer:  glDeleteFramebuffers(1, &name); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
    }
    // clang-format on
    --CountOf(kind);
    Forget(kind, name);
}

bool GraphicsDevice::IsStarted() {
    return s_context != ContextState::Absent;
}

GpuObjectCounts GraphicsDevice::ObjectCounts() {
    return s_counts;
}

std::string GraphicsDevice::Name() {
    return DriverString(GL_RENDERER);
}

std::string GraphicsDevice::Vendor() {
    return DriverString(GL_VENDOR);
}

std::string GraphicsDevice::Version() {
    return DriverString(GL_VERSION);
}

int GraphicsDevice::ShaderLevel() {
    gl::EnsureContext();
    // The shader models that the ES versions' stages match: 3.0 has no compute, 3.1 adds it, 3.2 geometry and
    // tessellation.
    const int version = epoxy_gl_version();
    return version >= 32 ? 50 : version >= 31 ? 45 : version >= 30 ? 35 : 30;
}

int GraphicsDevice::MemorySize() {
    const int configured = Settings::GetInt("device.graphicsMemorySize", 0);
    // ES cannot ask the driver; a device without memory of its own, as phones and software renderers are, shares the
    // system's.
    return configured > 0 ? configured : SystemInfo::SystemMemorySize();
}

int GraphicsDevice::MaxTextureSize() {
    gl::EnsureContext();
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size < kLargestTexture ? size : kLargestTexture;
}

bool GraphicsDevice::SupportsInstancing() {
    return Settings::GetBool("device.supportsInstancing", true);
}

namespace {
bool s_drawsSkipped = false;
}

void GraphicsDevice::SetDrawsSkipped(bool skipped) {
    s_drawsSkipped = skipped;
}

bool GraphicsDevice::DrawsSkipped() {
    return s_drawsSkipped;
}

}  // namespace engine
