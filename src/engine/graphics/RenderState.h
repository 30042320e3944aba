#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// Materials store these enumerations as numbers, so the values are fixed.

enum class BlendMode : std::uint8_t {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha,
};

enum class BlendOp : std::uint8_t { Add, Subtract, ReverseSubtract, Min, Max };

enum class CompareFunction : std::uint8_t {
    Disabled,
    Never,
    Less,
    Equal,
    LessEqual,
    Greater,
    NotEqual,
    GreaterEqual,
    Always,
};

enum class StencilOp : std::uint8_t {
    Keep,
    Zero,
    Replace,
    IncrementSaturate,
    DecrementSaturate,
    Invert,
    IncrementWrap,
    DecrementWrap,
};

enum class CullMode : std::uint8_t { Off, Front, Back };

/// A bit set.
enum class ColorWriteMask : std::uint8_t { None = 0, Alpha = 1, Blue = 2, Green = 4, Red = 8, All = 15 };

struct BlendState {
    BlendMode sourceColor = BlendMode::One;
    BlendMode destinationColor = BlendMode::Zero;
    BlendMode sourceAlpha = BlendMode::One;
    BlendMode destinationAlpha = BlendMode::Zero;
    BlendOp operation = BlendOp::Add;

    bool operator==(const BlendState&) const = default;
};

struct DepthState {
    CompareFunction compare = CompareFunction::LessEqual;
    bool write = true;

    bool operator==(const DepthState&) const = default;
};

struct DepthOffset {
    float slopeFactor = 0;
    float units = 0;

    bool operator==(const DepthOffset&) const = default;
};

struct StencilState {
    CompareFunction compare = CompareFunction::Disabled;
    std::uint8_t reference = 0;
    std::uint8_t readMask = 255;
    std::uint8_t writeMask = 255;
    StencilOp pass = StencilOp::Keep;
    StencilOp fail = StencilOp::Keep;
    StencilOp depthFail = StencilOp::Keep;

    bool operator==(const StencilState&) const = default;
};

/// What a draw in a stencil state may do to the stencil buffer's bits, wherever it reaches.
struct StencilEffect {
    std::uint8_t written = 0;  ///< Bits that it may write at all.
    std::uint8_t raised = 0;   ///< Bits that it may set to 1.
};

/// GL tests nothing, and writes nothing, where the test always passes and keeps every value.
constexpr bool IsStencilTested(const StencilState& stencil) {
    const bool isIdle = stencil.compare == CompareFunction::Always && stencil.pass == StencilOp::Keep &&
                        stencil.depthFail == StencilOp::Keep;
    return stencil.compare != CompareFunction::Disabled && !isIdle;
}

constexpr StencilEffect EffectOf(const StencilState& stencil) {
    if (!IsStencilTested(stencil)) {
        return {};
    }
    StencilEffect effect;
    const StencilOp fail = stencil.compare == CompareFunction::Always ? StencilOp::Keep : stencil.fail;
    for (const StencilOp operation : {fail, stencil.depthFail, stencil.pass}) {
        if (operation == StencilOp::Keep) {
            continue;
        }
        effect.written |= stencil.writeMask;
        if (operation == StencilOp::Replace) {
            effect.raised |= stencil.reference & stencil.writeMask;
        } else if (operation != StencilOp::Zero) {
            effect.raised |= stencil.writeMask;
        }
    }
    return effect;
}

/// The fixed-function side of a draw.
struct RenderState {
    BlendState blend;
    DepthState depth;
    DepthOffset offset;
    StencilState stencil;
    CullMode cull = CullMode::Back;
    ColorWriteMask colorMask = ColorWriteMask::All;

    bool operator==(const RenderState&) const = default;
};

/// The pieces of a pass's state that a caller replaces.
struct StateOverride {
    std::optional<DepthState> depth;
    std::optional<StencilState> stencil;
    std::optional<CullMode> cull;

    bool operator==(const StateOverride&) const = default;
};

/// Where materials stand in the drawing order.
struct RenderQueue {
    static constexpr int kBackground = 1000;
    static constexpr int kGeometry = 2000;
    static constexpr int kAlphaTest = 2450;
    static constexpr int kGeometryLast = 2500;
    static constexpr int kTransparent = 3000;
    static constexpr int kOverlay = 4000;
    static constexpr int kLast = 5000;
};

}  // namespace engine
