/*
 * Keeps a shader's values, keywords and disabled passes, and answers which passes draw and what
 * those read of the renderer. Numbers, textures and buffers go into one MaterialPropertyBlock, and
 * reads of numbers fall back to the shader's defaults for a name not set here. Questions about
 * passes go through DrawingShader, so they also work without a live shader. ObjectReads caches its
 * answer under the stamps and flags it was worked out from, so setters need not reset it. Describe
 * registers the class for scripts and for saving, where the helpers at the top turn the block into
 * tables by name and back.
 */
#include "engine/graphics/Material.h"

#include "engine/graphics/internal/CompiledPass.h"
#include "engine/graphics/internal/DescribeValues.h"
#include "engine/graphics/lighting/LightProbes.h"
#include "engine/graphics/shader/ChangeStamp.h"
#include "engine/graphics/shader/ShaderDefinition.h"

#include <algorithm>

namespace engine {
namespace {

// Keyed by the name's text, which LoadValues turns back into a ShaderName.
template <class T>
using Table = OrderedMap<std::string, T>;

// The static is built on the first call, so it does not depend on the order in which globals of
// other source files are initialised.
ShaderName MainColorName() {
    static const ShaderName s_name = "_Color";
    return s_name;
}

ShaderName MainTextureName() {
    static const ShaderName s_name = "_MainTex";
    return s_name;
}

// Inverse of SetOf; together they carry keywords and disabled passes through scripts and saved
// data as plain texts.
std::vector<std::string> TextsOf(const KeywordSet& set) {
    std::vector<std::string> texts;
    for (const ShaderName name : set.Names()) {
        texts.push_back(name.Text());
    }
    return texts;
}

// Starts from an empty set, so a caller that assigns the result drops whatever was on before.
KeywordSet SetOf(const std::vector<std::string>& texts) {
    KeywordSet set;
    for (const std::string& text : texts) {
        set.Set(text, true);
    }
    return set;
}

/// The values that were set with `kCount` numbers, for saving.
template <class T, auto kGet, size_t kCount>
Table<T> SavedValues(Material& material) {
    // Entries are sorted out by their number of floats alone, since the block does not record
    // which setter wrote them. A value of 4 floats therefore lands in both the "vectors" and the
    // "colors" table, with the same numbers, and an int is found among the floats. A matrix has 16
    // floats and matches none of the tables that Describe registers.
    Table<T> table;
    for (const MaterialPropertyBlock::Entry& entry : material.Values().Entries()) {
        // A texture entry has no numbers, so it is found with a kCount of 0. An entry that holds
        // just a buffer has none either, and the second test keeps it out of the textures.
        if (entry.count == kCount && !entry.buffer) {
            table[entry.name.Text()] = (material.*kGet)(entry.name);
        }
    }
    return table;
}

// Sets what the table names and leaves other values as they are; it does not clear the block
// first.
template <class T, auto kSet>
void LoadValues(Material& material, const Table<T>& table) {
    for (const auto& [name, value] : table) {
        (material.*kSet)(name, value);
    }
}

// kCount must be the number of floats that kSet writes, or SavedValues will not find the values
// again. Use 0 for textures.
template <class T, auto kGet, auto kSet, size_t kCount>
void DescribeSavedValues(ClassBuilder<Material>& type, const char* name) {
    type.ExtensionProperty(name, &SavedValues<T, kGet, kCount>, &LoadValues<T, kSet>, Saved);
}

// Key is what scripts pass for a name: Describe instantiates this for an int and for a text, and
// each lambda lets the key convert to a ShaderName.
template <class Key>
void DescribeByKey(ClassBuilder<Material>& type) {
    DescribeValues<Key>(type);
    // clang-format off
    type.Extension("HasProperty", +[](Material& self, Key name) { return self.HasProperty(name); }, Scripted)
        .Extension("GetTextureScale", +[](Material& self, Key name) { return self.GetTextureScale(name); }, Scripted)
        .Extension("GetTextureOffset", +[](Material& self, Key name) { return self.GetTextureOffset(name); }, Scripted)
        .Extension("SetTextureScale",
                   +[](Material& self, Key name, Vector2 scale) { self.SetTextureScale(name, scale); }, Scripted)
        .Extension("SetTextureOffset",
                   +[](Material& self, Key name, Vector2 offset) { self.SetTextureOffset(name, offset); }, Scripted);
    // clang-format on
}

// Keywords and passes are taken by text alone, unlike the values, which DescribeByKey also offers
// by int.
void DescribeSwitches(ClassBuilder<Material>& type) {
    using Word = std::string_view;
    // clang-format off
    type.Extension("EnableKeyword", +[](Material& self, Word keyword) { self.EnableKeyword(keyword); }, Scripted)
        .Extension("DisableKeyword", +[](Material& self, Word keyword) { self.DisableKeyword(keyword); }, Scripted)
        .Extension("IsKeywordEnabled",
                   +[](Material& self, Word keyword) { return self.IsKeywordEnabled(keyword); }, Scripted)
        .Extension("SetShaderPassEnabled",
                   +[](Material& self, Word pass, bool on) { self.SetShaderPassEnabled(pass, on); }, Scripted)
        .Extension("GetShaderPassEnabled",
                   +[](Material& self, Word pass) { return self.GetShaderPassEnabled(pass); }, Scripted);
    // clang-format on
}

}  // namespace

// Without a shader, DrawingShader falls back to the error shader.
Material::Material() = default;

// The name comes from DrawingShader and not from the handle, so a null or unreadable shader gives
// the error shader's name instead of a null dereference.
Material::Material(Handle<Shader> shader) : m_shader(shader) {
    Object::SetName(DrawingShader().Name());
}

// The shader goes in through the constructor, as CopyPropertiesFromMaterial leaves it out. The
// constructor also names the copy after the shader, so SetName has to come afterwards.
Material& Material::Copy() const {
    Material& copy = *CreateObject<Material>(m_shader);
    copy.SetName(Name());
    copy.CopyPropertiesFromMaterial(*this);
    return copy;
}

// Takes the instancing flag along with the rest. The cached ObjectReads need no reset: the next
// call compares its question with the new stamps and flags. A member added to the material that
// should travel with copies must be added here.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    m_values = other.m_values;
    m_keywords = other.m_keywords;
    m_disabledPasses = other.m_disabledPasses;
    m_renderQueue = other.m_renderQueue;
    m_enableInstancing = other.m_enableInstancing;
    ChangeStamp::Advance();
}

