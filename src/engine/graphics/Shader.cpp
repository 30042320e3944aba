/*
 * Keeps the list of defined shaders and fills each one, either at once from text or at first use.
 * `DefineLater` stores only a name and a function; any accessor that needs content goes through
 * `Parse`, which runs that function once. Both ways end in `Fill`, which derives the defaults,
 * passes and tags from the definition. `Find`, `Register` and `OnDestroy` share the list, and the
 * change stamp advances whenever a shader is listed, filled or destroyed.
 */
#include "engine/graphics/Shader.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/internal/CompiledPass.h"
#include "engine/graphics/shader/ChangeStamp.h"
#include "engine/graphics/shader/EngineShaders.h"
#include "engine/graphics/shader/ShaderParser.h"
#include "engine/object/ClassBuilder.h"

#include <algorithm>

namespace engine {
namespace {

// In order of definition. Two shaders may share a name, and `Find` then gives the earlier one that
// can be read.
std::vector<Handle<Shader>> s_defined;
// Empty until set, and until then only shaders without a "RenderPipeline" tag suit the pipeline.
ShaderName s_renderPipeline;

MaterialPropertyBlock DefaultsOf(std::span<const ShaderProperty> properties) {
    MaterialPropertyBlock defaults;
    for (const ShaderProperty& property : properties) {
        if (property.type == ShaderProperty::Type::Float) {
            defaults.SetFloat(property.name, property.value.x);
        } else if (property.type != ShaderProperty::Type::Texture) {
            defaults.SetVector(property.name, property.value);
        } else {
            defaults.SetTexture(property.name, nullptr);
            // A scale and offset declared as a property of its own before the texture keeps its
            // value; one declared after it overwrites the {1, 1, 0, 0} set here.
            if (!defaults.Has(property.name.ScaleOffsetName())) {
                defaults.SetVector(property.name.ScaleOffsetName(), {1, 1, 0, 0});
            }
        }
    }
    return defaults;
}

// `FromText` lists the new shader under the name that its text declares, so while that equals
// `name`, the next `Find` gets it from the list and the file is not parsed again.
Shader* MakeEngineShader(std::string_view name) {
    const std::string* path = EngineShaderPaths().TryGet(name);
    return path ? &Shader::FromText(*ReadEngineShaderFile(*path), *path) : nullptr;
}

// `Key` is an id or a text; either converts to `ShaderName` at the call into the block.
template <class Key>
void DescribeGlobals(ClassBuilder<Shader>& type) {
    // clang-format off
    type.Method("SetGlobalFloat", +[](Key name, float value) { Shader::Globals().SetFloat(name, value); }, Scripted)
        .Method("SetGlobalInt", +[](Key name, int value) { Shader::Globals().SetInt(name, value); }, Scripted)
        .Method("SetGlobalVector", +[](Key name, Vector4 value) { Shader::Globals().SetVector(name, value); }, Scripted)
        .Method("SetGlobalColor", +[](Key name, Color value) { Shader::Globals().SetColor(name, value); }, Scripted)
        .Method("SetGlobalMatrix",
                +[](Key name, Matrix4x4 value) { Shader::Globals().SetMatrix(name, value); }, Scripted)
        .Method("SetGlobalTexture",
                +[](Key name, Handle<Texture> value) { Shader::Globals().SetTexture(name, value); }, Scripted)
        .Method("GetGlobalFloat", +[](Key name) { return Shader::Globals().GetFloat(name); }, Scripted)
        .Method("GetGlobalInt", +[](Key name) { return Shader::Globals().GetInt(name); }, Scripted)
        .Method("GetGlobalVector", +[](Key name) { return Shader::Globals().GetVector(name); }, Scripted)
        .Method("GetGlobalColor", +[](Key name) { return Shader::Globals().GetColor(name); }, Scripted)
        .Method("GetGlobalMatrix", +[](Key name) { return Shader::Globals().GetMatrix(name); }, Scripted)
        .Method("GetGlobalTexture", +[](Key name) { return Shader::Globals().GetTexture(name); }, Scripted);
    // clang-format on
}

}  // namespace

// The definition is empty but never null, so accessors can dereference it even when reading the
// content has failed.
Shader::Shader() : m_definition(std::make_unique<ShaderDefinition>()) {}

// Defined here because the header only declares `ShaderDefinition` and `gl::CompiledPass`, which
// the owning pointers must see whole to delete.
Shader::~Shader() = default;

Shader* Shader::Find(std::string_view name) {
    // One that cannot be read leaves the list as it is read, and the next of the name is looked for.
    while (true) {
        // `Name()` does not parse, so searching reads no content but that of a shader whose name
        // matches.
        const auto found =
            std::ranges::find_if(s_defined, [name](Handle<Shader> shader) { return shader->Name() == name; });
        if (found == s_defined.end()) {
            return MakeEngineShader(name);
        }
        // A failed read erases the entry from `s_defined`, which leaves `found` invalid. The
        // search therefore starts again, and it ends because each failure shortens the list.
        if (Shader* shader = found->Get(); shader->IsReadable()) {
            return shader;
        }
    }
}

Shader& Shader::FromText(std::string_view text, std::string_view fileName) {
    // Parsing comes before the object is made, so a fault in the text throws without leaving an
    // empty shader behind.
    ShaderDefinition definition = ParseShader(text, std::string(fileName));
    Shader& shader = *CreateObject<Shader>();
    shader.Define(std::move(definition));
    return shader;
}

Shader& Shader::ErrorShader() {
    static Handle<Shader> s_shader;
    // Tested at every call, so that the shader is looked up again if the handle has become empty.
    if (!s_shader) {
        s_shader = Find("Hidden/InternalErrorShader");
    }
    return *s_shader;
}

MaterialPropertyBlock& Shader::Globals() {
    static MaterialPropertyBlock s_globals;
    return s_globals;
}

KeywordSet& Shader::GlobalKeywords() {
    static KeywordSet s_keywords;
    return s_keywords;
}

ShaderName Shader::GlobalRenderPipeline() {
    return s_renderPipeline;
}

void Shader::SetGlobalRenderPipeline(ShaderName pipeline) {
    s_renderPipeline = pipeline;
}

void Shader::Define(ShaderDefinition definition) {
    // The flag is shared with `DefineLater`: whichever of the two is called first wins, and any
    // second call throws. `Fill` appends to the passes, so it must not run twice.
    if (std::exchange(m_isDefined, true)) {
        throw Error("The shader \"{}\" is already defined.", Name());
    }
    // Taken before the definition is moved from.
    SetName(definition.name);
    Fill(std::move(definition));
    Register();
}

void Shader::DefineLater(std::string name, std::function<ShaderDefinition()> parse, AssetTypes::PayloadOrigin origin) {
    if (std::exchange(m_isDefined, true)) {
        throw Error("The shader \"{}\" is already defined.", Name());
    }
    // The name is set without parsing, so that `Find` can match the shader before its content is
    // read.
    SetName(name);
    m_parse = std::move(parse);
    m_origin = std::move(origin);
    Register();
}

bool Shader::IsReadable() const {
    // A failed parse destroys the shader, so being alive afterwards is the answer.
    Parse();
    return IsAlive();
}

void Shader::Register() {
    s_defined.emplace_back(this);
    ChangeStamp::Advance();
}

void Shader::ParseNow() const {
    ShaderDefinition definition;
    try {
        // The function is taken out before it runs, so an accessor called during the parse cannot
        // start it again, and what it captured is freed whether it succeeds or throws.
        definition = std::exchange(m_parse, nullptr)();
    } catch (const std::exception& error) {
        Log::Error(m_origin.DescribeFailure(error.what()));
        // The cast is needed because the first read can come through a const accessor. The content
        // stays empty, so the accessor that asked sees no passes.
        DestroyImmediate(const_cast<Shader*>(this));
        return;
    }
    // The name was given before, and the object keeps it.
    definition.name = Name();
    Fill(std::move(definition));
    ChangeStamp::Advance();
}

// Const, with mutable members, because a const accessor can trigger it.
void Shader::Fill(ShaderDefinition definition) const {
    *m_definition = std::move(definition);
    m_renderQueue = m_definition->renderQueue;
    // Without the tag this is the empty name, which equals `ShaderName()` and suits every
    // pipeline.
    m_pipeline = ShaderName(m_definition->tags.GetOr("RenderPipeline"));
    m_defaults = DefaultsOf(m_definition->properties);
    for (const PassDefinition& pass : m_definition->passes) {
        m_passes.push_back(std::make_unique<gl::CompiledPass>(*m_definition, pass));
        // Pushed together with the pass, so that one index serves `m_passes`, `m_passTags` and the
        // definition's passes.
        m_passTags.push_back(pass.lightMode == ShaderName() ? ShaderName(kDefaultPassTag) : pass.lightMode);
    }
}

std::string Shader::GetTag(std::string_view tag) const {
    Parse();
    return m_definition->tags.GetOr(tag);
}

bool Shader::IsSupported() {
    Parse();
    // `all_of` holds for an empty list, so a shader without passes has to be ruled out first.
    // Variant 0 is the one with no keywords on.
    return !m_passes.empty() && std::ranges::all_of(m_passes, [](const auto& pass) { return pass->Variant(0); });
}

int Shader::FindPass(std::string_view name) const {
    Parse();
    const std::vector<PassDefinition>& passes = m_definition->passes;
    // Where names repeat, the first pass wins.
    const auto found = std::ranges::find_if(
        passes, [name](const PassDefinition& pass) { return Text::EqualsIgnoreCase(pass.name.Text(), name); });
    return found == passes.end() ? -1 : static_cast<int>(found - passes.begin());
}

bool Shader::WarmUp(int pass, const KeywordSet& keywords) {
    // `Pass` does not check its index. A shader whose content cannot be read counts 0 passes, so
    // every index throws here.
    if (pass < 0 || pass >= PassCount()) {
        throw Error("The shader \"{}\" has no pass {}.", Name(), pass);
    }
    return Pass(pass).Variant(Pass(pass).KeyOf(keywords)) != nullptr;
}

gl::CompiledPass& Shader::Pass(int index) const {
    Parse();
    return *m_passes[index];
}

void Shader::OnDestroy() {
    std::erase(s_defined, Handle<Shader>(this));
    // Lets go of the bundle's bytes.
    m_parse = nullptr;
    // Only the variants go now; the pass objects stay until the destructor.
    for (const auto& pass : m_passes) {
        pass->ReleaseVariants();
    }
    ChangeStamp::Advance();
}

void Shader::Describe(ClassBuilder<Shader>& type) {
    type.Property("renderQueue", &Shader::GetRenderQueue, Scripted)
        .Property("isSupported", &Shader::IsSupported, Scripted)
        .Property("passCount", &Shader::PassCount, Scripted)
        .Method("Find", &Shader::Find, Scripted)
        .Method(
            "PropertyToID", +[](std::string_view name) { return ShaderName(name).Id(); }, Scripted)
        .Method(
            "EnableKeyword", +[](std::string_view keyword) { EnableKeyword(keyword); }, Scripted)
        .Method(
            "DisableKeyword", +[](std::string_view keyword) { DisableKeyword(keyword); }, Scripted)
        .Method("IsKeywordEnabled", +[](std::string_view keyword) { return IsKeywordEnabled(keyword); }, Scripted);
    // Scripts get both overloads of each global: one takes the id that `PropertyToID` returns, the
    // other the text, which costs a look-up at each call.
    DescribeGlobals<int>(type);
    DescribeGlobals<std::string_view>(type);
}

}  // namespace engine
