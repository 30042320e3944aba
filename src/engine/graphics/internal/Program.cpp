/*
 * Links a shader variant, asks the driver which uniforms, samplers, buffer blocks and vertex
 * inputs it has, and then feeds them by name from a row of property blocks. The constructor
 * gathers and sorts these lists; Bind and Rebind walk them with a ValueFinder, which depends on
 * that order. Numbers pass through Upload, which compares them with the copy in m_held and goes on
 * to Send only when they differ. That copy stays true only while nothing else writes those
 * uniforms, and the GL calls act on the current program, so UseProgram has to come first.
 */
#include "engine/graphics/internal/Program.h"

#include "engine/base/Error.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/internal/GlState.h"
#include "engine/graphics/internal/Linker.h"
#include "engine/graphics/internal/Sampling.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace engine::gl {
namespace {

using Entry = MaterialPropertyBlock::Entry;

// Kept in the order of ObjectUniform, because AddUniform uses a name's position as the index into
// m_objectUniforms. The assertion below catches a missing name, but not two that are swapped.
constexpr std::string_view kObjectUniformNames[] = {"_ObjectToWorld", "_WorldToObject", "_LightmapST", "_LightIndices",
                                                    "_ObjectParams"};
static_assert(std::size(kObjectUniformNames) == static_cast<size_t>(ObjectUniform::Count));

constexpr std::string_view kTexelSizeSuffix = "_TexelSize";
constexpr float kIdentityScaleOffset[] = {1, 1, 0, 0};
constexpr size_t kSourceCount = std::tuple_size_v<ValueSources>;

/// 0 for a type that values cannot be given to.
int ComponentsOf(GLenum type) {
    // clang-format off
    switch (type) {
        case GL_FLOAT:      case GL_INT:      case GL_BOOL: return 1;
        case GL_FLOAT_VEC2: case GL_INT_VEC2:               return 2;
        case GL_FLOAT_VEC3: case GL_INT_VEC3:               return 3;
        case GL_FLOAT_VEC4: case GL_INT_VEC4:               return 4;
        case GL_FLOAT_MAT4:                                 return 16;
        // Sampler arrays end here as well, since ReadUniforms treats only single samplers as
        // samplers, and AddUniform then refuses them.
        default:                                            return 0;
    }
    // clang-format on
}

GLint ResourceCount(GLuint program, GLenum interface) {
    GLint count = 0;
    glGetProgramInterfaceiv(program, interface, GL_ACTIVE_RESOURCES, &count);
    return count;
}

GLint ResourceProperty(GLuint program, GLenum interface, GLint index, GLenum property) {
    GLint value = 0;
    glGetProgramResourceiv(program, interface, index, 1, &property, 1, nullptr, &value);
    return value;
}

/// Without the "[0]" of an array.
std::string ResourceName(GLuint program, GLenum interface, GLint index) {
    // GL_NAME_LENGTH counts the terminating null and the returned length does not, so the resize
    // below cuts it off.
    std::string name(ResourceProperty(program, interface, index, GL_NAME_LENGTH), '\0');
    GLsizei length = 0;
    glGetProgramResourceName(program, interface, index, static_cast<GLsizei>(name.size()), &length, name.data());
    name.resize(length);
    return name.ends_with("[0]") ? name.substr(0, name.size() - 3) : name;
}

const ShaderProperty* FindProperty(std::span<const ShaderProperty> properties, ShaderName name) {
    const auto found = std::ranges::find(properties, name, &ShaderProperty::name);
    return found == properties.end() ? nullptr : &*found;
}

// Values are held as floats, so integer uniforms are converted on their way out. `components` must
// be 1 to 4; 8 values with 4 components go out as 2 elements.
void SendIntegers(GLint location, int components, std::span<const float> values) {
    static std::vector<GLint> s_integers;
    s_integers.resize(values.size());
    std::ranges::transform(values, s_integers.begin(), Mathf::ToInt);
    const PFNGLUNIFORM1IVPROC senders[] = {glUniform1iv, glUniform2iv, glUniform3iv, glUniform4iv};
    senders[components - 1](location, static_cast<GLsizei>(values.size()) / components, s_integers.data());
}

// The result lies in a buffer that the next call overwrites, so it must be used at once. With four
// components, indices 3, 7 and so on are alpha and stay as they are; with three, the remainder
// never reaches 3 and all are converted.
const float* Linearised(std::span<const float> colors, int components) {
    static std::vector<float> s_linear;
    s_linear.assign(colors.begin(), colors.end());
    for (size_t i = 0; i < s_linear.size(); ++i) {
        const bool isAlpha = i % components == 3;
        s_linear[i] = isAlpha ? s_linear[i] : Mathf::GammaToLinearSpace(s_linear[i]);
    }
    return s_linear.data();
}

}  // namespace