// The cast relies on the source being a Material.
void Material::OnCopied(const Object& source) {
    CopyPropertiesFromMaterial(static_cast<const Material&>(source));
}

// Values and keywords are untouched, so names the new shader lacks stay in the block and count
// again if a shader that has them returns.
void Material::SetShader(Handle<Shader> shader) {
    m_shader = shader;
    ChangeStamp::Advance();
}

// Anything below -1 becomes -1, which GetRenderQueue reads as the shader's own queue: -5 is stored
// as -1, while 0 is a real queue.
void Material::SetRenderQueue(int queue) {
    m_renderQueue = std::clamp(queue, -1, RenderQueue::kLast);
}

// The set holds what is disabled, hence the inversion: a pass that was never mentioned is enabled.
void Material::SetShaderPassEnabled(ShaderName pass, bool enabled) {
    m_disabledPasses.Set(pass, !enabled);
}

// An index out of range gives false and does not throw. A shader that does not suit the pipeline
// draws none of its passes.
bool Material::DrawsPass(int index) const {
    const Shader& shader = DrawingShader();
    if (index < 0 || index >= shader.PassCount() || !shader.SuitsPipeline()) {
        return false;
    }
    // With nothing disabled, the tag and name need no lookup. Otherwise both must be enabled:
    // disabling "ShadowCaster" leaves out a pass with that LightMode whatever its name, and also a
    // pass of that name whatever its LightMode.
    return m_disabledPasses.Names().empty() || (GetShaderPassEnabled(shader.PassTags()[index]) &&
                                                GetShaderPassEnabled(shader.Definition().passes[index].name));
}

