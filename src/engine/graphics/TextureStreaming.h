#pragma once

#include "engine/object/ClassBuilder.h"

#include <cstdint>

namespace engine {

class Material;
class MaterialPropertyBlock;

/// Keeps the mip levels of the textures that bundles hold within a memory budget. It is off until `Configure` turns it
/// on; while off, every texture is kept whole.
///
/// While it is on, a 2D texture with mip levels that was loaded from a bundle keeps on the GPU only the levels that its
/// largest use on screen needs, and none in memory. The renderers drawn for a camera report their size on screen
/// (`NoteDrawn`, once a frame for each material); after the frame's render, `Update` plans the levels of every such
/// texture. When the levels wanted add up to more than the budget, the textures least in view lose their finest levels
/// first. On top of what `Texture::MasterTextureLimit` skips for every texture, no texture is ever shown more than
/// `maxLevelReduction` levels coarser, whatever its distance or the budget; when even that does not fit, the budget is
/// exceeded. Levels that are no longer wanted are dropped at once; finer ones are read from the texture's bundle on
/// workers, at most `maxFileRequests` textures at a time, and shown from the frame after they arrive, the coarser
/// levels until then. Only streamed textures count against the budget.
///
/// A texture that nothing reported but something sampled in the frame or the one before, such as a canvas, a blit or a
/// global, needs all its levels. Code that asks a streamed texture for its pixels (`GetPixel`, `Apply`, a copy...) has
/// them read back from its bundle there and then; the texture then leaves the streaming and is kept whole. A streamed
/// texture holds on to its bundle's bytes, even after `Bundle::Unload(false)`. A destroyed texture, and so one of a
/// bundle unloaded with its assets, frees its levels at once; a read in flight for it is dropped when it arrives.
///
/// Owns the plan and the reads in flight; each texture owns its levels. Main thread only.
class TextureStreaming {
public:
    struct Settings {
        bool enabled = false;
        std::int64_t budgetBytes = 128 * 1024 * 1024;
        int maxLevelReduction = 2;
        int maxFileRequests = 512;
        /// Lets a texture that nothing drew in the frame drop to its coarsest level; otherwise it keeps what it has.
        bool discardUnusedLevels = true;
    };

    /// Counts since streaming started, and figures of the last `Update`.
    struct Statistics {
        int streamedTextures = 0;
        std::int64_t streamedBytes = 0;  ///< What the streamed textures hold on the GPU.
        int requestsInFlight = 0;
        std::int64_t levelsLoaded = 0;  ///< Levels read and uploaded for streamed textures.
        std::int64_t levelsDropped = 0;
        std::int64_t uploadedBytes = 0;
    };

    /// Textures loaded while it is off stay whole. Turning it off brings every streamed texture back to all its levels.
    static void Configure(const Settings& settings);
    static const Settings& GetSettings();
    /// Any thread may ask, as a bundle's worker does.
    static bool IsEnabled();
    static Statistics GetStatistics();

    /// A renderer drawn with `material` in this frame, `pixels` across the screen at its nearest. The material's
    /// textures, and those of `properties` when given, need the levels for that size. Cheap, and cheaper still to
    /// skip when `WantsUses` is false.
    static void NoteDrawn(const Material& material, const MaterialPropertyBlock* properties, float pixels);
    static bool WantsUses();

    /// The frame loop calls it after the frame's render.
    static void Update();
};

/// The GPU memory that the pixels of all textures take, streamed or not, and what their copies in memory take. Scripts
/// read them as `Engine.TextureMemory.gpuBytes` and `cpuBytes`, and what the streamed textures hold of the first as
/// `streamedBytes`.
class TextureMemory {
    BRASK_CLASS(TextureMemory)

public:
    static std::int64_t GpuBytes();
    static std::int64_t CpuBytes();
    /// Of `GpuBytes`, what the streamed textures hold, as the last `TextureStreaming::Update` left them.
    static std::int64_t StreamedBytes();
};

}  // namespace engine