/// Looks names up in ascending order. As the blocks are sorted too, all of a program's cost one walk through each.
class ValueFinder {
public:
    struct Found {
        const MaterialPropertyBlock* block = nullptr;
        const Entry* entry = nullptr;
    };

    // Keeps a reference to the sources and views of their entries, so both must stay unchanged
    // while the finder is in use. A null source becomes an empty span, which Find passes over.
    explicit ValueFinder(const ValueSources& sources) : m_sources(sources) {
        for (size_t i = 0; i < kSourceCount; ++i) {
            m_rest[i] = sources[i] ? sources[i]->Entries() : std::span<const Entry>();
        }
    }

    // An entry that has the name but is not accepted does not end the search: the later sources
    // are still asked.
    template <class Predicate>
    Found Find(ShaderName name, Predicate accepts, size_t sourceCount = kSourceCount) {
        for (size_t i = 0; i < sourceCount; ++i) {
            std::span<const Entry>& rest = m_rest[i];
            // Entries below the name are dropped for good, so asking for a smaller name later
            // would miss them. A matching entry stays in front and can be found again.
            while (!rest.empty() && rest.front().name < name) {
                rest = rest.subspan(1);
            }
            if (!rest.empty() && rest.front().name == name && accepts(rest.front())) {
                return {m_sources[i], &rest.front()};
            }
        }
        return {};
    }

private:
    const ValueSources& m_sources;
    std::array<std::span<const Entry>, kSourceCount> m_rest;
};

Program::Program(const ShaderCode& code, std::span<const Stage> stages, std::span<const ShaderProperty> properties)
    : m_program(Link(code, stages)) {
    // AddSampler sets uniforms while they are being read, and glUniform1i works on the current
    // program.
    UseProgram(Name());
    ReadUniforms(properties);
    ReadBufferBlocks();
    ReadVertexInputs();
    // Sorting can wait until here because each sampler carries its unit and each uniform its
    // offset into m_held, so moving them breaks nothing. ValueFinder and the binary search in
    // ReadsAny need the order.
    std::ranges::sort(m_uniforms, {}, &Uniform::name);
    std::ranges::sort(m_samplers, {}, &Sampler::name);
    std::ranges::sort(m_bufferBlocks, {}, &BufferBlock::name);
}

// Searches m_uniforms alone, so textures, their texel sizes and the per-object uniforms are not
// reported.
bool Program::ReadsAny(std::span<const ShaderName> names) const {
    return std::ranges::any_of(
        names, [this](ShaderName name) { return std::ranges::binary_search(m_uniforms, name, {}, &Uniform::name); });
}