namespace {

/// The names that a renderer's probe sample sets (`ProbeConstants::WriteTo`).
std::span<const ShaderName> ProbeConstantNames() {
    // The probe names fill the array from the front and the last slot is then overwritten with the
    // occlusion name. The size must stay one above the number of names in ProbeConstants, or a
    // name is lost or the copy runs past the end.
    static const std::array<ShaderName, 8> s_names = [] {
        std::array<ShaderName, 8> names;
        std::ranges::copy(ProbeConstants::Names(), names.begin());
        names.back() = "_ProbeOcclusion";
        return names;
    }();
    return s_names;
}

/// Adds to `reads` what the pass's variants read.
void AddReadsOf(gl::CompiledPass& pass, const KeywordSet& keywords, bool isInstanced, auto& reads) {
    static const KeywordSet kInstanced = {"INSTANCING"};
    // Global and material keywords are joined by their bits, so a keyword that is on in either
    // picks the variant.
    const gl::CompiledPass::VariantKey key = pass.KeyOf(Shader::GlobalKeywords()) | pass.KeyOf(keywords);
    // Without instancing both elements are the same key; the second round then repeats the first,
    // which changes nothing as the results are only ORed in.
    for (const gl::CompiledPass::VariantKey variant : {key, isInstanced ? key | pass.KeyOf(kInstanced) : key}) {
        // A variant that gives no program adds no reads.
        if (const gl::Program* program = pass.Variant(variant)) {
            reads.lightProbes |= program->ReadsAny(ProbeConstantNames());
            reads.lightIndices |= program->Uses(gl::ObjectUniform::LightIndices);
        }
    }
}

}  // namespace

// Works through the drawn passes once and keeps the answer until the question differs. Asking
// again with the same shader, keywords, disabled passes and flags costs just the comparison; the
// first ask may compile variants.
const Material::PerObjectReads& Material::ObjectReads() const {
    const Shader& shader = DrawingShader();
    // Uses the id of the drawing shader, so losing the own shader and falling back to the error
    // shader also makes a new question. Whatever else DrawsPass or AddReadsOf comes to depend on
    // must be added here, or stale answers are returned.
    const ReadsQuestion question = {.shader = shader.Id(),
                                    .keywords = m_keywords.Stamp(),
                                    .globalKeywords = Shader::GlobalKeywords().Stamp(),
                                    .disabledPasses = m_disabledPasses.Stamp(),
                                    .suitsPipeline = shader.SuitsPipeline(),
                                    .isInstanced = m_enableInstancing};
    if (m_readsQuestion == question) {
        return m_reads;
    }
    m_readsQuestion = question;
    // AddReadsOf only ever turns flags on, so the old answer has to be cleared first.
    m_reads = {};
    for (int pass = 0; pass < shader.PassCount(); ++pass) {
        if (DrawsPass(pass)) {
            AddReadsOf(shader.Pass(pass), m_keywords, m_enableInstancing, m_reads);
        }
    }
    return m_reads;
}

std::vector<std::string> Material::ShaderKeywords() const {
    return TextsOf(m_keywords);
}

// Replaces the whole set: keywords missing from the list are switched off.
void Material::SetShaderKeywords(const std::vector<std::string>& keywords) {
    m_keywords = SetOf(keywords);
    ChangeStamp::Advance();
}

void Material::SetBuffer(ShaderName name, std::shared_ptr<GraphicsBuffer> buffer) {
    m_values.SetBuffer(name, std::move(buffer));
}

// Scale is in x and y, offset in z and w. With the vector neither set nor declared by the shader,
// (1, 1, 0, 0) leaves the texture coordinates as they are.
Vector4 Material::ScaleOffset(ShaderName texture) const {
    const ShaderName name = texture.ScaleOffsetName();
    return HasProperty(name) ? GetVector(name) : Vector4(1, 1, 0, 0);
}

Vector2 Material::GetTextureScale(ShaderName texture) const {
    const Vector4 value = ScaleOffset(texture);
    return {value.x, value.y};
}

Vector2 Material::GetTextureOffset(ShaderName texture) const {
    const Vector4 value = ScaleOffset(texture);
    return {value.z, value.w};
}

