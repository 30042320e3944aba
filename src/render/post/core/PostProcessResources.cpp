/*
 * Tells the engine's class description which shader and texture handles of the post stack are
 * saved with the asset. The shaders are described as a record of their own, which then enters the
 * asset as one field beside the textures. The fields are marked Saved but not Scripted, unlike
 * those of the profile and the volume.
 */
#include "render/post/core/PostProcessResources.h"

using namespace engine;

namespace PostProcessing {

// A new shader needs both a member in the record and an entry here. The names are plain strings
// that the compiler does not check against the members, so renaming a member leaves its string as
// it was.
void PostProcessResources::Shaders::Describe(ClassBuilder<Shaders>& type) {
    type.Field("bloom", &Shaders::bloom, Saved)
        .Field("heightFog", &Shaders::heightFog, Saved)
        .Field("copyStd", &Shaders::copyStd, Saved)
        .Field("copy", &Shaders::copy, Saved)
        .Field("depthOfField", &Shaders::depthOfField, Saved)
        .Field("motionBlur", &Shaders::motionBlur, Saved)
        .Field("lightShaft", &Shaders::lightShaft, Saved)
        .Field("radialBlur", &Shaders::radialBlur, Saved)
        .Field("waterEffect", &Shaders::waterEffect, Saved)
        .Field("texture2dLerp", &Shaders::texture2dLerp, Saved)
        .Field("lut2DBaker", &Shaders::lut2DBaker, Saved)
        .Field("uber", &Shaders::uber, Saved)
        .Field("uberPhotoFilter", &Shaders::uberPhotoFilter, Saved)
        .Field("stroke", &Shaders::stroke, Saved);
}

// The nested record is entered last, as a single field, and its contents come from
// Shaders::Describe.
void PostProcessResources::Describe(ClassBuilder<PostProcessResources>& type) {
    type.Field("tex3D", &PostProcessResources::tex3D, Saved)
        .Field("DefaultLUT2D", &PostProcessResources::DefaultLUT2D, Saved)
        .Field("DripTex", &PostProcessResources::DripTex, Saved)
        .Field("TurbulenceTex", &PostProcessResources::TurbulenceTex, Saved)
        .Field("GrayscaleLutUnderground", &PostProcessResources::GrayscaleLutUnderground, Saved)
        .Field("GrayscaleLutOverground", &PostProcessResources::GrayscaleLutOverground, Saved)
        .Field("GrayscaleNoiseTex", &PostProcessResources::GrayscaleNoiseTex, Saved)
        .Field("PencilSketchTex", &PostProcessResources::PencilSketchTex, Saved)
        .Field("FilmicFilterLUT", &PostProcessResources::FilmicFilterLUT, Saved)
        .Field("FilmicEffectMask", &PostProcessResources::FilmicEffectMask, Saved)
        .Field("WarmToneFilterLUT", &PostProcessResources::WarmToneFilterLUT, Saved)
        .Field("WarmToneFilterVignette", &PostProcessResources::WarmToneFilterVignette, Saved)
        .Field("CoolToneFilterLut", &PostProcessResources::CoolToneFilterLut, Saved)
        .Field("shaders", &PostProcessResources::shaders, Saved);
}

}  // namespace PostProcessing
