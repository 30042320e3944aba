/*
 * Feeds two UI shader effects, a sweeping light and a flowing texture, through materials created
 * at run time. Both components measure where the sprite lies in its texture with RatesOf and pass
 * the result on with WriteRates. SetFlowLightMatrial sets itself up in Awake and can repeat that
 * through ResetSprite. SetFlowTexMaterial makes its material in Awake and fills it in Start, so
 * the rates are measured before they are written.
 */
#include "render/effects/fx/FlowMaterials.h"

#include <algorithm>

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Texture2D.h"
#include "render/ShaderManager.h"

using namespace engine;

namespace {

// The defaults describe a sprite that fills its texture. RatesOf fills the fields by position, so
// their order matters.
struct AtlasRates {
    float width = 1;
    float height = 1;
    float x = 0;
    float y = 0;
};

/// Where a sprite lies in its texture, as fractions; a texture of no size counts as one texel.
AtlasRates RatesOf(const Sprite& sprite) {
    const Rect rect = sprite.TextureRect();
    const Handle<Texture2D> texture = sprite.GetTexture();
    const float w = static_cast<float>(std::max(texture ? texture->Width() : 1, 1));
    const float h = static_cast<float>(std::max(texture ? texture->Height() : 1, 1));
    // A 64 x 32 sprite at (128, 0) in a 256 x 256 texture gives 0.25, 0.125, 0.5 and 0.
    return {rect.width / w, rect.height / h, rect.x / w, rect.y / h};
}

void WriteRates(Material& material, float width, float height, float x, float y) {
    material.SetFloat("_WidthRate", width);
    material.SetFloat("_HeightRate", height);
    material.SetFloat("_XOffset", x);
    material.SetFloat("_YOffset", y);
}

constexpr float kClipSoft = 10;

}  // namespace

void SetFlowLightMatrial::Awake() {
    if (!image || !mMaterial) {
        CreateMaterial();
    }
    ResetSprite();
}

// Looks the image up again and picks the shader by moveDir, so a later change of moveDir shows
// only once a new material is made. If the shader is not found, the previous material stays in
// place.
void SetFlowLightMatrial::CreateMaterial() {
    image = GetComponent<Image>();
    const Handle<Shader> shader = ShaderManager::Find(moveDir ? "UI/Unlit/FlowlightX" : "UI/Unlit/FlowlightY");
    if (!shader) {
        return;
    }
    // Without an image the one made before was never shown.
    if (mMaterial) {
        DestroyImmediate(mMaterial.Get());
    }
    mMaterial = CreateObject<Material>(shader);
    if (image) {
        image->SetMaterial(mMaterial);
    }
}

// Measures the sprite again and writes all shader values from the fields; call it after the image
// gets another sprite. Without a sprite it returns early, and neither the rates nor the shader
// values are written.
void SetFlowLightMatrial::ResetSprite() {
    if (!image || !mMaterial) {
        CreateMaterial();
    }
    if (!image || !image->GetSprite()) {
        return;
    }
    const AtlasRates rates = RatesOf(*image->GetSprite());
    widthRate = rates.width;
    heightRate = rates.height;
    xOffsetRate = rates.x;
    yOffsetRate = rates.y;
    SetShader(col, power, speed, largeWidth, littleWidth, length, gradient);
}

// Writes the arguments to the material without storing them in the fields, so the next ResetSprite
// puts the field values back. Only the rates are taken from the fields.
void SetFlowLightMatrial::SetShader(const Color& color, float strength, float moveSpeed, float large, float little,
                                    float distance, float slant) {
    if (!image || !mMaterial) {
        return;
    }
    Material& material = *mMaterial;
    material.SetColor("_FlowlightColor", color);
    material.SetFloat("_Power", strength);
    material.SetFloat("_MoveSpeed", moveSpeed);
    material.SetFloat("_LargeWidth", large);
    material.SetFloat("_LittleWidth", little);
    material.SetFloat("_Lengthlitandlar", distance);
    material.SetFloat("_Gradient", slant);
    WriteRates(material, widthRate, heightRate, xOffsetRate, yOffsetRate);
}

void SetFlowLightMatrial::SetFlowLightEnable(bool enable) {
    // Retries the setup, so the call also works before Awake has run; if the image or the shader
    // is still missing, nothing is switched.
    if (!image || !mMaterial) {
        ResetSprite();
    }
    if (image && mMaterial) {
        image->SetMaterial(enable ? mMaterial : nullptr);
    }
}

