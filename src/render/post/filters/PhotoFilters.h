#pragma once

#include "engine/math/Vector2.h"
#include "render/post/core/PostProcessEffectSettings.h"

namespace PostProcessing {

/// Grey with a tone: dark parts take the low-key colour, bright parts the high-key one.
class ToneGrayscale : public PhotoFilterSettings {
    BRASK_CLASS(ToneGrayscale, PhotoFilterSettings)

public:
    ColorParameter lowkeyToneColor{engine::Color::White()};
    ColorParameter highkeyToneColor{engine::Color::White()};
    FloatParameter strength{1.0f};
    FloatParameter brightness{3.0f};  ///< 3 keeps the grey as bright as the picture.
};

/// Grey through a film curve, above ground or below it, with grain.
class FilmicGrayscale : public PhotoFilterSettings {
    BRASK_CLASS(FilmicGrayscale, PhotoFilterSettings)

public:
    IntParameter overOrUnderground{0};  ///< Below 1 above ground.
    FloatParameter noiseWeight{0.4f};
    Vector2Parameter noiseUVTiling{{2, 2}};
    Vector2Parameter noiseUVOffset{{0, 0}};
    FloatParameter noiseCutOff{0.75f};
    FloatParameter noiseInvBlend{2.0f};
    FloatParameter noiseEnhance{1.0f};
};

/// Pencil strokes on paper.
class PencilSketch : public PhotoFilterSettings {
    BRASK_CLASS(PencilSketch, PhotoFilterSettings)

public:
    FloatParameter PencilSketchIntensity{0.0f};
    FloatParameter Brightness{1.0f};
};

/// A film look from a colour table, darker toward the edges.
class FilmicFilter : public PhotoFilterSettings {
    BRASK_CLASS(FilmicFilter, PhotoFilterSettings)
};

/// A warm colour table with a vignette.
class WarmToneFilter : public PhotoFilterSettings {
    BRASK_CLASS(WarmToneFilter, PhotoFilterSettings)
};

/// A cool colour table.
class CoolToneFilter : public PhotoFilterSettings {
    BRASK_CLASS(CoolToneFilter, PhotoFilterSettings)
};

/// Each filter's renderer switches its keyword on the photo-filter sheet and sets its values there.
class ToneGrayscaleRenderer : public PostProcessEffectRenderer<ToneGrayscale> {
public:
    void Render(PostProcessRenderContext& context) override;
};

class FilmicGrayscaleRenderer : public PostProcessEffectRenderer<FilmicGrayscale> {
public:
    void Render(PostProcessRenderContext& context) override;
};

class PencilSketchRenderer : public PostProcessEffectRenderer<PencilSketch> {
public:
    void Render(PostProcessRenderContext& context) override;
};

class FilmicFilterRenderer : public PostProcessEffectRenderer<FilmicFilter> {
public:
    void Render(PostProcessRenderContext& context) override;
};

class WarmToneFilterRenderer : public PostProcessEffectRenderer<WarmToneFilter> {
public:
    void Render(PostProcessRenderContext& context) override;
};

class CoolToneFilterRenderer : public PostProcessEffectRenderer<CoolToneFilter> {
public:
    void Render(PostProcessRenderContext& context) override;
};

}  // namespace PostProcessing
