/*
 * Reads a face's makeup out of its renderer's property block into plain fields, prints them as
 * text, and holds the fixed catalogue tables for makeup categories and items. SetData has to run
 * before the fields or ToString mean anything; until then they hold null textures and zeros. The
 * shader property names are the link between the table of kinds and the reads in SetData, so both
 * have to change together. The catalogue tables are tied to one another by item name and by
 * position.
 */
#include "customise/FaceMakeup.h"

#include "customise/AssetsManager.h"
#include "engine/base/Format.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture.h"

namespace CharacterCustomize {

using namespace engine;
using Kind = TA::MaterialPropertySetter::eType;

namespace {

// An unset texture slot prints as the word null, so ToString works on a face with missing makeup
// or before SetData.
std::string NameOf(const Handle<Texture>& texture) {
    return texture ? texture->Name() : "null";
}

std::string TextOf(const Color& color) {
    return Format("RGBA({0}, {1}, {2}, {3})", color.r, color.g, color.b, color.a);
}

// A scoped enum does not convert to int by itself, and the catalogue stores plain int values.
int AssetKind(AssetsManager::MakeupAssetsType kind) {
    return static_cast<int>(kind);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference and may call this while other statics are being initialised. Each kind has to match
// the getter that SetData uses for that name: 6 textures, 7 colours, 8 floats and 1 vector. The
// names are case-sensitive, as in _lipStyleTex with its small l.
const TA::MaterialPropertySetter::PropertyKinds& MakeupProperties() {
    static const TA::MaterialPropertySetter::PropertyKinds properties = {
        {"_AppliqueTex", Kind::Texture},    {"_EyelinerTex", Kind::Texture},   {"_EyeshadowTex", Kind::Texture},
        {"_BlushTex", Kind::Texture},       {"_BeardTex", Kind::Texture},      {"_lipStyleTex", Kind::Texture},
        {"_Applique_Color", Kind::Color},   {"_Eyeliner_Color", Kind::Color},  {"_Eyeshadow_Color", Kind::Color},
        {"_Blush_Color", Kind::Color},      {"_Beard_Color", Kind::Color},     {"_lipStyle_Color", Kind::Color},
        {"_SkinColor", Kind::Color},        {"_AppliqueDensity", Kind::Float}, {"_EyelinerDensity", Kind::Float},
        {"_EyeshadowDensity", Kind::Float}, {"_BlushDensity", Kind::Float},    {"_BeardDensity", Kind::Float},
        {"_lipStyleDensity", Kind::Float},  {"_SkinColorScale", Kind::Float},  {"_Rotate", Kind::Float},
        {"_AppliqueTex_ST", Kind::Vector},
    };
    return properties;
}

void FaceMakeup::SetData(SkinnedMeshRenderer& renderer) {
    // Has to come first, since the reads below go to this member block and not to the renderer.
    // The fields are a snapshot: a later change on the renderer shows up after the next SetData.
    renderer.GetPropertyBlock(_block);
    appliqueTexture = _block.GetTexture("_AppliqueTex");
    eyelinerTexture = _block.GetTexture("_EyelinerTex");
    eyeshadowTexture = _block.GetTexture("_EyeshadowTex");
    blushTexture = _block.GetTexture("_BlushTex");
    beardTexture = _block.GetTexture("_BeardTex");
    lipTexture = _block.GetTexture("_lipStyleTex");
    Applique_Color = _block.GetColor("_Applique_Color");
    Eyeliner_Color = _block.GetColor("_Eyeliner_Color");
    Eyeshadow_Color = _block.GetColor("_Eyeshadow_Color");
    Blush_Color = _block.GetColor("_Blush_Color");
    BeardColor = _block.GetColor("_Beard_Color");
    lipStyle_Color = _block.GetColor("_lipStyle_Color");
    SkinColor = _block.GetColor("_SkinColor");
    AppliqueDensity = _block.GetFloat("_AppliqueDensity");
    EyelinerDensity = _block.GetFloat("_EyelinerDensity");
    EyeshadowDensity = _block.GetFloat("_EyeshadowDensity");
    BlushDensity = _block.GetFloat("_BlushDensity");
    BeardDensity = _block.GetFloat("_BeardDensity");
    lipStyleDensity = _block.GetFloat("_lipStyleDensity");
    SkinColorScale = _block.GetFloat("_SkinColorScale");
    Applique_Rotate = _block.GetFloat("_Rotate");
    // The vector packs the placement of the applique. A value of (2, 2, 0.3, 0.4) gives
    // AppliqueScale 2, AppliqueX 0.3 and AppliqueY 0.4. The y component is not unpacked into a
    // field of its own and stays available in the vector.
    _appliqueTexST = _block.GetVector("_AppliqueTex_ST");
    AppliqueScale = _appliqueTexST.x;
    AppliqueX = _appliqueTexST.z;
    AppliqueY = _appliqueTexST.w;
}

// Sections are separated by semicolons and the entries in them by commas. A colour prints with
// commas of its own, so the text cannot be taken apart by splitting at commas. Some labels differ
// from the field names, such as appliqueTex for appliqueTexture and AppliqueRotate for
// Applique_Rotate.
std::string FaceMakeup::ToString() const {
    return Format(
               "appliqueTex={0},AppliqueX={1},AppliqueY={2},AppliqueScale={3},AppliqueColor={4},AppliqueDensity={5},"
               "AppliqueRotate={6}",
               NameOf(appliqueTexture), AppliqueX, AppliqueY, AppliqueScale, TextOf(Applique_Color), AppliqueDensity,
               Applique_Rotate) +
           Format(";eyelinerTexture={0},Eyeliner_Color={1},EyelinerDensity={2}", NameOf(eyelinerTexture),
                  TextOf(Eyeliner_Color), EyelinerDensity) +
           Format(";eyeshadowTexture={0},Eyeshadow_Color={1},EyeshadowDensity={2}", NameOf(eyeshadowTexture),
                  TextOf(Eyeshadow_Color), EyeshadowDensity) +
           Format(";blushTexture={0},Blush_Color={1},BlushDensity={2}", NameOf(blushTexture), TextOf(Blush_Color),
                  BlushDensity) +
           Format(";beardTexture={0},BeardColor={1},BeardDensity={2}", NameOf(beardTexture), TextOf(BeardColor),
                  BeardDensity) +
           Format(";lipTexture={0},lipStyle_Color={1},lipStyleDensity={2}", NameOf(lipTexture), TextOf(lipStyle_Color),
                  lipStyleDensity) +
           Format(";SkinColorScale={0},SkinColor={1}", SkinColorScale, TextOf(SkinColor));
}

// The order matters: position i here names the category whose items are in makeupData[i], so index
// 1 is FaceMakeup with Blush and Applique. A category added here needs its list at the same
// position there and a display name in the map below.
const std::vector<std::string> MakeupData::makeupFields = {"EyeMakeup", "FaceMakeup", "LipMakeup"};
const OrderedMap<std::string, std::string> MakeupData::makeupFieldsESToCH = {
    {"EyeMakeup", "眼妆"}, {"FaceMakeup", "脸妆"}, {"LipMakeup", "唇妆"}};
const std::vector<std::string> MakeupData::eyeMakeupItems = {"Eyebrow", "Eyelash", "Eyeliner", "Eyeshadow", "Iris"};
const std::vector<std::string> MakeupData::faceMakeupItems = {"Blush", "Applique"};
const std::vector<std::string> MakeupData::lipMakeupItems = {"lipStyle"};
// Copies the three lists above while statics are initialised. Within one source file that happens
// in order of definition, so this has to stay below them; placed above, it would read lists that
// are not yet constructed.
const std::vector<std::vector<std::string>> MakeupData::makeupData = {eyeMakeupItems, faceMakeupItems, lipMakeupItems};
// Keyed by the exact item names of the lists above, including the small l of lipStyle. Skin has an
// entry here and in the asset table but is in none of the item lists, so a walk through makeupData
// does not reach it.
const OrderedMap<std::string, std::string> MakeupData::makeupItemsESToCH = {
    {"Eyebrow", "眉毛"}, {"Eyelash", "睫毛"}, {"Eyeliner", "眼线"}, {"Eyeshadow", "眼影"}, {"Iris", "虹膜"},
    {"Skin", "皮肤"},    {"Blush", "腮红"},   {"Applique", "贴花"}, {"lipStyle", "唇形"}};
// An item added to one of the lists needs an entry here as well, or a lookup by its name finds no
// asset kind. Several items share COMMON, so the kind does not identify the item.
const OrderedMap<std::string, int> MakeupData::makeupAssetType = {
    {"Eyebrow", AssetKind(AssetsManager::MakeupAssetsType::COMMON)},
    {"Eyelash", AssetKind(AssetsManager::MakeupAssetsType::COMMON)},
    {"Eyeliner", AssetKind(AssetsManager::MakeupAssetsType::COMMON)},
    {"Eyeshadow", AssetKind(AssetsManager::MakeupAssetsType::COMMON)},
    {"Skin", AssetKind(AssetsManager::MakeupAssetsType::COMMON)},
    {"Blush", AssetKind(AssetsManager::MakeupAssetsType::COMMON)},
    {"Iris", AssetKind(AssetsManager::MakeupAssetsType::IRIS)},
    {"Applique", AssetKind(AssetsManager::MakeupAssetsType::APPLIQUE)},
    {"lipStyle", AssetKind(AssetsManager::MakeupAssetsType::LIP)}};

// Scripts can construct the object, fill it and read the unpacked fields. The packed applique
// vector and the property block are not registered, so scripts see the placement through
// AppliqueX, AppliqueY and AppliqueScale. No field is marked Saved; the values come from the
// renderer again through SetData.
void FaceMakeup::Describe(ClassBuilder<FaceMakeup>& type) {
    type.Constructor<>()
        .Method("SetData", &FaceMakeup::SetData, Scripted)
        .Method("ToString", &FaceMakeup::ToString, Scripted)
        .Field("appliqueTexture", &FaceMakeup::appliqueTexture, Scripted)
        .Field("eyelinerTexture", &FaceMakeup::eyelinerTexture, Scripted)
        .Field("eyeshadowTexture", &FaceMakeup::eyeshadowTexture, Scripted)
        .Field("blushTexture", &FaceMakeup::blushTexture, Scripted)
        .Field("beardTexture", &FaceMakeup::beardTexture, Scripted)
        .Field("lipTexture", &FaceMakeup::lipTexture, Scripted)
        .Field("Applique_Color", &FaceMakeup::Applique_Color, Scripted)
        .Field("Eyeliner_Color", &FaceMakeup::Eyeliner_Color, Scripted)
        .Field("Eyeshadow_Color", &FaceMakeup::Eyeshadow_Color, Scripted)
        .Field("Blush_Color", &FaceMakeup::Blush_Color, Scripted)
        .Field("BeardColor", &FaceMakeup::BeardColor, Scripted)
        .Field("lipStyle_Color", &FaceMakeup::lipStyle_Color, Scripted)
        .Field("SkinColor", &FaceMakeup::SkinColor, Scripted)
        .Field("AppliqueDensity", &FaceMakeup::AppliqueDensity, Scripted)
        .Field("EyelinerDensity", &FaceMakeup::EyelinerDensity, Scripted)
        .Field("EyeshadowDensity", &FaceMakeup::EyeshadowDensity, Scripted)
        .Field("BlushDensity", &FaceMakeup::BlushDensity, Scripted)
        .Field("BeardDensity", &FaceMakeup::BeardDensity, Scripted)
        .Field("lipStyleDensity", &FaceMakeup::lipStyleDensity, Scripted)
        .Field("SkinColorScale", &FaceMakeup::SkinColorScale, Scripted)
        .Field("Applique_Rotate", &FaceMakeup::Applique_Rotate, Scripted)
        .Field("AppliqueX", &FaceMakeup::AppliqueX, Scripted)
        .Field("AppliqueY", &FaceMakeup::AppliqueY, Scripted)
        .Field("AppliqueScale", &FaceMakeup::AppliqueScale, Scripted);
}

// These are static members, so they are registered by plain address and scripts need no MakeupData
// object to hold the values.
void MakeupData::Describe(ClassBuilder<MakeupData>& type) {
    type.Field("makeupFields", &makeupFields, Scripted)
        .Field("makeupFieldsESToCH", &makeupFieldsESToCH, Scripted)
        .Field("eyeMakeupItems", &eyeMakeupItems, Scripted)
        .Field("faceMakeupItems", &faceMakeupItems, Scripted)
        .Field("lipMakeupItems", &lipMakeupItems, Scripted)
        .Field("makeupData", &makeupData, Scripted)
        .Field("makeupItemsESToCH", &makeupItemsESToCH, Scripted)
        .Field("makeupAssetType", &makeupAssetType, Scripted);
}

}  // namespace CharacterCustomize
