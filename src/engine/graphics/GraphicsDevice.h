#pragma once

#include <string>

namespace engine {

/// How many GL objects of each kind the engine holds.
struct GpuObjectCounts {
    int textures = 0;
    int buffers = 0;
    int vertexArrays = 0;
    int programs = 0;
    int framebuffers = 0;
    int renderbuffers = 0;

    bool operator==(const GpuObjectCounts&) const = default;
};

/// The OpenGL ES context. It is made when first needed: on the window if one is open by then, else without a surface.
class GraphicsDevice {
public:
    /// No texture may be larger, in any direction, whatever the device allows.
    static constexpr int kLargestTexture = 16384;

    static bool IsStarted();
    static GpuObjectCounts ObjectCounts();

    // These start the device.
    static std::string Name();
    static std::string Vendor();
    static std::string Version();
    static int MaxTextureSize();
    /// The shader model that the context's stages match, times ten: 50 for ES 3.2.
    static int ShaderLevel();
    /// In MiB: the setting "device.graphicsMemorySize", or else the system's memory, which the device shares.
    static int MemorySize();
    /// Whether one draw may place many copies of a mesh ("device.supportsInstancing"). OpenGL ES 3 always can, so only
    /// the setting says no, as a device with a faulty driver would.
    static bool SupportsInstancing();

    /// While set, draws change nothing: the frame is prepared, bound and counted as ever, but no triangle reaches the
    /// driver, which costs nearly all of a frame without a GPU. For a frame whose pixels nobody will see.
    static void SetDrawsSkipped(bool skipped);
    static bool DrawsSkipped();
};

}  // namespace engine
