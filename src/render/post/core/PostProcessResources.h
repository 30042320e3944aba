/*
 * Holds the handles to the shaders and textures that the post stack draws with, as one asset that
 * a render context points to through its resources field. The shaders sit in a nested record, held
 * by value, so they live and are saved with the asset.
 */
#pragma once

#include "engine/content/DataAsset.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"

namespace PostProcessing {

/// The shaders and textures of the post stack.
class PostProcessResources : public engine::DataAsset {
    BRASK_CLASS(PostProcessResources, engine::DataAsset)

public:
    // A handle here may be null, so code that makes a material from one has to test it or go
    // through PropertySheetFactory, which throws for a null shader.
    struct Shaders {
        BRASK_RECORD(Shaders)

        engine::Handle<engine::Shader> bloom;
        engine::Handle<engine::Shader> heightFog;
        // RuntimeUtilities::CopyStdMaterialForPPLayer makes its one shared material from this.
        engine::Handle<engine::Shader> copyStd;
        engine::Handle<engine::Shader> copy;
        engine::Handle<engine::Shader> depthOfField;
        engine::Handle<engine::Shader> motionBlur;
        engine::Handle<engine::Shader> lightShaft;
        engine::Handle<engine::Shader> radialBlur;
        engine::Handle<engine::Shader> waterEffect;
        engine::Handle<engine::Shader> texture2dLerp;
        engine::Handle<engine::Shader> lut2DBaker;
        engine::Handle<engine::Shader> uber;
        engine::Handle<engine::Shader> uberPhotoFilter;
        engine::Handle<engine::Shader> stroke;
    };

    // The textures are held as the base Texture type, so the handle's type does not enforce a
    // dimension.
    engine::Handle<engine::Texture> tex3D;
    engine::Handle<engine::Texture> DefaultLUT2D;
    engine::Handle<engine::Texture> DripTex;
    engine::Handle<engine::Texture> TurbulenceTex;
    engine::Handle<engine::Texture> GrayscaleLutUnderground;
    engine::Handle<engine::Texture> GrayscaleLutOverground;
    engine::Handle<engine::Texture> GrayscaleNoiseTex;
    engine::Handle<engine::Texture> PencilSketchTex;
    engine::Handle<engine::Texture> FilmicFilterLUT;
    engine::Handle<engine::Texture> FilmicEffectMask;
    engine::Handle<engine::Texture> WarmToneFilterLUT;
    engine::Handle<engine::Texture> WarmToneFilterVignette;
    engine::Handle<engine::Texture> CoolToneFilterLut;
    Shaders shaders;
};

}  // namespace PostProcessing