void Program::ReadUniforms(std::span<const ShaderProperty> properties) {
    std::vector<Uniform> numbers;
    for (GLint index = 0, count = ResourceCount(Name(), GL_UNIFORM); index < count; ++index) {
        // The members of a uniform block come from its buffer.
        if (ResourceProperty(Name(), GL_UNIFORM, index, GL_BLOCK_INDEX) >= 0) {
            continue;
        }
        Uniform uniform = {ResourceName(Name(), GL_UNIFORM, index)};
        uniform.location = ResourceProperty(Name(), GL_UNIFORM, index, GL_LOCATION);
        uniform.type = ResourceProperty(Name(), GL_UNIFORM, index, GL_TYPE);
        uniform.elements = ResourceProperty(Name(), GL_UNIFORM, index, GL_ARRAY_SIZE);
        const ShaderProperty* property = FindProperty(properties, uniform.name);
        uniform.isColor = property && property->type == ShaderProperty::Type::Color;
        if (IsSamplerType(uniform.type) && uniform.elements == 1) {
            AddSampler(uniform.name, uniform.location, uniform.type, property);
        } else {
            numbers.push_back(uniform);
        }
    }
    // After the samplers, which some of these belong to.
    for (const Uniform& uniform : numbers) {
        AddUniform(uniform);
    }
}

void Program::AddSampler(ShaderName name, GLint location, GLenum type, const ShaderProperty* property) {
    // Units are dealt out in the order in which the driver lists the samplers, and stay fixed from
    // then on.
    const int unit = static_cast<int>(m_samplers.size());
    if (unit == kTextureUnits) {
        throw Error("It samples more than {} textures.", kTextureUnits);
    }
    glUniform1i(location, unit);
    // A sampler without a matching property keeps an empty default, which is what later lets it
    // take its texture from the globals.
    m_samplers.push_back({name, unit, type, property ? std::optional(property->texture) : std::nullopt});
}

void Program::AddUniform(Uniform uniform) {
    const std::string& text = uniform.name.Text();
    uniform.components = ComponentsOf(uniform.type);
    // Arrays of two or three components are refused, while a single vec2 or vec3 is accepted.
    const bool isPackedArray = uniform.elements > 1 && (uniform.components == 2 || uniform.components == 3);
    if (uniform.location < 0 || uniform.components == 0 || isPackedArray) {
        throw Error("The uniform {} cannot be set. Use a number, a vector, a mat4, or an array of float, vec4 or mat4.",
                    text);
    }
    uniform.isScaleOffset = text.ends_with("_ST");
    // An offset rather than a pointer, as the resize may move the storage. With 16 floats already
    // held, a vec4[8] starts at 16 and the total becomes 48. The new floats are zero, as a uniform
    // is after linking unless the shader initialises it.
    uniform.heldAt = m_held.size();
    m_held.resize(m_held.size() + static_cast<size_t>(uniform.components) * uniform.elements);

    const auto perObject = std::ranges::find(kObjectUniformNames, text);
    // _MainTex_TexelSize is attached to the sampler _MainTex. If the program has no such sampler,
    // the name is treated as an ordinary uniform and looked up in the sources.
    const auto measured = std::ranges::find_if(m_samplers, [&](const Sampler& sampler) {
        return sampler.name.Text() + std::string(kTexelSizeSuffix) == text;
    });
    if (perObject != std::end(kObjectUniformNames)) {
        m_objectUniforms[perObject - kObjectUniformNames] = uniform;
    } else if (measured != m_samplers.end()) {
        measured->texelSize = uniform;
    } else {
        m_uniforms.push_back(uniform);
    }
}

void Program::ReadBufferBlocks() {
    const auto read = [&](GLenum interface, int bindings, bool isUniform) {
        // Starts empty for each interface, because storage and uniform blocks number their
        // bindings separately: binding 0 may occur once in each.
        std::vector<BufferBlock> blocks;
        for (GLint index = 0, count = ResourceCount(Name(), interface); index < count; ++index) {
            const std::string name = ResourceName(Name(), interface, index);
            const int binding = ResourceProperty(Name(), interface, index, GL_BUFFER_BINDING);
            // Blocks that are given no binding in the shader report 0, so two of them collide
            // here.
            if (binding >= bindings || std::ranges::count(blocks, binding, &BufferBlock::binding) > 0) {
                throw Error("The buffer {} needs a binding of its own, below {}.", name, bindings);
            }
            blocks.push_back(
                {name, binding, isUniform ? ResourceProperty(Name(), interface, index, GL_BUFFER_DATA_SIZE) : 0});
        }
        m_bufferBlocks.insert(m_bufferBlocks.end(), blocks.begin(), blocks.end());
    };
    read(GL_SHADER_STORAGE_BLOCK, kStorageBindings, false);
    read(GL_UNIFORM_BLOCK, kUniformBlockBindings, true);
}