void SetFlowLightMatrial::SetFlowlightColor(const Color& _col) {
    // Stored even when there is no material yet, so that ResetSprite can apply it once there is
    // one.
    col = _col;
    if (image && mMaterial) {
        mMaterial->SetColor("_FlowlightColor", col);
    }
}

void SetFlowLightMatrial::OnDestroy() {
    if (mMaterial) {
        Destroy(mMaterial.Get());
    }
}

void SetFlowTexMaterial::Awake() {
    maskableGraphic = GetComponent<MaskableGraphic>();
    if (!maskableGraphic) {
        return;
    }
    const Handle<Shader> shader = ShaderManager::Find("UI/Unlit/AddFlowTex");
    if (!shader) {
        return;
    }
    m_material = CreateObject<Material>(shader);
    maskableGraphic->SetMaterial(m_material);
    // Only an Image has a sprite to measure. Other graphics, such as a RawImage, keep the saved
    // rates, whose defaults of 1, 1, 0, 0 cover the whole texture.
    if (const Handle<Image> image = maskableGraphic.As<Image>(); image && image->GetSprite()) {
        const AtlasRates rates = RatesOf(*image->GetSprite());
        widthRate = rates.width;
        heightRate = rates.height;
        xOffsetRate = rates.x;
        yOffsetRate = rates.y;
    }
}

void SetFlowTexMaterial::OnDestroy() {
    if (m_material) {
        Destroy(m_material.Get());
    }
}

// Copies the current fields to the material in one go. Fields changed after Start reach the shader
// only through another call.
void SetFlowTexMaterial::SetShader() {
    if (!maskableGraphic || !maskableGraphic->GetMaterial()) {
        return;
    }
    Material& material = *maskableGraphic->GetMaterial();
    material.SetTexture("_FlowTex", flowTex);
    material.SetColor("_FlowTintColor", tintCol);
    material.SetFloat("_MoveSpeed", speed);
    // The shader property is a four-part vector, of which only x and y carry the tiling.
    material.SetVector("_Tiling", {tiling.x, tiling.y, 0, 0});
    material.SetFloat("_AmScale", amScale);
    WriteRates(material, widthRate, heightRate, xOffsetRate, yOffsetRate);
    material.SetFloat("_ClipSoftX", kClipSoft);
    material.SetFloat("_ClipSoftY", kClipSoft);
    material.SetFloat("_Width", width);
    material.SetFloat("_CutA", cutAlpha);
}

void SetFlowLightMatrial::Describe(ClassBuilder<SetFlowLightMatrial>& type) {
    using Self = SetFlowLightMatrial;
    // mMaterial is not registered, so a loaded component starts without one and Awake creates it,
    // even when the image was saved.
    type.Field("col", &Self::col, Saved)
        .Field("power", &Self::power, Saved)
        .Field("speed", &Self::speed, Saved)
        .Field("largeWidth", &Self::largeWidth, Saved)
        .Field("littleWidth", &Self::littleWidth, Saved)
        .Field("length", &Self::length, Saved)
        .Field("gradient", &Self::gradient, Saved)
        .Field("moveDir", &Self::moveDir, Saved)
        .Field("widthRate", &Self::widthRate, Saved)
        .Field("heightRate", &Self::heightRate, Saved)
        .Field("xOffsetRate", &Self::xOffsetRate, Saved)
        .Field("yOffsetRate", &Self::yOffsetRate, Saved)
        .Field("image", &Self::image, Saved)
        .Method("SetFlowLightEnable", &Self::SetFlowLightEnable, Scripted)
        .Method("SetFlowlightColor", &Self::SetFlowlightColor, Scripted);
}

void SetFlowTexMaterial::Describe(ClassBuilder<SetFlowTexMaterial>& type) {
    using Self = SetFlowTexMaterial;
    // The graphic and its material are left out, as Awake finds the one and makes the other.
    type.Field("widthRate", &Self::widthRate, Saved)
        .Field("heightRate", &Self::heightRate, Saved)
        .Field("xOffsetRate", &Self::xOffsetRate, Saved)
        .Field("yOffsetRate", &Self::yOffsetRate, Saved)
        .Field("speed", &Self::speed, Saved)
        .Field("tiling", &Self::tiling, Saved)
        .Field("amScale", &Self::amScale, Saved)
        .Field("width", &Self::width, Saved)
        .Field("cutAlpha", &Self::cutAlpha, Saved)
        .Field("flowTex", &Self::flowTex, Saved)
        .Field("tintCol", &Self::tintCol, Saved)
        .Field("rawImage", &Self::rawImage, Saved);
}
