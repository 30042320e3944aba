#pragma once

namespace engine {
class Texture2D;
}

namespace PostProcessing {

/// The photo filters' textures that the client makes itself, for resources that name none. Each is made on first use
/// and lives for the process; it is made again if something destroys it.
///
/// A strip table is 1024 x 32: 32 slices of blue side by side, red across each and green up, holding encoded colours.
class PhotoFilterTextures {
public:
    enum class Kind {
        GrayscaleLutOverground,   ///< To the luminance.
        GrayscaleLutUnderground,  ///< To four fifths of the luminance.
        GrayscaleNoiseTex,        ///< 64 x 64 grain that repeats.
        PencilSketchTex,          ///< 64 x 64 diagonal strokes on white paper.
        FilmicFilterLUT,          ///< Half way to a smooth S curve in each channel.
        FilmicEffectMask,         ///< 64 x 64: 1 in the middle, down to 0.6 in the corners.
        WarmToneFilterLUT,        ///< More red, less blue.
        WarmToneFilterVignette,   ///< 64 x 64: 1 in the middle, down to 0.5 in the corners.
        CoolToneFilterLut,        ///< Less red, more blue.
    };

    static engine::Texture2D& Get(Kind kind);
};

}  // namespace PostProcessing
