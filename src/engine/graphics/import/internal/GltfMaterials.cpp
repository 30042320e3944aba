/*
 * Turns a glTF material into a Material sub-asset, with Texture2D sub-assets for its maps.
 * `Reference` is the way in: it answers from a cache and calls `AddMaterial` on a miss, which
 * picks the maps with `GltfMapsOf` and has `TexturesOf` look each one up in a second cache. Both
 * caches hold reference strings, and an empty one means not made yet. `GltfMapsOf` and
 * `GltfMaterialName` keep no state, and the mesh reader uses them too, so both sides agree on the
 * UV sets.
 */
#include "engine/graphics/import/internal/GltfMaterials.h"

#include "engine/content/Importer.h"
#include "engine/graphics/RenderState.h"
#include "engine/graphics/import/TextureImporter.h"
#include "engine/graphics/texture/ImageCodecs.h"

namespace engine {
namespace {

/// glTF's factors are linear, and a material's colours are sRGB.
Json ColorFromFactor(const std::vector<double>& factor, Color color) {
    // An emissive factor has three numbers, so its alpha stays the one of `color`. An empty factor
    // leaves `color` whole.
    for (int channel = 0; channel < std::min<int>(4, std::ssize(factor)); ++channel) {
        color[channel] = static_cast<float>(factor[channel]);
    }
    color = color.Gamma();
    return Json::Array{color.r, color.g, color.b, color.a};
}

tinygltf::Material DefaultMaterial() {
    tinygltf::Material material;
    // The name makes this material replaceable through the "materials" option, like one from the
    // file.
    material.name = "DefaultMaterial";
    return material;
}

Json ColorsOf(const tinygltf::Material& material) {
    return Json::Object{{"_Color", ColorFromFactor(material.pbrMetallicRoughness.baseColorFactor, Color::White())},
                        {"_EmissionColor", ColorFromFactor(material.emissiveFactor, Color::Black())}};
}

Json FloatsOf(const tinygltf::Material& material) {
    // Blending weighs the surface by its alpha: 0.25 gives a quarter of it and three quarters of
    // what is behind. It then writes no depth, so that it does not hide what is drawn after it.
    // Masked and opaque surfaces overwrite instead.
    const bool blends = material.alphaMode == "BLEND";
    return Json::Object{
        {"_Metallic", material.pbrMetallicRoughness.metallicFactor},
        {"_Roughness", material.pbrMetallicRoughness.roughnessFactor},
        {"_Cutoff", material.alphaCutoff},
        {"_SrcBlend", static_cast<int>(blends ? BlendMode::SrcAlpha : BlendMode::One)},
        {"_DstBlend", static_cast<int>(blends ? BlendMode::OneMinusSrcAlpha : BlendMode::Zero)},
        {"_ZWrite", blends ? 0 : 1},
        {"_Cull", static_cast<int>(material.doubleSided ? CullMode::Off : CullMode::Back)},
    };
}

void SetKeywordsAndQueue(const tinygltf::Material& material, const std::vector<GltfMap>& maps, Json& fields) {
    Json::Array keywords;
    if (material.alphaMode == "MASK") {
        keywords.emplace_back("_ALPHATEST_ON");
        fields.Set("renderQueue", RenderQueue::kAlphaTest);
    } else if (material.alphaMode == "BLEND") {
        keywords.emplace_back("_ALPHABLEND_ON");
        fields.Set("renderQueue", RenderQueue::kTransparent);
    }
    // A normal map on set 1 switches on both "_NORMALMAP" and "_NORMALMAP_UV1"; a base colour on
    // set 0 switches on neither kind.
    for (const GltfMap& map : maps) {
        if (!map.keyword.empty()) {
            keywords.emplace_back(std::string(map.keyword));
        }
        if (map.uvSet == 1) {
            keywords.emplace_back(std::string(map.uv1Keyword));
        }
    }
    fields.Set("shaderKeywords", keywords);
}

const char* WrapModeOf(int wrap) {
    if (wrap == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) {
        return "Clamp";
    }
    // Unknown codes end as Repeat too, which is glTF's default.
    return wrap == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT ? "Mirror" : "Repeat";
}

const char* FilterModeOf(const tinygltf::Sampler& sampler) {
    // Nearest magnification decides alone, whatever the minification is. Unset filters end as
    // Bilinear.
    if (sampler.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST) {
        return "Point";
    }
    return sampler.minFilter == TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR ? "Trilinear" : "Bilinear";
}

}  // namespace

std::string GltfMaterialName(const tinygltf::Material& material, int index) {
    return material.name.empty() ? fmt::format("Material{}", index) : material.name;
}

std::vector<GltfMap> GltfMapsOf(const tinygltf::Material& material, int index) {
    const tinygltf::PbrMetallicRoughness& surface = material.pbrMetallicRoughness;
    // Colours are marked sRGB, while metallic, roughness, normals and occlusion are plain data.
    // The names are literals, so the maps may outlive the material.
    const GltfMap all[] = {
        {"_MainTex", "", "_MAINTEX_UV1", surface.baseColorTexture.index, surface.baseColorTexture.texCoord, true},
        {"_EmissionMap", "_EMISSIONMAP", "_EMISSIONMAP_UV1", material.emissiveTexture.index,
         material.emissiveTexture.texCoord, true},
        {"_MetallicRoughnessMap", "_METALLICROUGHNESSMAP", "_METALLICROUGHNESSMAP_UV1",
         surface.metallicRoughnessTexture.index, surface.metallicRoughnessTexture.texCoord, false},
        {"_BumpMap", "_NORMALMAP", "_NORMALMAP_UV1", material.normalTexture.index, material.normalTexture.texCoord,
         false},
        {"_OcclusionMap", "_OCCLUSIONMAP", "_OCCLUSIONMAP_UV1", material.occlusionTexture.index,
         material.occlusionTexture.texCoord, false},
    };
    std::vector<GltfMap> maps;
    for (const GltfMap& map : all) {
        if (map.texture < 0) {
            continue;
        }
        if (map.uvSet > 1) {
            throw Error("Material \"{}\" reads its {} from UV set {}. Only sets 0 and 1 can be drawn.",
                        GltfMaterialName(material, index), map.property, map.uvSet);
        }
        maps.push_back(map);
    }
    return maps;
}

const std::string& GltfMaterials::Reference(int material) {
    // Adding to a `std::map` moves no entries, so references returned earlier stay valid. If
    // `AddMaterial` throws, the entry stays empty and the next call tries again.
    std::string& reference = m_materials[material];
    if (reference.empty()) {
        reference = AddMaterial(material);
    }
    return reference;
}

std::string GltfMaterials::AddMaterial(int index) {
    const tinygltf::Material material =
        index < 0 ? DefaultMaterial() : GltfItem(m_file.Model().materials, index, "material");
    // Goes by the name in the file, before an asset name is claimed, so a replaced material adds
    // neither itself nor its textures.
    if (const Json* replacement = m_import.Options()["materials"].Find(material.name)) {
        return replacement->AsString();
    }
    // `asset` is used again after `TexturesOf` has added more assets, so `Add` must leave earlier
    // ones where they are.
    ImportedAsset& asset = m_import.Add(m_file.ClaimAssetName(material.name, "Material", index), "Material");
    asset.fields.Set("shader", m_import.Options().GetString("shader", "builtin:Engine/Unlit"));
    asset.fields.Set("floats", FloatsOf(material));
    asset.fields.Set("colors", ColorsOf(material));
    const std::vector<GltfMap> maps = GltfMapsOf(material, index);
    asset.fields.Set("textures", TexturesOf(maps));
    SetKeywordsAndQueue(material, maps, asset.fields);
    return "#" + asset.name;
}

Json GltfMaterials::TexturesOf(const std::vector<GltfMap>& maps) {
    Json textures = Json::Object{};
    for (const GltfMap& map : maps) {
        // A texture read both as colour and as data needs two mip chains. Texture 2, when neither
        // it nor its image has a name, becomes "Texture2" and "Texture2_1" if it serves as base
        // colour and occlusion, but a single asset if it serves as base colour and emission.
        std::string& reference = m_textures[{map.texture, map.isSrgb}];
        if (reference.empty()) {
            reference = AddTexture(map.texture, map.isSrgb);
        }
        textures.Set(std::string(map.property), reference);
    }
    return textures;
}

std::string GltfMaterials::AddTexture(int index, bool isSrgb) {
    const tinygltf::Model& model = m_file.Model();
    const tinygltf::Texture& texture = GltfItem(model.textures, index, "texture");
    const tinygltf::Sampler sampler =
        texture.sampler < 0 ? tinygltf::Sampler() : GltfItem(model.samplers, texture.sampler, "sampler");
    const std::string& name =
        texture.name.empty() ? GltfItem(model.images, texture.source, "image").name : texture.name;

    ImportedAsset& asset = m_import.Add(m_file.ClaimAssetName(name, "Texture", index), "Texture2D");
    asset.fields = Json::Object{{"filterMode", FilterModeOf(sampler)},
                                {"wrapMode", WrapModeOf(sampler.wrapS)},
                                {"wrapModeV", WrapModeOf(sampler.wrapT)}};
    // `ImageBytes` checks `texture.source`, which the choice of the name does only for an unnamed
    // texture.
    asset.payload = EncodeMipChain(MakeMipChain(DecodeImage(m_file.ImageBytes(texture.source)), true, isSrgb));
    return "#" + asset.name;
}

}  // namespace engine
