#include "engine/script/internal/MathValues.h"

#include <array>
#include <cstring>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/script/internal/Vm.h"

namespace engine::script {
namespace {

constexpr int kMaxFields = 4;
constexpr int kRequiredFields = 2;
constexpr float kFullChannel = 255;

using Fields = std::array<float, kMaxFields>;

/// Kept in the registry, as every value that crosses looks them up, and making a string finds it in the state's table
/// of all strings, which a large state holds far from the cache.
constexpr std::string_view kFieldNames = "xyzwrgba";
constexpr int kPosition = 0;
constexpr int kColour = 4;

struct Layout {
    const char* name;
    const Type& type;
    int count;
    int firstField;  ///< In `kFieldNames`; a larger vector's fields follow.
    Fields defaults = {};
};

constexpr Layout kLayouts[] = {
    {"Engine.Vector2", TypeOf<Vector2>(), 2, kPosition},
    {"Engine.Vector3", TypeOf<Vector3>(), 3, kPosition},
    {"Engine.Vector4", TypeOf<Vector4>(), 4, kPosition},
    {"Engine.Quaternion", TypeOf<Quaternion>(), 4, kPosition},
    {"Engine.Color", TypeOf<Color>(), 4, kColour, {0, 0, 0, 1}},
    {"Engine.Color32", TypeOf<Color32>(), 4, kColour, {0, 0, 0, kFullChannel}},
};
static_assert(std::size(kLayouts) == kFieldNamesSlot - kValueTypesSlot);
static_assert(std::ssize(kFieldNames) == kSlotEnd - kFieldNamesSlot);

int Ordinal(const Type& type) {
    return static_cast<int>(type.kind) - static_cast<int>(TypeKind::Vector2);
}

void PushClassTable(lua_State* L, const Type& type) {
    PushSlot(L, kValueTypesSlot + Ordinal(type));
}

bool HasClass(lua_State* L, int index, const Type& type) {
    return HasMetatable(L, index, kValueTypesSlot + Ordinal(type));
}

void PushFieldName(lua_State* L, int name) {
    PushSlot(L, kFieldNamesSlot + name);
}

/// Leaves one value on the stack.
bool ReadField(lua_State* L, int table, int name, float& field) {
    PushFieldName(L, name);
    lua_rawget(L, table);
    int isNumber = 0;
    double number = lua_tonumberx(L, -1, &isNumber);
    if (!isNumber) {
        lua_pop(L, 1);
        PushFieldName(L, name);
        GetTableValue(L, table);
        number = lua_tonumberx(L, -1, &isNumber);
    }
    if (isNumber) {
        field = static_cast<float>(number);
    }
    return isNumber;
}

/// Returns how many of the first `count` fields the table has, up to the first gap.
int ReadFields(lua_State* L, int index, const Layout& layout, int count, Fields& fields) {
    const int table = AbsoluteIndex(L, index);
    int found = 0;
    while (found < count && ReadField(L, table, layout.firstField + found, fields[found])) {
        ++found;
    }
    lua_pop(L, std::min(found + 1, count));
    return found;
}

uint8_t ToChannel(float value) {
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp(value, 0.0f, kFullChannel)));
}

void Scale(Fields& fields, float factor) {
    for (float& field : fields) {
        field *= factor;
    }
}

}  // namespace

void OpenMathValues(lua_State* L) {
    for (int name = 0; name < std::ssize(kFieldNames); ++name) {
        lua_pushlstring(L, &kFieldNames[name], 1);
        PopToSlot(L, kFieldNamesSlot + name);
    }
    for (const Layout& layout : kLayouts) {
        PushClassTable(L, layout.type);
        Publish(L, layout.name);
    }
}

const Type* MathTypeAt(lua_State* L, int index) {
    for (const Layout& layout : kLayouts) {
        if (HasClass(L, index, layout.type)) {
            return &layout.type;
        }
    }
    return nullptr;
}

void PushMathValue(lua_State* L, const Type& type, const void* value) {
    const Layout& layout = kLayouts[Ordinal(type)];
    lua_createtable(L, 0, layout.count);
    for (int field = 0; field < layout.count; ++field) {
        const bool isBytes = type.kind == TypeKind::Color32;
        PushFieldName(L, layout.firstField + field);
        lua_pushnumber(L,
                       isBytes ? static_cast<const uint8_t*>(value)[field] : static_cast<const float*>(value)[field]);
        lua_rawset(L, -3);
    }
    PushClassTable(L, type);
    lua_setmetatable(L, -2);
}

bool ReadMathValue(lua_State* L, int index, const Type& type, void* value) {
    const Layout& layout = kLayouts[Ordinal(type)];
    Fields fields = layout.defaults;
    if (!lua_istable(L, index) || ReadFields(L, index, layout, layout.count, fields) < kRequiredFields) {
        return false;
    }
    if (type.kind == TypeKind::Color32) {
        Scale(fields, HasClass(L, index, TypeOf<Color>()) ? kFullChannel : 1);
        *static_cast<Color32*>(value) = {ToChannel(fields[0]), ToChannel(fields[1]), ToChannel(fields[2]),
                                         ToChannel(fields[3])};
        return true;
    }
    if (type.kind == TypeKind::Color && HasClass(L, index, TypeOf<Color32>())) {
        Scale(fields, 1 / kFullChannel);
    }
    std::memcpy(value, fields.data(), type.size);
    return true;
}

Fit MatchMathValue(lua_State* L, int index, const Type& type) {
    if (!lua_istable(L, index)) {
        return Fit::None;
    }
    if (HasClass(L, index, type)) {
        return Fit::Exact;
    }
    // One field more than the type has tells a larger vector.
    const Layout& layout = kLayouts[Ordinal(type)];
    Fields fields;
    const int found = ReadFields(L, index, layout, std::min(layout.count + 1, kMaxFields), fields);
    return found == layout.count ? Fit::Fair : found >= kRequiredFields ? Fit::Weak : Fit::None;
}

}  // namespace engine::script