void Program::ReadVertexInputs() {
    // The mask has one bit for each location, and a shift by its full width or more would be
    // undefined. Inputs at 0 and 3 give 0b1001.
    constexpr GLint kLocations = std::numeric_limits<unsigned>::digits;
    for (GLint index = 0, count = ResourceCount(Name(), GL_PROGRAM_INPUT); index < count; ++index) {
        // The built-in inputs have none.
        const GLint location = ResourceProperty(Name(), GL_PROGRAM_INPUT, index, GL_LOCATION);
        if (location >= 0 && location < kLocations) {
            m_vertexInputs |= 1u << location;
        }
    }
}

// Only the buffers decide the result: a missing number or texture is replaced by a default and
// does not count as a failure.
bool Program::Bind(const ValueSources& sources) {
    UseProgram(Name());
    BindUniforms(sources);
    BindSamplers(sources);
    return BindBufferBlocks(sources);
}

bool Program::Rebind(std::span<const ShaderName> names, const ValueSources& sources) {
    const auto isNamed = [&](ShaderName name) { return std::ranges::find(names, name) != names.end(); };
    UseProgram(Name());
    // Each list starts again at its smallest name, so each needs a new finder. The order of
    // `names` is free, because it is the sorted lists that are walked.
    ValueFinder uniforms(sources);
    for (Uniform& uniform : m_uniforms) {
        if (isNamed(uniform.name)) {
            BindUniform(uniform, uniforms);
        }
    }
    ValueFinder samplers(sources);
    for (Sampler& sampler : m_samplers) {
        if (isNamed(sampler.name)) {
            BindSampler(sampler, samplers);
        }
    }
    ValueFinder blocks(sources);
    // A block that is not named counts as bound by the earlier Bind. The walk stops at the first
    // failure and leaves the blocks after it as they were.
    return std::ranges::all_of(m_bufferBlocks, [&](const BufferBlock& block) {
        return !isNamed(block.name) || BindBufferBlock(block, blocks);
    });
}

void Program::BindUniforms(const ValueSources& sources) {
    ValueFinder finder(sources);
    for (Uniform& uniform : m_uniforms) {
        BindUniform(uniform, finder);
    }
}

void Program::BindUniform(Uniform& uniform, ValueFinder& finder) {
    // An entry of this name that holds no numbers does not hide the numbers of a later source.
    const auto [block, entry] = finder.Find(uniform.name, [](const Entry& entry) { return entry.count > 0; });
    if (entry) {
        Upload(uniform, block->Numbers(*entry));
    } else {
        // A missing _ST value becomes 1, 1, 0, 0. Others get an empty span, which Upload turns
        // into zeros.
        Upload(uniform, uniform.isScaleOffset ? kIdentityScaleOffset : std::span<const float>());
    }
}

void Program::BindSamplers(const ValueSources& sources) {
    ValueFinder finder(sources);
    for (Sampler& sampler : m_samplers) {
        BindSampler(sampler, finder);
    }
}

