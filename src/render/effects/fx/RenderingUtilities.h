#pragma once

#include "engine/math/Color.h"
#include "engine/object/ClassBuilder.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Helpers of the technical-art kit, which the client carries for its tools.
namespace TR::Rendering {

class ColorUtilities {
    BRASK_CLASS(ColorUtilities)

public:
    /// 0xAARRGGBB to a colour.
    static engine::Color ToRGBA(uint32_t hex);
};

/// The least value a field may take in the tools: a field's description carries it as the mark `kMark`, with the
/// minimum as its argument.
struct MinAttribute {
    BRASK_RECORD(MinAttribute)

    static constexpr const char* kMark = "MinAttribute";

    MinAttribute() = default;
    explicit MinAttribute(float minimum) : min(minimum) {}

    float min = 0;
};

class RuntimeUtilities {
    BRASK_CLASS(RuntimeUtilities)

public:
    /// The chain of member names, joined with dots: a, b, c gives "a.b.c". Throws for an empty chain, which selects no
    /// member.
    static std::string GetFieldPath(std::span<const std::string_view> members);
};

}  // namespace TR::Rendering
