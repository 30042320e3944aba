/*
 * Walks a parsed glTF document and throws at the first member whose value is of a kind that its
 * name does not allow. The expectations lie in one table that goes by name alone, wherever the
 * member stands; a name without a rule passes, but what it holds is still searched. CheckMembers
 * recurses through objects and lists and hands members that have a rule to Follows, which compares
 * the bits from KindsOf with those of the rule.
 */
#include "engine/graphics/import/internal/GltfSchema.h"

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"

#include <limits>

namespace engine {
namespace {

// One bit each, so that a rule can allow several kinds and a single `&` tests for them.
enum Kinds : unsigned { Index = 1, Number = 2, String = 4, Bool = 8, Object = 16, List = 32, Any = ~0u };

struct Rule {
    std::string_view members;  ///< Between spaces.
    unsigned kinds;
    unsigned itemKinds;  ///< Of a list's items, or of all members of an object.
    std::string_view expected;
};

// The spaces keep a name from matching inside a longer one: " target " is not found in " targets
// ". A name added here needs one on both sides.
constexpr Rule kRules[] = {
    {" buffer bufferView byteLength byteOffset byteStride camera componentType count index input inverseBindMatrices "
     "magFilter material mesh minFilter mode node output sampler scene skeleton skin source texCoord wrapS wrapT ",
     Index, Any, "a whole number that is not negative"},
    {" alphaCutoff metallicFactor roughnessFactor strength ", Number, Any, "a number"},
    {" alphaMode interpolation mimeType name path type uri version ", String, Any, "a text"},
    {" doubleSided normalized ", Bool, Any, "true or false"},
    {" asset baseColorTexture emissiveTexture metallicRoughnessTexture normalTexture occlusionTexture "
     "pbrMetallicRoughness sparse values ",
     Object, Any, "an object"},
    {" accessors animations bufferViews buffers cameras channels images materials meshes primitives samplers scenes "
     "skins targets textures ",
     List, Object, "a list of objects"},
    {" baseColorFactor emissiveFactor matrix max min rotation translation weights ", List, Number, "a list of numbers"},
    {" children joints ", List, Index, "a list of indices"},
    {" extensionsRequired extensionsUsed ", List, String, "a list of texts"},
    {" attributes ", Object, Index, "an object of indices"},
    {" extensions ", Object, Object, "an object of objects"},
    // These mean different things in different places.
    {" indices target ", Index | Object, Any, "an index or an object"},
    {" nodes ", List, Index | Object, "a list of nodes"},
    {" scale ", Number | List, Number, "a number or a list of numbers"},
};

// 3 gives Index and Number, while -1, 2.5 and whole numbers above the largest int give Number
// alone. Null gives 0, which fits no rule, not even Any.
unsigned KindsOf(const Json& value) {
    if (value.IsInteger() && value.AsInt64() >= 0 && value.AsInt64() <= std::numeric_limits<int>::max()) {
        return Index | Number;
    }
    return (value.IsNumber() ? Number : 0u) | (value.IsString() ? String : 0u) | (value.IsBool() ? Bool : 0u) |
           (value.IsObject() ? Object : 0u) | (value.IsArray() ? List : 0u);
}

bool Follows(const Json& value, const Rule& rule) {
    bool follows = (KindsOf(value) & rule.kinds) != 0;
    if (value.IsArray()) {
        for (const Json& item : value.AsArray()) {
            follows = follows && (KindsOf(item) & rule.itemKinds) != 0;
        }
    } else if (value.IsObject() && rule.itemKinds != Any) {
        for (const auto& [name, item] : value.AsObject()) {
            follows = follows && (KindsOf(item) & rule.itemKinds) != 0;
        }
    }
    return follows;
}

void CheckMembers(const Json& object, const std::string& prefix) {
    for (const auto& [name, value] : object.AsObject()) {
        for (const Rule& rule : kRules) {
            if (Text::Contains(rule.members, " " + name + " ") && !Follows(value, rule)) {
                throw Error("{}{} must be {}.", prefix, name, rule.expected);
            }
        }
        // The rule for `extensions` has been applied above, but inside either of these the names
        // may mean something else.
        if (name == "extras" || name == "extensions") {
            continue;
        }
        if (value.IsObject()) {
            CheckMembers(value, prefix + name + ".");
        }
        // Builds the place for the message, as in "meshes[0].primitives[1].material". Lists
        // directly inside lists are not entered.
        for (size_t i = 0; value.IsArray() && i < value.Size(); ++i) {
            if (value[i].IsObject()) {
                CheckMembers(value[i], fmt::format("{}{}[{}].", prefix, name, i));
            }
        }
    }
}

}  // namespace

void CheckGltfValueKinds(const Json& document) {
    CheckMembers(document, "");
}

}  // namespace engine