void Program::BindSampler(Sampler& sampler, ValueFinder& finder) {
    const auto hasTexture = [](const Entry& entry) { return static_cast<bool>(entry.texture); };
    // With a declared default, only the first 4 of the 5 sources are searched, which leaves out
    // the globals.
    const Entry* entry = finder.Find(sampler.name, hasTexture, kSourceCount - (sampler.declaredDefault ? 1 : 0)).entry;
    Texture* texture = entry ? entry->texture.Get() : nullptr;
    const bool isBound =
        BindForSampling(sampler.unit, sampler.type, texture, sampler.declaredDefault.value_or(DefaultTexture::Black));
    // A location of -1 means that the shader reads no texel size. A texture of 256 by 128 gives
    // 1/256, 1/128, 256, 128; a fallback gives four ones, and `texture` may be null in that case.
    if (sampler.texelSize.location >= 0) {
        const float width = isBound ? static_cast<float>(texture->Width()) : 1;
        const float height = isBound ? static_cast<float>(texture->Height()) : 1;
        Upload(sampler.texelSize, std::array{1 / width, 1 / height, width, height});
    }
}

bool Program::BindBufferBlocks(const ValueSources& sources) const {
    ValueFinder finder(sources);
    return std::ranges::all_of(m_bufferBlocks,
                               [&](const BufferBlock& block) { return BindBufferBlock(block, finder); });
}

bool Program::BindBufferBlock(const BufferBlock& block, ValueFinder& finder) {
    const Entry* entry = finder.Find(block.name, [](const Entry& entry) { return entry.buffer != nullptr; }).entry;
    // The first buffer found decides: if it is not valid, the later sources are not asked.
    if (!entry || !entry->buffer->IsValid()) {
        return false;
    }
    if (block.uniformBytes == 0) {
        BindStorageBuffer(block.binding, entry->buffer->NativeName());
        return true;
    }
    // A uniform block reads all that it declares.
    if (std::cmp_less(entry->buffer->ByteSize(), block.uniformBytes)) {
        return false;
    }
    BindUniformBuffer(block.binding, entry->buffer->NativeName(), block.uniformBytes);
    return true;
}

void Program::Upload(Uniform& uniform, std::span<const float> value) {
    // Numbers beyond the uniform's size are cut off, and fewer are allowed.
    const size_t count = std::min(value.size(), static_cast<size_t>(uniform.components) * uniform.elements);
    float* held = m_held.data() + uniform.heldAt;
    // The bytes are compared, so -0 after 0 counts as a change and a repeated NaN does not. The
    // test for zero spares memcmp an empty value's pointer.
    if (count == uniform.heldCount && (count == 0 || std::memcmp(held, value.data(), count * sizeof(float)) == 0)) {
        return;
    }
    // A shorter value must also clear what a longer one left behind. When a vec4 array held 12
    // floats and now gets 4, `changed` is 12, floats 4 to 11 become zero, and (12 - 1) / 4 + 1 = 3
    // elements are sent.
    const size_t changed = std::max(count, uniform.heldCount);
    std::fill(std::copy_n(value.begin(), count, held), held + changed, 0.0f);
    uniform.heldCount = count;
    Send(uniform, uniform.elements == 1 ? 1 : (static_cast<int>(changed) - 1) / uniform.components + 1);
}

void Program::Send(const Uniform& uniform, int elements) const {
    const std::span<const float> held(m_held.data() + uniform.heldAt,
                                      static_cast<size_t>(elements) * uniform.components);
    // m_held keeps colours as they were given, so Upload compares unconverted values and the
    // conversion is paid for only when something is sent.
    const float* values = uniform.isColor ? Linearised(held, uniform.components) : held.data();
    // clang-format off
    switch (uniform.type) {
        case GL_FLOAT_MAT4: glUniformMatrix4fv(uniform.location, elements, GL_FALSE, values); break;
        case GL_FLOAT_VEC4: glUniform4fv(uniform.location, elements, values); break;
        case GL_FLOAT_VEC3: glUniform3fv(uniform.location, elements, values); break;
        case GL_FLOAT_VEC2: glUniform2fv(uniform.location, elements, values); break;
        case GL_FLOAT:
        // GL accepts floats for a bool uniform and takes anything but zero as true.
        case GL_BOOL:       glUniform1fv(uniform.location, elements, values); break;
        default:            SendIntegers(uniform.location, uniform.components, held); break;
    }
    // clang-format on
}

}  // namespace engine::gl
