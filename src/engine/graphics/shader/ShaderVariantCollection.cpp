/*
 * Compiles a list of shader variants in advance and remembers whether that was done since the last
 * Add. WarmUp walks the list, and for each variant asks the shader to prepare the matching passes
 * with the variant's keywords switched on.
 */
#include "engine/graphics/shader/ShaderVariantCollection.h"

#include "engine/graphics/Shader.h"
#include "engine/object/ClassBuilder.h"

namespace engine {
namespace {

void Compile(const ShaderVariant& variant) {
    KeywordSet keywords;
    for (const std::string& keyword : variant.keywords) {
        keywords.Set(keyword, true);
    }
    Shader& shader = *variant.shader;
    for (int pass = 0; pass < shader.PassCount(); ++pass) {
        // Several passes may carry the same tag, and one variant then warms up all of them. A name
        // selects just the pass whose index FindPass returns.
        if (variant.pass.empty() || shader.PassTags()[pass] == variant.pass || shader.FindPass(variant.pass) == pass) {
            shader.WarmUp(pass, keywords);
        }
    }
}

}  // namespace

void ShaderVariantCollection::Add(ShaderVariant variant) {
    m_variants.push_back(std::move(variant));
    m_isWarmedUp = false;
}

void ShaderVariantCollection::WarmUp() {
    for (const ShaderVariant& variant : m_variants) {
        // An entry without a shader is passed over, and does not keep the collection from counting
        // as warmed up.
        if (variant.shader) {
            Compile(variant);
        }
    }
    m_isWarmedUp = true;
}

void ShaderVariant::Describe(ClassBuilder<ShaderVariant>& type) {
    type.Field("shader", &ShaderVariant::shader, Saved)
        .Field("pass", &ShaderVariant::pass, Saved)
        .Field("keywords", &ShaderVariant::keywords, Saved);
}

void ShaderVariantCollection::Describe(ClassBuilder<ShaderVariantCollection>& type) {
    type.Field("variants", &ShaderVariantCollection::m_variants, Saved)
        .Property("variantCount", &ShaderVariantCollection::VariantCount, Scripted)
        .Property("isWarmedUp", &ShaderVariantCollection::IsWarmedUp, Scripted)
        .Method("WarmUp", &ShaderVariantCollection::WarmUp, Scripted);
}

}  // namespace engine