// The vector is written whole, so the present offset is read first and put back. Setting (2, 3) on
// an untouched texture stores (2, 3, 0, 0).
void Material::SetTextureScale(ShaderName texture, Vector2 scale) {
    const Vector2 offset = GetTextureOffset(texture);
    SetVector(texture.ScaleOffsetName(), {scale.x, scale.y, offset.x, offset.y});
}

// The mirror of SetTextureScale: an offset of (0.5, 0) on an untouched texture stores (1, 1, 0.5,
// 0), with the scale kept at 1.
void Material::SetTextureOffset(ShaderName texture, Vector2 offset) {
    const Vector2 scale = GetTextureScale(texture);
    SetVector(texture.ScaleOffsetName(), {scale.x, scale.y, offset.x, offset.y});
}

Color Material::MainColor() const {
    return GetColor(MainColorName());
}

void Material::SetMainColor(const Color& color) {
    SetColor(MainColorName(), color);
}

// GetTexture looks at this material's values alone, so this is null until a texture is set, even
// if the shader declares the property.
Handle<Texture> Material::MainTexture() const {
    return GetTexture(MainTextureName());
}

void Material::SetMainTexture(Handle<Texture> texture) {
    SetTexture(MainTextureName(), texture);
}

Vector2 Material::MainTextureScale() const {
    return GetTextureScale(MainTextureName());
}

void Material::SetMainTextureScale(Vector2 scale) {
    SetTextureScale(MainTextureName(), scale);
}

Vector2 Material::MainTextureOffset() const {
    return GetTextureOffset(MainTextureName());
}

void Material::SetMainTextureOffset(Vector2 offset) {
    SetTextureOffset(MainTextureName(), offset);
}

void Material::Describe(ClassBuilder<Material>& type) {
    // A lambda inside this member function can reach the private set, which a free helper could
    // not.
    const auto disabledPasses = +[](Material& self) { return TextsOf(self.m_disabledPasses); };
    const auto disablePasses =
        +[](Material& self, const std::vector<std::string>& passes) { self.m_disabledPasses = SetOf(passes); };
    // The color and main texture properties are marked for scripts and not as saved, because their
    // values already go out with the tables below.
    type.Constructor<Handle<Shader>>()
        .Method(
            "New", +[](const Material& source) { return &source.Copy(); }, Scripted)
        .Property("shader", &Material::GetShader, &Material::SetShader, Saved | Scripted)
        .Property("renderQueue", &Material::GetRenderQueue, &Material::SetRenderQueue, Saved | Scripted)
        .Property("shaderKeywords", &Material::ShaderKeywords, &Material::SetShaderKeywords, Saved | Scripted)
        .Field("enableInstancing", &Material::m_enableInstancing, Saved | Scripted)
        .ExtensionProperty("disabledPasses", disabledPasses, disablePasses, Saved)
        .Property("color", &Material::MainColor, &Material::SetMainColor, Scripted)
        .Property("mainTexture", &Material::MainTexture, &Material::SetMainTexture, Scripted)
        .Property("mainTextureScale", &Material::MainTextureScale, &Material::SetMainTextureScale, Scripted)
        .Property("mainTextureOffset", &Material::MainTextureOffset, &Material::SetMainTextureOffset, Scripted)
        .Property("passCount", &Material::PassCount, Scripted)
        .Method("FindPass", &Material::FindPass, Scripted)
        .Method("CopyPropertiesFromMaterial", &Material::CopyPropertiesFromMaterial, Scripted);
    // The count in each line is the number of floats its setter stores. Vectors and colours share
    // 4, so both tables carry the same entries, and loading the second writes the same numbers
    // again.
    DescribeSavedValues<float, &Material::GetFloat, &Material::SetFloat, 1>(type, "floats");
    DescribeSavedValues<Vector4, &Material::GetVector, &Material::SetVector, 4>(type, "vectors");
    DescribeSavedValues<Color, &Material::GetColor, &Material::SetColor, 4>(type, "colors");
    DescribeSavedValues<Handle<Texture>, &Material::GetTexture, &Material::SetTexture, 0>(type, "textures");
    DescribeSwitches(type);
    DescribeByKey<int>(type);
    DescribeByKey<std::string_view>(type);
}

}  // namespace engine
