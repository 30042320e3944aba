#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/graphics/RenderState.h"
#include "engine/graphics/ShaderName.h"
#include "engine/math/Vector4.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What a sampler reads while no texture is set.
enum class DefaultTexture { Black, White, Grey, Bump, Count };

struct ShaderProperty {
    /// A colour is given in sRGB, and reaches the shader linear.
    enum class Type { Float, Vector, Color, Texture };

    ShaderName name;
    Type type = Type::Float;
    Vector4 value;
    DefaultTexture texture = DefaultTexture::White;
};

/// GLSL with its includes expanded and its directives taken out, which knows where each line came from.
struct ShaderCode {
    struct Origin {
        int file = 0;
        int line = 0;
    };

    std::string text;
    std::vector<Origin> origins;
    std::vector<std::string> files;

    void AddLine(std::string_view line, std::string_view file, int number);
    /// "file:line" for a line of `text`, counted from 1.
    std::string Locate(int line) const;
};

/// A piece of a pass's state that a material property decides.
struct StateProperty {
    using Setter = void (*)(RenderState& state, float value);

    ShaderName name;
    Setter set = nullptr;
};

/// A pass, or a compute shader's kernel.
struct PassDefinition {
    static constexpr size_t kMaxKeywords = 64;

    ShaderName name;
    ShaderName lightMode;
    RenderState state;
    std::vector<StateProperty> stateProperties;
    std::vector<ShaderName> keywords;
    ShaderCode code;
};

/// A parsed shader. Any thread may make one.
struct ShaderDefinition {
    std::string name;
    int renderQueue = RenderQueue::kGeometry;
    OrderedMap<std::string, std::string> tags;
    std::vector<ShaderProperty> properties;
    std::vector<PassDefinition> passes;
};

}  // namespace engine
