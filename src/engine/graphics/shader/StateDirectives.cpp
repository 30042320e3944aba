/*
 * Applies render state directives, such as "blend" or "ztest", to a pass. Tables tie each word to
 * a Slot: a setter for one field, and the words that stand for its values. Assign either calls the
 * setter at once or, for a word in square brackets, stores it with the name of a material
 * property. The setter's address also identifies the field, which is how a later directive finds
 * and replaces an earlier property.
 */
#include "engine/graphics/shader/StateDirectives.h"

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/math/Mathf.h"

#include <algorithm>

namespace engine {
namespace {

using Arguments = std::span<const std::string>;
using Names = std::span<const std::string_view>;

// Each list is in the order of its enumeration.
constexpr std::string_view kBlendModes[] = {"Zero",
                                            "One",
                                            "DstColor",
                                            "SrcColor",
                                            "OneMinusDstColor",
                                            "SrcAlpha",
                                            "OneMinusSrcColor",
                                            "DstAlpha",
                                            "OneMinusDstAlpha",
                                            "SrcAlphaSaturate",
                                            "OneMinusSrcAlpha"};
constexpr std::string_view kBlendOps[] = {"Add", "Subtract", "ReverseSubtract", "Min", "Max"};
constexpr std::string_view kComparisons[] = {"Disabled", "Never",    "Less",         "Equal", "LessEqual",
                                             "Greater",  "NotEqual", "GreaterEqual", "Always"};
constexpr std::string_view kStencilOps[] = {
    "Keep", "Zero", "Replace", "IncrementSaturate", "DecrementSaturate", "Invert", "IncrementWrap", "DecrementWrap"};
constexpr std::string_view kCullModes[] = {"Off", "Front", "Back"};
constexpr std::string_view kSwitches[] = {"Off", "On"};
// The position is the mask itself, with R as 8, G as 4, B as 2 and A as 1: "RGB" stands at 14.
// Letters are accepted only in the order R, G, B, A.
constexpr std::string_view kColorMasks[] = {"0", "A",  "B",  "BA",  "G",  "GA",  "GB",  "GBA",
                                            "R", "RA", "RB", "RBA", "RG", "RGA", "RGB", "RGBA"};

/// One value of the state: how to set it, and the words for its numbers.
struct Slot {
    StateProperty::Setter set;
    // Empty where the value is written as a number.
    Names names;
};

template <auto... kPath>
void Store(RenderState& state, float value) {
    // Folds the member pointers into one access: for blend and sourceColor it reads
    // `state.*blend.*sourceColor`. Each path makes a function of its own, so that setters can be
    // compared to tell fields apart.
    auto& field = (state.*....*kPath);
    using Field = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_same_v<Field, float>) {
        field = value;
    } else {
        // A material may supply any number, and converting a float that is out of range straight
        // to an integer type is undefined, so it is saturated first.
        field = static_cast<Field>(Mathf::SaturateTo<std::uint8_t>(value));
    }
}

template <auto... kPath>
constexpr Slot SlotAt(Names names = {}) {
    return {&Store<kPath...>, names};
}

// In the order of the directive's words, since AssignEach pairs them by position.
constexpr Slot kBlendFactors[] = {SlotAt<&RenderState::blend, &BlendState::sourceColor>(kBlendModes),
                                  SlotAt<&RenderState::blend, &BlendState::destinationColor>(kBlendModes),
                                  SlotAt<&RenderState::blend, &BlendState::sourceAlpha>(kBlendModes),
                                  SlotAt<&RenderState::blend, &BlendState::destinationAlpha>(kBlendModes)};

constexpr Slot kOffsets[] = {SlotAt<&RenderState::offset, &DepthOffset::slopeFactor>(),
                             SlotAt<&RenderState::offset, &DepthOffset::units>()};

struct NamedSlot {
    std::string_view name;
    Slot slot;
};

constexpr NamedSlot kSingleValues[] = {
    {"blendop", SlotAt<&RenderState::blend, &BlendState::operation>(kBlendOps)},
    {"ztest", SlotAt<&RenderState::depth, &DepthState::compare>(kComparisons)},
    {"zwrite", SlotAt<&RenderState::depth, &DepthState::write>(kSwitches)},
    {"cull", SlotAt<&RenderState::cull>(kCullModes)},
    {"colormask", SlotAt<&RenderState::colorMask>(kColorMasks)},
};

constexpr NamedSlot kStencilValues[] = {
    {"ref", SlotAt<&RenderState::stencil, &StencilState::reference>()},
    {"readmask", SlotAt<&RenderState::stencil, &StencilState::readMask>()},
    {"writemask", SlotAt<&RenderState::stencil, &StencilState::writeMask>()},
    {"comp", SlotAt<&RenderState::stencil, &StencilState::compare>(kComparisons)},
    {"pass", SlotAt<&RenderState::stencil, &StencilState::pass>(kStencilOps)},
    {"fail", SlotAt<&RenderState::stencil, &StencilState::fail>(kStencilOps)},
    {"zfail", SlotAt<&RenderState::stencil, &StencilState::depthFail>(kStencilOps)},
};

const Slot* FindSlot(std::span<const NamedSlot> slots, std::string_view name) {
    const auto found = std::ranges::find(slots, name, &NamedSlot::name);
    // Null leaves the decision to the caller: ApplyStateDirective goes on to other directives,
    // while ApplyStencil throws.
    return found == slots.end() ? nullptr : &found->slot;
}

float NumberOf(std::string_view word, Names names) {
    if (names.empty()) {
        return Text::Parse<float>(word);
    }
    const auto found = std::ranges::find(names, word);
    if (found == names.end()) {
        const std::vector<std::string> choices(names.begin(), names.end());
        throw Error("\"{}\" is none of {}.", word, Text::Join(choices, ", "));
    }
    // The position in the list is the value that gets stored: "cull Back" gives 2, after "Off" at
    // 0 and "Front" at 1.
    return static_cast<float>(found - names.begin());
}

void Assign(const Slot& slot, std::string_view word, PassDefinition& pass) {
    // What a pass says replaces what was said for all passes.
    std::erase_if(pass.stateProperties, [&](const StateProperty& property) { return property.set == slot.set; });
    // "cull [_Cull]" records the name "_Cull" with the setter and leaves the field in the pass's
    // state as it was. A number or word given directly is written now.
    if (word.starts_with('[') && word.ends_with(']')) {
        pass.stateProperties.push_back({word.substr(1, word.size() - 2), slot.set});
    } else {
        slot.set(pass.state, NumberOf(word, slot.names));
    }
}

void AssignEach(std::span<const Slot> slots, Arguments words, PassDefinition& pass) {
    // Checked before the first assignment, so that a wrong count leaves the pass unchanged.
    if (words.size() != slots.size()) {
        throw Error("Expected {} value(s), found {}.", slots.size(), words.size());
    }
    for (size_t i = 0; i < slots.size(); ++i) {
        Assign(slots[i], words[i], pass);
    }
}

void ApplyBlend(Arguments words, PassDefinition& pass) {
    std::vector<std::string> factors(words.begin(), words.end());
    if (factors == std::vector<std::string>{"Off"}) {
        // One and Zero keep the source and drop the destination, which under the "Add" operation
        // equals no blending.
        factors = {"One", "Zero"};
    }
    if (factors.size() == 2) {
        // Two factors serve both colour and alpha: "SrcAlpha OneMinusSrcAlpha" becomes that pair
        // twice. The braces copy the strings before the vector is overwritten.
        factors = {factors[0], factors[1], factors[0], factors[1]};
    }
    AssignEach(kBlendFactors, factors, pass);
}

void ApplyStencil(Arguments words, PassDefinition& pass) {
    // Naming any stencil value switches the test on. This comes before the pairs so that a "comp"
    // among them has the last word, and a comparison chosen by an earlier directive is kept.
    if (pass.state.stencil.compare == CompareFunction::Disabled) {
        pass.state.stencil.compare = CompareFunction::Always;
    }
    for (size_t i = 0; i < words.size(); i += 2) {
        const Slot* slot = FindSlot(kStencilValues, words[i]);
        // The second test catches an odd number of words: "ref 1 comp" fails at "comp", which has
        // no value after it.
        if (!slot || i + 1 == words.size()) {
            throw Error("\"{}\" does not start a pair such as \"ref 1\" or \"comp Equal\".", words[i]);
        }
        Assign(*slot, words[i + 1], pass);
    }
}

}  // namespace

bool ApplyStateDirective(std::string_view directive, Arguments arguments, PassDefinition& pass) {
    if (const Slot* slot = FindSlot(kSingleValues, directive)) {
        // Passed as a span of one slot, so that a missing or surplus value gets the same count
        // error as elsewhere.
        AssignEach({slot, 1}, arguments, pass);
    } else if (directive == "blend") {
        ApplyBlend(arguments, pass);
    } else if (directive == "offset") {
        AssignEach(kOffsets, arguments, pass);
    } else if (directive == "stencil") {
        ApplyStencil(arguments, pass);
    } else {
        // The pass is untouched here, and the parser reports the directive as unknown.
        return false;
    }
    return true;
}

}  // namespace engine
